#pragma once
// The runtime's text conversions that the window code calls by name. They
// follow the original runtime to the letter (accepted forms, ranges, the
// characters that count as blank), since record checks and file output
// depend on exactly which texts they take.

#include <cstdint>
#include <string>

// Reads a signed 32-bit integer: leading U+0020 blanks, one sign, then decimal
// digits or a hex mark ("$", "0x", "0X", "x", "X") with up to 8 significant
// digits, nothing after. Throws EConvertError for anything else.
int32_t StrToInt(const std::u16string& s);

// Decimal text; wide enough to print unsigned 32-bit values too.
std::u16string IntToStr(int64_t v);

// Removes leading and trailing code units U+0000..U+0020, nothing else.
std::u16string Trim(const std::u16string& s);

// True when Trim leaves nothing of `s`.
bool IsBlank(const std::u16string& s);

// Changes "a".."z" only; accented letters stay as they are.
std::u16string UpperCase(const std::u16string& s);

// The absolute form of a file name: relative to the working folder, with "."
// and ".." taken out.
std::u16string ExpandFileName(const std::u16string& name);

// The name without its folder.
std::u16string ExtractFileName(const std::u16string& name);

// The extension with its dot ("a.txt" gives ".txt"); empty when the name
// without its folder has no dot.
std::u16string ExtractFileExt(const std::u16string& name);
