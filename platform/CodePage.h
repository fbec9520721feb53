#pragma once
// Windows-1252, the code page of the command and record files: the byte that
// stores a character of a file line, and the character a byte reads back as.
// Every place that takes text the files must hold asks it here, so that the
// editor refuses where the text enters what the save would refuse.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace codepage {

// Windows-1252's bytes 0x80..0x9F. The five it leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) stand for the control characters of the same number, so
// that every byte reads back to what it was written from. Every other byte is
// the character of the same number.
inline constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

inline constexpr std::array<char16_t, 256> kDecode = [] {
    std::array<char16_t, 256> t{};
    for (size_t b = 0; b < t.size(); ++b)
        t[b] = b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b);
    return t;
}();

// A line end or 0x1A inside a line would not read back as written, so those
// are refused like characters outside the page.
constexpr int EncodeSlow(char16_t c) {
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c) return int(0x80 + i);
    if (c == u'\r' || c == u'\n' || c == 0x1A || c > 0xFF || (c >= 0x80 && c < 0xA0)) return -1;
    return int(c);
}

// EncodeSlow of the characters below U+0100, which nearly all text is made of.
inline constexpr std::array<int16_t, 256> kEncode = [] {
    std::array<int16_t, 256> t{};
    for (size_t c = 0; c < t.size(); ++c)
        t[c] = int16_t(EncodeSlow(char16_t(c)));
    return t;
}();

} // namespace codepage

// The byte that stores `c` in a line of a command or record file, or -1.
inline int Windows1252Byte(char16_t c) {
    return c < codepage::kEncode.size() ? codepage::kEncode[c] : codepage::EncodeSlow(c);
}

// The character that the byte `b` of a file reads back as.
inline char16_t Windows1252Char(unsigned char b) {
    return codepage::kDecode[b];
}

// The position of the first character of `text` that a file line cannot
// store, or npos when the files can hold all of it.
inline size_t FirstUnstorable(std::u16string_view text) {
    for (size_t i = 0; i < text.size(); ++i)
        if (Windows1252Byte(text[i]) < 0) return i;
    return std::u16string_view::npos;
}

// The unstorable character at `at`, both halves of a surrogate pair where it
// is one, as a sentence would name it.
inline std::u16string UnstorableCharAt(std::u16string_view text, size_t at) {
    const bool pair = text[at] >= 0xD800 && text[at] <= 0xDBFF && at + 1 < text.size() &&
                      text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF;
    return std::u16string(text.substr(at, pair ? 2 : 1));
}
