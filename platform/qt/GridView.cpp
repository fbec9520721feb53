/*
 * Binds a TStringGrid to a QTableView so the table shows and edits the grid's cells. GridModel
 * hands the cells to the view, GridDelegate draws them and makes a line-edit editor, and the two
 * GridHeader views draw the fixed rows and columns as cells. The fixed sections are hidden from
 * the table's own cell area and drawn in the header viewports and a corner widget, with GridBinder
 * converting between positions and cells. Grid changes reach GridBinder through Notice, wait in
 * its pending blocks and flags, and are shown by FlushAll. Keys, mouse and editor text go back to
 * the grid through Dispatch, after which the view's current cell is synced again.
 */
#include "platform/qt/GridView.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <limits>

#include "platform/qt/QtText.h"

namespace {
// Qt draws a cell's grid line inside its section; the model's sizes are the
// cell without it.
constexpr int GridLine = 1;
// How near a border the mouse must be to drag it.
constexpr int EdgeGrip = 3;
} // namespace

// ---------------------------------------------------------------- GridModel

GridModel::GridModel(TStringGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), rows_(grid.RowCount()), cols_(grid.ColCount()),
      fixedRows_(grid.FixedRows()), fixedCols_(grid.FixedCols()),
      editable_(grid.Options().Editing && grid.Enabled()) {}

// The counts are rows_ and cols_, which only ShapeChanged moves, so views keep the old shape until
// a flush announces the new one; an index with a valid parent has no children in a table.
int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols_;
}

// Indexes beyond the announced counts get an empty value, because the grid may already hold a
// different shape than the views were told.
QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_ || index.column() >= cols_) return {};
    // Keeps a call count and the span of non-heading rows asked for; lastRow below zero means no
    // row has been seen yet, e.g. asks for rows 5 then 3 give firstRow 3 and lastRow 5.
    ++asked_.calls;
    if (index.row() >= FixedRows()) {
        const bool first = asked_.lastRow < 0;
        asked_.firstRow = first ? index.row() : std::min(asked_.firstRow, index.row());
        asked_.lastRow = std::max(asked_.lastRow, index.row());
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The grid takes column first, the reverse of the index; display and edit read the same
        // text, so an editor opens on the cell's current text.
        return ToQString(grid_.Cells(index.column(), index.row()));
    case Qt::ToolTipRole:
        // Every cell shows the same hint as its tooltip; an empty hint gives no tooltip at all.
        return hint_.isEmpty() ? QVariant() : QVariant(hint_);
    default:
        return {};
    }
}

// True means only that the edit was handed to the grid through Dispatch, not that the cell
// changed; the change comes back through the binder's Notice. The text is captured by value, so
// the lambda holds its own string.
bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || IsFixed(index)) return false;
    const int col = index.column(), row = index.row();
    if (!grid_.CellEditable(col, row)) return false;
    Application.Dispatch([this, col, row, text = FromQString(value.toString())] {
        grid_.UserSetCell(col, row, text);
    });
    return true;
}

// Heading cells stay enabled but can be neither selected nor edited; other cells are editable just
// when the grid says so for that cell.
Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    if (IsFixed(index)) return f;
    f |= Qt::ItemIsSelectable;
    if (grid_.CellEditable(index.column(), index.row())) f |= Qt::ItemIsEditable;
    return f;
}

// Uses the live counts, with the title row counted in, not the binder's last shown counts.
bool GridModel::IsFixed(const QModelIndex& index) const {
    return index.row() < FixedRows() || index.column() < grid_.FixedCols();
}

// With titles on and no fixed rows in the grid this gives 1; with two fixed rows it gives 2 either
// way.
int GridModel::FixedRows() const {
    return std::max(grid_.FixedRows(), titleRow_ ? 1 : 0);
}

// Clamps to the rows and columns the views know: a Rows notice's column end of the int maximum
// becomes cols_ - 1, and rows 3..10 with rows_ 8 become 3..7. A range that ends up empty emits
// nothing.
void GridModel::CellsChanged(int first, int last, int firstCol, int lastCol) {
    first = std::max(first, 0);
    last = std::min(last, rows_ - 1);
    firstCol = std::max(firstCol, 0);
    lastCol = std::min(lastCol, cols_ - 1);
    if (first > last || firstCol > lastCol) return;
    emit dataChanged(index(first, firstCol), index(last, lastCol));
}

