/*
 * Reads a format cell as a letter and its stored word, checks a field's size against a running
 * total and its fixed value against format and size, and finds the first character of a text that
 * the command and record files cannot hold. Each size or fixed-value rule returns a TFieldFault:
 * an empty message is a pass, and its column is the one the dialog makes current. The three
 * character helpers all go through UnstorableChar, which tests for the separator before the code
 * page.
 */
#include "command_dialog/uCmdEditRules.h"

#include "command_dialog/uCmdEditLayout.h"
#include "conversions/commonXE3.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

namespace {
constexpr int64_t MaxTotalSize = 64;
} // namespace

char16_t FormatLetter(const std::u16string& format) {
    const std::u16string t = UpperCase(Trim(format));
    // A blank format reads as 'A', so it becomes Ascii; "hex" reads as 'H'.
    return t.empty() ? u'A' : t[0];
}

std::u16string FormatWord(char16_t letter) {
    switch (letter) {
    case u'A':
        return u"Ascii";
    case u'B':
        return u"Binary";
    case u'D':
        return u"Decimal";
    case u'H':
        return u"Hexadecimal";
    default:
        return u"";
    }
}

TFieldFault SizeFault(char16_t letter, const std::u16string& sizeCell, int64_t& total) {
    const std::u16string size = Trim(sizeCell);
    // A blank size returns before anything is added, so it never counts toward the total.
    if (size.empty()) return {u"Size defaulted to 1", SizeCol, true};
    int32_t value = 0;
    if (!IsStringNumeric(size, value)) return {u"Not numeric", SizeCol};
    // The size is added before the format rules, so a decimal size of 3 still counts: sizes 60 and
    // then 8 make 68, refused with column 0.
    total += value;
    if (total > MaxTotalSize) return {u"Total size of fields exceeds 64"};
    if (letter == u'D' && size != u"1" && size != u"2" && size != u"4")
        return {u"Use 1, 2 or 4 for decimal", SizeCol};
    if (letter == u'B' && size != u"1") return {u"Binary defaulted to 1", SizeCol, true};
    if (value < 1) return {u"Minimum size is 1", SizeCol, true};
    return {};
}

TFieldFault FixedValueFault(const std::u16string& name, const std::u16string& formatCell,
                            const std::u16string& sizeCell, const std::u16string& fixed) {
    const std::u16string format = UpperCase(formatCell);
    const std::u16string sizeText = UpperCase(sizeCell);
    int32_t size = 0;
    try {
        // The size is read before the empty-fixed test, so a row without a fixed value is still
        // refused when StrToInt throws EConvertError on its size.
        size = StrToInt(sizeText);
    } catch (const EConvertError&) {
        return {u"Size \"" + sizeText + u"\" for field \"" + name + u"\" is not a valid integer",
                SizeCol};
    }
    if (fixed.empty()) return {};

    const std::u16string head = u"Fixed Value \"" + fixed + u"\" for field \"" + name;
    switch (TestFixedValue(format, size, fixed)) {
    case TFixedFit::Fits:
        return {};
    case TFixedFit::DoesNotFit:
        return {head + u"\" does not fit in the size specified",
                format == u"ASCII" || format == u"DECIMAL" ? SizeCol : FixedCol};
    case TFixedFit::NotValid:
        break;
    }
    // Any format other than hexadecimal or decimal gets the binary wording.
    return {head + (format == u"HEXADECIMAL" ? u"\" is not a valid hexadecimal value"
                    : format == u"DECIMAL"   ? u"\" is not a valid numerical value"
                                             : u"\" is not a valid binary value"),
            FixedCol};
}

std::u16string UnstorableChar(const std::u16string& text) {
    // Tested first, so a separator is reported as FieldSep even when another character is also
    // unstorable.
    if (HoldsFieldSep(text)) return FieldSep;
    const size_t at = FirstUnstorable(text);
    return at == std::u16string::npos ? u"" : UnstorableCharAt(text, at);
}

std::u16string CharacterRefused(const std::u16string& text) {
    const std::u16string c = UnstorableChar(text);
    if (c.empty()) return u"";
    if (c == FieldSep) return FieldSepRefused;
    return u"The character \"" + c + u"\" cannot be used, as the file cannot store it";
}

std::u16string HoldsUnstorable(const std::u16string& text) {
    const std::u16string c = UnstorableChar(text);
    if (c.empty()) return u"";
    // The separator's line ends at the closing quote, without the storage clause.
    return u" holds the character \"" + c +
           (c == FieldSep ? u"\"" : u"\", which the file cannot store");
}
