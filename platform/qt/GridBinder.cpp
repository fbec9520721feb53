// The binding of a grid and its view: the view's parts, and the view's
// current cell and cell editor kept in step with the grid.

#include "platform/qt/GridBinder.h"

#include <QLineEdit>
#include <algorithm>

GridBinder::GridBinder(FormBinding& form, TStringGrid& grid, GridTableView* view)
    : ControlBinder(form, grid, view), grid_(grid), view_(view) {
    model_ = new GridModel(grid, this);
    delegate_ = new GridDelegate(*this);
    model_->SetTitleRow(grid.FixedRows() > 0);
    view->setModel(model_);
    view->setItemDelegate(delegate_);
    top_ = new GridHeader(Qt::Horizontal, *this, view);
    left_ = new GridHeader(Qt::Vertical, *this, view);
    view->setHorizontalHeader(top_);
    view->setVerticalHeader(left_);
    top_->setDefaultSectionSize(grid.DefaultColWidth() + GridLine);
    corner_ = new QWidget(view);
    // The mouse on every part of the grid is the binder's; the corner is drawn here too.
    parts_ = {view->viewport(), top_->viewport(), left_->viewport(), corner_};
    for (QWidget* part : parts_) {
        part->setMouseTracking(true);
        part->installEventFilter(this);
    }
    // The headers draw cells, not header data: a changed fixed cell repaints them.
    connect(model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from) {
        if (from.row() < fixedRows_) top_->viewport()->update();
        if (from.column() < fixedCols_) left_->viewport()->update();
        if (from.row() < fixedRows_ && from.column() < fixedCols_) corner_->update();
    });
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTabKeyNavigation(false);
    view->setShowGrid(true);
    view->setWordWrap(false);
    // Sideways by whole columns, whatever the desktop style prefers, so that
    // a column in sight starts in sight with its heading.
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    view->setCornerButtonEnabled(false);
    view->setDragEnabled(false);
    focusPolicy_ = view->focusPolicy();
    view->SetBinder(this);
    Application.OnUpdateWindows = [] { GridBinder::FlushAll(); };
}

GridBinder::~GridBinder() {
    Unhook();
}

void GridBinder::ControlGone() {
    // The view's relayout below asks the headers for their size, which would
    // read the fixed columns' widths from the grid.
    fixedRows_ = fixedCols_ = 0;
    Unhook();
}

void GridBinder::Unhook() {
    if (queued_) std::erase(Queue(), this);
    queued_ = false;
    if (!view_) return;
    for (QWidget* part : parts_)
        part->removeEventFilter(this);
    view_->SetBinder(nullptr);
    if (editorIndex_.isValid()) view_->closePersistentEditor(editorIndex_);
    // The headers and the corner draw through this binder: plain ones take over.
    delete corner_;
    view_->setHorizontalHeader(new QHeaderView(Qt::Horizontal, view_));
    view_->setVerticalHeader(new QHeaderView(Qt::Vertical, view_));
    view_->setModel(nullptr);
    view_ = nullptr;
}

void GridBinder::Push(bool initial) {
    ControlBinder::Push(initial);
    model_->SetHint(view_->toolTip());
    ApplyLayout();
    SyncCurrent();
}

// A grid that takes no input looks like one that does and still scrolls, by
// the wheel and the scroll bars, so that all its rows can be read: its view
// stays enabled and only refuses the keyboard and the clicks on its cells.
void GridBinder::ShowState() {
    view_->setVisible(grid_.Visible());
    view_->setEnabled(true);
    view_->setFocusPolicy(grid_.Enabled() ? focusPolicy_ : Qt::NoFocus);
    if (!grid_.Enabled() && FocusInGrid()) view_->LeaveGrid(true);
    view_->viewport()->update();
}

QWidget* GridBinder::FocusWidget() const {
    if (editor_ && editorIndex_.isValid()) return editor_;
    return view_;
}

void GridBinder::ApplyLayout() {
    for (int c = 0; c < grid_.ColCount(); ++c) {
        const int width = std::max(0, grid_.ColWidths(c)) + GridLine;
        if (view_->columnWidth(c) != width) view_->setColumnWidth(c, width);
    }
    // Rows the user sized keep their height until the default height changes.
    const int height = grid_.DefaultRowHeight() + GridLine;
    if (height != rowHeight_) {
        rowHeight_ = height;
        view_->verticalHeader()->setDefaultSectionSize(height);
    }
    ApplyFixed();
}

void GridBinder::SyncCurrent() {
    if (!view_) return;
    // The view's own index: a model may stand between the view and model_.
    const QModelIndex current = view_->model()->index(grid_.Row(), grid_.Col());
    if (current.isValid() && view_->currentIndex() != current)
        view_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    view_->viewport()->update();
    SyncEditor();
}

void GridBinder::ShowCurrent(const std::vector<std::pair<int, int>>& passed) {
    if (!grid_.Enabled()) return;
    // Cells of rows or columns gone since are passed over.
    for (const auto& [col, row] : passed) {
        const QModelIndex cell = view_->model()->index(row, col);
        if (cell.isValid() && !model_->IsFixed(cell)) view_->scrollTo(cell);
    }
    const QModelIndex current = view_->currentIndex();
    if (current.isValid() && !model_->IsFixed(current)) view_->scrollTo(current);
}

void GridBinder::SyncEditor() {
    if (!view_) return;
    const QModelIndex current = view_->currentIndex();
    const bool wanted = current.isValid() && grid_.Enabled() && !model_->IsFixed(current) &&
                        grid_.CellEditable(current.column(), current.row()) &&
                        (grid_.Options().AlwaysShowEditor || editing_);
    if (editor_ && (!wanted || QModelIndex(editorIndex_) != current)) CloseEditor();
    if (wanted && !editor_) OpenEditor(current);
}

bool GridBinder::FocusInGrid() const {
    const QWidget* focused = view_->window()->focusWidget();
    return focused && (focused == view_ || view_->isAncestorOf(focused));
}

void GridBinder::OpenEditor(const QModelIndex& index) {
    const bool focus = FocusInGrid();
    view_->openPersistentEditor(index);
    auto* editor = qobject_cast<QLineEdit*>(view_->indexWidget(index));
    if (!editor) return;
    editor_ = editor;
    editorIndex_ = index;
    editor->installEventFilter(this);
    editor->selectAll();
    if (focus) editor->setFocus(Qt::OtherFocusReason);
}

void GridBinder::CloseEditor() {
    QPointer<QWidget> editor = editor_;
    const QPersistentModelIndex index = editorIndex_;
    editor_ = nullptr;
    editorIndex_ = QPersistentModelIndex();
    // Hiding a focused editor would hand the focus to the next control.
    if (editor && view_->window()->focusWidget() == editor) view_->setFocus(Qt::OtherFocusReason);
    if (index.isValid())
        view_->closePersistentEditor(index);
    else if (editor)
        editor->deleteLater();
}

void GridBinder::StartEditing() {
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid() || model_->IsFixed(current) ||
        !grid_.CellEditable(current.column(), current.row()))
        return;
    editing_ = true;
    SyncEditor();
    if (editor_) editor_->setFocus(Qt::OtherFocusReason);
}

void GridBinder::FocusIn() {
    if (editor_) editor_->setFocus(Qt::OtherFocusReason);
}

void GridBinder::EditorEdited(const QModelIndex& index, const QString& text) {
    if (index.isValid()) model_->setData(index, text, Qt::EditRole);
}
