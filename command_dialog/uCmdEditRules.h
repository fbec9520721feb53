#pragma once
// The rules that a command's fields and every typed text follow. The command
// dialog refuses a command that breaks one; the record check refuses the
// records of a loaded command that breaks one, as a record string pads its
// values to their fields' sizes. Each rule gives its failure in the dialog's
// words, or passes.

#include <cstdint>
#include <string>

// A field that breaks a rule: the dialog's sentence, the field grid column it
// makes current (0: the column stays) and whether it writes "1" into the size.
struct TFieldFault {
    std::u16string message;
    int col = 0;
    bool sizeToOne = false;
    explicit operator bool() const { return !message.empty(); }
};

// The first letter of the trimmed format, upper-cased; a blank format is Ascii.
char16_t FormatLetter(const std::u16string& format);
// The stored format word of a letter, or empty for a letter that has none.
std::u16string FormatWord(char16_t letter);

// A field's size: given, a number, at least 1, 1, 2 or 4 for a decimal field
// and 1 for a binary one, and the fields so far at most 64 bytes together.
// Adds the size to `total`, a true sum that one huge size cannot wrap.
TFieldFault SizeFault(char16_t letter, const std::u16string& size, int64_t& total);

// What the accept adds: the size a whole number as StrToInt reads it, and a
// fixed value valid for the format and within the size.
TFieldFault FixedValueFault(const std::u16string& name, const std::u16string& format,
                            const std::u16string& size, const std::u16string& fixed);

// The first character of `text` that the command and record files cannot
// hold as typed, or empty: the separator, which would split its item, or one
// that the files' code page lacks.
std::u16string UnstorableChar(const std::u16string& text);
// The sentence that refuses a typed text holding such a character, or empty.
std::u16string CharacterRefused(const std::u16string& text);
// How a line of the record check ends for such a text, or empty.
std::u16string HoldsUnstorable(const std::u16string& text);
