#pragma once
// The table model adapter of a grid view: it reads the grid's cells, hands
// the user's edits to the grid through the dispatch point, and announces the
// grid's changes as the binder passes them on.

#include <QAbstractTableModel>
#include <QString>

#include "platform/TStringGrid.h"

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
    bool titleRow_ = false;
    QString hint_;
};
