// The record cell checks on their own: codes and out-values at the edges of
// every format, and the record string piece that each value gives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Strings.h"
#include "workbench/UCmdRecCellChecks.h"

namespace {

// Builds the SCOPED_TRACE text naming the value in quotes and its size, so a failing row of a case
// table can be told apart from the others.
std::string Trace(const std::u16string& value, int size) {
    return "\"" + ToUtf8(value) + "\" size " + std::to_string(size);
}

// A value and a size, and the code and filled text expected.
struct FillCase {
    std::u16string value;
    int size;
    // One of ccValid, ccTooLarge or ccInvalid, as the check returns it; `out` is what the check
    // should append only when the code is ccValid.
    int code;
    std::u16string out;
};

// The filled text goes behind what `sOut` held, as a record string grows
// piece by piece; a value that does not pass adds nothing.
void ExpectFilled(int (*check)(const std::u16string&, int32_t, std::u16string*),
                  const std::vector<FillCase>& cases) {
    for (const FillCase& c : cases) {
        SCOPED_TRACE(Trace(c.value, c.size));
        // Seeding the output with text proves the check appends its filled text rather than
        // replacing what the record string already holds.
        std::u16string out = u"before";
        EXPECT_EQ(check(c.value, c.size, &out), c.code);
        EXPECT_EQ(out, u"before" + c.out);
        // Called again without an output, the check must return the same code, so the verdict
        // never depends on whether a piece is wanted.
        EXPECT_EQ(check(c.value, c.size, nullptr), c.code);
    }
}

// Blanks pad a shorter value up to the size, e.g. "ab" at size 3 gives "ab "; at size 0 only the
// empty value passes, and any non-empty value at a negative size is too large.
TEST(CellChecks, AsciiFillsWithBlanksUpToTheSize) {
    ExpectFilled(CheckAsc, {
                               {u"", 3, ccValid, u"   "},
                               {u"abc", 3, ccValid, u"abc"},
                               {u"ab", 3, ccValid, u"ab "},
                               {u"abcd", 3, ccTooLarge, u""},
                               {u" ", 0, ccTooLarge, u""},
                               {u"", 0, ccValid, u""},
                               {u"x", -1, ccTooLarge, u""},
                           });
}

// A value without a "$" or "0x" mark, or an empty one, is invalid. Digits count in whole bytes,
// rounded up, and "00" pairs pad the rest: "$D0A" is three digits, so two bytes; at size 1 it is
// too large, and at size 3 one "00" is added, giving "$D0A00".
TEST(CellChecks, HexadecimalNeedsItsMarkAndCountsWholeBytes) {
    ExpectFilled(CheckHex, {
                               {u"$0D0A", 6, ccValid, u"$0D0A00000000"},
                               {u"0x0d0a", 2, ccValid, u"0x0d0a"},
                               {u"0x0d", 2, ccValid, u"0x0d00"},
                               {u"$D0A", 1, ccTooLarge, u""},
                               {u"0xD0A", 1, ccTooLarge, u""},
                               {u"$D0A", 3, ccValid, u"$D0A00"},
                               {u"$", 1, ccValid, u"$00"},
                               {u"12$", 1, ccValid, u"12$"},
                               {u"0D0A", 6, ccInvalid, u""},
                               {u"", 1, ccInvalid, u""},
                               {u"$0G", 2, ccInvalid, u""},
                               {u"$ 12", 2, ccInvalid, u""},
                           });
}

// A value with a minus sign is read as signed and reported with "S", any other as unsigned with
// "U". Size 1 spans -128 to 255. At sizes 3 and 0 the check still reports sign and value but
// returns ccTooLarge, while "2147483648" at size 4 is invalid, not too large.
TEST(CellChecks, DecimalTestsNegativeValuesAsSignedAndOthersAsUnsigned) {
    struct Case {
        std::u16string value;
        int size;
        int code;
        std::u16string sign;
        // Zero is expected in whichever output does not apply, since the check resets both outputs
        // on every call.
        int32_t signedValue = 0;
        uint32_t unsignedValue = 0;
    };
    const std::vector<Case> cases = {
        {u"-128", 1, ccValid, u"S", -128},
        {u"-129", 1, ccTooLarge, u"S", -129},
        {u"127", 1, ccValid, u"U", 0, 127},
        {u"255", 1, ccValid, u"U", 0, 255},
        {u"256", 1, ccTooLarge, u"U", 0, 256},
        {u"+5", 1, ccValid, u"U", 0, 5},
        {u"+007", 2, ccValid, u"U", 0, 7},
        {u"-0", 1, ccValid, u"S", 0},
        {u"5-", 1, ccInvalid, u""},
        {u"-", 1, ccInvalid, u""},
        {u" 5", 1, ccInvalid, u""},
        {u"", 1, ccInvalid, u""},
        {u"+", 1, ccInvalid, u""},
        {u"++5", 1, ccInvalid, u""},
        {u"5+", 1, ccInvalid, u""},
        {u"-+5", 1, ccInvalid, u""},
        {u"$FF", 1, ccInvalid, u""},
        {u"65535", 2, ccValid, u"U", 0, 65535},
        {u"65536", 2, ccTooLarge, u"U", 0, 65536},
        {u"-32768", 2, ccValid, u"S", -32768},
        {u"-32769", 2, ccTooLarge, u"S", -32769},
        {u"-2147483648", 4, ccValid, u"S", INT32_MIN},
        {u"2147483647", 4, ccValid, u"U", 0, 2147483647u},
        {u"2147483648", 4, ccInvalid, u""},
        // No length letter exists for other sizes.
        {u"5", 3, ccTooLarge, u"U", 0, 5},
        {u"-5", 0, ccTooLarge, u"S", -5},
        {u"x", 3, ccInvalid, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Trace(c.value, c.size));
        // Non-zero and stale seeds show that CheckDec overwrites all three outputs, even when the
        // value is invalid and the sign text comes back empty.
        int32_t i = 99;
        uint32_t u = 99;
        std::u16string t = u"stale";
        EXPECT_EQ(CheckDec(c.value, c.size, i, u, t), c.code);
        EXPECT_EQ(t, c.sign);
        EXPECT_EQ(i, c.signedValue);
        EXPECT_EQ(u, c.unsignedValue);
    }
}

// Prefixes "%" and "b" are accepted. Digits are padded with zeros to whole groups of eight:
// "000000001" has nine digits, gives the value 1 and sixteen digits. "1111 0000" gives 0, its last
// group, and "111111111", 511, exceeds 255.
TEST(CellChecks, BinaryComparesOnlyTheLastGroupsValueWith255) {
    struct Case {
        std::u16string value;
        int code;
        int32_t number;
        std::u16string digits;
    };
    const std::vector<Case> cases = {
        {u"110011", ccValid, 51, u"00110011"},
        {u"%1", ccValid, 1, u"00000001"},
        {u"b101", ccValid, 5, u"00000101"},
        {u"000000001", ccValid, 1, u"0000000000000001"},
        {u"1111 0000", ccValid, 0, u"0000111100000000"},
        {u"111111111", ccTooLarge, 0, u""},
        {u"12", ccInvalid, 0, u""},
        {u"", ccInvalid, 0, u""},
        {u"   ", ccInvalid, 0, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.value));
        int32_t i = 99;
        std::u16string out = u"before";
        // With outputs, the number and the padded digits are checked; the call after it uses the
        // defaults and must still give the same code.
        EXPECT_EQ(CheckBin(c.value, &i, &out), c.code);
        EXPECT_EQ(i, c.number);
        EXPECT_EQ(out, u"before" + c.digits);
        EXPECT_EQ(CheckBin(c.value), c.code);
    }
}

