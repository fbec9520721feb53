#pragma once
// A model that passes another through unchanged and notes what its views ask
// of data(): how often, and the first and last row below the headings that
// they asked about. Put between a view and its model, it shows whether a
// repaint asks for the rows in sight only, however many rows the model has.

#include <QIdentityProxyModel>
#include <algorithm>

class CountingProxyModel : public QIdentityProxyModel {
public:
    struct Asked {
        qint64 calls = 0;
        int firstRow = -1, lastRow = -1;
    };

    // Rows above `headingRows` are headings, not counted in the rows asked.
    explicit CountingProxyModel(int headingRows, QObject* parent = nullptr)
        : QIdentityProxyModel(parent), headingRows_(headingRows) {}

    QVariant data(const QModelIndex& index, int role) const override {
        if (index.isValid()) {
            ++asked_.calls;
            if (index.row() >= headingRows_) {
                const bool first = asked_.lastRow < 0;
                asked_.firstRow = first ? index.row() : std::min(asked_.firstRow, index.row());
                asked_.lastRow = std::max(asked_.lastRow, index.row());
            }
        }
        return QIdentityProxyModel::data(index, role);
    }

    const Asked& DataAsked() const { return asked_; }
    void ResetDataAsked() { asked_ = {}; }

private:
    const int headingRows_;
    mutable Asked asked_;
};
