#pragma once
// A TStringGrid shown in a QTableView. The grid model stays the one truth: the
// table model adapter reads its cells, the view follows its current cell, and
// every click, move, edit and key of the user goes to the grid model first;
// the cell editor writes the cell on every keystroke.
//
// Fixed rows and columns stay in place while the other cells scroll, as in a
// spreadsheet. The view hides them among its own rows and columns and shows
// them in its two header views instead: the top header draws, under each
// column, that column's fixed cells, and scrolls sideways with the cells; the
// left header draws, beside each row, that row's fixed cells, and scrolls up
// and down with them; a corner draws the cells that are fixed both ways. All
// three share the view's sections, so sizes and scrolling need no mirroring,
// and only what is in sight is drawn, however many rows the grid has.
//
// Row 0 of a grid that starts with a fixed row holds its column titles: it
// stays a heading, never edited and never drawn as current, also when the
// grid's fixed row count falls to 0.

#include "platform/qt/GridBinder.h"
#include "platform/qt/GridModel.h"
#include "platform/qt/GridWidgets.h"
