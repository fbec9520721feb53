#include "workbench/UCmdRecResponseString.h"
#include "tests/workbench/Fixture.h"

namespace {

TEST(RecordResponseString, CountsTheBytesAndRendersEachValue) {
    const std::vector<std::pair<std::u16string, std::u16string>> cases = {
        {Line({u"Cmd"}), u"0"},
        {u"", u"0"},
        {u"Cmd", u"0"},
        {Line({u"Cmd", u"Decimal", u"", u"", u"", u""}), u"1####"},
        {Line({u"Cmd", u"Decimal", u"5", u"", u"", u"", u"Decimal", u"", u"1", u"10", u""}),
         u"2#5###;##1#10#"},
        {Line({u"Cmd", u"Ascii", u"A", u"", u"", u"B"}), u"1#65###66"},
        // Ascii by the first character's code, in any case of the format word.
        {Line({u"Cmd", u"ascii", u" ", u"AB", u"\u00E9", u"\U0001F600"}), u"1#32#65#233#55357"},
        // Other formats by the value's own mark.
        {Line({u"Cmd", u"Hexadecimal", u"$0A", u"0x0a", u"$FFFFFFFF", u""}), u"1#10#10#-1#"},
        {Line({u"Cmd", u"Binary", u"%00001111", u"00001111", u"b1", u"B"}), u"1#15#1111#1#0"},
        {Line({u"Cmd", u"Decimal", u"-5", u" 7 ", u"4294967296", u"-"}), u"1#-5#7#0#0"},
        {Line({u"Cmd", u"Xyz", u"12", u"", u"", u""}), u"1#12###"},
        // Blank values and values that are no number add nothing after their "#".
        {Line({u"Cmd", u"Decimal", u"   ", u"\t", u"12a", u"+5"}), u"1####"},
        {Line({u"Cmd", u"Hexadecimal", u"$G", u"0A", u"", u""}), u"1####"},
        // A format with a blank in front is no Ascii format.
        {Line({u"Cmd", u" Ascii", u"A", u"7", u"", u""}), u"1##7##"},
        // A group cut short by the end of the line is completed with empty values.
        {Line({u"Cmd", u"Decimal", u"1", u"2", u"3", u"4", u"Decimal"}), u"2#1#2#3#4;####"},
        {u"Cmd\u00FFDecimal\u00FF5", u"1#5###"},
        // A final empty item does not begin a group of its own.
        {Line({u"Cmd", u"Decimal", u"1", u"2", u"3", u"4", u""}), u"1#1#2#3#4"},
    };
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(ToUtf8(line));
        EXPECT_EQ(RecordResponseString(line), expected);
    }
}

} // namespace