// Rows and columns are brought over separately, each inside its begin/end pair, with the count set
// between them so the views read the new count on the end call. E.g. rows_ 5 and grid 8 inserts
// rows 5..7.
void GridModel::ShapeChanged() {
    const int rows = grid_.RowCount(), cols = grid_.ColCount();
    if (rows > rows_) {
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
    if (cols > cols_) {
        beginInsertColumns({}, cols_, cols - 1);
        cols_ = cols;
        endInsertColumns();
    } else if (cols < cols_) {
        beginRemoveColumns({}, cols, cols_ - 1);
        cols_ = cols;
        endRemoveColumns();
    }
}

// Editability is Editing in the options and the grid being enabled. The snapshots are updated
// before the signal; with no rows or columns nothing is emitted, yet the result is still true.
bool GridModel::LookChanged() {
    const bool editable = grid_.Options().Editing && grid_.Enabled();
    if (grid_.FixedRows() == fixedRows_ && grid_.FixedCols() == fixedCols_ && editable == editable_)
        return false;
    fixedRows_ = grid_.FixedRows();
    fixedCols_ = grid_.FixedCols();
    editable_ = editable;
    if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
    return true;
}

// ---------------------------------------------------------------- GridDelegate

GridDelegate::GridDelegate(GridBinder& binder) : QStyledItemDelegate(&binder), binder_(binder) {}

// The editor reports each user keystroke with a persistent index, which follows the cell as rows
// are inserted or removed and turns invalid when the cell goes; textEdited is not sent for text
// set by code, so loading the editor does not write back.
QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    const QPersistentModelIndex cell(index);
    GridBinder* binder = &binder_;
    connect(editor, &QLineEdit::textEdited, editor,
            [binder, cell](const QString& text) { binder->EditorEdited(cell, text); });
    return editor;
}

// Loads the editor from the model's edit text, which is the grid's cell text.
void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    ShowWhole(static_cast<QLineEdit*>(editor), index.data(Qt::EditRole).toString());
}

