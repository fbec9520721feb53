#include "conversions/commonXE3.h"

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

bool bNum = false;

namespace {

const std::u16string hexjes = u"0123456789ABCDEF";

bool IsHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
}
bool IsBinPrefix(char16_t c) {
    return c == u'%' || c == u'B' || c == u'b';
}
bool StartsWith0X(const std::u16string& upper) {
    return upper.starts_with(u"0X");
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

// Binary digits after a mark, modulo 2^32. False at the first other character.
bool ReadBinaryDigits(std::u16string_view digits, uint32_t& value) {
    uint32_t v = 0;
    for (char16_t c : digits) {
        if (c != u'0' && c != u'1') return false;
        v = v * 2 + (c == u'1' ? 1 : 0);
    }
    value = v;
    return true;
}

// Decimal digits modulo 2^32. False at the first other character.
bool ReadDecimalDigits(const std::u16string& digits, uint32_t& value) {
    uint32_t v = 0;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9') return false;
        v = v * 10 + uint32_t(c - u'0');
    }
    value = v;
    return true;
}

bool IsHexText(const std::u16string& trimmed) {
    return trimmed.starts_with(u'$') || StartsWith0X(UpperCase(trimmed));
}

bool IsBinText(const std::u16string& trimmed) {
    return trimmed[0] == u'%' || trimmed[0] == u'B' || trimmed[0] == u'b';
}

} // namespace

