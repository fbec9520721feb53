#pragma once
// The fields of one record after another, as the check and the generation
// see them in the field grid: each of them shows a record's command there
// with GetFields before it reads the fields. Rewriting the field grid for
// every one of 100,000 records costs more than the check itself, so this
// keeps the grid as it is while the records are read, gives each record the
// rows that GetFields would have shown, and leaves the grid at the end as all
// those showings would have left it.
//
// GetFields blanks the rows that the grid showed before and writes the
// command's fields into rows 1 to n; row n+1, the row after the fields, is
// among the rows read too. It is blank when an earlier showing blanked it and
// otherwise still holds what the grid held there before the run.

#include <map>
#include <string>
#include <vector>

#include "workbench/UCmdRec.h"
#include "workbench/UCmdRecCellChecks.h"

// One row of the field grid with the texts read from it: columns 0 to 3.
struct TShownField {
    TShownField(std::u16string name, std::u16string format, std::u16string size,
                std::u16string fixed);
    std::u16string name, format, size, fixed;
    bool named;       // the name is not blank
    TCellFormat cell; // the format word and size, read
};

class TRecordFields {
public:
    explicit TRecordFields(TfCmdRec& window);
    TRecordFields(const TRecordFields&) = delete;
    TRecordFields& operator=(const TRecordFields&) = delete;

    // The field grid's rows 1 to RowCount - 1 as GetFields(name) would leave
    // them; `command` is FindCommand(name), not -1.
    std::vector<TShownField>& Show(const std::u16string& name, int command);
    // `read` on every record row in turn; then the field grid as the showings
    // would have left it, also when `read` throws.
    template <class Read> void ReadRecords(Read read) {
        try {
            for (int r = 1; r < w_.sgRecH.RowCount(); ++r)
                read(r);
        } catch (...) {
            Finish();
            throw;
        }
        Finish();
    }

private:
    // The field grid as the showings so far would have left it, once.
    void Finish();
    std::vector<TShownField> FieldsOf(int command);
    TShownField GridRow(int row) const;

    TfCmdRec& w_;
    // A field grid narrower than a field's five items keeps some of them
    // from one showing to the next: there GetFields runs for every record.
    const bool byGrid_;
    int nextBlank_;      // the next showing blanks rows 1 to this
    int blanked_ = 0;    // the showings so far blanked rows 1 to this
    bool shown_ = false; // a showing is still to reach the grid
    std::u16string last_;
    std::map<int, std::vector<TShownField>> commands_; // rows 1 to n+1, the last blank
    std::vector<TShownField> view_;
};
