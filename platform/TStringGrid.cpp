/*
 * Keeps the texts of a string grid in a sparse store: one Line per row, created only up to the
 * highest row written, each holding cells for one contiguous span of columns, indexed by absolute
 * column, plus a 64-bit `filled` mask over columns 0..63. Cells outside the store read as a shared
 * empty text, so only written texts cost memory. Row operations copy, shift, delete, move or blank
 * ranges of columns and send one Rows notice over every row they may have touched. Moves of the
 * current cell ask OnSelectCell, which may refuse them, except in ForceCurrent.
 */
#include "platform/TStringGrid.h"

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/Forms.h"

namespace {
[[noreturn]] void IndexError() {
    throw EInvalidGridOperation(u"Grid index out of range");
}
} // namespace

// The current cell starts at the first non-fixed cell; nothing is stored until a cell is written.
TStringGrid::TStringGrid(TForm* owner, std::u16string name, int colCount, int rowCount,
                         int fixedCols, int fixedRows, int defaultColWidth)
    : TControl(owner, std::move(name)), rowCount_(rowCount), colCount_(colCount),
      fixedRows_(fixedRows), fixedCols_(fixedCols), row_(fixedRows), col_(fixedCols),
      defaultColWidth_(defaultColWidth) {}

const std::u16string& TStringGrid::Cells(int col, int row) const {
    static const std::u16string empty;
    // Only negative indices throw; cells beyond the counts or the store read as empty.
    if (col < 0 || row < 0) IndexError();
    if (size_t(row) >= store_.size()) return empty;
    const Line& line = store_[size_t(row)];
    if (!line.MayHold(size_t(col)) || !line.Stores(size_t(col))) return empty;
    return line[size_t(col)];
}

void TStringGrid::SetCells(int col, int row, std::u16string_view text) {
    if (Cells(col, row) == text) return; // also an empty text for an unwritten cell
    const bool grows = size_t(row) >= store_.size() || !store_[size_t(row)].Stores(size_t(col));
    if (grows) {
        // `text` may be a cell of this very row, which the growth moves.
        std::u16string copy(text);
        // A new row is stored from its first column after the fixed ones,
        // where its cells are written from in any order, or from the cell
        // written when that lies further left.
        const bool fresh = size_t(row) >= store_.size() || store_[size_t(row)].End() == 0;
        // Example: with one fixed column and ColCount 5, a first write to column 3 of a new row
        // stores columns 1 to 4, from min(3, 1) up to max(4, 5). A later write to column 7 then
        // grows the span to columns 1 to 7.
        Line& line = StoreRow(row, size_t(fresh ? std::min(col, fixedCols_) : col),
                              size_t(std::max(col + 1, colCount_)));
        line[size_t(col)] = std::move(copy);
        line.Mark(size_t(col));
    } else {
        Line& line = store_[size_t(row)];
        line[size_t(col)] = text;
        line.Mark(size_t(col));
    }
    Notify(TChange::Cell, col, row);
}

// Each Line is copied through its copy constructor into new arrays, so the contents stay apart
// from the grid.
TStringGrid::Contents TStringGrid::Keep() const {
    Contents kept;
    kept.store_ = store_;
    kept.rowCount_ = rowCount_;
    kept.colCount_ = colCount_;
    kept.fixedRows_ = fixedRows_;
    kept.fixedCols_ = fixedCols_;
    kept.row_ = row_;
    kept.col_ = col_;
    return kept;
}

TStringGrid::Contents TStringGrid::Take() {
    std::vector<Line> cells;
    // The store is swapped out first, so Keep copies an empty store instead of every text.
    cells.swap(store_);
    Contents kept = Keep();
    kept.store_.swap(cells);
    // If the binding throws on the notice, the texts go back and the grid is as before.
    try {
        Notify(TChange::Rows, -1, 0, rowCount_ - 1);
    } catch (...) {
        store_.swap(kept.store_);
        throw;
    }
    return kept;
}

void TStringGrid::Restore(Contents&& kept) {
    store_ = std::move(kept.store_);
    rowCount_ = kept.rowCount_;
    colCount_ = kept.colCount_;
    fixedRows_ = kept.fixedRows_;
    fixedCols_ = kept.fixedCols_;
    row_ = kept.row_;
    col_ = kept.col_;
    Notify(TChange::Shape);
    Notify(TChange::Rows, -1, 0, rowCount_ - 1);
    Notify(TChange::Current);
}

