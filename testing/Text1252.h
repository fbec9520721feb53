#pragma once
// Text as the command and record files hold it, in Windows-1252, written apart
// from the editor's code page so that a test checks the editor against it.
// The tests use no character above U+00FF but the euro sign (0x80); a text
// with another one throws.

#include <stdexcept>
#include <string>

// The bytes that store `text`.
inline std::string Bytes1252(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        if (c > 0xFF && c != u'\u20AC')
            throw std::invalid_argument("a character the tests leave out");
        out += c == u'\u20AC' ? '\x80' : char(c);
    }
    return out;
}

// The text that `bytes` read back as.
inline std::u16string Text1252(const std::string& bytes) {
    std::u16string out;
    for (char b : bytes)
        out += b == '\x80' ? u'\u20AC' : char16_t(static_cast<unsigned char>(b));
    return out;
}
