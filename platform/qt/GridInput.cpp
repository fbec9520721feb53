// The user's keys and mouse on a grid view: moving the current cell, opening
// the editor, and dragging a column's or row's border or a row.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/qt/GridBinder.h"

namespace {
// How near a border the mouse must be to drag it.
constexpr int EdgeGrip = 3;
} // namespace

void GridBinder::MoveTo(int col, int row) {
    if (col < grid_.FixedCols() || row < model_->FixedRows() || col >= grid_.ColCount() ||
        row >= grid_.RowCount())
        return;
    if (col == grid_.Col() && row == grid_.Row()) return;
    Dispatch([this, col, row] { grid_.UserMoveTo(col, row); });
    // The select-cell handler may have refused the move.
    SyncCurrent();
}

void GridBinder::Tab(bool forward) {
    int col = 0, row = 0;
    // The title row stays out of reach, also when it is no longer fixed.
    if (!grid_.TabTarget(forward, col, row) || row < model_->FixedRows())
        return view_->LeaveGrid(forward);
    MoveTo(col, row);
}

void GridBinder::KeyPress(QKeyEvent* e) {
    if (!grid_.Enabled()) return e->ignore();
    const int col = grid_.Col(), row = grid_.Row();
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const int page = std::max(1, view_->viewport()->height() / std::max(1, rowHeight_) - 1);
    switch (e->key()) {
    case Qt::Key_Up:
        return MoveTo(col, row - 1);
    case Qt::Key_Down:
        return MoveTo(col, row + 1);
    case Qt::Key_Left:
        return MoveTo(col - 1, row);
    case Qt::Key_Right:
        return MoveTo(col + 1, row);
    case Qt::Key_PageUp:
        return MoveTo(col, std::max(model_->FixedRows(), row - page));
    case Qt::Key_PageDown:
        return MoveTo(col, std::min(grid_.RowCount() - 1, row + page));
    case Qt::Key_Home:
        return ctrl ? MoveTo(col, model_->FixedRows()) : MoveTo(grid_.FixedCols(), row);
    case Qt::Key_End:
        return ctrl ? MoveTo(col, grid_.RowCount() - 1) : MoveTo(grid_.ColCount() - 1, row);
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Handled by the logic when the key is released; never by the window.
        return e->accept();
    case Qt::Key_F2:
        return StartEditing();
    default:
        break;
    }
    const QString text = e->text();
    const bool typed = !text.isEmpty() && text.at(0).isPrint() &&
                       !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (typed && grid_.CellEditable(col, row)) {
        StartEditing();
        if (auto* editor = qobject_cast<QLineEdit*>(editor_)) {
            // The first key typed replaces the cell's text.
            editor->selectAll();
            QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat());
            QCoreApplication::sendEvent(editor, &copy);
            return;
        }
    }
    e->ignore();
}

bool GridBinder::eventFilter(QObject* watched, QEvent* event) {
    // Compared only: a part may be on its way out while the view goes.
    for (QWidget* part : parts_)
        if (watched == part) return PartEvent(part, event);
    if (event->type() != QEvent::KeyPress || watched != editor_) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    switch (key->key()) {
    case Qt::Key_Tab:
        if (!plain) return false;
        Tab(!(key->modifiers() & Qt::ShiftModifier));
        return true;
    case Qt::Key_Backtab:
        Tab(false);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Rows move; Left and Right stay with the text.
        KeyPress(key);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Neither closes nor reverts the editor; the logic sees the release.
        return true;
    default:
        return false;
    }
}

bool GridBinder::PartEvent(QWidget* part, QEvent* event) {
    const bool input = grid_.Enabled();
    switch (event->type()) {
    case QEvent::Paint:
        if (part != corner_) return false;
        {
            QPainter painter(corner_);
            PaintCorner(painter);
        }
        return true;
    case QEvent::MouseButtonPress:
        if (input) MousePress(static_cast<QMouseEvent*>(event), part);
        return true;
    case QEvent::MouseMove:
        if (input) MouseMove(static_cast<QMouseEvent*>(event), part);
        return true;
    case QEvent::MouseButtonRelease:
        if (input) MouseRelease(static_cast<QMouseEvent*>(event), part);
        return true;
    case QEvent::MouseButtonDblClick:
        if (input) DoubleClick(static_cast<QMouseEvent*>(event), part);
        return true;
    case QEvent::Wheel:
        // The headings scroll with the cells.
        if (part == view_->viewport()) return false;
        QCoreApplication::sendEvent(view_->viewport(), event);
        return true;
    default:
        return false;
    }
}