namespace {
// GetNextSubString as a view into `s`.
std::u16string_view NextItem(const std::u16string& s, int& from, const std::u16string& sep) {
    if (from < 1 || size_t(from) > s.size()) {
        from = -1;
        return {};
    }
    const size_t start = size_t(from) - 1;
    // An empty separator is never found, as in the runtime's substring search.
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

TItems ReadItems(const std::u16string& line, int& from, int count) {
    TItems items(size_t(std::max(count, 0)));
    for (auto& item : items)
        item = NextItem(line, from, FieldSep);
    return items;
}

void WalkGroupViews(const std::u16string& line, int& from, int groupSize, TWalk shape,
                    const std::function<void(const TItemViews& group)>& onGroup) {
    if (groupSize < 1) return;
    TItemViews group(static_cast<size_t>(groupSize));
    for (bool first = true; ReadsGroup(shape, first, from, line.size()); first = false) {
        for (auto& item : group)
            item = NextItem(line, from, FieldSep);
        onGroup(group);
    }
}

void WalkGroups(const std::u16string& line, int& from, int groupSize, TWalk shape,
                const std::function<void(const TItems& group)>& onGroup) {
    // One group's texts, refilled for every group.
    TItems texts(static_cast<size_t>(std::max(groupSize, 0)));
    WalkGroupViews(line, from, groupSize, shape, [&](const TItemViews& group) {
        for (size_t i = 0; i < group.size(); ++i)
            texts[i] = group[i];
        onGroup(texts);
    });
}

std::vector<TItems> ReadGroups(const std::u16string& line, int& from, int groupSize, TWalk shape) {
    std::vector<TItems> groups;
    WalkGroups(line, from, groupSize, shape, [&](const TItems& g) { groups.push_back(g); });
    return groups;
}

void WalkItemViews(const std::u16string& line, int& from, TItemViews& items) {
    items.clear();
    from = 1;
    for (bool first = true; ReadsGroup(TWalk::Item, first, from, line.size()); first = false)
        items.push_back(NextItem(line, from, FieldSep));
}

TItems WalkItems(const std::u16string& line, int& from) {
    TItemViews views;
    WalkItemViews(line, from, views);
    return TItems(views.begin(), views.end());
}

uint32_t MyHexToBin(const std::u16string& sHex) {
    if (Trim(UpperCase(sHex)).empty()) return 0;

    const std::u16string upper = UpperCase(sHex);
    std::u16string rest;
    if (upper.starts_with(u'$')) {
        rest = upper.substr(1, 999);
    } else if (StartsWith0X(upper)) {
        rest = upper.substr(2, 999);
    } else {
        bNum = false;
        return 0;
    }
    rest = Trim(rest);

    uint32_t value = 0;
    for (char16_t c : rest) {
        if (!IsHexDigit(c)) {
            bNum = false;
            return 0;
        }
        value = value * 16 + uint32_t(hexjes.find(c));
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
    const bool mark0x = s.size() >= 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X');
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
    auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c; };
    bool mark = s.find(u'$') != std::u16string::npos;
    for (size_t i = 0; !mark && i + 1 < s.size(); ++i)
        mark = s[i] == u'0' && upper(s[i + 1]) == u'X';
    if (!mark) return false;
    // Every character that NormalizeHexString keeps of the upper-cased text.
    const HexDigits d = HexDigitsOf(s);
    for (size_t i = d.begin; i < d.end; ++i)
        if (!IsHexDigit(upper(s[i])) && s[i] != u'$') return false;
    return true;
}

bool IsStringNumeric(const std::u16string& s, int32_t& i) {
    const std::u16string t = Trim(s);
    if (t.empty()) return true;

    if (IsHexText(t)) {
        i = int32_t(MyHexToBin(t));
        return bNum;
    }
    uint32_t value = 0;
    if (IsBinText(t)) {
        if (!ReadBinaryDigits(t.substr(1), value)) return false;
        i = int32_t(value);
        return true;
    }

    std::u16string digits = t;
    const bool negative = t[0] == u'-';
    if (negative) {
        digits.erase(0, 1);
        // The original reads a blank right after the minus as a zero digit.
        if (!digits.empty() && digits[0] == u' ') digits[0] = u'0';
    }
    if (!ReadDecimalDigits(digits, value)) {
        i = INT32_MIN;
        return false;
    }
    if (negative) value = 0u - value;
    i = int32_t(value);
    return true;
}

bool IsUStringNumeric(const std::u16string& s, uint32_t& i) {
    i = UINT32_MAX;
    const std::u16string t = Trim(s);
    if (t.empty()) return true;

    if (IsHexText(t)) {
        i = MyHexToBin(t);
        return bNum;
    }
    uint32_t value = 0;
    if (!(IsBinText(t) ? ReadBinaryDigits(t.substr(1), value) : ReadDecimalDigits(t, value)))
        return false;
    i = value;
    return true;
}

std::u16string BinToHex(uint32_t i) {
    std::u16string out = u"$";
    for (int shift = 28; shift >= 0; shift -= 4)
        out += hexjes[(i >> shift) & 0xF];
    return out;
}

bool ParseBin(const std::u16string& s, uint32_t& iOut, std::u16string& sBinOut,
              std::u16string& sHexOut) {
    return ParseBinValue(s, iOut, &sBinOut, &sHexOut);
}

bool ParseBinValue(const std::u16string& s, uint32_t& iOut, std::u16string* sBinOut,
                   std::u16string* sHexOut) {
    iOut = 0;
    if (sBinOut) sBinOut->clear();
    if (sHexOut) sHexOut->clear();
    bool result = false;

    // The text still to read is s[pos, end): trimmed, and after each group
    // cut to the 9999 characters after its blank.
    size_t pos = 0, end = s.size();
    while (pos < end && s[pos] <= u' ')
        ++pos;
    while (end > pos && s[end - 1] <= u' ')
        --end;
    for (int g = 0; g < 64; ++g) {
        const size_t blank = std::find(s.begin() + pos, s.begin() + end, u' ') - s.begin();
        const bool lastGroup = blank == end;
        size_t from = pos, to = blank;
        if (!lastGroup) {
            pos = blank + 1;
            end = std::min(end, pos + 9999);
        }
        // A mark goes, and with it every digit past the 999 after it.
        if (from < to && IsBinPrefix(s[from])) to = std::min(to, ++from + 999);
        if (from == to) break;
        uint32_t value = 0;
        if (!ReadBinaryDigits(std::u16string_view(s).substr(from, to - from), value)) break;

        iOut = value;
        if (sBinOut) {
            const size_t n = to - from;
            sBinOut->append((n + 7) / 8 * 8 - n, u'0');
            sBinOut->append(s, from, n);
        }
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
        if (!ParseBinValue(upper, value)) return TFixedFit::NotValid;
        if (value > 255) return TFixedFit::DoesNotFit;
    }
    return TFixedFit::Fits;
}
