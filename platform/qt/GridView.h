#pragma once
// A TStringGrid shown in a QTableView. The grid model stays the one truth: the
// table model adapter reads its cells, the view follows its current cell, and
// every click, move, edit and key of the user goes to the grid model first.
// Fixed rows and columns are ordinary cells drawn as headings (Qt's own header
// views are hidden); the cell editor writes the cell on every keystroke.

#include <QAbstractTableModel>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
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

    bool IsFixed(const QModelIndex& index) const;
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

private:
    TStringGrid& grid_;
    // As last announced to the views.
    int rows_, cols_;
    int fixedRows_, fixedCols_;
    bool editable_;
    QString hint_;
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

// The view class that the form loader creates for every QTableView; it hands
// the user's input to its binder once bound.
class GridTableView : public QTableView {
public:
    explicit GridTableView(QWidget* parent);
    void SetBinder(GridBinder* binder) { binder_ = binder; }
    // Moves the focus to the next or previous widget of the window outside the grid.
    void LeaveGrid(bool forward);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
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
    void MousePress(QMouseEvent* e);
    void MouseMove(QMouseEvent* e);
    void MouseRelease(QMouseEvent* e);
    void DoubleClick(QMouseEvent* e);
    void FocusIn();
    void Tab(bool forward);
    // From the cell editor: the user's text, written into the cell at once.
    void EditorEdited(const QModelIndex& index, const QString& text);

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
    bool FocusInGrid() const;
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
    // Held as a plain widget: events may reach it while it is being destroyed.
    QPointer<QWidget> editor_;
    QPersistentModelIndex editorIndex_;
    bool editing_ = false; // the user opened the editor (grids without an always shown one)
    int rowHeight_ = -1;
    Drag drag_ = Drag::None;
    int dragIndex_ = -1;
    QPoint dragFrom_;  // where the drag began
    int dragSize_ = 0; // the size of the column or row being sized, then
};
