#pragma once
// The logic's UTF-16 text and QString hold the same code units.

#include <QLineEdit>
#include <QString>
#include <string>

inline QString ToQString(const std::u16string& s) {
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}

inline std::u16string FromQString(const QString& s) {
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size()));
}

// Shows the program's text in a line edit whole. The edit's limit on typed
// text (32767 characters) would cut a longer one, read from a file, and the
// next key the user typed would store the cut text.
inline void ShowWhole(QLineEdit* edit, const QString& text) {
    if (text.size() > edit->maxLength()) edit->setMaxLength(int(text.size()));
    if (edit->text() != text) edit->setText(text);
}
