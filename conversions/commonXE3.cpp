#include "conversions/commonXE3.h"

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

bool bNum = false;

namespace {

const std::u16string hexjes = u"0123456789ABCDEF";

bool IsBinPrefix(char16_t c) {
    return c == u'%' || c == u'B' || c == u'b';
}
// "0X" in either case at `at`.
bool Is0X(std::u16string_view s, size_t at) {
    return at + 1 < s.size() && s[at] == u'0' && UpCase(s[at + 1]) == u'X';
}
// The hexadecimal mark at the start: "$" or "0X" in either case.
bool StartsWithHexMark(std::u16string_view s) {
    return s.starts_with(u'$') || Is0X(s, 0);
}

// Whether a walk reads one more group. A cursor of -1 is below any length.
bool ReadsGroup(TWalk shape, bool first, int from, size_t n) {
    const bool belowLength = from < 0 || size_t(from) < n;
    const bool atMostLength = from < 0 || size_t(from) <= n;
    const bool itemsLeft = from != -1;
    switch (shape) {
    case TWalk::Item:
    case TWalk::RepeatGroupBelowLength:
        return first || (itemsLeft && belowLength);
    case TWalk::Group:
        return itemsLeft && belowLength;
    case TWalk::GroupFirstLengthOnly:
        return first ? belowLength : itemsLeft && belowLength;
    case TWalk::RepeatGroup:
        return first || (itemsLeft && atMostLength);
    }
    return false;
}

// Digits of base 2 or 10 modulo 2^32. False at the first other character.
bool ReadDigits(std::u16string_view digits, uint32_t base, uint32_t& value) {
    uint32_t v = 0;
    for (char16_t c : digits) {
        const uint32_t digit = uint32_t(c) - u'0'; // below "0" wraps past any base
        if (digit >= base) return false;
        v = v * base + digit;
    }
    value = v;
    return true;
}

// GetNextSubString as a view into `s`.
std::u16string_view NextItem(const std::u16string& s, int& from, const std::u16string& sep) {
    if (from < 1 || size_t(from) > s.size()) {
        from = -1;
        return {};
    }
    const size_t start = size_t(from) - 1;
    // An empty separator is never found: the item runs to the end of the line.
    const size_t q = sep.empty() ? std::u16string::npos : s.find(sep, start);
    if (q == std::u16string::npos) {
        from = -1;
        return std::u16string_view(s).substr(start);
    }
    // One past the separator's first character: past the whole of the one-character FieldSep.
    from = int(q) + 2;
    return std::u16string_view(s).substr(start, q - start);
}

} // namespace

std::u16string GetNextSubString(const std::u16string& s, int& from, const std::u16string& sep) {
    return std::u16string(NextItem(s, from, sep));
}

std::u16string_view ItemAt(std::u16string_view line, size_t at) {
    const size_t before = line.rfind(FieldSep[0], at);
    const size_t start = before == std::u16string_view::npos ? 0 : before + 1;
    const size_t end = line.find(FieldSep[0], at);
    return line.substr(start, end == std::u16string_view::npos ? end : end - start);
}

TItems ReadItems(const std::u16string& line, int& from, int count) {
    TItems items(size_t(std::max(count, 0)));
    for (auto& item : items)
        item = NextItem(line, from, FieldSep);
    return items;
}

void WalkGroups(const std::u16string& line, int& from, int groupSize, TWalk shape,
                const std::function<void(const TItemViews& group)>& onGroup) {
    if (groupSize < 1) return;
    TItemViews group(static_cast<size_t>(groupSize));
    for (bool first = true; ReadsGroup(shape, first, from, line.size()); first = false) {
        for (auto& item : group)
            item = NextItem(line, from, FieldSep);
        onGroup(group);
    }
}

void WalkItems(const std::u16string& line, int& from, TItemViews& items) {
    items.clear();
    from = 1;
    for (bool first = true; ReadsGroup(TWalk::Item, first, from, line.size()); first = false)
        items.push_back(NextItem(line, from, FieldSep));
}

uint32_t MyHexToBin(std::u16string_view sHex) {
    if (IsBlank(sHex)) return 0;

    // A text with blanks before its mark is refused; the callers pass trimmed text.
    std::u16string_view rest;
    if (sHex.starts_with(u'$')) {
        rest = sHex.substr(1, 999);
    } else if (Is0X(sHex, 0)) {
        rest = sHex.substr(2, 999);
    } else {
        bNum = false;
        return 0;
    }

    uint32_t value = 0;
    for (char16_t c : Trimmed(rest)) {
        const int digit = HexDigitValue(c);
        if (digit < 0) {
            bNum = false;
            return 0;
        }
        value = value * 16 + uint32_t(digit);
    }
    bNum = true;
    return value;
}

namespace {
// The characters of `s` that NormalizeHexString keeps, s[begin, end) less
// every "$", and how many they are: a leading "0X" goes, and with it
// everything past its first 999 characters.
struct HexDigits {
    size_t begin, end, count;
};
HexDigits HexDigitsOf(const std::u16string& s) {
    const bool mark0x = Is0X(s, 0);
    const size_t begin = mark0x ? 2 : 0, end = mark0x ? std::min(s.size(), begin + 999) : s.size();
    return {begin, end, end - begin - size_t(std::count(s.begin() + begin, s.begin() + end, u'$'))};
}
} // namespace

std::u16string NormalizeHexString(const std::u16string& s) {
    const HexDigits d = HexDigitsOf(s);
    std::u16string out;
    out.reserve(d.count + 2);
    out += u'$';
    if (d.count % 2 != 0) out += u'0';
    for (size_t i = d.begin; i < d.end; ++i)
        if (s[i] != u'$') out += s[i];
    return out;
}

