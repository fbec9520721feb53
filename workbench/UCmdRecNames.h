#pragma once
// How a record is paired with its command and its expected response: by the
// leading item of each line, the name, compared as FindCommand compares names.

#include <algorithm>
#include <string>
#include <string_view>

#include "conversions/commonXE3.h"
#include "platform/SysUtils.h"

// The first item of a model line.
inline std::u16string_view LeadingItem(const std::u16string& line) {
    return std::u16string_view(line).substr(0, line.find(FieldSep[0]));
}

// Names compared as FindCommand compares them: ASCII letters in either case.
inline bool SameName(std::u16string_view a, std::u16string_view b) {
    return std::ranges::equal(a, b, {}, UpCase, UpCase);
}
