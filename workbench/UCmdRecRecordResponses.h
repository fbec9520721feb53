#pragma once
// The records' expected responses: record row r of the record grid pairs with
// entry r-1 of the list. This is the only code that changes the entries or
// their order; each record operation that inserts, deletes, moves, copies or
// swaps record rows calls the one here that does the same to their responses.
// The grid's rows are left to the operation, whose handlers run in between.
// The check, the save and the verbose writer read the list itself.

#include <string>
#include <vector>

#include "platform/TStringList.h"

class TRecordResponses {
public:
    explicit TRecordResponses(TStringList& list) : list_(list) {}
    TRecordResponses(const TRecordResponses&) = delete;
    TRecordResponses& operator=(const TRecordResponses&) = delete;

    // Rows 1..Count are records: each has its expected response.
    int Count() const { return list_.Count(); }
    bool IsRecord(int row) const { return row >= 1 && row <= Count(); }
    const std::u16string& Of(int row) const { return list_[row - 1]; }

    // The response of a new record, the one after the last.
    void Add(std::u16string line);
    // Record `row`'s response is now `line`.
    void Store(int row, const std::u16string& line);
    // Record `row` goes to the top when `newRow` is 1 and to the bottom
    // otherwise; those between move one place.
    void Move(int row, int newRow);
    void Swap(int row, int other);
    // A copy of record `row` becomes the last record.
    void CopyToEnd(int row);
    void Delete(int row);
    // Records `rows` (ascending) in one pass, however many they are.
    void Delete(const std::vector<int>& rows);
    // Only the first `records` keep theirs.
    void Truncate(int records);
    void Clear();
    // A load's responses, or a snapshot's, for the records that come with them.
    void Replace(TStringList&& lines);
    // Every response, taken out without a copy; none are left.
    TStringList Take();

private:
    TStringList& list_;
};
