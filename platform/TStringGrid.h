#pragma once
// A grid of texts. Its cells live in a store of their own, independent of the
// row and column counts: a shrinking grid hides cells, a growing one shows
// them again. A change of the current cell made by the program runs the
// select-cell and click handlers as a user's move would, and only when the
// value really changes.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Controls.h"

struct TGridOptions {
    bool Editing = false;          // cells outside the fixed rows and columns are edited in place
    bool AlwaysShowEditor = false; // the editor opens on every current editable cell
    bool Tabs = false;             // Tab moves to the next cell
    bool RowSizing = false;
    bool ColSizing = false;
    bool RowMoving = false; // a row can be dragged by its fixed cell
    bool RangeSelect = false;
};

class TStringGrid : public TControl {
public:
    TStringGrid(TForm* owner, std::u16string name, int colCount, int rowCount, int fixedCols,
                int fixedRows, int defaultColWidth);

    // The cell store; negative indexes raise "Grid index out of range". The
    // reference stays valid until the grid's cells next change.
    const std::u16string& Cells(int col, int row) const;
    void SetCells(int col, int row, std::u16string_view text);

    int RowCount() const { return rowCount_; }
    int ColCount() const { return colCount_; }
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    int Row() const { return row_; }
    int Col() const { return col_; }
    void SetRowCount(int v);
    void SetColCount(int v);
    void SetFixedRows(int v);
    void SetFixedCols(int v);
    void SetRow(int v);
    void SetCol(int v);

    // Whole-row work, each the same as its cell-by-cell loop over the columns
    // fromCol..toCol-1 (which may lie beyond ColCount) and announced as one
    // change of the rows it wrote.
    // Row `dst` := row `src`.
    void CopyRow(int src, int dst, int fromCol, int toCol);
    // Rows first..last each one row up (delta -1) or down (delta +1); the row
    // left behind keeps its texts, as the loop leaves it.
    void ShiftRows(int first, int last, int delta, int fromCol, int toCol);
    // Empties the cells of `row`.
    void BlankRow(int row, int fromCol, int toCol);
    // Columns fromCol.. of `row` := `texts`, taken over whole; the cells after
    // them keep their texts.
    void SetRowTexts(int row, int fromCol, std::vector<std::u16string>&& texts);
    // The same with the texts copied from views, which look at no cell of
    // this grid: the row may move its cells.
    void SetRowTexts(int row, int fromCol, std::span<const std::u16string_view> texts);
    // Rows `rows` (ascending, none past `last`) leave the block that ends at
    // row `last`: the rows after each move up to close the gaps and the rows
    // left free at the bottom are emptied; the same as, for each of `rows`
    // from the last up, ShiftRows(row + 1, last, -1, ...) and then
    // BlankRow(last, ...) with `last` one less each time.
    void DeleteRows(const std::vector<int>& rows, int last, int fromCol, int toCol);

    // Column `col` of rows first..last := `text` in row `at`, empty in the
    // others; only the cells that change are written, found without reading
    // the rest.
    void SetColumnMark(int col, int first, int last, int at, const std::u16string& text);

    // Moves a whole row (every stored cell) from `from` to `to`, shifting the
    // rows between; the user's drag of a row by its fixed cell. The current
    // row travels with its texts; then the row-moved handler runs.
    void MoveRow(int from, int to);
    // Where row `row` stands after MoveRow(from, to).
    static int RowAfterMove(int row, int from, int to);

    // Room in the store for rows 0..rows-1 at once, for work about to write
    // them all, so that the store does not grow by doubling on the way.
    void ReserveRows(int rows);

    int DefaultColWidth() const { return defaultColWidth_; }
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int h);
    const TGridOptions& Options() const { return options_; }
    void SetOptions(const TGridOptions& o);
    // True when the user may edit the cell in place.
    bool CellEditable(int col, int row) const;

    // Handlers.
    std::function<void(int ACol, int ARow, bool& CanSelect)> OnSelectCell;
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    std::function<void(uint16_t& Key)> OnKeyUp;
    // The user changed a cell's text in its editor.
    std::function<void(int ACol, int ARow, const std::u16string& Value)> OnSetEditText;
    // The user dragged a row to another place.
    std::function<void(int FromIndex, int ToIndex)> OnRowMoved;

    // The user's input, from the binding.
    // A click on a cell or a keyboard move to it: select-cell, then click.
    void UserMoveTo(int col, int row);
    void UserSetCell(int col, int row, const std::u16string& text);
    void UserDblClick() {
        if (OnDblClick) OnDblClick();
    }
    void UserKeyUp(uint16_t key) {
        if (OnKeyUp) OnKeyUp(key);
    }
    // A key pressed and released as if typed: Tab moves the current cell as
    // the user's Tab does, then the key-release handler runs.
    void UserTypeKey(uint16_t key);
    // The cell that Tab (Shift+Tab when not `forward`) moves to from the
    // current one; false when the key leaves the grid instead.
    bool TabTarget(bool forward, int& col, int& row) const;

    // Every stored cell, the counts and the current cell, kept so that work
    // that fails part-way can put them back; Restore runs no handler. Take
    // keeps them without a copy and leaves every cell empty, for work that
    // empties the grid first.
    class Contents;
    Contents Keep() const;
    Contents Take();
    void Restore(Contents&& kept);