// A value, its format word and its size text, and the code expected.
struct TextCase {
    // The format word is matched without regard to case, as the "decimal", "ASCII" and
    // "hexadecimal" rows show.
    std::u16string value, format, size;
    int code;
};

void ExpectCodes(int (*check)(const std::u16string&, const std::u16string&, const std::u16string&),
                 const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
        // Names value, format word and size text, so a failing row shows which of the three inputs
        // decided it.
        SCOPED_TRACE(ToUtf8(u"\"" + c.value + u"\" " + c.format + u" size \"" + c.size + u"\""));
        EXPECT_EQ(check(c.value, c.format, c.size), c.code);
    }
}

// A size text that cannot be read makes the cell invalid before the format is looked at, even for
// Numeric. A leading blank and a "$" hexadecimal size are read, but a trailing blank is not.
// Numeric and an empty format word accept any value.
TEST(CellChecks, CellCheckIsChosenByTheFormatWordAfterTheSizeIsRead) {
    ExpectCodes(CheckCell, {
                               {u"", u"Ascii", u"x", ccInvalid},
                               {u"1", u"Decimal", u"x", ccInvalid},
                               {u"1", u"Numeric", u"x", ccInvalid},
                               {u"1", u"Decimal", u"1 ", ccInvalid},
                               {u"1", u"Decimal", u" 1", ccValid},
                               {u"anything", u"Numeric", u"1", ccValid},
                               {u"", u"", u"1", ccValid},
                               {u"300", u"decimal", u"1", ccTooLarge},
                               {u"300", u"Ascii", u"3", ccValid},
                               {u"300", u"ASCII", u"2", ccTooLarge},
                               {u"$0D0A", u"Hexadecimal", u"$2", ccValid},
                               {u"0D0A", u"hexadecimal", u"2", ccInvalid},
                               {u"111111111", u"Binary", u"1", ccTooLarge},
                               {u"2", u"binary", u"1", ccInvalid},
                               {u"a", u"Ascii", u"2000000000", ccValid},
                           });
}

