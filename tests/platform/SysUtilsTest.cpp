/*
 * Tests the string and file-name helpers through tables of inputs and expected results. The
 * helpers covered are StrToInt's decimal and hex parsing and its EConvertError text, IntToStr,
 * Trim with Trimmed and IsBlank, the ASCII-only UpperCase, HexDigitValue, and the file-name
 * functions WithExtension, ExpandFileName, ExtractFileName and ExtractFileExt. Each table runs in
 * a loop, and the input is attached to any failure so that a failing row can be found.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/Exceptions.h"
#include "platform/Strings.h"
#include "platform/SysUtils.h"

namespace {

TEST(StrToInt, ReadsDecimalAndHexOrRaisesConvertError) {
    // Leading spaces are allowed, but not tabs or trailing blanks. One sign may come before a "$",
    // "0x" or "x" prefix, in either case. Hex reads 32 unsigned bits and wraps into int32, so
    // $FFFFFFFF gives -1 and $80000000 and -$80000000 both give INT32_MIN. Decimal must fit int32
    // exactly. Leading zeros never count against the limit.
    const std::vector<std::pair<std::u16string, std::optional<int32_t>>> cases = {
        {u"0", 0},
        {u"007", 7},
        {u" 12", 12},
        {u"   -12", -12},
        {u"+7", 7},
        {u"-0", 0},
        {u"2147483647", INT32_MAX},
        {u"-2147483648", INT32_MIN},
        {u"0000000000002147483647", INT32_MAX},
        {u"$1f", 31},
        {u"0x1F", 31},
        {u"0X1f", 31},
        {u"x1F", 31},
        {u"X1f", 31},
        {u"-$10", -16},
        {u"+0x10", 16},
        {u"$FFFFFFFF", -1},
        {u"$80000000", INT32_MIN},
        {u"-$80000000", INT32_MIN},
        {u"$0000000012345678", 0x12345678},
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"+", std::nullopt},
        {u"-", std::nullopt},
        {u"$", std::nullopt},
        {u"0x", std::nullopt},
        {u"X", std::nullopt},
        {u"-x", std::nullopt},
        {u"12 ", std::nullopt},
        {u"1 2", std::nullopt},
        {u"- 12", std::nullopt},
        {u"\t12", std::nullopt},
        {u"12\t", std::nullopt},
        {u"--1", std::nullopt},
        {u"+-1", std::nullopt},
        {u"12a", std::nullopt},
        {u"1.5", std::nullopt},
        {u"00x1", std::nullopt},
        {u"$G", std::nullopt},
        {u"0x-1", std::nullopt},
        {u"$100000000", std::nullopt},
        {u"2147483648", std::nullopt},
        {u"-2147483649", std::nullopt},
        {u"99999999999999999999", std::nullopt},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(ToUtf8(text));
        // A case with a value checks the result; a case with nullopt requires the call to throw
        // EConvertError.
        if (value) {
            EXPECT_EQ(StrToInt(text), *value);
            continue;
        }
        try {
            StrToInt(text);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            // The message puts two single quotes on each side of the input, as it was given,
            // trailing blank included.
            EXPECT_EQ(e.Message, u"''" + text + u"'' is not a valid integer value");
        }
    }
}

TEST(StrToInt, ErrorTextQuotesTheInputTwice) {
    try {
        StrToInt(u"12 ");
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        // what() carries the same text as Message, as a narrow string.
        EXPECT_STREQ(e.what(), "''12 '' is not a valid integer value");
    }
}

TEST(IntToStr, PrintsSignedAndUnsigned32BitValues) {
    // IntToStr takes an int64, so UINT32_MAX prints as 4294967295 and INT64_MIN prints in full.
    const std::vector<std::pair<int64_t, std::u16string>> cases = {
        {0, u"0"},
        {42, u"42"},
        {-42, u"-42"},
        {INT32_MAX, u"2147483647"},
        {INT32_MIN, u"-2147483648"},
        {UINT32_MAX, u"4294967295"},
        {INT64_MIN, u"-9223372036854775808"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(IntToStr(value), text);
}

TEST(Trim, RemovesControlCharactersAndBlanksAtBothEndsOnly) {
    // Control characters and spaces are removed at both ends, NUL, 0x01 and 0x1F among them, while
    // '!' and the no-break space stay; inner blanks stay too. IsBlank is true exactly when
    // trimming leaves nothing.
    const std::vector<std::pair<std::u16string, std::u16string>> cases = {
        {u"", u""},
        {u" \t\r\nab c\x01 ", u"ab c"},
        {std::u16string(u"\0x", 2), u"x"},
        {u"\x1F\x20", u""},
        {u"!x!", u"!x!"},
        {u"\u00A0x\u00A0", u"\u00A0x\u00A0"},
    };
    for (const auto& [text, trimmed] : cases) {
        EXPECT_EQ(Trim(text), trimmed);
        EXPECT_EQ(Trimmed(text), trimmed);
        EXPECT_EQ(IsBlank(text), trimmed.empty());
    }
}

TEST(UpperCase, ChangesOnlyAsciiLetters) {
    // Only a..z change; backtick and '{', which sit just outside the lowercase letters, stay as
    // they are, and so do the Latin-1 letters.
    const std::vector<std::pair<std::u16string, std::u16string>> cases = {
        {u"", u""},
        {u"abz", u"ABZ"},
        {u"`aZ09{@", u"`AZ09{@"},
        {u"\u00E4\u00E9\u00FF", u"\u00E4\u00E9\u00FF"},
    };
    for (const auto& [text, upper] : cases)
        EXPECT_EQ(UpperCase(text), upper);
}

TEST(HexDigitValue, ReadsHexDigitsInEitherCase) {
    // The characters next to the digit and letter ranges give -1, and so do the fullwidth digit
    // and letter.
    const std::vector<std::pair<char16_t, int>> cases = {
        {u'0', 0},  {u'9', 9},  {u'a', 10},      {u'A', 10},      {u'f', 15}, {u'F', 15},
        {u'g', -1}, {u'G', -1}, {u'/', -1},      {u':', -1},      {u'@', -1}, {u'`', -1},
        {u' ', -1}, {u'$', -1}, {u'\uFF10', -1}, {u'\uFF21', -1},
    };
    for (const auto& [c, value] : cases)
        EXPECT_EQ(HexDigitValue(c), value) << int(c);
}

TEST(FileNames, SaveAsAppendsTheKindsExtensionUnlessTheNameHasIt) {
    // The extension is compared without regard to case, and only at the end of the last path
    // component. A trailing space, another final extension or a Cyrillic look-alike letter makes
    // the name differ, and ".cnd" is appended; a name that is just ".cnd" counts as having it.
    const std::vector<std::pair<std::u16string, std::u16string>> cases = {
        {u"/d/a", u"/d/a.cnd"},
        {u"/d/a.cnd", u"/d/a.cnd"},
        {u"/d/a.CnD", u"/d/a.CnD"},
        {u"/d/a.txt", u"/d/a.txt.cnd"},
        {u"/d/a.cnd.bak", u"/d/a.cnd.bak.cnd"},
        {u"/d/a.", u"/d/a..cnd"},
        {u"/d/.cnd", u"/d/.cnd"},
        {u"/d.cnd/a", u"/d.cnd/a.cnd"},
        {u"/d/a.cnd ", u"/d/a.cnd .cnd"},
        {u"/d/a.\u0441nd", u"/d/a.\u0441nd.cnd"}, // a Cyrillic "c"
    };
    for (const auto& [name, saved] : cases)
        EXPECT_EQ(WithExtension(name, u".cnd"), saved) << ToUtf8(name);
}

TEST(FileNames, AbsoluteFormNameAndExtension) {
    // Relative names resolve against the current directory, and ".", ".." and doubled slashes are
    // removed.
    const std::u16string cwd = FromUtf8(std::filesystem::current_path().string());
    const std::vector<std::pair<std::u16string, std::u16string>> expanded = {
        {u"/a/b/c.cnd", u"/a/b/c.cnd"},
        {u"/a/./b/../c.cnd", u"/a/c.cnd"},
        {u"//a//c.cnd", u"/a/c.cnd"},
        {u"c.cnd", cwd + u"/c.cnd"},
        {u"../c.cnd", FromUtf8(std::filesystem::current_path().parent_path().string()) + u"/c.cnd"},
    };
    for (const auto& [name, full] : expanded)
        EXPECT_EQ(ExpandFileName(name), full) << ToUtf8(name);

    struct Case {
        std::u16string name, file, ext;
    };
    // The extension runs from the last dot of the file name on, dot included and case kept. A dot
    // in a directory name does not count, and a name ending in '/' has neither a file name nor an
    // extension.
    const std::vector<Case> cases = {
        {u"/a/b/c.cnd", u"c.cnd", u".cnd"},
        {u"c", u"c", u""},
        {u"/a.dir/c", u"c", u""},
        {u"/a/c.txt.CND", u"c.txt.CND", u".CND"},
        {u"/a/.cnd", u".cnd", u".cnd"},
        {u"c.", u"c.", u"."},
        {u"/a/b/", u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractFileName(c.name), c.file) << ToUtf8(c.name);
        EXPECT_EQ(ExtractFileExt(c.name), c.ext) << ToUtf8(c.name);
    }
}

} // namespace