void TStringGrid::SetRowCount(int v) {
    v = std::max(v, 1);
    if (v == rowCount_) return;
    // Fixed rows shrink to leave one row unfixed: 3 fixed rows and a new count of 2 leave 1.
    if (v <= fixedRows_) fixedRows_ = v - 1;
    rowCount_ = v;
    Notify(TChange::Shape);
    // A current row past the end moves to the last row whatever OnSelectCell answers. Stored texts
    // of rows beyond the count stay and read back if the count grows again.
    if (row_ >= rowCount_) ForceCurrent(col_, rowCount_ - 1);
}

void TStringGrid::SetColCount(int v) {
    v = std::max(v, 1);
    if (v == colCount_) return;
    if (v <= fixedCols_) fixedCols_ = v - 1;
    colCount_ = v;
    Notify(TChange::Shape);
    if (col_ >= colCount_) ForceCurrent(colCount_ - 1, row_);
}

void TStringGrid::SetFixedRows(int v) {
    if (v < 0) IndexError();
    if (v >= rowCount_) throw EInvalidGridOperation(u"Fixed row count must be less than row count");
    if (v == fixedRows_) return;
    fixedRows_ = v;
    Notify(TChange::Shape);
    // A change of fixed rows puts the current cell on the first unfixed cell without asking
    // OnSelectCell.
    row_ = fixedRows_;
    col_ = fixedCols_;
    Notify(TChange::Current);
}

void TStringGrid::SetFixedCols(int v) {
    if (v < 0) IndexError();
    if (v >= colCount_)
        throw EInvalidGridOperation(u"Fixed column count must be less than column count");
    if (v == fixedCols_) return;
    fixedCols_ = v;
    Notify(TChange::Shape);
    row_ = fixedRows_;
    col_ = fixedCols_;
    Notify(TChange::Current);
}

void TStringGrid::SetRow(int v) {
    if (v == row_) return;
    if (v < 0 || v >= rowCount_) IndexError();
    // OnClick runs only when OnSelectCell allowed the move.
    if (MoveCurrent(col_, v) && OnClick) OnClick();
}

void TStringGrid::SetCol(int v) {
    if (v == col_) return;
    if (v < 0 || v >= colCount_) IndexError();
    if (MoveCurrent(v, row_) && OnClick) OnClick();
}

void TStringGrid::UserSetCell(int col, int row, const std::u16string& text) {
    if (Cells(col, row) == text) return;
    SetCells(col, row, text);
    // OnSetEditText runs after the store changed, and not at all for an unchanged text.
    if (OnSetEditText) OnSetEditText(col, row, text);
}

void TStringGrid::UserMoveTo(int col, int row) {
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) return;
    if (col != col_ || row != row_) {
        // A refused move runs no OnClick; a click on the current cell runs OnClick without asking
        // OnSelectCell.
        if (!MoveCurrent(col, row)) return;
    }
    if (OnClick) OnClick();
}

void TStringGrid::UserTypeKey(uint16_t key) {
    int col = col_, row = row_;
    if (key == VK::Tab && TabTarget(true, col, row) && (col != col_ || row != row_))
        UserMoveTo(col, row);
    // UserKeyUp runs for every key, Tab included, after any Tab move.
    UserKeyUp(key);
}

bool TStringGrid::TabTarget(bool forward, int& col, int& row) const {
    if (!options_.Tabs) return false;
    col = col_;
    // A current cell in the fixed rows steps from the first unfixed row. Example with 6 rows, 5
    // columns and one fixed column: forward from (4, 2) wraps to (1, 3), and from the last row it
    // gives false.
    row = std::max(row_, fixedRows_);
    if (forward) {
        if (++col >= colCount_) {
            col = fixedCols_;
            if (++row >= rowCount_) return false;
        }
    } else {
        if (--col < fixedCols_) {
            col = colCount_ - 1;
            if (--row < fixedRows_) return false;
        }
    }
    col = std::max(col, fixedCols_);
    return true;
}

bool TStringGrid::MoveCurrent(int col, int row) {
    bool canSelect = true;
    if (OnSelectCell) OnSelectCell(col, row, canSelect);
    if (!canSelect) return false;
    row_ = row;
    col_ = col;
    Notify(TChange::Current);
    return true;
}

void TStringGrid::ForceCurrent(int col, int row) {
    bool canSelect = true;
    // OnSelectCell still runs, but its answer is ignored, so the cell always moves.
    if (OnSelectCell) OnSelectCell(col, row, canSelect);
    row_ = row;
    col_ = col;
    Notify(TChange::Current);
}

