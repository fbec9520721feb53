#pragma once
// A plain message too long for a message box. The record check gives every
// error it finds in one message, a line each, and a file of 100,000 records
// can give as many lines: a message box would grow far past the screen, its
// OK button out of reach, and take seconds to lay its text out. Such a
// message shows in a window no higher than the screen instead, its lines in a
// read-only list that scrolls and whose lines can be selected and copied,
// with the one OK button. A message that fits the screen keeps the desktop's
// message box.

#include <QString>

class QDialog;
class QFont;
class QScreen;
class QWidget;

// Whether a message box on `screen` shows `text` whole, written in `font`.
bool FitsMessageBox(const QString& text, const QScreen& screen, const QFont& font);

// The window for `text`, its first lines in sight, made but not shown.
QDialog* MakeReportWindow(QWidget* parent, const QString& title, const QString& text);
