/*
 * Presents a grid's cells to a Qt table view and sends the user's edits back through
 * Application.Dispatch. It keeps its own copies of the row and column counts, the fixed counts and
 * editability, so the view sees a change only when CellsChanged, ShapeChanged or LookChanged
 * signals it. Fixed cells are in fixed columns or fixed rows, where a title row counts as at least
 * one fixed row. Fixed cells are never selectable or editable.
 */
#include "platform/qt/GridModel.h"

#include <algorithm>

#include "platform/Forms.h"
#include "platform/qt/QtText.h"

GridModel::GridModel(TStringGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), rows_(grid.RowCount()), cols_(grid.ColCount()),
      fixedRows_(grid.FixedRows()), fixedCols_(grid.FixedCols()),
      editable_(grid.Options().Editing && grid.Enabled()) {}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols_;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    // The check uses the stored counts, because the grid may already have shrunk before
    // ShapeChanged is called.
    if (!index.isValid() || index.row() >= rows_ || index.column() >= cols_) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return ToQString(grid_.Cells(index.column(), index.row()));
    case Qt::ToolTipRole:
        return hint_.isEmpty() ? QVariant() : QVariant(hint_);
    default:
        return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The cell is written later through the dispatched call, yet true is returned at once.
    if (role != Qt::EditRole || !index.isValid() || IsFixed(index)) return false;
    const int col = index.column(), row = index.row();
    if (!grid_.CellEditable(col, row)) return false;
    Application.Dispatch([this, col, row, text = FromQString(value.toString())] {
        grid_.UserSetCell(col, row, text);
    });
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    if (IsFixed(index)) return f;
    f |= Qt::ItemIsSelectable;
    if (grid_.CellEditable(index.column(), index.row())) f |= Qt::ItemIsEditable;
    return f;
}

bool GridModel::IsFixed(const QModelIndex& index) const {
    return index.row() < FixedRows() || index.column() < grid_.FixedCols();
}

int GridModel::FixedRows() const {
    // A title row makes at least one row fixed, even when the grid has none.
    return std::max(grid_.FixedRows(), titleRow_ ? 1 : 0);
}

// The block is clipped to the shown cells. For example, rows 3 to 10 with five rows shown become
// rows 3 to 4, and a block that ends up empty emits no signal.
void GridModel::CellsChanged(int first, int last, int firstCol, int lastCol) {
    first = std::max(first, 0);
    last = std::min(last, rows_ - 1);
    firstCol = std::max(firstCol, 0);
    lastCol = std::min(lastCol, cols_ - 1);
    if (first > last || firstCol > lastCol) return;
    emit dataChanged(index(first, firstCol), index(last, lastCol));
}

// Rows and columns are added or removed only at the end, rows first, and each count is updated
// between the begin and end calls.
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

bool GridModel::LookChanged() {
    const bool editable = grid_.Options().Editing && grid_.Enabled();
    if (grid_.FixedRows() == fixedRows_ && grid_.FixedCols() == fixedCols_ && editable == editable_)
        return false;
    fixedRows_ = grid_.FixedRows();
    fixedCols_ = grid_.FixedCols();
    editable_ = editable;
    // All cells are refreshed, because their flags depend on the fixed counts and on editability.
    if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
    return true;
}