TStringGrid::Line::Line(const Line& other)
    : filled(other.filled), first_(other.first_), end_(other.end_) {
    if (end_ == first_) return;
    cells_ = std::make_unique<std::u16string[]>(end_ - first_);
    std::copy(other.cells_.get(), other.cells_.get() + (end_ - first_), cells_.get());
}

void TStringGrid::Line::Grow(size_t from, size_t to) {
    if (from >= to) return;
    if (end_ > first_) {
        // A range already covered returns at once; otherwise the new span also covers the old one.
        // Example: a span of columns 3 to 5 asked for 1 to 4 becomes 1 to 5, with the texts moved
        // into a new array.
        if (from >= first_ && to <= end_) return;
        from = std::min<size_t>(from, first_);
        to = std::max<size_t>(to, end_);
    }
    auto cells = std::make_unique<std::u16string[]>(to - from);
    for (size_t c = first_; c < end_; ++c)
        cells[c - from] = std::move((*this)[c]);
    cells_ = std::move(cells);
    first_ = uint32_t(from);
    end_ = uint32_t(to);
}

uint64_t TStringGrid::Line::Span(size_t fromCol, size_t toCol) {
    // Bits fromCol up to toCol - 1 of a 64-bit mask; columns from 64 on have no bit. Example:
    // Span(2, 5) is 0b11100, or 28.
    auto below = [](size_t c) { return c >= 64 ? ~uint64_t(0) : (uint64_t(1) << c) - 1; };
    return fromCol >= toCol ? 0 : below(toCol) & ~below(fromCol);
}

TStringGrid::Line& TStringGrid::StoreRow(int row, size_t from, size_t to) {
    // Resizing may move every Line, so a caller must grow the store before taking references into
    // it.
    if (store_.size() <= size_t(row)) store_.resize(size_t(row) + 1);
    Line& line = store_[size_t(row)];
    line.Grow(from, to);
    return line;
}

void TStringGrid::ReserveRows(int rows) {
    store_.reserve(size_t(std::max(rows, 0)));
}

void TStringGrid::CopyCells(Line& src, Line& dst, size_t fromCol, size_t toCol, bool take) {
    // Only the source's texts need cells in the destination; cells the source
    // never wrote, or holds empty, read as empty.
    size_t begin = std::max(fromCol, src.First()), end = std::min(toCol, src.End());
    while (end > begin && !src.Holds(end - 1))
        --end;
    while (begin < end && !src.Holds(begin))
        ++begin;
    // The destination grows only over the source's outermost texts in range.
    dst.Grow(begin, end);
    for (size_t c = std::max(fromCol, dst.First()); c < std::min(toCol, dst.End()); ++c) {
        // Destination cells in range but outside the source's texts are cleared, so the copy also
        // empties them.
        if (c < begin || c >= end || !src.MayHold(c)) {
            dst[c].clear();
        } else if (take) {
            dst[c] = std::move(src[c]);
            // A moved-from string is only left valid, so it is cleared to read as empty.
            src[c].clear();
        } else {
            dst[c] = src[c];
        }
    }
    const uint64_t span = Line::Span(fromCol, toCol);
    // Mask bits in range come from the source, and the rest stay the destination's; a take also
    // clears the source's bits in range.
    dst.filled = (dst.filled & ~span) | (src.filled & span);
    if (take) src.filled &= ~span;
}

bool TStringGrid::OnlyWithin(const Line& line, size_t fromCol, size_t toCol) {
    if (line.filled & ~Line::Span(fromCol, toCol)) return false;
    for (size_t c = std::max<size_t>(line.First(), 64); c < line.End(); ++c)
        if ((c < fromCol || c >= toCol) && !line[c].empty()) return false;
    return true;
}

void TStringGrid::TakeCells(int src, int dst, size_t fromCol, size_t toCol) {
    Line& from = store_[size_t(src)];
    Line& to = store_[size_t(dst)];
    // Where neither row holds a text outside the columns, the rows simply
    // change places, without touching a text.
    if (OnlyWithin(from, fromCol, toCol) && OnlyWithin(to, fromCol, toCol))
        from.swap(to);
    else
        CopyCells(from, to, fromCol, toCol, true);
}

void TStringGrid::CopyRow(int src, int dst, int fromCol, int toCol) {
    if (src < 0 || dst < 0 || fromCol < 0) IndexError();
    // The same row or an empty column range changes nothing and sends no notice.
    if (src == dst || fromCol >= toCol) return;
    StoreRow(std::max(src, dst)); // before taking references into the store
    CopyCells(store_[size_t(src)], store_[size_t(dst)], size_t(fromCol), size_t(toCol), false);
    Notify(TChange::Rows, -1, dst, dst);
}