size_t NormalizedHexLength(const std::u16string& s) {
    const size_t count = HexDigitsOf(s).count;
    return 1 + count + count % 2;
}

bool IsStringHex(const std::u16string& s) {
    bool mark = s.find(u'$') != std::u16string::npos;
    for (size_t i = 0; !mark && i + 1 < s.size(); ++i)
        mark = Is0X(s, i);
    if (!mark) return false;
    // Every character that NormalizeHexString keeps of the upper-cased text.
    const HexDigits d = HexDigitsOf(s);
    for (size_t i = d.begin; i < d.end; ++i)
        if (HexDigitValue(s[i]) < 0 && s[i] != u'$') return false;
    return true;
}

bool IsStringNumeric(std::u16string_view s, int32_t& i) {
    const std::u16string_view t = Trimmed(s);
    if (t.empty()) return true;

    if (StartsWithHexMark(t)) {
        i = int32_t(MyHexToBin(t));
        return bNum;
    }
    uint32_t value = 0;
    if (IsBinPrefix(t[0])) {
        if (!ReadDigits(t.substr(1), 2, value)) return false;
        i = int32_t(value);
        return true;
    }

    std::u16string_view digits = t;
    const bool negative = t[0] == u'-';
    if (negative) {
        digits.remove_prefix(1);
        // A blank right after the minus reads as the digit 0, which adds nothing.
        if (digits.starts_with(u' ')) digits.remove_prefix(1);
    }
    if (!ReadDigits(digits, 10, value)) {
        i = INT32_MIN;
        return false;
    }
    if (negative) value = 0u - value;
    i = int32_t(value);
    return true;
}

bool IsUStringNumeric(std::u16string_view s, uint32_t& i) {
    i = UINT32_MAX;
    const std::u16string_view t = Trimmed(s);
    if (t.empty()) return true;

    if (StartsWithHexMark(t)) {
        i = MyHexToBin(t);
        return bNum;
    }
    uint32_t value = 0;
    const bool binary = IsBinPrefix(t[0]);
    if (!ReadDigits(binary ? t.substr(1) : t, binary ? 2 : 10, value)) return false;
    i = value;
    return true;
}

std::u16string BinToHex(uint32_t i) {
    std::u16string out = u"$";
    for (int shift = 28; shift >= 0; shift -= 4)
        out += hexjes[(i >> shift) & 0xF];
    return out;
}

bool ParseBin(const std::u16string& s, uint32_t& iOut, std::u16string* sBinOut,
              std::u16string* sHexOut) {
    iOut = 0;
    if (sBinOut) sBinOut->clear();
    if (sHexOut) sHexOut->clear();
    bool result = false;

    // The text still to read: trimmed, and after each group cut to the 9999
    // characters after its blank.
    std::u16string_view rest = Trimmed(s);
    // "B" and one group's digits, as IsUStringNumeric reads them (the zeros
    // that pad them to whole bytes add nothing to the value); kept from call
    // to call, as the check and the generation read a binary value of every
    // record.
    thread_local std::u16string marked;
    for (int g = 0; g < 64; ++g) {
        const size_t blank = rest.find(u' ');
        const bool lastGroup = blank == std::u16string_view::npos;
        std::u16string_view digits = rest.substr(0, blank);
        if (!lastGroup) rest = rest.substr(blank + 1, 9999);
        // A mark goes, and with it every digit past the 999 after it.
        if (!digits.empty() && IsBinPrefix(digits[0])) digits = digits.substr(1, 999);
        // A last character that IsUStringNumeric would trim away is no digit
        // either; every other character but "0" and "1" it refuses itself.
        if (digits.empty() || digits.back() <= u' ') break;

        marked.assign(1, u'B');
        marked.append(digits);
        uint32_t value = 0;
        if (!IsUStringNumeric(marked, value)) break;
        iOut = value;
        if (sBinOut)
            sBinOut->append((digits.size() + 7) / 8 * 8 - digits.size(), u'0').append(digits);
        if (sHexOut) *sHexOut += BinToHex(value);
        result = true;
        if (lastGroup) break;
    }
    return result;
}

TFixedFit TestFixedValue(const std::u16string& sFormat, int32_t iSize,
                         const std::u16string& sFixed) {
    if (sFixed.empty()) return TFixedFit::Fits;
    const std::u16string format = UpperCase(sFormat);
    const std::u16string upper = UpperCase(sFixed);

    if (format == u"ASCII") {
        if (int64_t(sFixed.size()) > iSize) return TFixedFit::DoesNotFit;
    } else if (format == u"HEXADECIMAL") {
        const std::u16string normalized = NormalizeHexString(upper);
        if (!IsStringHex(normalized)) return TFixedFit::NotValid;
        if (int64_t(normalized.size() - 1) / 2 > iSize) return TFixedFit::DoesNotFit;
    } else if (format == u"DECIMAL") {
        uint32_t value = 0;
        try {
            value = uint32_t(StrToInt(upper));
        } catch (const EConvertError&) {
            return TFixedFit::NotValid;
        }
        const bool fits =
            (value < 256 && iSize >= 1) || (value < 65536 && iSize >= 2) || iSize >= 4;
        if (!fits) return TFixedFit::DoesNotFit;
    } else if (format == u"BINARY") {
        uint32_t value = 0;
        if (!ParseBin(upper, value)) return TFixedFit::NotValid;
        if (value > 255) return TFixedFit::DoesNotFit;
    }
    return TFixedFit::Fits;
}
