/*
 * Does to the response list what each record operation does to record rows, turning row r, counted
 * from 1, into entry r-1 of the list.
 */
#include "workbench/UCmdRecRecordResponses.h"

#include <utility>

void TRecordResponses::Add(std::u16string line) {
    list_.Add(std::move(line));
}

void TRecordResponses::Store(int row, const std::u16string& line) {
    list_.SetStrings(row - 1, line);
}

void TRecordResponses::Move(int row, int newRow) {
    const std::u16string line = list_[row - 1];
    // Moving record 3 to the top inserts its copy at 0, which pushes the old entry from 2 to 3, so
    // Delete(row) removes it; appending instead leaves it at row-1.
    if (newRow == 1) {
        list_.Insert(0, line);
        list_.Delete(row);
    } else {
        list_.Add(line);
        list_.Delete(row - 1);
    }
}

void TRecordResponses::Swap(int row, int other) {
    const std::u16string line = list_[row - 1];
    list_.SetStrings(row - 1, list_[other - 1]);
    list_.SetStrings(other - 1, line);
}

void TRecordResponses::CopyToEnd(int row) {
    list_.Add(list_[row - 1]);
}

void TRecordResponses::Delete(int row) {
    list_.Delete(row - 1);
}

void TRecordResponses::Delete(const std::vector<int>& rows) {
    std::vector<int> entries(rows);
    for (int& e : entries)
        --e;
    list_.Delete(entries);
}

void TRecordResponses::Truncate(int records) {
    list_.Truncate(records);
}

void TRecordResponses::Clear() {
    list_.Clear();
}

void TRecordResponses::Replace(TStringList&& lines) {
    list_ = std::move(lines);
}

TStringList TRecordResponses::Take() {
    return std::move(list_);
}
