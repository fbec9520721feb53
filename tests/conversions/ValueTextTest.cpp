/*
 * Tests the conversions of value text: hex text marked with '$' or "0x", binary text marked with
 * '%' or 'b', signed and unsigned decimal text, and the formatting of 32-bit values as hex. The
 * cases fix the edge rules: where blanks are allowed, the caps on text length, wrapping to 32
 * bits, and what each out-parameter or the global bNum holds after a failure or an empty input.
 */
#include <gtest/gtest.h>

#include <optional>

#include "conversions/commonXE3.h"
#include "platform/Strings.h"

namespace {

// Builds the long inputs for the group-count cases.
std::u16string Repeat(const std::u16string& s, int times) {
    std::u16string out;
    for (int k = 0; k < times; ++k)
        out += s;
    return out;
}

// Builds runs of one character for the length-cap cases.
std::u16string Chars(size_t count, char16_t c) {
    return std::u16string(count, c);
}

// The mark must come first, with nothing before it. Blanks may follow the mark and may trail the
// digits, but not split them. Only the last eight digits count: "$123456789" gives 0x23456789, or
// 591751049. Only 999 characters after the mark are read, so the final 'G' of the long case goes
// unseen and the value is 1. Blank or empty text returns 0 and leaves bNum alone.
TEST(MyHexToBin, ConvertsMarkedHexTextAndSetsBNum) {
    struct Case {
        std::u16string text;
        uint32_t value;
        std::optional<bool> num; // nullopt: bNum left as it was
    };
    const std::vector<Case> cases = {
        {u"$0D0A", 3338, true},
        {u"0x ff", 255, true},
        {u"0Xab", 171, true},
        {u"$12 ", 18, true},
        {u"$123456789", 591751049, true}, // only the last 8 digits count
        {u"$FFFFFFFF", 4294967295u, true},
        {u"$", 0, true},
        {u"0x  ", 0, true},
        {u"$1 2", 0, false},
        {u"$1G", 0, false},
        {u"12", 0, false},
        {u" $12", 0, false},
        {u"x12", 0, false},
        {u"$" + Chars(998, u'0') + u"1G", 1, true}, // only 999 characters after the mark
        {u"", 0, std::nullopt},
        {u" \t ", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        // Each case runs from both values of bNum, so a set value and an untouched one can be told
        // apart.
        for (bool before : {false, true}) {
            bNum = before;
            EXPECT_EQ(MyHexToBin(c.text), c.value);
            EXPECT_EQ(bNum, c.num.value_or(before));
        }
    }
}

// Every '$' is dropped, and so is one leading "0x". The rest is padded with a '0' to an even
// length and given a single '$', which makes "abc" into "$0abc". In "0x0x1", only the first mark
// goes, giving "$00x1". Text is cut to 999 characters before the padding. The second check shows
// that normalizing twice changes nothing.
TEST(NormalizeHexString, DropsMarksAndPadsToWholeBytes) {
    const std::vector<std::pair<std::u16string, std::u16string>> cases = {
        {u"", u"$"},
        {u"0x1", u"$01"},
        {u"0XAB", u"$AB"},
        {u"$0D0A", u"$0D0A"},
        {u"1$2$3", u"$0123"},
        {u"abc", u"$0abc"},
        {u"0x0x1", u"$00x1"},
        {u" 1", u"$ 1"},
        {u"0x" + Chars(1000, u'1'), u"$0" + Chars(999, u'1')},
    };
    for (const auto& [text, normalized] : cases) {
        SCOPED_TRACE(ToUtf8(text));
        EXPECT_EQ(NormalizeHexString(text), normalized);
        EXPECT_EQ(NormalizeHexString(normalized), normalized);
    }
}

// A '$' may stand anywhere and is skipped, as "12$" and "$1$2" show, while "0x" counts only at the
// start ("10X2" and "$0x12" fail). A mark alone is valid, and a blank anywhere makes the text
// invalid.
TEST(IsStringHex, NeedsAMarkAndOnlyHexDigits) {
    const std::vector<std::pair<std::u16string, bool>> cases = {
        {u"$0D0A", true},
        {u"0x0d0a", true},
        {u"$", true},
        {u"0X", true},
        {u"$abc", true},
        {u"12$", true},
        {u"$1$2", true},
        {u"0x" + Chars(999, u'1') + u"G", true}, // the text past 999 digits goes unseen
        {u"", false},
        {u"12", false},
        {u"x12", false},
        {u"$ 12", false},
        {u" $12", false},
        {u"$12 ", false},
        {u"10X2", false},
        {u"$0x12", false},
        {u"$G12", false},
        {u"$1G2", false},
        {u"$12G", false},
        {u"$12\u00FF", false},
    };
    for (const auto& [text, valid] : cases) {
        SCOPED_TRACE(ToUtf8(text));
        EXPECT_EQ(IsStringHex(text), valid);
    }
}

// Blank text is valid and leaves i untouched. A lone "-" gives 0, and one blank may follow the
// minus, but not two. Decimal text wraps to 32 bits: 4294967296 gives 0, 2147483648 gives
// INT32_MIN, and -4294967295 gives 1. On failure, decimal text sets INT32_MIN, binary text leaves
// i alone and hex text sets 0.
TEST(IsStringNumeric, ReadsHexBinaryAndSignedDecimalText) {
    const int32_t untouched = 12345;
    struct Case {
        std::u16string text;
        bool valid;
        int32_t value;
    };
    const std::vector<Case> cases = {
        {u"", true, untouched},
        {u" \t ", true, untouched},
        {u" 42 ", true, 42},
        {u"-", true, 0},
        {u"-1", true, -1},
        {u"- 5", true, -5},
        {u"-  5", false, INT32_MIN},
        {u"+5", false, INT32_MIN},
        {u"--5", false, INT32_MIN},
        {u"1 2", false, INT32_MIN},
        {u"12a", false, INT32_MIN},
        {u"4294967296", true, 0},
        {u"2147483648", true, INT32_MIN},
        {u"-2147483648", true, INT32_MIN},
        {u"-4294967295", true, 1},
        {u"%1010", true, 10},
        {u"b1010", true, 10},
        {u"B", true, 0},
        {u"%1" + Chars(31, u'0') + u"1", true, 1}, // 33 digits: the top one wraps away
        {u"%102", false, untouched},
        {u"$1F", true, 31},
        {u"0x1f", true, 31},
        {u"$80000000", true, INT32_MIN},
        {u"$", true, 0},
        {u"$G", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        int32_t i = untouched;
        EXPECT_EQ(IsStringNumeric(c.text, i), c.valid);
        EXPECT_EQ(i, c.value);
    }
}

// Starting from 7 shows that every case writes i. Blank text and failed decimal or binary text
// give 4294967295, while failed hex text gives 0.
TEST(IsUStringNumeric, ReadsHexBinaryAndUnsignedDecimalText) {
    struct Case {
        std::u16string text;
        bool valid;
        uint32_t value;
    };
    const std::vector<Case> cases = {
        {u"", true, 4294967295u},
        {u" 12 ", true, 12},
        {u"4294967295", true, 4294967295u},
        {u"4294967296", true, 0},
        {u"-5", false, 4294967295u},
        {u"12x", false, 4294967295u},
        {u"B11111111", true, 255},
        {u"b", true, 0},
        {u"%12", false, 4294967295u},
        {u"$FFFFFFFF", true, 4294967295u},
        {u"$G", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        uint32_t i = 7;
        EXPECT_EQ(IsUStringNumeric(c.text, i), c.valid);
        EXPECT_EQ(i, c.value);
    }
}

// A '$' followed by eight zero-padded upper-case digits.
TEST(BinToHex, GivesEightUpperCaseDigits) {
    const std::vector<std::pair<uint32_t, std::u16string>> cases = {
        {0, u"$00000000"},          {5, u"$00000005"},           {255, u"$000000FF"},
        {0x12AB34CD, u"$12AB34CD"}, {4294967295u, u"$FFFFFFFF"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(BinToHex(value), text);
}

// The groups are split on single blanks, each with an optional mark, and reading stops at the
// first bad group. An empty group between two blanks counts as bad, and so does a group holding a
// tab. The call is valid if the first group is good, and value is the last good group's value,
// kept to its low 32 bits. bin gets each group's digits padded to a multiple of eight, so nine
// digits give sixteen, and hex gets each group as BinToHex text. At most 64 groups are read, and
// each is cut to its length cap before padding.
TEST(ParseBin, ReadsBlankSeparatedDigitGroupsUntilTheFirstBadOne) {
    struct Case {
        std::string name;
        std::u16string text;
        bool valid;
        uint32_t value;
        std::u16string bin;
        std::u16string hex;
    };
    const std::vector<Case> cases = {
        {"marked group", u"%101", true, 5, u"00000101", u"$00000005"},
        {"two groups", u"1 b11111111", true, 255, u"0000000111111111", u"$00000001$000000FF"},
        {"bad second group", u"1 2", true, 1, u"00000001", u"$00000001"},
        {"two blanks", u"1  0", true, 1, u"00000001", u"$00000001"},
        {"mark alone ends", u"1 %11 b", true, 3, u"0000000100000011", u"$00000001$00000003"},
        {"trimmed", u"\t1 ", true, 1, u"00000001", u"$00000001"},
        {"eight digits stay", u"10000000", true, 128, u"10000000", u"$00000080"},
        {"nine digits pad to sixteen", u"100000000", true, 256, u"0000000100000000", u"$00000100"},
        {"33 digits keep the low 32 bits", u"1" + Chars(29, u'0') + u"101", true, 5,
         Chars(7, u'0') + u"1" + Chars(29, u'0') + u"101", u"$00000005"},
        {"bad first group", u"2", false, 0, u"", u""},
        {"mark alone", u"B", false, 0, u"", u""},
        {"one mark only", u"%%1", false, 0, u"", u""},
        {"a tab does not split", u"1\t1", false, 0, u"", u""},
        {"a tab ends no group", u"1 0\t 1", true, 1, u"00000001", u"$00000001"},
        {"empty", u"", false, 0, u"", u""},
        {"blanks only", u"   ", false, 0, u"", u""},
        {"64 groups are read", Repeat(u"1 ", 63) + u"11", true, 3,
         Repeat(u"00000001", 63) + u"00000011", Repeat(u"$00000001", 63) + u"$00000003"},
        {"a 65th group is ignored", Repeat(u"1 ", 64) + u"11", true, 1, Repeat(u"00000001", 64),
         Repeat(u"$00000001", 64)},
        {"999 digits after a mark", u"%" + Chars(999, u'0') + u"1", true, 0, Chars(1000, u'0'),
         u"$00000000"},
        {"9999 characters after a blank", u"1 " + Chars(9999, u'0') + u"1", true, 0,
         u"00000001" + Chars(10000, u'0'), u"$00000001$00000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t value = 99;
        // The "old" texts show that the outputs are overwritten, and emptied on failure.
        std::u16string bin = u"old", hex = u"old";
        EXPECT_EQ(ParseBin(c.text, value, &bin, &hex), c.valid);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(bin, c.bin);
        EXPECT_EQ(hex, c.hex);
        // Without the texts the verdict and the value are the same.
        value = 99;
        // The bin and hex pointers are optional.
        EXPECT_EQ(ParseBin(c.text, value), c.valid);
        EXPECT_EQ(value, c.value);
    }
}

} // namespace
