#pragma once
// A grid's row as one list, so that a test compares whole rows at once.

#include "platform/TStringGrid.h"
#include "platform/TStringList.h"

// The texts of columns 0 to ColCount - 1 of `row`.
inline TStringList RowTexts(const TStringGrid& grid, int row) {
    TStringList texts;
    for (int c = 0; c < grid.ColCount(); ++c)
        texts.Add(grid.Cells(c, row));
    return texts;
}
