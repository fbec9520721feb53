#pragma once
// The binder of a grid and its view: it builds the view's parts, shows the
// grid's changes, keeps the view's current cell and editor in step with the
// grid, and feeds the user's keys and mouse to it. Its work is split by
// concern: GridBinder.cpp (the binding, the current cell and the editor),
// GridNotices.cpp (the batched changes), GridFixedParts.cpp (the fixed rows
// and columns) and GridInput.cpp (keys, mouse and drags).

#include <QPersistentModelIndex>
#include <QPointer>
#include <algorithm>
#include <array>
#include <vector>

#include "platform/TStringGrid.h"
#include "platform/qt/FormBinding.h"
#include "platform/qt/GridModel.h"
#include "platform/qt/GridWidgets.h"

class GridBinder : public ControlBinder {
public:
    GridBinder(FormBinding& form, TStringGrid& grid, GridTableView* view);
    ~GridBinder() override;

    // Shows what every grid gathered while handlers ran.
    static void FlushAll();

    void Push(bool initial) override;
    void Notice(const TNotice& n) override;
    QWidget* FocusWidget() const override;
    void ControlGone() override;

    TStringGrid& Grid() const { return grid_; }
    GridModel& Model() const { return *model_; }
    QTableView& View() const { return *view_; }

    // From the view.
    void KeyPress(QKeyEvent* e);
    void FocusIn();
    void Tab(bool forward);
    // From the cell editor: the user's text, written into the cell at once.
    void EditorEdited(const QModelIndex& index, const QString& text);

    // The fixed cells: what the headers and the corner draw, and how large.
    // Positions are in the view's own coordinates.
    int FixedRowsShown() const { return fixedRows_; }
    int FixedColsShown() const { return fixedCols_; }
    int FixedWidth() const;
    int FixedHeight() const;
    void PaintHeader(QPainter& painter, Qt::Orientation orientation, int section, QRect rect);
    void PlaceCorner();
    QWidget* Corner() const { return corner_; }
    // Cell (col, row) in the view's coordinates: its section, grid line included.
    QRect SectionRect(int col, int row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ShowState() override;

private:
    enum class Drag { None, ColSize, RowSize, RowMove };

    // The binding, the current cell and the editor (GridBinder.cpp).
    // The view lets go of the binder and the grid.
    void Unhook();
    void SyncCurrent();
    // Scrolls each cell of `passed` (col, row) in turn, then the current
    // cell, into sight.
    void ShowCurrent(const std::vector<std::pair<int, int>>& passed);
    void SyncEditor();
    void OpenEditor(const QModelIndex& index);
    void CloseEditor();
    void StartEditing(); // the editor of a grid whose editor is not always shown
    void ApplyLayout();
    bool FocusInGrid() const;

    // Changes of the grid that the views have not seen yet (GridNotices.cpp).
    // While a handler runs they are only gathered, so that all it did reaches
    // the views in as few signals as the shape of the change allows.
    struct Block {
        int first, last, firstCol, lastCol;
        // The smallest block that holds both.
        Block Joined(const Block& b) const {
            return {std::min(first, b.first), std::max(last, b.last),
                    std::min(firstCol, b.firstCol), std::max(lastCol, b.lastCol)};
        }
    };
    struct Pending {
        std::vector<Block> blocks; // changed texts, in the order they came
        bool shape = false, current = false, layout = false, look = false;
        // The last cells (col, row) made current, oldest first. A grid
        // scrolls each into sight as it becomes current, so that a load that
        // makes column 2 current before it tabs on shows the grid from there.
        std::vector<std::pair<int, int>> passed;
        static constexpr size_t PassedKept = 8;
    };
    // The binders with changes to show, in the order they first had one.
    static std::vector<GridBinder*>& Queue();
    void Gather(const Block& b);
    // Shows the pending changes; when that fails, they stay pending.
    void Flush();
    void ShowPending(Pending& p);

    // The fixed rows and columns (GridFixedParts.cpp).
    // Hides the fixed rows and columns among the view's own and sizes the headers.
    void ApplyFixed();
    void PaintCell(QPainter& painter, QRect section, int col, int row);
    void PaintCorner(QPainter& painter);
    // The column (row) at x (y) in the view's coordinates, fixed ones
    // included, or -1; its left (top) edge and its width (height).
    int ColAt(int x) const;
    int RowAt(int y) const;
    int ColLeft(int col) const;
    int RowTop(int row) const;
    int ColWidth(int col) const;
    int RowHeight(int row) const;

    // Keys, mouse and drags (GridInput.cpp).
    void MoveTo(int col, int row);
    // The mouse on any part of the grid (its cells, a heading, the corner),
    // and the corner's painting.
    bool PartEvent(QWidget* part, QEvent* event);
    // `source` is the part that had the event.
    void MousePress(QMouseEvent* e, QWidget* source);
    void MouseMove(QMouseEvent* e, QWidget* source);
    void MouseRelease(QMouseEvent* e, QWidget* source);
    void DoubleClick(QMouseEvent* e, QWidget* source);
    // The column (row) whose right (bottom) edge is under `pos` in the fixed
    // rows (columns), or -1.
    int ColEdgeAt(QPoint pos) const;
    int RowEdgeAt(QPoint pos) const;

    TStringGrid& grid_;
    QPointer<GridTableView> view_;
    GridModel* model_;
    Pending pending_;
    bool queued_ = false; // waits in the queue of FlushAll
    GridDelegate* delegate_;
    GridHeader* top_;
    GridHeader* left_;
    QWidget* corner_; // the cells fixed both ways, where the headers meet
    // The cells' viewport, the headers' viewports and the corner.
    std::array<QWidget*, 4> parts_;
    int fixedRows_ = 0, fixedCols_ = 0; // hidden among the view's own
    // Held as a plain widget: events may reach it while it is being destroyed.
    QPointer<QWidget> editor_;
    QPersistentModelIndex editorIndex_;
    bool editing_ = false; // the user opened the editor (grids without an always shown one)
    int rowHeight_ = -1;
    Qt::FocusPolicy focusPolicy_; // as designed, for while the grid takes input
    Drag drag_ = Drag::None;
    int dragIndex_ = -1;
    QPoint dragFrom_;       // where the drag began
    int dragSize_ = 0;      // the size of the column or row being sized, then
    int fixedColWidth_ = 0; // while a fixed column is sized: its width now
};
