/*
 * Tests the helpers that read a model line: items separated by the field separator, read either
 * one at a time or as leading items followed by fixed-size groups. Cases are written with '|'
 * standing for the separator, and Line() turns that back into the real one. Cursors are 1-based
 * and -1 means the line is used up, while ItemAt's position is 0-based. Most cases pin how the end
 * of a line is read: a final empty item, a short unterminated item, and the padding of an
 * unfinished group.
 */
#include <gtest/gtest.h>

#include "conversions/commonXE3.h"
#include "platform/Strings.h"

namespace {

// Writes a model line with "|" standing for the field separator.
std::u16string Line(const std::string& text) {
    // Only the first character of FieldSep replaces each '|'.
    std::u16string line = FromUtf8(text);
    for (char16_t& c : line)
        if (c == u'|') c = FieldSep[0];
    return line;
}

// Turns items into UTF-8, so a failing comparison prints readable text.
template <class Items> std::vector<std::string> Utf8(const Items& items) {
    std::vector<std::string> out;
    for (const auto& item : items)
        out.push_back(ToUtf8(std::u16string(item)));
    return out;
}

// The item and the cursor expected after one call.
struct Read {
    std::string item;
    int cursor;
};

// The position is 0-based: in "Set|5x6|", index 5 is the 'x' of "5x6".
TEST(ItemAt, NamesTheItemBetweenTheSeparatorsAroundAPosition) {
    struct Case {
        std::string line;
        size_t at;
        std::string item;
    };
    const std::vector<Case> cases = {
        {"Set|5x6|", 5, "5x6"}, // between two separators
        {"5x6", 1, "5x6"},      // a line without one
        {"a||bxc", 4, "bxc"},   // after an empty item, to the end of the line
        {"xy|z|", 0, "xy"},     // the first item
        {"a|b|c", 4, "c"},      // the last, without its separator
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ToUtf8(std::u16string(ItemAt(Line(c.line), c.at))), c.item);
    }
}

// Starting from 0, from a negative position or from past the end gives "" and -1. A read that ends
// at the last separator leaves the cursor one past the line, as with "A|" giving cursor 3, and the
// next call then returns "" and -1. With the separator "--", "A-B--C" yields "A-B" and a cursor of
// 5, one past the separator's start at 4, so the next item "-C" keeps the separator's second
// character.
TEST(GetNextSubString, ReadsItemsAndMovesTheCursor) {
    struct Case {
        std::string line;
        int from;
        std::vector<Read> reads; // successive calls
        std::u16string sep = FieldSep;
    };
    const std::vector<Case> cases = {
        {"A||B", 1, {{"A", 3}, {"", 4}, {"B", -1}, {"", -1}}},
        {"A|", 1, {{"A", 3}, {"", -1}}},
        {"AB|CD|", 2, {{"B", 4}, {"CD", 7}, {"", -1}}},
        {"ABC", 2, {{"BC", -1}}},
        {"A|", 0, {{"", -1}}},
        {"A|", -1, {{"", -1}}},
        {"A|", -7, {{"", -1}}},
        {"A|", 3, {{"", -1}}},
        {"", 1, {{"", -1}}},
        // The separator is found as a whole text; the cursor goes one past its start.
        {"A-B--C", 1, {{"A-B", 5}, {"-C", -1}}, u"--"},
        {"AB", 1, {{"AB", -1}}, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line + " from " + std::to_string(c.from));
        const std::u16string line = Line(c.line);
        int from = c.from;
        // The calls share one cursor, the way a caller walks a line.
        for (const auto& expected : c.reads) {
            EXPECT_EQ(ToUtf8(GetNextSubString(line, from, c.sep)), expected.item);
            EXPECT_EQ(from, expected.cursor);
        }
    }
}

