#pragma once
// How a record is paired with its command and its expected response: by the
// leading item of each line, the name, found and compared by its key.

#include <algorithm>
#include <string>
#include <string_view>

#include "conversions/commonXE3.h"
#include "platform/SysUtils.h"

// The first item of a model line.
inline std::u16string_view LeadingItem(const std::u16string& line) {
    return std::u16string_view(line).substr(0, line.find(FieldSep[0]));
}

// One character of a command's key: ASCII letters upper-cased, every other
// character as it is.
constexpr char16_t CommandKeyChar(char16_t c) {
    return UpCase(c);
}

// The key by which every lookup finds a command by its name, and every index
// of commands is built: names that differ only in the case of ASCII letters
// are one command.
inline std::u16string CommandKey(std::u16string_view name) {
    std::u16string key(name.size(), u'\0');
    std::ranges::transform(name, key.begin(), CommandKeyChar);
    return key;
}

// CommandKey(a) == CommandKey(b), without making either key.
inline bool SameName(std::u16string_view a, std::u16string_view b) {
    return std::ranges::equal(a, b, {}, CommandKeyChar, CommandKeyChar);
}