// Paints without the style: colours always come from the Active group of the view's palette, so
// focus and enabled state do not change the look. Headings get button colours with a light top and
// left edge; the current non-heading cell gets the highlight colours.
void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const QPalette& pal = binder_.View().palette();
    const bool fixed = binder_.Model().IsFixed(index);
    // The current cell is the view's current index; with no selection mode there is no selection
    // to show.
    const bool current = !fixed && index == binder_.View().currentIndex();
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
    // The painter is shared by several cells when the binder paints headings, so pen, font and
    // clip are restored after each one.
    painter->save();
    painter->fillRect(r, background);
    if (fixed) {
        painter->setPen(pal.color(QPalette::Active, QPalette::Light));
        painter->drawLine(r.topLeft(), r.topRight());
        painter->drawLine(r.topLeft(), r.bottomLeft());
    }
    // Clipping after the edge lines keeps long text from running into the next cell; the text is
    // one left-aligned line with 2 pixels of padding on each side.
    painter->setClipRect(r);
    painter->setFont(option.font);
    painter->setPen(text);
    painter->drawText(r.adjusted(2, 0, -2, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

// ---------------------------------------------------------------- GridHeader

GridHeader::GridHeader(Qt::Orientation orientation, GridBinder& binder, QWidget* parent)
    : QHeaderView(orientation, parent), binder_(binder) {
    // Sections cannot be clicked or moved, and may shrink to one grid line so a column of width 0
    // still fits.
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setMinimumSectionSize(GridLine);
}

// The header's thickness is the total height of the fixed rows, or the total width of the fixed
// columns; its length is left to the table.
QSize GridHeader::sizeHint() const {
    return orientation() == Qt::Horizontal ? QSize(0, binder_.FixedHeight())
                                           : QSize(binder_.FixedWidth(), 0);
}

// The base fill covers any area past the last section. A start past all sections paints nothing;
// an end past them paints up to the last section.
void GridHeader::paintEvent(QPaintEvent* e) {
    QPainter painter(viewport());
    painter.fillRect(e->rect(), binder_.View().palette().color(QPalette::Active, QPalette::Base));
    const bool across = orientation() == Qt::Horizontal;
    const int first = visualIndexAt(across ? e->rect().left() : e->rect().top());
    int last = visualIndexAt(across ? e->rect().right() : e->rect().bottom());
    if (first < 0) return;
    if (last < 0) last = count() - 1;
    for (int visual = first; visual <= last; ++visual) {
        const int section = logicalIndex(visual);
        if (isSectionHidden(section)) continue;
        const int at = sectionViewportPosition(section), size = sectionSize(section);
        const QRect rect = across ? QRect(at, 0, size, height()) : QRect(0, at, width(), size);
        // Each section draws all the fixed cells across the header's thickness for that column or
        // row.
        binder_.PaintHeader(painter, orientation(), section, rect);
    }
}

// ---------------------------------------------------------------- GridTableView

GridTableView::GridTableView(QWidget* parent) : QTableView(parent) {}

// The headers may have moved or resized, so the corner widget follows after every geometry update.
void GridTableView::updateGeometries() {
    QTableView::updateGeometries();
    if (binder_) binder_->PlaceCorner();
}

// Returns the widget that shows the cell and the cell's rectangle in that widget's coordinates;
// without a binder it is the plain cell rectangle in the viewport.
std::pair<QWidget*, QRect> GridTableView::CellPlace(int col, int row) const {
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
    // SectionRect is in view coordinates; subtracting the part's origin in the view moves it into
    // the part.
    return {part, cell.translated(-part->mapTo(this, QPoint(0, 0)))};
}

// With a binder every key goes to it; the binder ignores keys it does not use so they travel on to
// the parent.
void GridTableView::keyPressEvent(QKeyEvent* e) {
    if (binder_)
        binder_->KeyPress(e);
    else
        QTableView::keyPressEvent(e);
}

// The base class runs first so the view has its focus state before the binder hands focus on to an
// open editor.
void GridTableView::focusInEvent(QFocusEvent* e) {
    QTableView::focusInEvent(e);
    if (binder_) binder_->FocusIn();
}

// Always true so Qt moves no focus itself; the binder either moves the current cell or leaves the
// grid.
bool GridTableView::focusNextPrevChild(bool next) {
    if (!binder_) return QTableView::focusNextPrevChild(next);
    binder_->Tab(next);
    return true;
}

// Walks the focus chain from the grid, skipping the grid's own children and widgets of other
// windows, and stops at a null or at the grid again. The first widget that takes tab focus, is
// enabled, visible in the window and has no focus proxy gets the focus.
void GridTableView::LeaveGrid(bool forward) {
    QWidget* top = window();
    for (QWidget* w = this;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == this) return;
        if (isAncestorOf(w) || w->window() != top) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(top) &&
            !w->focusProxy()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

// ---------------------------------------------------------------- GridBinder

namespace {
// The binders with changes to show, in the order they first had one.
std::vector<GridBinder*>& Queue() {
    // One queue for all binders, built on first use.
    static std::vector<GridBinder*> queue;
    return queue;
}
} // namespace

// The model must exist before setModel, and the headers are swapped in after it; the corner is a
// plain widget whose painting the binder supplies through its event filter.
GridBinder::GridBinder(FormBinding& form, TStringGrid& grid, GridTableView* view)
    : ControlBinder(form, grid, view), grid_(grid), view_(view) {
    model_ = new GridModel(grid, this);
    delegate_ = new GridDelegate(*this);
    // Decided once here: a grid built with fixed rows keeps row 0 as its title row even if its
    // fixed rows later drop to 0.
    model_->SetTitleRow(grid.FixedRows() > 0);
    view->setModel(model_);
    view->setItemDelegate(delegate_);
    top_ = new GridHeader(Qt::Horizontal, *this, view);
    left_ = new GridHeader(Qt::Vertical, *this, view);
    view->setHorizontalHeader(top_);
    view->setVerticalHeader(left_);
    // A section holds the cell plus its grid line, so the grid's default width is widened by
    // GridLine.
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
    // No Qt selection, edit triggers or tab navigation: current moves and editing go through the
    // binder only.
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTabKeyNavigation(false);
    view->setShowGrid(true);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    view->setDragEnabled(false);
    // A disabled grid looks like an enabled one; only its input stops.
    QPalette palette = view->palette();
    palette.setColor(QPalette::Disabled, QPalette::Base,
                     palette.color(QPalette::Active, QPalette::Base));
    view->setPalette(palette);
    view->SetBinder(this);
    // Every binder sets the same hook, so one call to the application's window update flushes the
    // changes of all binders.
    Application.OnUpdateWindows = [] { GridBinder::FlushAll(); };
}

// Leaving the queue first keeps FlushAll from calling a destroyed binder; the view is unbound
// before its editor, corner, headers and model are taken away.
GridBinder::~GridBinder() {
    if (queued_) std::erase(Queue(), this);
    if (!view_) return;
    view_->SetBinder(nullptr);
    if (editorIndex_.isValid()) view_->closePersistentEditor(editorIndex_);
    // The headers and the corner draw through this binder: plain ones take over.
    delete corner_;
    view_->setHorizontalHeader(new QHeaderView(Qt::Horizontal, view_));
    view_->setVerticalHeader(new QHeaderView(Qt::Vertical, view_));
    view_->setModel(nullptr);
}

// After the base push the hint is taken from the view's tooltip, then widths, heights and fixed
// sections are applied before the current cell and editor are synced.
void GridBinder::Push(bool initial) {
    ControlBinder::Push(initial);
    model_->SetHint(view_->toolTip());
    ApplyLayout();
    SyncCurrent();
}

// Cell and row texts go into blocks; shape, current, layout and look only set flags. Hint and
// other changes are shown at once and return without queueing. A binder is queued once however
// many notices it gets; outside a handler the flush runs right away.
void GridBinder::Notice(const TNotice& n) {
    if (!view_) return;
    switch (n.what) {
    case TChange::Cell:
        Gather({n.row, n.row, n.col, n.col});
        break;
    case TChange::Rows:
        // A row change covers every column; the int maximum is cut to the known columns when
        // shown.
        Gather({n.row, n.lastRow, 0, std::numeric_limits<int>::max()});
        break;
    case TChange::Shape:
        pending_.shape = true;
        break;
    case TChange::Current:
        // A move made by the grid ends typing mode, so the editor stays open on the new cell only
        // with AlwaysShowEditor.
        editing_ = false;
        pending_.current = true;
        break;
    case TChange::Layout:
        pending_.layout = true;
        break;
    case TChange::Enabled:
        ControlBinder::Notice(n);
        pending_.look = true;
        break;
    case TChange::Hint:
        ControlBinder::Notice(n);
        model_->SetHint(ToQString(grid_.Hint()));
        return;
    default:
        ControlBinder::Notice(n);
        return;
    }
    if (!queued_) {
        queued_ = true;
        Queue().push_back(this);
    }
    if (!Application.InHandler()) FlushAll();
}

// Only the last block is grown, and only when the row ranges overlap or touch: last {4,4, col 2,2}
// and new {5,5, col 0,0} give {4,5, col 0,2}; new row 7 starts a block of its own. Joining takes
// the column union, so cells in between are repainted too.
void GridBinder::Gather(const Block& b) {
    auto& blocks = pending_.blocks;
    // Writes row by row grow the block before.
    if (!blocks.empty()) {
        Block& last = blocks.back();
        if (b.first <= last.last + 1 && b.last + 1 >= last.first) {
            last = {std::min(last.first, b.first), std::max(last.last, b.last),
                    std::min(last.firstCol, b.firstCol), std::max(last.lastCol, b.lastCol)};
            return;
        }
    }
    blocks.push_back(b);
}

// Binders are flushed first in, first out; each leaves the queue and clears its flag before
// flushing, so a notice during its flush queues it again for this loop.
void GridBinder::FlushAll() {
    // A flush can run handlers (a focus change), whose end flushes again:
    // the outer loop takes what they leave.
    static bool busy = false;
    if (busy) return;
    busy = true;
    auto& queue = Queue();
    while (!queue.empty()) {
        GridBinder* binder = queue.front();
        queue.erase(queue.begin());
        binder->queued_ = false;
        binder->Flush();
    }
    busy = false;
}

// Pending is taken out and reset first, so notices raised during the flush gather for the next
// one; without a view they are dropped.
void GridBinder::Flush() {
    Pending p = std::move(pending_);
    pending_ = {};
    if (!view_) return;
    // Counts from before the shape change: runs are cut to the smaller of before and after, so
    // removed rows are never named and inserted ones are not signalled twice. E.g. 10 rows before
    // and 6 after cut runs at row 5.
    const int rowsBefore = model_->rowCount(), colsBefore = model_->columnCount();
    if (p.shape) {
        // The editor leaves a row or column before the view drops it, so
        // that the focus stays in the grid.
        if (editorIndex_.isValid() &&
            (editorIndex_.row() >= grid_.RowCount() || editorIndex_.column() >= grid_.ColCount()))
            CloseEditor();
        model_->ShapeChanged();
    }
    // Rows and columns just inserted are read afresh; an open editor on a
    // changed cell follows through setEditorData.
    const bool look = model_->LookChanged();
    if (!look && !p.blocks.empty()) {
        // Sorted by first row and joined where rows overlap or touch: blocks {8,9}, {2,3}, {4,4}
        // become runs {2,4} and {8,9}, two dataChanged in all.
        std::sort(p.blocks.begin(), p.blocks.end(),
                  [](const Block& a, const Block& b) { return a.first < b.first; });
        const int lastRow = std::min(rowsBefore, model_->rowCount()) - 1;
        const int lastCol = std::min(colsBefore, model_->columnCount()) - 1;
        Block run = p.blocks.front();
        auto emitRun = [&] {
            model_->CellsChanged(run.first, std::min(run.last, lastRow), run.firstCol,
                                 std::min(run.lastCol, lastCol));
        };
        for (size_t i = 1; i < p.blocks.size(); ++i) {
            const Block& b = p.blocks[i];
            if (b.first <= run.last + 1) {
                run = {run.first, std::max(run.last, b.last), std::min(run.firstCol, b.firstCol),
                       std::max(run.lastCol, b.lastCol)};
            } else {
                emitRun();
                run = b;
            }
        }
        emitRun();
    }
    // New columns need their widths, and a look change means new fixed counts, so layout is
    // applied for each.
    if (p.shape || p.layout || look) ApplyLayout();
    // SyncCurrent also syncs the editor; a layout or look change alone only checks whether the
    // editor still fits.
    if (p.shape || p.current)
        SyncCurrent();
    else if (p.layout || p.look)
        SyncEditor();
}

// An open editor holds the grid's focus; otherwise the view does.
QWidget* GridBinder::FocusWidget() const {
    if (editor_ && editorIndex_.isValid()) return editor_;
    return view_;
}

// Widths are set only where they differ, with negative grid widths taken as 0; row heights change
// only through the default section size.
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

// Fixed sections are hidden in the table and drawn by the headers. The loops run to the larger of
// the new and old counts so sections no longer fixed are shown again: old 2 and new 1 hides row 0
// and shows row 1.
void GridBinder::ApplyFixed() {
    const int rowCount = model_->rowCount(), colCount = model_->columnCount();
    const int rows = std::min(model_->FixedRows(), rowCount);
    const int cols = std::min(grid_.FixedCols(), colCount);
    // Only the few fixed sections change, never one per row of the grid.
    for (int r = 0; r < std::min(std::max(rows, fixedRows_), rowCount); ++r)
        view_->setRowHidden(r, r < rows);
    for (int c = 0; c < std::min(std::max(cols, fixedCols_), colCount); ++c)
        view_->setColumnHidden(c, c < cols);
    fixedRows_ = rows;
    fixedCols_ = cols;
    top_->setVisible(rows > 0);
    left_->setVisible(cols > 0);
    view_->Relayout();
    top_->viewport()->update();
    left_->viewport()->update();
    corner_->update();
}

// Sums ColWidth, so a fixed column being dragged counts with its drag width.
int GridBinder::FixedWidth() const {
    int width = 0;
    for (int c = 0; c < fixedCols_; ++c)
        width += ColWidth(c);
    return width;
}

// All fixed rows share rowHeight_; a negative height counts as 0.
int GridBinder::FixedHeight() const {
    return fixedRows_ * std::max(rowHeight_, 0);
}

// Scrolling columns come from the view; fixed ones from the grid, or from the drag width while the
// user drags that border.
int GridBinder::ColWidth(int col) const {
    if (col >= fixedCols_) return view_->columnWidth(col);
    if (drag_ == Drag::ColSize && col == dragIndex_) return fixedColWidth_;
    return std::max(0, grid_.ColWidths(col)) + GridLine;
}

int GridBinder::RowHeight(int row) const {
    return row < fixedRows_ ? rowHeight_ : view_->rowHeight(row);
}

// Positions are in view coordinates: fixed columns sit to the left of the cell viewport. E.g.
// viewport at x 80 with fixed widths 50 and 30 puts column 0 at 0 and column 1 at 50.
int GridBinder::ColLeft(int col) const {
    const int cells = view_->viewport()->x();
    if (col >= fixedCols_) return cells + view_->columnViewportPosition(col);
    int left = cells - FixedWidth();
    for (int c = 0; c < col; ++c)
        left += ColWidth(c);
    return left;
}

// Fixed rows are stacked above the cell viewport at the uniform height, e.g. viewport at y 40 with
// two rows of 20 puts row 1 at 20.
int GridBinder::RowTop(int row) const {
    const int cells = view_->viewport()->y();
    if (row >= fixedRows_) return cells + view_->rowViewportPosition(row);
    return cells - FixedHeight() + row * rowHeight_;
}

// Inside the cells Qt answers, giving -1 past the last column; to the left the fixed columns are
// walked, and -1 means left of all of them.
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

// E.g. cells at y 40, two fixed rows of 20: top is 0, and y 25 gives row 1. A height of 0 or less
// returns -1 instead of dividing.
int GridBinder::RowAt(int y) const {
    const int cells = view_->viewport()->y();
    if (y >= cells) return view_->rowAt(y - cells);
    const int top = cells - FixedHeight();
    if (y < top || rowHeight_ <= 0) return -1;
    return (y - top) / rowHeight_;
}

// The rectangle includes the cell's grid line on the right and bottom.
QRect GridBinder::SectionRect(int col, int row) const {
    return QRect(ColLeft(col), RowTop(row), ColWidth(col), RowHeight(row));
}

// The delegate paints the cell without its line; the lines are then drawn in the style's table
// grid colour so heading cells match the table's own.
void GridBinder::PaintCell(QPainter& painter, QRect section, int col, int row) {
    QStyleOptionViewItem option;
    option.initFrom(view_);
    option.rect = section.adjusted(0, 0, -GridLine, -GridLine);
    option.font = view_->font();
    delegate_->paint(&painter, option, model_->index(row, col));
    // The grid lines that the view draws for its own cells.
    const int hint = view_->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, view_);
    painter.setPen(QColor::fromRgba(static_cast<QRgb>(hint)));
    painter.drawLine(section.topRight(), section.bottomRight());
    painter.drawLine(section.bottomLeft(), section.bottomRight());
}

// A horizontal section is a column: the fixed rows are stacked in it from the header's top. A
// vertical section is a row: the fixed columns are laid out from the header's left.
void GridBinder::PaintHeader(QPainter& painter, Qt::Orientation orientation, int section,
                             QRect rect) {
    if (orientation == Qt::Horizontal) {
        for (int r = 0, top = 0; r < fixedRows_; top += RowHeight(r), ++r)
            PaintCell(painter, QRect(rect.x(), top, rect.width(), RowHeight(r)), section, r);
    } else {
        for (int c = 0, left = 0; c < fixedCols_; left += ColWidth(c), ++c)
            PaintCell(painter, QRect(left, rect.y(), ColWidth(c), rect.height()), c, section);
    }
}

// Paints only the cells that are in both a fixed row and a fixed column.
void GridBinder::PaintCorner(QPainter& painter) {
    for (int r = 0, top = 0; r < fixedRows_; top += RowHeight(r), ++r)
        for (int c = 0, left = 0; c < fixedCols_; left += ColWidth(c), ++c)
            PaintCell(painter, QRect(left, top, ColWidth(c), RowHeight(r)), c, r);
}

// The corner covers the space where the two headers meet and is raised above the table's own
// corner; with either header hidden it is hidden too.
void GridBinder::PlaceCorner() {
    const bool both = !top_->isHidden() && !left_->isHidden();
    corner_->setVisible(both);
    if (!both) return;
    corner_->setGeometry(left_->x(), top_->y(), left_->width(), top_->height());
    corner_->raise();
}

// NoUpdate moves the current index without selecting; an index outside the model leaves the view
// as it is. The viewport is repainted because the delegate highlights the current cell.
void GridBinder::SyncCurrent() {
    if (!view_) return;
    const QModelIndex current = model_->index(grid_.Row(), grid_.Col());
    if (current.isValid() && view_->currentIndex() != current)
        view_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    view_->viewport()->update();
    SyncEditor();
}

// An editor is wanted on an enabled view's current cell when it is not a heading, the grid lets it
// be edited, and the grid always shows its editor or typing has started. An editor on another cell
// is closed before one opens.
void GridBinder::SyncEditor() {
    if (!view_) return;
    const QModelIndex current = view_->currentIndex();
    const bool wanted = current.isValid() && view_->isEnabled() && !model_->IsFixed(current) &&
                        grid_.CellEditable(current.column(), current.row()) &&
                        (grid_.Options().AlwaysShowEditor || editing_);
    if (editor_ && (!wanted || QModelIndex(editorIndex_) != current)) CloseEditor();
    if (wanted && !editor_) OpenEditor(current);
}

// The grid has the focus when the window's focus widget is the view or one of its children, such
// as the editor.
bool GridBinder::FocusInGrid() const {
    const QWidget* focused = view_->window()->focusWidget();
    return focused && (focused == view_ || view_->isAncestorOf(focused));
}

// Focus is checked before opening so a new editor takes the focus only when the grid had it, not
// from another control. If the delegate gives no line edit, no editor is recorded.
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

// The members are cleared first, so code run by the focus change below sees no editor. With an
// invalid index the view cannot find the editor to close, so the widget is deleted later instead.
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

// OpenEditor focuses only when the grid has the focus, so the editor is focused here explicitly.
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

// Headings and cells outside the grid are ignored, so arrows at an edge do nothing; a move to the
// current cell sends nothing.
void GridBinder::MoveTo(int col, int row) {
    if (col < grid_.FixedCols() || row < model_->FixedRows() || col >= grid_.ColCount() ||
        row >= grid_.RowCount())
        return;
    if (col == grid_.Col() && row == grid_.Row()) return;
    Dispatch([this, col, row] { grid_.UserMoveTo(col, row); });
    // The select-cell handler may have refused the move.
    SyncCurrent();
}

// Tabs to a title row, fixed or not, leave the grid like having no target.
void GridBinder::Tab(bool forward) {
    int col = 0, row = 0;
    // The title row stays out of reach, also when it is no longer fixed.
    if (!grid_.TabTarget(forward, col, row) || row < model_->FixedRows())
        return view_->LeaveGrid(forward);
    MoveTo(col, row);
}

// A page is the visible rows minus one, at least 1: a 200-pixel viewport with rows of 20 moves 9
// rows.
void GridBinder::KeyPress(QKeyEvent* e) {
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
    // A printable key without Ctrl or Alt on an editable cell opens the editor and is sent again
    // to it; other keys are ignored so the parent sees them.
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

// Events for the grid's parts go to PartEvent; of the rest, only key presses on the editor are
// looked at.
bool GridBinder::eventFilter(QObject* watched, QEvent* event) {
    // Compared only: a part may be on its way out while the view goes.
    for (QWidget* part : parts_)
        if (watched == part) return PartEvent(part, event);
    if (event->type() != QEvent::KeyPress || watched != editor_) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    switch (key->key()) {
    case Qt::Key_Tab:
        // Ctrl or Alt with Tab stays with the editor.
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

// Only the corner is painted here. All mouse events on every part are taken, so the view's own
// mouse handling never runs; the wheel on a header is sent to the cell viewport.
bool GridBinder::PartEvent(QWidget* part, QEvent* event) {
    switch (event->type()) {
    case QEvent::Paint:
        if (part != corner_) return false;
        {
            QPainter painter(corner_);
            PaintCorner(painter);
        }
        return true;
    case QEvent::MouseButtonPress:
        MousePress(static_cast<QMouseEvent*>(event), part);
        return true;
    case QEvent::MouseMove:
        MouseMove(static_cast<QMouseEvent*>(event), part);
        return true;
    case QEvent::MouseButtonRelease:
        MouseRelease(static_cast<QMouseEvent*>(event), part);
        return true;
    case QEvent::MouseButtonDblClick:
        DoubleClick(static_cast<QMouseEvent*>(event), part);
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

// Every keystroke is written through the model; an editor whose cell has gone sends nothing.
void GridBinder::EditorEdited(const QModelIndex& index, const QString& text) {
    if (index.isValid()) model_->setData(index, text, Qt::EditRole);
}

// Borders are caught only in the fixed rows; past the last column the last one is tried. Within 3
// pixels of a right edge gives that column, e.g. right edge 120 and x 118.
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

// Only in the fixed columns; past the last row the last is tried. A top edge counts only below the
// viewport's top, giving the row above.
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

// Left button only; positions are mapped to view coordinates. Column sizing is tried before row
// sizing, then a press in a fixed column below the fixed rows may start a row move; other headings
// do nothing.
void GridBinder::MousePress(QMouseEvent* e, QWidget* source) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint pos = source->mapTo(view_, e->position().toPoint());
    const TGridOptions& options = grid_.Options();
    // The headings take no focus of their own: a click there is the grid's.
    if (source != view_->viewport() && (view_->focusPolicy() & Qt::ClickFocus))
        view_->setFocus(Qt::MouseFocusReason);
    dragFrom_ = pos;
    if (options.ColSizing && (dragIndex_ = ColEdgeAt(pos)) >= 0) {
        // Seeding the drag width makes ColWidth report it from the start.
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

// While dragging, the new size is the start size plus the mouse's travel, at least one grid line:
// 61 dragged 70 to the left gives 1. Without a drag only the cursor shape follows the borders.
void GridBinder::MouseMove(QMouseEvent* e, QWidget* source) {
    const QPoint pos = source->mapTo(view_, e->position().toPoint());
    switch (drag_) {
    case Drag::ColSize: {
        const int width = std::max(GridLine, dragSize_ + pos.x() - dragFrom_.x());
        // Scrolling columns resize in the view; a fixed one changes the drag width and reapplies
        // the fixed layout so the headers are redrawn.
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

// A column width goes to the grid without its grid line; a row height stays in the view only. A
// dropped row above the cells goes to the first scrolling row, below them to the last, and is
// clamped into that range.
void GridBinder::MouseRelease(QMouseEvent* e, QWidget* source) {
    const Drag drag = drag_;
    const int index = dragIndex_;
    if (drag == Drag::ColSize) {
        const int width = ColWidth(index) - GridLine;
        // The drag ends before the dispatch, so the handlers it runs see the grid's own width.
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

// The grid's double-click handler runs for a click on any part; only a double click on the current
// cell in the cell area opens the editor.
void GridBinder::DoubleClick(QMouseEvent* e, QWidget* source) {
    if (e->button() != Qt::LeftButton) return;
    Dispatch([this] { grid_.UserDblClick(); });
    if (!view_ || source != view_->viewport()) return;
    const QModelIndex index = view_->indexAt(e->position().toPoint());
    if (index.isValid() && index == view_->currentIndex()) StartEditing();
}