// A final empty item, or a single unterminated character as in "A|B", is not read, and the cursor
// is left on its start. For example, "Cmd|Desc|5||" ends with the cursor at 12, where the empty
// item begins. A longer unterminated item such as "BC" is read, and the cursor becomes -1.
TEST(ItemWalk, ReadsEveryItemButAFinalEmptyOrSingleUnterminatedOne) {
    struct Case {
        std::string line;
        std::vector<std::string> items;
        int cursor;
    };
    const std::vector<Case> cases = {
        {"A|B|C|", {"A", "B", "C"}, 7},
        {"Cmd|Desc|5||", {"Cmd", "Desc", "5"}, 12},
        {"A|B|1||", {"A", "B", "1"}, 7},
        {"A|BC", {"A", "BC"}, -1},
        {"A|B", {"A"}, 3},
        {"", {""}, -1},
        {"ABC", {"ABC"}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::u16string line = Line(c.line);
        int from = -1; // the walk starts at 1 whatever the cursor held
        TItemViews items;
        WalkItems(line, from, items);
        EXPECT_EQ(Utf8(items), c.items);
        EXPECT_EQ(from, c.cursor);
    }
}

// The list's five earlier entries are replaced, not appended to.
TEST(ItemWalk, TakesThePlaceOfWhatTheListHeld) {
    const std::u16string line = Line("Cmd|a longer description|5||");
    TItemViews items{u"left", u"over", u"from", u"before", u"and more"};
    int from = -1;
    WalkItems(line, from, items);
    EXPECT_EQ(items, (TItemViews{u"Cmd", u"a longer description", u"5"}));
    EXPECT_EQ(from, int(line.size()));
}

// ReadItems takes the leading items, then WalkGroups yields groups of groupSize, padding an
// unfinished group with "". For example, "N|a|b|c|" with Group, one leading item and a size of 2
// yields {a, b} and {c, ""}, then -1. Group and RepeatGroupBelowLength start no group on a final
// empty item or a lone unterminated character. RepeatGroup starts one on a final empty item and
// reads a lone unterminated character. GroupFirstLengthOnly and both repeat shapes always yield a
// first group on an empty line, so "Name|Desc|" with size 5 gives one all-empty group.
TEST(GroupWalks, YieldLeadingItemsAndGroupsAtTheEdgesOfALine) {
    using Group = std::vector<std::string>;
    struct Case {
        std::string name;
        std::string line;
        TWalk shape;
        int leading;
        int groupSize;
        std::vector<std::string> leadingItems;
        std::vector<Group> groups;
        int cursor;
    };
    const TWalk G = TWalk::Group, GF = TWalk::GroupFirstLengthOnly, R = TWalk::RepeatGroup,
                RB = TWalk::RepeatGroupBelowLength;
    const std::vector<Case> cases = {
        {"group: whole groups", "N|a|b|c|d|", G, 1, 2, {"N"}, {{"a", "b"}, {"c", "d"}}, 11},
        {"group: last group completed", "N|a|b|c|", G, 1, 2, {"N"}, {{"a", "b"}, {"c", ""}}, -1},
        {"group: final empty item in a begun group", "N|a||", G, 1, 2, {"N"}, {{"a", ""}}, 6},
        {"group: final empty item begins no group", "N|a|b||", G, 1, 2, {"N"}, {{"a", "b"}}, 7},
        {"group: response line without bytes", "Name|", G, 1, 4, {"Name"}, {}, 6},
        {"group: long unterminated item ends the walk",
         "N|a|b|cd",
         G,
         1,
         2,
         {"N"},
         {{"a", "b"}, {"cd", ""}},
         -1},
        {"group: one-char unterminated item begins no group",
         "N|a|b|c",
         G,
         1,
         2,
         {"N"},
         {{"a", "b"}},
         7},
        {"group: one-char unterminated item in a begun group",
         "N|a|b",
         G,
         1,
         2,
         {"N"},
         {{"a", "b"}},
         -1},
        {"group: empty line", "", G, 1, 2, {""}, {}, -1},
        {"group: no separator", "ABC", G, 1, 2, {"ABC"}, {}, -1},
        {"group: worked example", "A|B|1||", G, 1, 4, {"A"}, {{"B", "1", "", ""}}, -1},
        {"group: groups of one after two", "N|D|x|y|", G, 2, 1, {"N", "D"}, {{"x"}, {"y"}}, 9},

        {"first length only: empty line", "", GF, 1, 5, {""}, {{"", "", "", "", ""}}, -1},
        {"first length only: no separator", "ABC", GF, 1, 2, {"ABC"}, {{"", ""}}, -1},
        {"first length only: -1 stops later groups", "N|a|bc", GF, 1, 2, {"N"}, {{"a", "bc"}}, -1},
        {"first length only: used-up line", "N|", GF, 1, 2, {"N"}, {}, 3},

        {"repeat: whole groups", "N|D|a|b|c|d|", R, 2, 2, {"N", "D"}, {{"a", "b"}, {"c", "d"}}, 13},
        {"repeat: final empty item begins a group",
         "N|D|a|b||",
         R,
         2,
         2,
         {"N", "D"},
         {{"a", "b"}, {"", ""}},
         -1},
        {"repeat: final empty item in a begun group",
         "N|D|a||",
         R,
         2,
         2,
         {"N", "D"},
         {{"a", ""}},
         8},
        {"repeat: command without fields",
         "Name|Desc|",
         R,
         2,
         5,
         {"Name", "Desc"},
         {{"", "", "", "", ""}},
         -1},
        {"repeat: long unterminated item ends the walk",
         "N|D|a|bc",
         R,
         2,
         2,
         {"N", "D"},
         {{"a", "bc"}},
         -1},
        {"repeat: one-char unterminated item is read",
         "N|D|a|b|c",
         R,
         2,
         2,
         {"N", "D"},
         {{"a", "b"}, {"c", ""}},
         -1},
        {"repeat: empty line", "", R, 2, 2, {"", ""}, {{"", ""}}, -1},
        {"repeat: no separator", "ABC", R, 2, 2, {"ABC", ""}, {{"", ""}}, -1},
        {"repeat: worked example", "A|B|1||", R, 2, 5, {"A", "B"}, {{"1", "", "", "", ""}}, -1},

        {"repeat below length: final empty item begins no group",
         "N|D|a|b||",
         RB,
         2,
         2,
         {"N", "D"},
         {{"a", "b"}},
         9},
        {"repeat below length: one-char unterminated item not read",
         "N|D|a|b|c",
         RB,
         2,
         2,
         {"N", "D"},
         {{"a", "b"}},
         9},
        {"repeat below length: first group always", "N|D|", RB, 2, 2, {"N", "D"}, {{"", ""}}, -1},
        {"repeat below length: -1 stops", "N|D|a|bc", RB, 2, 2, {"N", "D"}, {{"a", "bc"}}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string line = Line(c.line);
        // ReadItems advances this cursor, so WalkGroups starts right after the leading items.
        int from = 1;
        EXPECT_EQ(Utf8(ReadItems(line, from, c.leading)), c.leadingItems);
        std::vector<Group> groups;
        // Each group is collected as it is passed to the callback.
        WalkGroups(line, from, c.groupSize, c.shape,
                   [&](const TItemViews& group) { groups.push_back(Utf8(group)); });
        EXPECT_EQ(groups, c.groups);
        EXPECT_EQ(from, c.cursor);
    }
}

} // namespace