// Fixed values are judged more loosely than record cells: hexadecimal needs no mark, and decimal
// takes a leading blank or a "$FF" form. "-1" fits size 4 but not size 1, and size 3 is still too
// large for decimal.
TEST(CellChecks, FixedValueIsJudgedAsTheCommandDialogAcceptsIt) {
    ExpectCodes(CheckFixedCell,
                {
                    {u"RGB", u"Ascii", u"3", ccValid},
                    {u"RGB", u"Ascii", u"2", ccTooLarge},
                    {u"0d0a", u"Hexadecimal", u"2", ccValid},
                    {u"0d0a", u"Hexadecimal", u"1", ccTooLarge},
                    {u"$0G", u"Hexadecimal", u"2", ccInvalid},
                    {u" 0d", u"Hexadecimal", u"2", ccInvalid},
                    {u" 5", u"Decimal", u"1", ccValid},
                    {u"$FF", u"Decimal", u"1", ccValid},
                    {u"256", u"Decimal", u"1", ccTooLarge},
                    {u"-1", u"Decimal", u"1", ccTooLarge},
                    {u"-1", u"Decimal", u"4", ccValid},
                    {u"5 ", u"Decimal", u"1", ccInvalid},
                    // The dialog lets a decimal value fit size 3; no length letter does.
                    {u"5", u"Decimal", u"3", ccTooLarge},
                    {u"1010", u"Binary", u"1", ccValid},
                    {u"111111111", u"Binary", u"1", ccTooLarge},
                    {u"   ", u"Binary", u"1", ccInvalid},
                    {u"x", u"Numeric", u"1", ccValid},
                    {u"A", u"Ascii", u"one", ccInvalid},
                    {u"A", u"Ascii", u"1 ", ccInvalid},
                });
}

// Decimal pieces are bracketed with a letter chosen by size, "#" for 1, "W" for 2 and "D" for 4,
// e.g. "+007" at size 2 gives "[W7]". Fixed hexadecimal without a mark gains "$", and fixed
// "$FFFFFFFF" at size 4 is written as "[D-1]".
TEST(CellChecks, RecordStringPieceByFormatWord) {
    struct Case {
        std::u16string value, format;
        int size;
        bool fixed;
        std::u16string piece;
    };
    const std::vector<Case> cases = {
        {u"Monkey", u"Ascii", 12, false, u"Monkey      "},
        {u"", u"Ascii", 3, false, u"   "},
        {u"abc", u"ASCII", 3, false, u"abc"},
        {u"$0D0A", u"Hexadecimal", 6, false, u"$0D0A00000000"},
        {u"0x0d", u"Hexadecimal", 2, false, u"0x0d00"},
        {u"$0D0A", u"Hexadecimal", 2, false, u"$0D0A"},
        {u"110011", u"Binary", 1, false, u"00110011"},
        {u"1111 0000", u"Binary", 1, false, u"0000111100000000"},
        {u"%101", u"Binary", 1, false, u"00000101"},
        {u"124", u"Decimal", 4, false, u"[D124]"},
        {u"+007", u"Decimal", 2, false, u"[W7]"},
        {u"-12", u"Decimal", 1, false, u"[#-12]"},
        {u"255", u"decimal", 1, false, u"[#255]"},
        {u"-2147483648", u"Decimal", 4, false, u"[D-2147483648]"},
        {u"x", u"Numeric", 1, false, u""},
        // A value its check refuses gives nothing.
        {u"0d0a", u"Hexadecimal", 3, false, u""},
        {u" 5", u"Decimal", 1, false, u""},
        {u"5", u"Decimal", 3, false, u""},
        // A fixed value is rendered as the command dialog reads it.
        {u"0d0a", u"Hexadecimal", 3, true, u"$0d0a00"},
        {u"D0A", u"Hexadecimal", 2, true, u"$D0A"},
        {u"0x0d", u"Hexadecimal", 1, true, u"0x0d"},
        {u" 5", u"Decimal", 1, true, u"[#5]"},
        {u"$FF", u"Decimal", 1, true, u"[#255]"},
        {u"0x10", u"Decimal", 2, true, u"[W16]"},
        {u"$FFFFFFFF", u"Decimal", 4, true, u"[D-1]"},
        {u"A", u"Ascii", 2, true, u"A "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(u"\"" + c.value + u"\" " + c.format) + " size " +
                     std::to_string(c.size) + (c.fixed ? " fixed" : ""));
        // Starting from text checks that the piece is appended, and that a refused value leaves
        // the record string exactly as it was.
        std::u16string record = u"before";
        // KindOf turns the format word into the cell kind, so this case table also exercises how
        // format words are matched.
        RecordStringPiece(record, c.value, TCellFormat::KindOf(c.format), c.size, c.fixed);
        EXPECT_EQ(record, u"before" + c.piece);
    }
}

} // namespace
