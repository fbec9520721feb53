#pragma once
// A grid's row as one list, and a list as plain texts and back, so that a
// test compares whole rows and lists at once.

#include <string>
#include <vector>

#include "platform/TStringGrid.h"
#include "platform/TStringList.h"

// The texts of columns 0 to ColCount - 1 of `row`.
inline TStringList RowTexts(const TStringGrid& grid, int row) {
    TStringList texts;
    for (int c = 0; c < grid.ColCount(); ++c)
        texts.Add(grid.Cells(c, row));
    return texts;
}

// The entries of `list`, in order.
inline std::vector<std::u16string> TextsOf(const TStringList& list) {
    std::vector<std::u16string> texts;
    texts.reserve(size_t(list.Count()));
    for (int i = 0; i < list.Count(); ++i)
        texts.push_back(list[i]);
    return texts;
}

// A list of `texts`, in order.
inline TStringList ListFrom(const std::vector<std::u16string>& texts) {
    TStringList list;
    for (const std::u16string& t : texts)
        list.Add(t);
    return list;
}
