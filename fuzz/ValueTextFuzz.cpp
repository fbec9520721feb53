// Model lines and value text on arbitrary input: nothing may crash, hang or
// overflow, and the results must keep the promises the callers build on.
//
// Input: a control byte (start cursor and separator for GetNextSubString),
// then the text, one code unit per byte so that 0xFF is the field separator;
// 0xFE and the two bytes after it give any code unit.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "conversions/commonXE3.h"
#include "fuzz/Check.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

namespace {

// Turns bytes into code units one for one, except that 0xFE with two bytes after it gives the code
// unit those two make, low byte first: FE 34 12 gives U+1234. A 0xFE among the last two bytes
// stays U+00FE.
std::u16string Decode(const uint8_t* data, size_t size) {
    std::u16string s;
    for (size_t k = 0; k < size; ++k) {
        if (data[k] == 0xFE && k + 2 < size) {
            s += char16_t(data[k + 1] | data[k + 2] << 8);
            k += 2;
        } else {
            s += char16_t(data[k]);
        }
    }
    return s;
}

bool OnlyOf(const std::u16string& s, const std::u16string& allowed) {
    return s.find_first_not_of(allowed) == std::u16string::npos;
}

void CheckGetNextSubString(const std::u16string& s, int start, const std::u16string& sep) {
    const int n = int(s.size());
    int from = start;
    for (int steps = 0;; ++steps) {
        // Each step moves the cursor at least one place, so more than n + 1 steps on a line of n
        // code units means the reader loops.
        CHECK(steps <= n + 1);
        const int before = from;
        const std::u16string item = GetNextSubString(s, from, sep);
        // A cursor outside 1..n must give empty text and -1, whatever the separator.
        if (before < 1 || before > n) {
            CHECK(item.empty() && from == -1);
            return;
        }
        CHECK(s.compare(size_t(before - 1), item.size(), item) == 0);
        // An empty separator is found at every position, so this test holds only for a real one.
        if (!sep.empty()) CHECK(item.find(sep) == std::u16string::npos);
        if (from == -1) {
            CHECK(before - 1 + int(item.size()) == n); // ran to the end of the line
            return;
        }
        // The cursor moves one place past the item, so the separator starts at 0-based from - 2,
        // which the next line checks for its full length.
        CHECK(from == before + int(item.size()) + 1 && from <= n + 1);
        CHECK(s.compare(size_t(from - 2), sep.size(), sep) == 0);
    }
}

std::vector<TItems> Walk(const std::u16string& line, int leading, int groupSize, TWalk shape) {
    int from = 1;
    CHECK(int(ReadItems(line, from, leading).size()) == leading);
    std::vector<TItems> groups;
    WalkGroups(line, from, groupSize, shape, [&](const TItemViews& g) {
        CHECK(int(g.size()) == groupSize);
        groups.emplace_back(g.begin(), g.end());
        CHECK(groups.size() <= line.size() + 1);
    });
    // A walk leaves the cursor at -1 or at most one past the line's end.
    CHECK(from == -1 || (from >= 1 && size_t(from) <= line.size() + 1));
    return groups;
}

bool IsPrefix(const std::vector<TItems>& a, const std::vector<TItems>& b) {
    return a.size() <= b.size() && std::equal(a.begin(), a.end(), b.begin());
}

void CheckWalks(const std::u16string& line) {
    int from = 0;
    TItemViews items;
    WalkItems(line, from, items);
    // The item walk yields at least one item even on an empty line. Joined again, its items are a
    // prefix of the line because only a final item is left out.
    CHECK(!items.empty() && items.size() <= line.size() + 1);
    std::u16string joined;
    for (size_t k = 0; k < items.size(); ++k)
        (joined += k ? FieldSep : u"") += items[k];
    CHECK(line.starts_with(joined));

    // The leading counts and group sizes that the readers use.
    for (int leading : {1, 2}) {
        for (int size : {1, 4, 5}) {
            const auto group = Walk(line, leading, size, TWalk::Group);
            const auto firstLength = Walk(line, leading, size, TWalk::GroupFirstLengthOnly);
            const auto repeatBelow = Walk(line, leading, size, TWalk::RepeatGroupBelowLength);
            const auto repeat = Walk(line, leading, size, TWalk::RepeatGroup);
            // The walks differ only in when they stop, so each one's groups start the next one's:
            // Group, then RepeatGroupBelowLength, then RepeatGroup.
            CHECK(IsPrefix(group, repeatBelow) && IsPrefix(repeatBelow, repeat));
            // RepeatGroup reads its first group unconditionally, so it always has one.
            CHECK(!repeat.empty());
            // The response pane's walk differs only by one empty group on a used-up line.
            if (firstLength != group)
                CHECK(group.empty() && firstLength.size() == 1 &&
                      firstLength[0] == TItems(size_t(size)));
        }
    }
}

void CheckHex(const std::u16string& t) {
    // Each text is converted with bNum preset both ways, so that "unchanged for blank text" can be
    // told apart from "set".
    for (bool before : {false, true}) {
        bNum = before;
        const uint32_t v = MyHexToBin(t);
        if (Trim(UpperCase(t)).empty()) {
            CHECK(v == 0 && bNum == before);
        } else if (!bNum) {
            CHECK(v == 0);
        } else {
            CHECK(t.starts_with(u'$') || UpperCase(t).starts_with(u"0X"));
        }
    }

    const std::u16string normalized = NormalizeHexString(t);
    // The result is "$" plus an even count, so its length is odd, and no other "$" is left. A
    // second pass must change nothing.
    CHECK(normalized.starts_with(u'$') && normalized.size() % 2 == 1);
    CHECK(normalized.find(u'$', 1) == std::u16string::npos);
    CHECK(NormalizeHexString(normalized) == normalized);
    if (IsStringHex(t)) CHECK(IsStringHex(normalized));
}

void CheckNumeric(const std::u16string& t) {
    // The two presets are values that neither reader writes on blank text: the signed one stays
    // unwritten, and the unsigned one must become UINT32_MAX.
    const int32_t untouched = 0x5A5A5A5A;
    int32_t i = untouched;
    uint32_t u = 7;
    const bool signedOk = IsStringNumeric(t, i);
    const bool unsignedOk = IsUStringNumeric(t, u);
    const std::u16string trimmed = Trim(t);
    if (trimmed.empty()) {
        CHECK(signedOk && i == untouched && unsignedOk && u == UINT32_MAX);
        return;
    }
    if (!signedOk) CHECK(i == untouched || i == 0 || i == INT32_MIN);
    if (!unsignedOk) CHECK(u == UINT32_MAX || u == 0);
    // Only the signed reader takes a "-". For other text both readers agree, and the signed
    // result's 32 bits are the unsigned one.
    if (trimmed[0] == u'-') {
        CHECK(!unsignedOk && u == UINT32_MAX);
    } else {
        CHECK(signedOk == unsignedOk);
        if (signedOk) CHECK(uint32_t(i) == u);
    }
}

void CheckParseBin(const std::u16string& t) {
    // Outputs are preset to non-empty values so that a refusal is seen to zero the value and empty
    // both texts.
    uint32_t value = 99;
    std::u16string bin = u"x", hex = u"x";
    if (!ParseBin(t, value, &bin, &hex)) {
        CHECK(value == 0 && bin.empty() && hex.empty());
        return;
    }
    CHECK(!bin.empty() && bin.size() % 8 == 0 && OnlyOf(bin, u"01"));
    // Each group taken adds 9 characters of BinToHex output, and at most 64 groups count. The last
    // 9 characters read back as the returned value.
    CHECK(!hex.empty() && hex.size() % 9 == 0 && hex.size() <= 64 * 9);
    const std::u16string last = hex.substr(hex.size() - 9);
    CHECK(MyHexToBin(last) == value && bNum);
}

void CheckBinToHex(uint32_t v) {
    const std::u16string hex = BinToHex(v);
    CHECK(hex.size() == 9 && hex[0] == u'$' && OnlyOf(hex.substr(1), u"0123456789ABCDEF"));
    CHECK(MyHexToBin(hex) == v && bNum);
    CHECK(IsStringHex(hex));
    CHECK(StrToInt(hex) == int32_t(v));
    CHECK(StrToInt(IntToStr(int32_t(v))) == int32_t(v));
    // The unsigned value must print as its 64-bit form, never wrapped to a negative number.
    CHECK(IntToStr(v) == IntToStr(int64_t(uint64_t(v))));
}

void CheckPlatform(const std::u16string& t) {
    try {
        const int32_t v = StrToInt(t);
        CHECK(StrToInt(IntToStr(v)) == v);
        int32_t i = 0;
        if (!t.empty() && OnlyOf(t, u"0123456789")) CHECK(IsStringNumeric(t, i) && i == v);
    } catch (const EConvertError& e) {
        // A refused text gives exactly this message, with the text between doubled quotes.
        CHECK(e.Message == u"''" + t + u"'' is not a valid integer value");
    }

    const std::u16string trimmed = Trim(t);
    CHECK(trimmed.empty() || (trimmed.front() > u' ' && trimmed.back() > u' '));
    CHECK(t.find(trimmed) != std::u16string::npos && Trim(trimmed) == trimmed);

    const std::u16string upper = UpperCase(t);
    CHECK(upper.size() == t.size());
    for (size_t k = 0; k < t.size(); ++k)
        CHECK(upper[k] == (t[k] >= u'a' && t[k] <= u'z' ? t[k] - 32 : t[k]));
}

void CheckValueText(const std::u16string& t) {
    CheckHex(t);
    CheckNumeric(t);
    CheckParseBin(t);
    CheckPlatform(t);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t control = data[0];
    const std::u16string s = Decode(data + 1, size - 1);

    // The low three bits give a start from -2 to 5. The high bit moves it by the length less 2, so
    // the cursor also lands around the line's end. Control 0x8B gives start = length - 1 and,
    // through bits 3 and 4, the empty separator.
    const int start = int(control % 8) - 2 + (control & 0x80 ? int(s.size()) - 2 : 0);
    const std::u16string seps[] = {FieldSep, s.substr(0, 2), u""};
    CheckGetNextSubString(s, start, seps[(control >> 3) % 3]);
    CheckWalks(s);

    CheckValueText(s);
    int from = 0;
    TItemViews items;
    WalkItems(s, from, items);
    // The first 8 items of the line are also tested as value text, as the readers would hand them
    // on.
    for (size_t k = 0; k < items.size() && k < 8; ++k)
        CheckValueText(std::u16string(items[k]));

    uint32_t v = 0;
    // Up to four leading bytes, the control byte included, form the value. Bytes beyond a short
    // input stay zero.
    std::memcpy(&v, data, std::min(size, sizeof v));
    CheckBinToHex(v);
    return 0;
}
