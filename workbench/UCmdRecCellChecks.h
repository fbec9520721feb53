#pragma once
// The record cell checks: whether a value typed into a record fits its field's
// format and size, and the value converted for the record string. They are
// pure functions of their inputs, shared by the record check, the generation
// of the record strings and anything else that must judge a record value the
// same way.
//
// CheckAsc, CheckHex and CheckBin append the converted value to `sOut` when
// one is given and the value passes, so that a record string is built of them
// piece by piece; a check that only judges passes none, and a size read from
// a file made elsewhere may be huge.

#include <cstdint>
#include <string>

// The result of every cell check.
constexpr int ccValid = 0;
// Valid for the format but too large for the size.
constexpr int ccTooLarge = 1;
// Not valid for the format, or the size text is not a whole number.
constexpr int ccInvalid = 2;

// `sOut`: the value filled with blanks to the size.
int CheckAsc(const std::u16string& sVal, int32_t iSize, std::u16string* sOut = nullptr);

// Hexadecimal text with its mark. `sOut`: the value as typed followed by "00"
// for every byte it falls short of the size.
int CheckHex(const std::u16string& sVal, int32_t iSize, std::u16string* sOut = nullptr);

// Decimal text of a field of size 1, 2 or 4; clears its out-values on entry.
// `tOut` is "S" when the value began with "-" (then `iOut` holds it), "U"
// otherwise (then `uOut`).
int CheckDec(const std::u16string& sVal, int32_t iSize, int32_t& iOut, uint32_t& uOut,
             std::u16string& tOut);

// Binary digit groups, the last group's value at most 255. `iOut`, when
// given: 0 on entry, then that value; `sOut`: the digits without marks, each
// group filled to whole bytes.
int CheckBin(const std::u16string& sVal, int32_t* iOut = nullptr, std::u16string* sOut = nullptr);

// The check that the format word selects; any other format word passes.
int CheckCell(const std::u16string& sValue, const std::u16string& sFormat,
              const std::u16string& sSize);

// A field's format word and size text, read once for the values of many
// records: which check the word selects, and the size when it is a number.
struct TCellFormat {
    enum class Kind { Ascii, Hexadecimal, Decimal, Binary, Other };
    TCellFormat(const std::u16string& sFormat, const std::u16string& sSize);
    // The check a format word selects, in any case of its letters.
    static Kind KindOf(const std::u16string& sFormat);
    Kind kind;
    bool sizeRead; // the size text is a whole number
    int32_t size;  // 0 when it is not
};

// CheckCell with the format word and size text read already.
int CheckCell(const std::u16string& sValue, const TCellFormat& format);

// A field's fixed value judged as the command dialog judges it when it accepts
// a command, with the result of a cell check. A decimal field's size must
// moreover be 1, 2 or 4, since the record string has no length letter for
// other sizes.
int CheckFixedCell(const std::u16string& sFixed, const std::u16string& sFormat,
                   const std::u16string& sSize);

// Appends the record string piece of a field's value to `out`. A value that
// its cell check refuses gives nothing, except a fixed value, which is
// rendered as the command dialog reads it: hexadecimal without its mark as if
// "$" stood in front, decimal by the number that StrToInt reads.
void RecordStringPiece(std::u16string& out, const std::u16string& sValue, TCellFormat::Kind kind,
                       int32_t iSize, bool bFixed);