void TStringGrid::ShiftRows(int first, int last, int delta, int fromCol, int toCol) {
    // Example: first 3, last 5, delta -1 moves rows 3..5 to 2..4 and announces rows 2..5. Rows 3
    // and 4 give their texts up, while row 5, read last, is copied and keeps its own.
    if (delta != -1 && delta != 1) throw EInvalidGridOperation(u"Rows shift by one");
    if (first + delta < 0 || fromCol < 0) IndexError();
    if (first > last || fromCol >= toCol) return;
    const int top = std::min(first, first + delta), bottom = std::max(last, last + delta);
    StoreRow(bottom);
    // Row by row in the order that never reads a row already overwritten; a
    // source that is overwritten next gives its texts up instead of copying.
    auto move = [&](int r, bool take) {
        if (take)
            TakeCells(r, r + delta, size_t(fromCol), size_t(toCol));
        else
            CopyCells(store_[size_t(r)], store_[size_t(r + delta)], size_t(fromCol), size_t(toCol),
                      false);
    };
    if (delta < 0)
        for (int r = first; r <= last; ++r)
            move(r, r != last);
    else
        for (int r = last; r >= first; --r)
            move(r, r != first);
    Notify(TChange::Rows, -1, top, bottom);
}

void TStringGrid::BlankRow(int row, int fromCol, int toCol) {
    if (row < 0 || fromCol < 0) IndexError();
    // A row beyond the store holds nothing to blank, so no notice goes out.
    if (size_t(row) >= store_.size()) return;
    if (Blank(store_[size_t(row)], size_t(fromCol), size_t(std::max(toCol, 0))))
        Notify(TChange::Rows, -1, row, row);
}

// Returns whether a text was removed, so the caller sends a notice only then.
bool TStringGrid::Blank(Line& line, size_t fromCol, size_t toCol) {
    // A row left with no text gives its memory back, without emptying each
    // cell first.
    if (OnlyWithin(line, fromCol, toCol)) {
        // Worked out before the swap: the mask for columns 0..63, the texts themselves from 64 on.
        bool changed = (line.filled & Line::Span(fromCol, toCol)) != 0;
        for (size_t c = std::max({fromCol, line.First(), size_t(64)});
             c < std::min(line.End(), toCol) && !changed; ++c)
            changed = !line[c].empty();
        Line().swap(line);
        return changed;
    }
    bool changed = false;
    for (size_t c = std::max(fromCol, line.First()); c < std::min(line.End(), toCol); ++c) {
        if (!line.MayHold(c) || line[c].empty()) continue;
        line[c].clear();
        changed = true;
    }
    line.filled &= ~Line::Span(fromCol, toCol);
    return changed;
}

// Rows are matched in ascending order during the walk from rows.front() to last; those above last
// stay. Example: rows {2, 4} with last 6 move 3 to 2, 5 to 3 and 6 to 4, then blank 5 and 6.
void TStringGrid::DeleteRows(const std::vector<int>& rows, int last, int fromCol, int toCol) {
    if (fromCol < 0 || (!rows.empty() && rows.front() < 0)) IndexError();
    if (rows.empty() || rows.front() > last || fromCol >= toCol) return;
    StoreRow(last);
    // Each kept row moves once, straight to its place; its old place is
    // overwritten or emptied after, so it gives its texts up.
    int to = rows.front();
    size_t k = 0;
    for (int r = rows.front(); r <= last; ++r) {
        if (k < rows.size() && rows[k] == r) {
            ++k;
            continue;
        }
        TakeCells(r, to, size_t(fromCol), size_t(toCol));
        ++to;
    }
    for (int r = to; r <= last; ++r)
        Blank(store_[size_t(r)], size_t(fromCol), size_t(toCol));
    Notify(TChange::Rows, -1, rows.front(), last);
}

namespace {
// A text handed over whole, or copied from a view.
void Put(std::u16string& cell, std::u16string& text) {
    // Moves the text out of the caller's vector.
    cell = std::move(text);
}
void Put(std::u16string& cell, std::u16string_view text) {
    cell.assign(text);
}
} // namespace

