#pragma once
// The widgets a grid is shown in: the view, the delegate that draws and edits
// its cells, and the two headings that draw its fixed cells. Each hands the
// user's input and its painting to the grid's binder.

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <utility>

class GridBinder;

// Qt draws a cell's grid line inside its section; the model's sizes are the
// cell without it.
inline constexpr int GridLine = 1;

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
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    // At the end of its sideways scrolling Qt lines the last column up with
    // the right edge, and the first column in sight may start out of sight,
    // its heading with it. The grid scrolls by whole columns: there too the
    // first column in sight starts at the left edge.
    void StartColumnsInSight();

    GridBinder* binder_ = nullptr;
};
