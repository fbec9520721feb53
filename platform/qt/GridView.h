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

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <array>
#include <utility>
#include <vector>

#include "platform/TStringGrid.h"
#include "platform/qt/FormBinding.h"

class QLineEdit;
class GridBinder;

class GridModel : public QAbstractTableModel {
public:
    GridModel(TStringGrid& grid, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // A heading cell: in a fixed row or column, or in the title row.
    bool IsFixed(const QModelIndex& index) const;
    int FixedRows() const;
    // Row 0 holds the column titles, whatever the fixed row count.
    void SetTitleRow(bool titles) { titleRow_ = titles; }
    // Texts of rows first..last, columns firstCol..lastCol changed: one
    // dataChanged, cut to the cells the views know.
    void CellsChanged(int first, int last, int firstCol, int lastCol);
    void RowsChanged(int first, int last) { CellsChanged(first, last, 0, cols_ - 1); }
    // Takes the grid's row and column counts: precise inserts and removals.
    void ShapeChanged();
    // When fixed counts or editability changed since last announced, every
    // cell's look and flags did: one dataChanged over all. True when it was.
    bool LookChanged();
    void SetHint(const QString& hint) { hint_ = hint; }

    // What the views asked of data() since the count was last reset: the
    // calls, and the first and last row below the headings they were about.
    // A repaint must ask for the rows in sight only, however many the grid has.
    struct Asked {
        qint64 calls = 0;
        int firstRow = -1, lastRow = -1;
    };
    const Asked& DataAsked() const { return asked_; }
    void ResetDataAsked() { asked_ = {}; }

private:
    TStringGrid& grid_;
    // As last announced to the views.
    int rows_, cols_;
    int fixedRows_, fixedCols_;
    bool editable_;
    bool titleRow_ = false;
    QString hint_;
    mutable Asked asked_;
};

class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(GridBinder& binder);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // The editor has written every keystroke already.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    // Enter, Esc, Tab and focus loss must not close or revert the editor here:
    // the binder and the logic handle them.
    bool eventFilter(QObject*, QEvent*) override { return false; }

private:
    GridBinder& binder_;
};

// One of the grid's two header views: it draws the fixed cells of each
// section; its mouse is the grid's (see GridBinder::PartEvent).
class GridHeader : public QHeaderView {
public:
    GridHeader(Qt::Orientation orientation, GridBinder& binder, QWidget* parent);
    // As wide (high) as the fixed columns (rows).
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    GridBinder& binder_;
};

// The view class that the form loader creates for every QTableView; it hands
// the user's input to its binder once bound.
class GridTableView : public QTableView {
public:
    explicit GridTableView(QWidget* parent);
    void SetBinder(GridBinder* binder) { binder_ = binder; }
    // Moves the focus to the next or previous widget of the window outside the grid.
    void LeaveGrid(bool forward);
    // Lays out the headers and the corner again, after their sizes changed.
    void Relayout() { updateGeometries(); }
    // Where the user finds cell (col, row): the part of the view that shows
    // it (the cells' viewport, a header's viewport or the corner) and the
    // cell's rectangle there, which lies outside while it is scrolled away.
    std::pair<QWidget*, QRect> CellPlace(int col, int row) const;

protected:
    void updateGeometries() override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    GridBinder* binder_ = nullptr;
};

class GridBinder : public ControlBinder {
public:
    GridBinder(FormBinding& form, TStringGrid& grid, GridTableView* view);
    ~GridBinder() override;

    // Shows what every grid gathered while handlers ran.
    static void FlushAll();

    void Push(bool initial) override;
    void Notice(const TNotice& n) override;
    QWidget* FocusWidget() const override;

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

private:
    enum class Drag { None, ColSize, RowSize, RowMove };

    // Changes of the grid that the views have not seen yet. While a handler
    // runs they are only gathered, so that all it did reaches the views in as
    // few signals as the shape of the change allows.
    struct Block {
        int first, last, firstCol, lastCol;
    };
    struct Pending {
        std::vector<Block> blocks; // changed texts, in the order they came
        bool shape = false, current = false, layout = false, look = false;
    };
    void Gather(const Block& b);
    void Flush();

    void MoveTo(int col, int row);
    void SyncCurrent();
    void SyncEditor();
    void OpenEditor(const QModelIndex& index);
    void CloseEditor();
    void StartEditing(); // the editor of a grid whose editor is not always shown
    void ApplyLayout();
    // Hides the fixed rows and columns among the view's own and sizes the headers.
    void ApplyFixed();
    bool FocusInGrid() const;
    // The mouse on any part of the grid (its cells, a heading, the corner),
    // and the corner's painting.
    bool PartEvent(QWidget* part, QEvent* event);
    // `source` is the part that had the event.
    void MousePress(QMouseEvent* e, QWidget* source);
    void MouseMove(QMouseEvent* e, QWidget* source);
    void MouseRelease(QMouseEvent* e, QWidget* source);
    void DoubleClick(QMouseEvent* e, QWidget* source);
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
    Drag drag_ = Drag::None;
    int dragIndex_ = -1;
    QPoint dragFrom_;       // where the drag began
    int dragSize_ = 0;      // the size of the column or row being sized, then
    int fixedColWidth_ = 0; // while a fixed column is sized: its width now
};