template <class Texts> void TStringGrid::WriteRowTexts(int row, int fromCol, Texts& texts) {
    if (row < 0 || fromCol < 0) IndexError();
    if (texts.empty()) return;
    // Empty texts at either end need no cells where the row has none.
    size_t lead = 0, n = texts.size();
    while (n > 0 && texts[n - 1].empty())
        --n;
    while (lead < n && texts[lead].empty())
        ++lead;
    const size_t from = size_t(fromCol);
    // Example: texts {"", "a", "b", ""} at fromCol 2 need storage only for columns 3 and 4.
    Line& line = StoreRow(row, from + lead, from + n);
    const size_t stored = std::min(from + texts.size(), line.End());
    // Every text inside the stored span is written, empty ones too, so empty ends clear cells the
    // row already had there; each written cell is marked.
    for (size_t c = std::max(from, line.First()); c < stored; ++c) {
        Put(line[c], texts[c - from]);
        line.Mark(c);
    }
    Notify(TChange::Rows, -1, row, row);
}

// The texts are moved into the cells.
void TStringGrid::SetRowTexts(int row, int fromCol, std::vector<std::u16string>&& texts) {
    WriteRowTexts(row, fromCol, texts);
}

// Each text is copied from its view.
void TStringGrid::SetRowTexts(int row, int fromCol, std::span<const std::u16string_view> texts) {
    WriteRowTexts(row, fromCol, texts);
}

// Clears column `col` in rows first..last except `at`, then writes `text` at `at`. Rows not
// holding the column are skipped, and each row it clears sends a Cell notice.
void TStringGrid::SetColumnMark(int col, int first, int last, int at, const std::u16string& text) {
    if (col < 0 || first < 0) IndexError();
    const int stored = std::min(last, int(store_.size()) - 1);
    for (int r = first; r <= stored; ++r) {
        if (r == at) continue;
        Line& line = store_[size_t(r)];
        if (!line.Holds(size_t(col))) continue;
        line[size_t(col)].clear();
        line.Mark(size_t(col));
        Notify(TChange::Cell, col, r);
    }
    // An `at` outside first..last only clears.
    if (at >= first && at <= last) SetCells(col, at, text);
}

void TStringGrid::MoveRow(int from, int to) {
    if (from < 0 || to < 0 || from >= rowCount_ || to >= rowCount_) IndexError();
    if (from == to) return;
    StoreRow(std::max(from, to));
    // Example: moving 1 to 4 rotates rows 1..4, so old rows 2..4 rise by one and old row 1 lands
    // at 4.
    if (from < to)
        std::rotate(store_.begin() + from, store_.begin() + from + 1, store_.begin() + to + 1);
    else
        std::rotate(store_.begin() + to, store_.begin() + from, store_.begin() + from + 1);
    Notify(TChange::Rows, -1, std::min(from, to), std::max(from, to));
    // The current row travels with its texts, without a select or click.
    const int current = RowAfterMove(row_, from, to);
    if (current != row_) {
        row_ = current;
        Notify(TChange::Current);
    }
    // OnRowMoved runs last, after the texts and the current row have moved.
    if (OnRowMoved) OnRowMoved(from, to);
}

// Example with from 1 and to 4: row 1 gives 4, rows 2..4 give 1..3, and other rows stay.
int TStringGrid::RowAfterMove(int row, int from, int to) {
    if (row == from) return to;
    if (from < row && row <= to) return row - 1;
    if (to <= row && row < from) return row + 1;
    return row;
}

int TStringGrid::ColWidths(int col) const {
    if (col < 0) IndexError();
    // A negative stored width means unset, as does a column past the vector, and reads as the
    // default width.
    if (size_t(col) < colWidths_.size() && colWidths_[size_t(col)] >= 0)
        return colWidths_[size_t(col)];
    return defaultColWidth_;
}

void TStringGrid::SetColWidths(int col, int width) {
    if (col < 0) IndexError();
    if (size_t(col) >= colWidths_.size()) colWidths_.resize(size_t(col) + 1, -1);
    if (colWidths_[size_t(col)] == width) return;
    colWidths_[size_t(col)] = width;
    Notify(TChange::Layout);
}

void TStringGrid::SetDefaultRowHeight(int h) {
    if (h == defaultRowHeight_) return;
    defaultRowHeight_ = h;
    Notify(TChange::Layout);
}

void TStringGrid::SetOptions(const TGridOptions& o) {
    // Options always notify, with no check for an unchanged value.
    options_ = o;
    Notify(TChange::Layout);
}

bool TStringGrid::CellEditable(int col, int row) const {
    // A cell is editable only with Editing on, the grid enabled, and the cell inside the grid but
    // outside the fixed rows and columns.
    return options_.Editing && Enabled() && col >= fixedCols_ && row >= fixedRows_ &&
           col < colCount_ && row < rowCount_;
}
