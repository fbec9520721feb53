// The fixed rows and columns of a grid view: hidden among the view's own
// sections, they are drawn by the two headings and the corner, where the
// binder also finds them under the mouse.

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>

#include "platform/qt/GridBinder.h"

// ---------------------------------------------------------------- GridHeader

GridHeader::GridHeader(Qt::Orientation orientation, GridBinder& binder, QWidget* parent)
    : QHeaderView(orientation, parent), binder_(binder) {
    // The binder's event filter handles clicks on the headings, so the heading neither reacts to
    // clicks nor moves or highlights sections. The minimum size lets a section shrink to GridLine,
    // the same floor that a sizing drag keeps.
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setMinimumSectionSize(GridLine);
}

// Only the cross size matters. The top heading is as tall as all fixed rows, and the left heading
// is as wide as all fixed columns.
QSize GridHeader::sizeHint() const {
    return orientation() == Qt::Horizontal ? QSize(0, binder_.FixedHeight())
                                           : QSize(binder_.FixedWidth(), 0);
}

// This replaces the heading's own drawing. It clears the exposed area to the view's base colour,
// then hands each visible section's rectangle to the binder, which draws that section's fixed
// cells.
void GridHeader::paintEvent(QPaintEvent* e) {
    QPainter painter(viewport());
    painter.fillRect(e->rect(), binder_.View().palette().color(QPalette::Active, QPalette::Base));
    const bool across = orientation() == Qt::Horizontal;
    const int first = visualIndexAt(across ? e->rect().left() : e->rect().top());
    int last = visualIndexAt(across ? e->rect().right() : e->rect().bottom());
    // A negative first index means the exposed area starts past the last section, so there is
    // nothing to draw.
    if (first < 0) return;
    // The exposed area runs past the last section, so the loop stops at that section.
    if (last < 0) last = count() - 1;
    for (int visual = first; visual <= last; ++visual) {
        const int section = logicalIndex(visual);
        // The fixed sections are hidden among the view's own sections, and the corner draws them
        // where both directions are fixed.
        if (isSectionHidden(section)) continue;
        const int at = sectionViewportPosition(section), size = sectionSize(section);
        const QRect rect = across ? QRect(at, 0, size, height()) : QRect(0, at, width(), size);
        binder_.PaintHeader(painter, orientation(), section, rect);
    }
}

// ---------------------------------------------------------------- GridBinder: the fixed parts

void GridBinder::ApplyFixed() {
    // The model's fixed rows include a title row, so there can be more fixed rows than the grid
    // itself reports.
    const int rowCount = model_->rowCount(), colCount = model_->columnCount();
    const int rows = std::min(model_->FixedRows(), rowCount);
    const int cols = std::min(grid_.FixedCols(), colCount);
    // Only the few fixed sections change, never one per row of the grid.
    for (int r = 0; r < std::min(std::max(rows, fixedRows_), rowCount); ++r)
        view_->setRowHidden(r, r < rows);
    // The bound is the larger of the old and new counts, so sections that stop being fixed are
    // shown again. For example, if the fixed columns go from 2 to 1, column 0 stays hidden and
    // column 1 is unhidden.
    for (int c = 0; c < std::min(std::max(cols, fixedCols_), colCount); ++c)
        view_->setColumnHidden(c, c < cols);
    // These are stored before the relayout because the headings' size hints read them through
    // FixedWidth and FixedHeight.
    fixedRows_ = rows;
    fixedCols_ = cols;
    top_->setVisible(rows > 0);
    left_->setVisible(cols > 0);
    view_->Relayout();
    top_->viewport()->update();
    left_->viewport()->update();
    corner_->update();
}

int GridBinder::FixedWidth() const {
    int width = 0;
    for (int c = 0; c < fixedCols_; ++c)
        width += ColWidth(c);
    return width;
}

// rowHeight_ is -1 until a height is known, and that case gives a height of 0.
int GridBinder::FixedHeight() const {
    return fixedRows_ * std::max(rowHeight_, 0);
}

// A fixed column is hidden in the view, so its width comes from the grid plus one grid line. While
// that column is being dragged, the live width is used instead.
int GridBinder::ColWidth(int col) const {
    if (col >= fixedCols_) return view_->columnWidth(col);
    if (drag_ == Drag::ColSize && col == dragIndex_) return fixedColWidth_;
    return std::max(0, grid_.ColWidths(col)) + GridLine;
}

