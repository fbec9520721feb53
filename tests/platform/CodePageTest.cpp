/*
 * Checks the Windows-1252 mapping between stored bytes and UTF-16 characters, and the search for
 * the first character that a line of text cannot hold. The round trip covers every byte except the
 * three that never belong in a line. The surrogate-pair cases make sure an unstorable character
 * outside the 16-bit range is reported at its first code unit and returned whole.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

TEST(CodePageTest, EveryByteReadsBackToTheByteThatStoresIt) {
    for (int b = 0; b < 256; ++b) {
        // Carriage return, line feed and 0x1A are unstorable in a line, as the cases below show,
        // so no round trip is asked of them.
        if (b == '\r' || b == '\n' || b == 0x1A) continue;
        // Byte to character and back must give the same byte; for example 0x80 reads as the euro
        // sign, and the euro sign stores as 0x80.
        EXPECT_EQ(Windows1252Byte(Windows1252Char(static_cast<unsigned char>(b))), b) << b;
    }
}

TEST(CodePageTest, FirstUnstorableNamesTheFirstCharacterALineCannotHold) {
    struct Case {
        std::u16string text;
        size_t at;
    };
    const Case cases[] = {
        {u"", std::u16string::npos},
        {u"LedOn\u00ff\u20ac\u00e9", std::u16string::npos}, // separator, euro, é
        {u"\u0416ok", 0},                                   // Cyrillic
        {u"ab\u03a9", 2},                                   // Greek Omega
        {u"a\u0081b", std::u16string::npos},                // 0x81, undefined, keeps its control
        {u"a\u0080b", 1},                                   // 0x80 stores the euro sign instead
        {u"a\rb", 1},
        {u"a\nb", 1},
        {u"a\x1a", 1},
        {u"x\U0001F600", 1}, // a surrogate pair
    };
    // Each case pairs a text with the index of its first unstorable code unit, or npos when every
    // character fits; in "x" followed by a character outside the 16-bit range, the answer is 1,
    // the high half of the pair.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(FirstUnstorable(cases[i].text), cases[i].at) << "case " << i;
}

TEST(CodePageTest, UnstorableCharAtKeepsASurrogatePairWhole) {
    // A character outside the 16-bit range comes back as both halves of its pair, and a character
    // inside it comes back as one code unit.
    EXPECT_EQ(UnstorableCharAt(u"x\U0001F600y", 1), u"\U0001F600");
    EXPECT_EQ(UnstorableCharAt(u"\u03a9", 0), u"\u03a9");
}
