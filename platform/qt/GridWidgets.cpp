/*
 * Implements the delegate and view that show a grid through its binder. The delegate paints each
 * cell from the binder's model, view and grid state. Its line editor reports every keystroke to
 * the binder through a persistent index, which follows the cell if rows or columns move. The view
 * hands keys, focus arrival and Tab to the binder once SetBinder has given it one, and acts as a
 * plain QTableView before that. After each layout or sideways scroll it realigns the first column
 * in sight, and after each layout the binder places the corner again.
 */
#include "platform/qt/GridWidgets.h"

#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

#include "platform/qt/GridBinder.h"
#include "platform/qt/QtText.h"

// ---------------------------------------------------------------- GridDelegate

GridDelegate::GridDelegate(GridBinder& binder) : QStyledItemDelegate(&binder), binder_(binder) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    const QPersistentModelIndex cell(index);
    GridBinder* binder = &binder_;
    // textEdited fires only for the user's typing, never for setText, so ShowWhole in
    // setEditorData does not echo back into the grid. With the editor as the connection's context,
    // the connection goes when the editor is destroyed.
    connect(editor, &QLineEdit::textEdited, editor,
            [binder, cell](const QString& text) { binder->EditorEdited(cell, text); });
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // The cast holds because createEditor makes only QLineEdits.
    ShowWhole(static_cast<QLineEdit*>(editor), index.data(Qt::EditRole).toString());
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const QPalette& pal = binder_.View().palette();
    const bool fixed = binder_.Model().IsFixed(index);
    // A fixed cell is never drawn as current, and while the grid is disabled no cell is.
    const bool current =
        !fixed && binder_.Grid().Enabled() && index == binder_.View().currentIndex();
    const QRect r = option.rect;
    QColor background = pal.color(QPalette::Active, QPalette::Base);
    QColor text = pal.color(QPalette::Active, QPalette::Text);
    if (fixed) {
        background = pal.color(QPalette::Active, QPalette::Button);
        text = pal.color(QPalette::Active, QPalette::ButtonText);
    } else if (current) {
        background = pal.color(QPalette::Active, QPalette::Highlight);
        text = pal.color(QPalette::Active, QPalette::HighlightedText);
    }
    painter->save();
    painter->fillRect(r, background);
    // The light top and left lines give fixed cells a raised, button-like edge.
    if (fixed) {
        painter->setPen(pal.color(QPalette::Active, QPalette::Light));
        painter->drawLine(r.topLeft(), r.topRight());
        painter->drawLine(r.topLeft(), r.bottomLeft());
    }
    // Clipping keeps long text inside its cell; the text is inset 2 pixels on each side.
    painter->setClipRect(r);
    painter->setFont(option.font);
    painter->setPen(text);
    painter->drawText(r.adjusted(2, 0, -2, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

// ---------------------------------------------------------------- GridTableView

GridTableView::GridTableView(QWidget* parent) : QTableView(parent) {}

void GridTableView::updateGeometries() {
    QTableView::updateGeometries();
    StartColumnsInSight();
    // The corner is placed after Qt has laid out the headers, so it matches their new sizes.
    if (binder_) binder_->PlaceCorner();
}

void GridTableView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // Only a sideways scroll can leave a column cut at the left edge.
    if (dx) StartColumnsInSight();
}

void GridTableView::StartColumnsInSight() {
    const QScrollBar* bar = horizontalScrollBar();
    // Acts only in per-item mode, with something to scroll, at the far right end, where Qt
    // right-aligns the last column.
    if (horizontalScrollMode() != ScrollPerItem || bar->maximum() == 0 ||
        bar->value() != bar->maximum())
        return;
    QHeaderView* header = horizontalHeader();
    const int before = header->offset();
    // In per-item mode the bar's value is a column index, so the header snaps to that column's
    // start. For example, an offset of 350 snapped to a column starting at 300 gives dx = 50.
    header->setOffsetToSectionPosition(bar->value());
    const int dx = before - header->offset();
    // The cells and their editor follow the heading, as for any scroll.
    if (dx) viewport()->scroll(isRightToLeft() ? -dx : dx, 0);
}

std::pair<QWidget*, QRect> GridTableView::CellPlace(int col, int row) const {
    // Without a binder no cells are fixed, and Qt's own rectangle in the viewport serves.
    if (!binder_) return {viewport(), visualRect(model()->index(row, col))};
    // The cell without its grid line, in the part of the view that shows it.
    const QRect cell = binder_->SectionRect(col, row).adjusted(0, 0, -GridLine, -GridLine);
    const bool fixedCol = col < binder_->FixedColsShown();
    const bool fixedRow = row < binder_->FixedRowsShown();
    QWidget* part = viewport();
    if (fixedCol && fixedRow)
        part = binder_->Corner();
    else if (fixedRow)
        part = horizontalHeader()->viewport();
    else if (fixedCol)
        part = verticalHeader()->viewport();
    // The rectangle is in the view's coordinates; subtracting the part's position in the view
    // gives it in the part's.
    return {part, cell.translated(-part->mapTo(this, QPoint(0, 0)))};
}

void GridTableView::keyPressEvent(QKeyEvent* e) {
    if (binder_)
        binder_->KeyPress(e);
    else
        QTableView::keyPressEvent(e);
}

void GridTableView::focusInEvent(QFocusEvent* e) {
    QTableView::focusInEvent(e);
    if (binder_) binder_->FocusIn();
}

bool GridTableView::focusNextPrevChild(bool next) {
    if (!binder_) return QTableView::focusNextPrevChild(next);
    binder_->Tab(next);
    // Returning true tells Qt the move is handled; the binder decides whether Tab moves within the
    // grid or calls LeaveGrid.
    return true;
}

void GridTableView::LeaveGrid(bool forward) {
    QWidget* top = window();
    for (QWidget* w = this;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        // A chain that ends, or comes back to the view, leaves the focus where it is.
        if (!w || w == this) return;
        // The view's own children, such as its editor and headers, and widgets of other windows
        // are passed over.
        if (isAncestorOf(w) || w->window() != top) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(top) &&
            !w->focusProxy()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}
