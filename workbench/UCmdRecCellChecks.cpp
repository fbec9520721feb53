/*
 * Implements the record cell checks: each judges one typed value against a format and size and,
 * when asked, appends the value as it goes into the record string. TCellFormat reads a field's
 * format word and size text once so that CheckCell can judge many records' values by it.
 * CheckFixedCell judges a command's fixed value through TestFixedValue and adds the rule that a
 * decimal size needs a length letter. RecordStringPiece builds the record string by calling the
 * same checks with an output, and falls back for fixed values that a check refuses.
 */
#include "workbench/UCmdRecCellChecks.h"

#include <string_view>

#include "conversions/commonXE3.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

namespace {

// StrToInt throws EConvertError on text that is no whole number; then the assignment never happens
// and `size` keeps what it held.
bool ReadSize(const std::u16string& sSize, int32_t& size) {
    try {
        size = StrToInt(sSize);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

// The letter in front of a decimal value in the record string; none for a
// size that has no letter.
std::u16string LengthModifier(int32_t iSize) {
    switch (iSize) {
    case 1:
        return u"#";
    case 2:
        return u"W";
    case 4:
        return u"D";
    default:
        return u"";
    }
}

} // namespace

int CheckAsc(const std::u16string& sVal, int32_t iSize, std::u16string* sOut) {
    // The comparison is made in int64_t so a negative size refuses every value; e.g. "AB" with
    // size 4 passes and appends "AB  ".
    if (int64_t(sVal.size()) > iSize) return ccTooLarge;
    if (sOut) {
        *sOut += sVal;
        sOut->append(size_t(iSize) - sVal.size(), u' ');
    }
    return ccValid;
}

int CheckHex(const std::u16string& sVal, int32_t iSize, std::u16string* sOut) {
    if (!IsStringHex(sVal)) return ccInvalid;
    // The normalized length less one character, halved, counts the bytes; a normalized length of 5
    // gives 2.
    const int64_t bytes = int64_t(NormalizedHexLength(sVal) - 1) / 2;
    if (bytes > iSize) return ccTooLarge;
    if (sOut) {
        *sOut += sVal;
        // One "00" per missing byte: 2 bytes in a size of 4 append "0000".
        for (int64_t b = bytes; b < iSize; ++b)
            *sOut += u"00";
    }
    return ccValid;
}

int CheckDec(const std::u16string& sVal, int32_t iSize, int32_t& iOut, uint32_t& uOut,
             std::u16string& tOut) {
    iOut = 0;
    uOut = 0;
    tOut.clear();
    for (char16_t c : sVal)
        if (c != u'+' && c != u'-' && (c < u'0' || c > u'9')) return ccInvalid;
    // A minus sign anywhere but first is refused; where a plus sign may stand is left to StrToInt.
    if (sVal.find(u'-', 1) != std::u16string::npos) return ccInvalid;

    int32_t value = 0;
    try {
        value = StrToInt(sVal);
    } catch (const EConvertError&) {
        return ccInvalid;
    }
    // Only these sizes have a length letter in the record string.
    const bool sizeKnown = iSize == 1 || iSize == 2 || iSize == 4;
    // A leading minus takes the signed ranges: "-200" at size 1 is ccTooLarge, while size 4 is
    // bounded only by StrToInt's int32_t range.
    if (sVal.starts_with(u'-')) {
        tOut = u"S";
        iOut = value;
        const bool outside = (iSize == 1 && (value < -128 || value > 127)) ||
                             (iSize == 2 && (value < -32768 || value > 32767));
        return !sizeKnown || outside ? ccTooLarge : ccValid;
    }
    tOut = u"U";
    uOut = uint32_t(value);
    // A size without a length letter, such as 3, is too large whatever the value.
    const bool outside = (iSize == 1 && value > 255) || (iSize == 2 && value > 65535);
    return !sizeKnown || outside ? ccTooLarge : ccValid;
}

int CheckBin(const std::u16string& sVal, int32_t* iOut, std::u16string* sOut) {
    if (iOut) *iOut = 0;
    uint32_t value = 0;
    std::u16string bin;
    // The digits are only collected when the caller wants them, and `iOut` is set only once the
    // value passes.
    if (!ParseBin(sVal, value, sOut ? &bin : nullptr)) return ccInvalid;
    if (value > 255) return ccTooLarge;
    if (iOut) *iOut = int32_t(value);
    if (sOut) *sOut += bin;
    return ccValid;
}

namespace {
// UpperCase(s) == upper, without building the upper-cased copy.
bool IsUpperCaseOf(const std::u16string& s, std::u16string_view upper) {
    // Different lengths can never match, so the characters are compared only when the lengths
    // agree.
    if (s.size() != upper.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (UpCase(s[i]) != upper[i]) return false;
    return true;
}
} // namespace

TCellFormat::Kind TCellFormat::KindOf(const std::u16string& sFormat) {
    if (IsUpperCaseOf(sFormat, u"ASCII")) return TCellFormat::Kind::Ascii;
    if (IsUpperCaseOf(sFormat, u"HEXADECIMAL")) return TCellFormat::Kind::Hexadecimal;
    if (IsUpperCaseOf(sFormat, u"DECIMAL")) return TCellFormat::Kind::Decimal;
    if (IsUpperCaseOf(sFormat, u"BINARY")) return TCellFormat::Kind::Binary;
    return TCellFormat::Kind::Other;
}

TCellFormat::TCellFormat(const std::u16string& sFormat, const std::u16string& sSize)
    : kind(KindOf(sFormat)), size(0) {
    sizeRead = ReadSize(sSize, size);
    // A size text that StrToInt refuses leaves `size` at 0, as the header promises.
    if (!sizeRead) size = 0;
}

int CheckCell(const std::u16string& sValue, const std::u16string& sFormat,
              const std::u16string& sSize) {
    return CheckCell(sValue, TCellFormat(sFormat, sSize));
}

int CheckCell(const std::u16string& sValue, const TCellFormat& format) {
    // An unreadable size refuses the value under every format word, the unknown ones included.
    if (!format.sizeRead) return ccInvalid;
    switch (format.kind) {
    case TCellFormat::Kind::Ascii:
        return CheckAsc(sValue, format.size);
    case TCellFormat::Kind::Hexadecimal:
        return CheckHex(sValue, format.size);
    case TCellFormat::Kind::Decimal: {
        int32_t i = 0;
        uint32_t u = 0;
        std::u16string sign;
        return CheckDec(sValue, format.size, i, u, sign);
    }
    case TCellFormat::Kind::Binary:
        return CheckBin(sValue);
    case TCellFormat::Kind::Other:
        break;
    }
    // Format words outside the four known ones accept any value.
    return ccValid;
}

int CheckFixedCell(const std::u16string& sFixed, const std::u16string& sFormat,
                   const std::u16string& sSize) {
    int32_t size = 0;
    if (!ReadSize(sSize, size)) return ccInvalid;
    switch (TestFixedValue(sFormat, size, sFixed)) {
    case TFixedFit::NotValid:
        return ccInvalid;
    case TFixedFit::DoesNotFit:
        return ccTooLarge;
    case TFixedFit::Fits:
        break;
    }
    // A decimal fixed value that fits is still refused at a size such as 3, because no length
    // letter exists for it.
    if (TCellFormat::KindOf(sFormat) == TCellFormat::Kind::Decimal && LengthModifier(size).empty())
        return ccTooLarge;
    return ccValid;
}

void RecordStringPiece(std::u16string& out, const std::u16string& sValue, TCellFormat::Kind kind,
                       int32_t iSize, bool bFixed) {
    switch (kind) {
    case TCellFormat::Kind::Ascii:
        CheckAsc(sValue, iSize, &out);
        break;
    case TCellFormat::Kind::Hexadecimal:
        // The first call appends nothing when it refuses, so the retry with "$" in front is the
        // only piece a fixed value adds.
        if (CheckHex(sValue, iSize, &out) != ccValid && bFixed)
            CheckHex(u"$" + sValue, iSize, &out);
        break;
    case TCellFormat::Kind::Decimal: {
        const std::u16string letter = LengthModifier(iSize);
        int32_t i = 0;
        uint32_t u = 0;
        std::u16string sign;
        // Decimal values of sizes without a letter add nothing to the record string.
        if (letter.empty()) break;
        if (CheckDec(sValue, iSize, i, u, sign) == ccValid) {
            (((out += u'[') += letter) += sign == u"S" ? IntToStr(i) : IntToStr(u)) += u']';
        } else if (bFixed) {
            // A fixed value that CheckDec refuses, such as 300 at size 1, is written as StrToInt
            // reads it; text it cannot read adds nothing.
            try {
                const int32_t n = StrToInt(sValue);
                (((out += u'[') += letter) += IntToStr(n)) += u']';
            } catch (const EConvertError&) {
            }
        }
        break;
    }
    case TCellFormat::Kind::Binary:
        // A refused binary value adds nothing, whether it is a fixed value or not.
        CheckBin(sValue, nullptr, &out);
        break;
    case TCellFormat::Kind::Other:
        break;
    }
}
