#pragma once
// The text conversions and file-name functions that the window code calls by
// name. Record checks and file output depend on exactly which texts they
// take, so each states its accepted forms, ranges and the characters it
// counts as blank.

#include <cstdint>
#include <string>
#include <string_view>

// Reads a signed 32-bit integer: leading U+0020 blanks, one sign, then decimal
// digits or a hex mark ("$", "0x", "0X", "x", "X") with up to 8 significant
// digits, nothing after. Throws EConvertError for anything else.
int32_t StrToInt(const std::u16string& s);

// Decimal text; wide enough to print unsigned 32-bit values too.
std::u16string IntToStr(int64_t v);

// Removes leading and trailing code units U+0000..U+0020, nothing else.
std::u16string Trim(const std::u16string& s);
// What Trim keeps of `s`, as a view into it.
constexpr std::u16string_view Trimmed(std::u16string_view s) {
    size_t first = 0, last = s.size();
    while (first < last && s[first] <= u' ')
        ++first;
    while (last > first && s[last - 1] <= u' ')
        --last;
    return s.substr(first, last - first);
}

// True when Trim leaves nothing of `s`.
bool IsBlank(std::u16string_view s);

// Changes "a".."z" only; accented letters stay as they are.
std::u16string UpperCase(const std::u16string& s);
// UpperCase of one character.
constexpr char16_t UpCase(char16_t c) {
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

// The value 0..15 of a hexadecimal digit in either case, or -1.
constexpr int HexDigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (UpCase(c) >= u'A' && UpCase(c) <= u'F') return UpCase(c) - u'A' + 10;
    return -1;
}

// The absolute form of a file name: relative to the working folder, with "."
// and ".." taken out.
std::u16string ExpandFileName(const std::u16string& name);

// The name without its folder.
std::u16string ExtractFileName(const std::u16string& name);

// The extension with its dot ("a.txt" gives ".txt"); empty when the name
// without its folder has no dot.
std::u16string ExtractFileExt(const std::u16string& name);

// A name chosen to save a file of the kind `ext` (".cnd"): unchanged when its
// extension is `ext` in any case of ASCII letters, else with `ext` appended,
// also behind another extension.
std::u16string WithExtension(const std::u16string& name, const std::u16string& ext);