int GridBinder::RowHeight(int row) const {
    return row < fixedRows_ ? rowHeight_ : view_->rowHeight(row);
}

// Fixed columns are packed leftwards from the cells' left edge. For example, with the viewport at
// x 70 and fixed widths 30 and 40, column 0 starts at 0 and column 1 starts at 30.
int GridBinder::ColLeft(int col) const {
    const int cells = view_->viewport()->x();
    if (col >= fixedCols_) return cells + view_->columnViewportPosition(col);
    int left = cells - FixedWidth();
    for (int c = 0; c < col; ++c)
        left += ColWidth(c);
    return left;
}

int GridBinder::RowTop(int row) const {
    const int cells = view_->viewport()->y();
    if (row >= fixedRows_) return cells + view_->rowViewportPosition(row);
    return cells - FixedHeight() + row * rowHeight_;
}

int GridBinder::ColAt(int x) const {
    const int cells = view_->viewport()->x();
    if (x >= cells) return view_->columnAt(x - cells);
    for (int c = 0, left = cells - FixedWidth(); c < fixedCols_; ++c) {
        const int width = ColWidth(c);
        if (x >= left && x < left + width) return c;
        left += width;
    }
    return -1;
}

int GridBinder::RowAt(int y) const {
    const int cells = view_->viewport()->y();
    if (y >= cells) return view_->rowAt(y - cells);
    const int top = cells - FixedHeight();
    // Checking for a non-positive height also avoids dividing by zero before the row height is
    // known.
    if (y < top || rowHeight_ <= 0) return -1;
    return (y - top) / rowHeight_;
}

QRect GridBinder::SectionRect(int col, int row) const {
    return QRect(ColLeft(col), RowTop(row), ColWidth(col), RowHeight(row));
}

void GridBinder::PaintCell(QPainter& painter, QRect section, int col, int row) {
    QStyleOptionViewItem option;
    option.initFrom(view_);
    // The cell is drawn without its right and bottom grid lines, because the lines are drawn over
    // those edges below.
    option.rect = section.adjusted(0, 0, -GridLine, -GridLine);
    option.font = view_->font();
    delegate_->paint(&painter, option, model_->index(row, col));
    // The grid lines that the view draws for its own cells.
    const int hint = view_->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, view_);
    // The style hint returns the colour packed in an int, and this reads it back as an RGBA value.
    painter.setPen(QColor::fromRgba(static_cast<QRgb>(hint)));
    painter.drawLine(section.topRight(), section.bottomRight());
    painter.drawLine(section.bottomLeft(), section.bottomRight());
}

void GridBinder::PaintHeader(QPainter& painter, Qt::Orientation orientation, int section,
                             QRect rect) {
    // A horizontal section is one column, whose fixed rows stack downward from the heading's top.
    // A vertical section is one row, whose fixed columns run rightward from the heading's left.
    if (orientation == Qt::Horizontal) {
        for (int r = 0, top = 0; r < fixedRows_; top += RowHeight(r), ++r)
            PaintCell(painter, QRect(rect.x(), top, rect.width(), RowHeight(r)), section, r);
    } else {
        for (int c = 0, left = 0; c < fixedCols_; left += ColWidth(c), ++c)
            PaintCell(painter, QRect(left, rect.y(), ColWidth(c), rect.height()), c, section);
    }
}

void GridBinder::PaintCorner(QPainter& painter) {
    for (int r = 0, top = 0; r < fixedRows_; top += RowHeight(r), ++r)
        for (int c = 0, left = 0; c < fixedCols_; left += ColWidth(c), ++c)
            PaintCell(painter, QRect(left, top, ColWidth(c), RowHeight(r)), c, r);
}

// The corner is shown only when both headings are visible. It covers the left heading's width and
// the top heading's height, and it is raised above both headings.
void GridBinder::PlaceCorner() {
    const bool both = !top_->isHidden() && !left_->isHidden();
    corner_->setVisible(both);
    if (!both) return;
    corner_->setGeometry(left_->x(), top_->y(), left_->width(), top_->height());
    corner_->raise();
}