int GridBinder::ColEdgeAt(QPoint pos) const {
    const int row = RowAt(pos.y());
    if (row < 0 || row >= fixedRows_) return -1;
    int col = ColAt(pos.x());
    if (col < 0) col = grid_.ColCount() - 1;
    const int left = ColLeft(col), right = left + ColWidth(col);
    if (std::abs(right - pos.x()) <= EdgeGrip) return col;
    // A left edge is the right edge of the column before it on screen: at the
    // cells' left edge, the last fixed column.
    const int before =
        col >= fixedCols_ && left == view_->viewport()->x() ? fixedCols_ - 1 : col - 1;
    if (pos.x() - left < EdgeGrip && before >= 0) return before;
    return -1;
}

int GridBinder::RowEdgeAt(QPoint pos) const {
    const int col = ColAt(pos.x());
    if (col < 0 || col >= fixedCols_) return -1;
    int row = RowAt(pos.y());
    if (row < 0) row = grid_.RowCount() - 1;
    // Only the rows that scroll are sized.
    if (row < fixedRows_) return -1;
    const int top = RowTop(row), bottom = top + RowHeight(row);
    if (std::abs(bottom - pos.y()) <= EdgeGrip) return row;
    if (pos.y() - top < EdgeGrip && top > view_->viewport()->y()) return row - 1;
    return -1;
}

void GridBinder::MousePress(QMouseEvent* e, QWidget* source) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint pos = source->mapTo(view_, e->position().toPoint());
    const TGridOptions& options = grid_.Options();
    // The headings take no focus of their own: a click there is the grid's.
    if (source != view_->viewport() && (view_->focusPolicy() & Qt::ClickFocus))
        view_->setFocus(Qt::MouseFocusReason);
    dragFrom_ = pos;
    if (options.ColSizing && (dragIndex_ = ColEdgeAt(pos)) >= 0) {
        dragSize_ = ColWidth(dragIndex_);
        fixedColWidth_ = dragSize_;
        drag_ = Drag::ColSize;
        return;
    }
    if (options.RowSizing && (dragIndex_ = RowEdgeAt(pos)) >= 0) {
        drag_ = Drag::RowSize;
        dragSize_ = RowHeight(dragIndex_);
        return;
    }
    const int col = ColAt(pos.x()), row = RowAt(pos.y());
    if (col < 0 || row < 0) return;
    if (model_->IsFixed(model_->index(row, col))) {
        if (options.RowMoving && col < fixedCols_ && row >= fixedRows_) {
            drag_ = Drag::RowMove;
            dragIndex_ = row;
        }
        return;
    }
    const bool wasCurrent = col == grid_.Col() && row == grid_.Row();
    Dispatch([this, col, row] { grid_.UserMoveTo(col, row); });
    SyncCurrent();
    // A click on the current cell opens its editor.
    if (wasCurrent && view_) StartEditing();
}

void GridBinder::MouseMove(QMouseEvent* e, QWidget* source) {
    const QPoint pos = source->mapTo(view_, e->position().toPoint());
    switch (drag_) {
    case Drag::ColSize: {
        const int width = std::max(GridLine, dragSize_ + pos.x() - dragFrom_.x());
        if (dragIndex_ >= fixedCols_) {
            view_->setColumnWidth(dragIndex_, width);
        } else if (width != fixedColWidth_) {
            fixedColWidth_ = width;
            ApplyFixed();
        }
        return;
    }
    case Drag::RowSize:
        view_->setRowHeight(dragIndex_, std::max(GridLine, dragSize_ + pos.y() - dragFrom_.y()));
        return;
    case Drag::RowMove:
        return;
    case Drag::None:
        break;
    }
    const TGridOptions& options = grid_.Options();
    if (options.ColSizing && ColEdgeAt(pos) >= 0)
        source->setCursor(Qt::SplitHCursor);
    else if (options.RowSizing && RowEdgeAt(pos) >= 0)
        source->setCursor(Qt::SplitVCursor);
    else
        source->unsetCursor();
}

void GridBinder::MouseRelease(QMouseEvent* e, QWidget* source) {
    const Drag drag = drag_;
    const int index = dragIndex_;
    if (drag == Drag::ColSize) {
        const int width = ColWidth(index) - GridLine;
        drag_ = Drag::None;
        Dispatch([this, index, width] { grid_.SetColWidths(index, width); });
    } else if (drag == Drag::RowMove) {
        drag_ = Drag::None;
        const int y = source->mapTo(view_, e->position().toPoint()).y();
        int to = RowAt(y);
        if (to < 0) to = y < view_->viewport()->y() ? fixedRows_ : grid_.RowCount() - 1;
        to = std::clamp(to, fixedRows_, grid_.RowCount() - 1);
        if (to != index) Dispatch([this, index, to] { grid_.MoveRow(index, to); });
    }
    drag_ = Drag::None;
}

void GridBinder::DoubleClick(QMouseEvent* e, QWidget* source) {
    if (e->button() != Qt::LeftButton) return;
    Dispatch([this] { grid_.UserDblClick(); });
    if (!view_ || source != view_->viewport()) return;
    const QModelIndex index = view_->indexAt(e->position().toPoint());
    if (index.isValid() && index == view_->currentIndex()) StartEditing();
}
