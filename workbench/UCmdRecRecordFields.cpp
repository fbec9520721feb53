#include "workbench/UCmdRecRecordFields.h"

#include <algorithm>

#include "conversions/commonXE3.h"
#include "platform/SysUtils.h"

namespace {
// GetFields writes the five items of a field into columns 0 to 4.
constexpr int FieldItems = 5;
} // namespace

TShownField::TShownField(std::u16string n, std::u16string f, std::u16string s, std::u16string x)
    : name(std::move(n)), format(std::move(f)), size(std::move(s)), fixed(std::move(x)),
      named(!IsBlank(name)), cell(format, size) {}

TRecordFields::TRecordFields(TfCmdRec& window)
    : w_(window), byGrid_(window.sgFlds.ColCount() < FieldItems),
      nextBlank_(window.sgFlds.RowCount() - 1) {}

TShownField TRecordFields::GridRow(int row) const {
    const TStringGrid& g = w_.sgFlds;
    return TShownField(g.Cells(0, row), g.Cells(1, row), g.Cells(2, row), g.Cells(3, row));
}

// Rows 1 to n read from the command line as GetFields walks it, and a blank
// row n+1.
std::vector<TShownField> TRecordFields::FieldsOf(int command) {
    const std::u16string& line = w_.slCmd[command];
    std::vector<TShownField> rows;
    int from = 1;
    ReadItems(line, from, 2);
    WalkGroups(line, from, FieldItems, TWalk::RepeatGroup, [&rows](const TItemViews& field) {
        rows.emplace_back(std::u16string(field[0]), std::u16string(field[1]),
                          std::u16string(field[2]), std::u16string(field[3]));
    });
    rows.emplace_back(u"", u"", u"", u"");
    return rows;
}

std::vector<TShownField>& TRecordFields::Show(const std::u16string& name, int command) {
    if (byGrid_) {
        w_.GetFields(name);
        view_.clear();
        for (int r = 1; r < w_.sgFlds.RowCount(); ++r)
            view_.push_back(GridRow(r));
        return view_;
    }
    auto it = commands_.find(command);
    if (it == commands_.end()) it = commands_.emplace(command, FieldsOf(command)).first;
    std::vector<TShownField>& rows = it->second;
    const int after = int(rows.size()); // the row after the fields
    blanked_ = std::max(blanked_, nextBlank_);
    nextBlank_ = after;
    last_ = name;
    shown_ = true;
    if (after <= blanked_) return rows;
    view_.assign(rows.begin(), rows.end() - 1);
    view_.push_back(GridRow(after));
    return view_;
}

void TRecordFields::Finish() {
    if (!shown_) return;
    shown_ = false;
    // Every row a showing wrote, the next one blanked; so GetFields once over
    // every row that any showing blanked leaves what they left one by one.
    if (blanked_ + 1 > w_.sgFlds.RowCount()) w_.sgFlds.SetRowCount(blanked_ + 1);
    w_.GetFields(last_);
}