private:
    // A stored row: the cells of columns First()..End()-1, in one allocation
    // of exactly that many, so that the empty columns before them (the fixed
    // column of a record row, say) cost nothing; and which of the first 64
    // columns hold a text, so that reading an empty one (a blank row marker,
    // say) touches only this header and not the cells.
    class Line {
    public:
        Line() = default;
        Line(const Line& other);
        Line& operator=(const Line& other) {
            if (this != &other) Line(other).swap(*this);
            return *this;
        }
        Line(Line&& other) noexcept { swap(other); }
        Line& operator=(Line&& other) noexcept {
            Line(std::move(other)).swap(*this);
            return *this;
        }

        size_t First() const { return first_; }
        size_t End() const { return end_; }
        bool Stores(size_t c) const { return c >= first_ && c < end_; }
        bool MayHold(size_t c) const { return c >= 64 || (filled >> c & 1); }
        // True when column c holds a text.
        bool Holds(size_t c) const { return Stores(c) && MayHold(c) && !(*this)[c].empty(); }
        // The cell of a stored column.
        std::u16string& operator[](size_t c) { return cells_[c - first_]; }
        const std::u16string& operator[](size_t c) const { return cells_[c - first_]; }
        // Bits fromCol..toCol-1 of the first 64.
        static uint64_t Span(size_t fromCol, size_t toCol);
        void Mark(size_t c) {
            if (c < 64)
                filled = (filled & ~(uint64_t(1) << c)) | uint64_t(!(*this)[c].empty()) << c;
        }
        // Columns from..to-1 stored too, beside those stored already, in one
        // allocation of exactly the columns then stored, not a doubling.
        void Grow(size_t from, size_t to);
        void swap(Line& other) noexcept {
            cells_.swap(other.cells_);
            std::swap(first_, other.first_);
            std::swap(end_, other.end_);
            std::swap(filled, other.filled);
        }
        friend void swap(Line& a, Line& b) noexcept { a.swap(b); }

        uint64_t filled = 0; // bit c: column c holds a text, for c < 64

    private:
        std::unique_ptr<std::u16string[]> cells_;
        uint32_t first_ = 0, end_ = 0; // none stored when equal
    };

public:
    class Contents {
        friend class TStringGrid;
        std::vector<Line> store_;
        int rowCount_ = 0, colCount_ = 0, fixedRows_ = 0, fixedCols_ = 0, row_ = 0, col_ = 0;
    };

private:
    // The stored row, grown to store columns from..to-1 too. Grows the store
    // of rows too, which moves every Line (though not the texts inside them).
    Line& StoreRow(int row, size_t from = 0, size_t to = 0);
    // Cells fromCol..toCol-1 of `src` into `dst`; with `take` the source's
    // texts may be moved out, as it is overwritten next.
    static void CopyCells(Line& src, Line& dst, size_t fromCol, size_t toCol, bool take);
    // True when the row holds no text outside columns fromCol..toCol-1.
    static bool OnlyWithin(const Line& line, size_t fromCol, size_t toCol);
    // Row `dst`'s columns fromCol..toCol-1 take row `src`'s texts; those of
    // `src` are left to be overwritten.
    void TakeCells(int src, int dst, size_t fromCol, size_t toCol);
    // SetRowTexts for texts moved from or copied from views.
    template <class Texts> void WriteRowTexts(int row, int fromCol, Texts& texts);
    // Empties cells fromCol..toCol-1; true when one held a text.
    static bool Blank(Line& line, size_t fromCol, size_t toCol);
    // Asks the select-cell handler and makes (col, row) current; true when it moved.
    bool MoveCurrent(int col, int row);
    // Moves the current cell without asking or clicking, as a count change does.
    void ForceCurrent(int col, int row);

    // [row]. A row holds the cells from the first to the last one written
    // with a text, allocated once for the column count or for the texts of a
    // whole row; texts of up to seven code units live inside the string itself.
    std::vector<Line> store_;
    int rowCount_, colCount_, fixedRows_, fixedCols_;
    int row_, col_;
    int defaultColWidth_;
    int defaultRowHeight_ = 18;
    std::vector<int> colWidths_; // -1 = default
    TGridOptions options_;
};
