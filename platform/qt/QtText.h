#pragma once
// The logic's UTF-16 text and QString hold the same code units.

#include <QString>
#include <string>

inline QString ToQString(const std::u16string& s) {
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}

inline std::u16string FromQString(const QString& s) {
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size()));
}
