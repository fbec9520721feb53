/*
 * Tests how a command file's records are matched with their expected responses. ResponsePairing
 * rewrites the response list in place so that record r keeps entry r-1. It fills in missing
 * entries from the command's response line, drops entries past the last record, and records the
 * numbers of records that did not pair. NewRecResponse and NewResponses build those filled-in
 * entries, and RecordNumbers and Sentence turn what the pairing noted into the message for the
 * file.
 */
#include "workbench/UCmdRecPairing.h"
#include "testing/RowTexts.h"
#include "tests/workbench/Fixture.h"

namespace {

using Texts = std::vector<std::u16string>;

// Commands A (one response byte) and B (two), and the lines that go with them.
const std::u16string RespA = Line({u"A", u"Decimal", u"5", u"", u"", u"5"});
// In each response line, every byte takes four items followed by its expected value. So RespB's
// first byte is Hexadecimal, "", $01, $0F with expected value $02, and its second byte is Ascii,
// x, "", "" with expected value x.
const std::u16string RespB =
    Line({u"B", u"Hexadecimal", u"", u"$01", u"$0F", u"$02", u"Ascii", u"x", u"", u"", u"x"});
// NewA and NewB are what NewRecResponse builds from CmdResp: the same items, with each byte's
// expected value left empty.
const std::u16string NewA = Line({u"A", u"Decimal", u"5", u"", u"", u""});
const std::u16string NewB =
    Line({u"B", u"Hexadecimal", u"", u"$01", u"$0F", u"", u"Ascii", u"x", u"", u"", u""});
// CmdResp holds one command response line per command, with each byte's four items and no expected
// value; new responses are made from these lines.
const Texts CmdResp = {Line({u"A", u"Decimal", u"5", u"", u""}),
                       Line({u"B", u"Hexadecimal", u"", u"$01", u"$0F", u"Ascii", u"x", u"", u""})};
// A record starts with its command's name, and only that leading item is compared with the leading
// item of a response.
const std::u16string RecA = Line({u"A", u"first", u"1"});
const std::u16string RecB = Line({u"B", u"second", u"2"});

struct Pairing {
    const char* name;
    Texts records, responses;
    Texts paired; // the responses afterwards, one per record
    // otherCommand and none hold 1-based record numbers; leftOut counts the responses that lie
    // past the last record.
    std::vector<int> otherCommand, none;
    int leftOut = 0;
};

// A failure names its case, not the bytes of the struct.
void PrintTo(const Pairing& c, std::ostream* os) {
    *os << c.name;
}

class ResponsePairingOf : public ::testing::TestWithParam<Pairing> {};

} // namespace

TEST_P(ResponsePairingOf, KeepsEntryRMinus1ForRecordRAndNotesWhatDidNotPair) {
    const Pairing& c = GetParam();
    TStringList responses = ListFrom(c.responses);

    // The responses are passed as a named list because the pairing rewrites them, and the test
    // then reads the result back.
    const ResponsePairing p(ListFrom(c.records), responses, ListFrom(CmdResp));

    EXPECT_EQ(TextsOf(responses), c.paired);
    EXPECT_EQ(p.otherCommand, c.otherCommand);
    EXPECT_EQ(p.none, c.none);
    EXPECT_EQ(p.leftOut, c.leftOut);
}

// In FewerResponsesGetNewOnes there are three records and one response: record 1 keeps RespA,
// records 2 and 3 get NewB and NewA from CmdResp, and none becomes {2, 3}. In OtherCommandAndMore,
// record 1 (B) keeps RespA and is noted in otherCommand, while RespB has no record, is dropped and
// is counted in leftOut.
INSTANTIATE_TEST_SUITE_P(
    Pairing, ResponsePairingOf,
    ::testing::Values(
        Pairing{"InStep", {RecA, RecB}, {RespA, RespB}, {RespA, RespB}, {}, {}},
        Pairing{"NamesInAnotherCase", {Line({u"a", u"first"})}, {RespA}, {RespA}, {}, {}},
        Pairing{"NothingAtAll", {}, {}, {}, {}, {}},
        Pairing{"FewerResponsesGetNewOnes",
                {RecA, RecB, RecA},
                {RespA},
                {RespA, NewB, NewA},
                {},
                {2, 3}},
        Pairing{"NoResponsesAtAll", {RecB, RecA}, {}, {NewB, NewA}, {}, {1, 2}},
        Pairing{"MoreResponsesAreLeftOut", {RecA}, {RespA, RespB, RespA}, {RespA}, {}, {}, 2},
        Pairing{"ResponsesWithoutRecords", {}, {RespA, RespB}, {}, {}, {}, 2},
        Pairing{"ResponsesForOtherCommandsStay",
                {RecA, RecB},
                {RespB, RespA},
                {RespB, RespA},
                {1, 2},
                {}},
        Pairing{"OtherCommandAndFewer",
                {RecA, RecB, RecB},
                {RespA, RespA},
                {RespA, RespA, NewB},
                {2},
                {3}},
        Pairing{"OtherCommandAndMore", {RecB}, {RespA, RespB}, {RespA}, {1}, {}, 1},
        // A record of a command that has no response line gets its name alone.
        Pairing{"AnUnknownCommandGetsItsNameAlone",
                {Line({u"Z", u"lost"})},
                {},
                {Line({u"Z"})},
                {},
                {1}}),
    [](const auto& info) { return std::string(info.param.name); });

// A new record's expected response is its command's response line with an
// empty expected value after each byte's four items.
TEST(NewRecResponse, CopiesTheCommandsBytesWithEmptyExpectedValues) {
    struct Case {
        const char* what;
        std::u16string cmdResponse, name, expected;
    };
    const std::vector<Case> cases = {
        {"one byte", CmdResp[0], u"A", NewA},
        {"two bytes", CmdResp[1], u"B", NewB},
        {"no byte", Line({u"A"}), u"A", Line({u"A"})},
        {"the line's own name kept in its case", CmdResp[0], u"a", NewA},
        {"a line of another command", CmdResp[1], u"A", Line({u"A"})},
        {"no line", u"", u"A", Line({u"A"})},
        {"a byte cut short by the end of the line", Line({u"A", u"Decimal", u"1"}), u"A",
         Line({u"A", u"Decimal", u"1", u"", u"", u""})},
    };
    // Each case names itself in the trace, so a failing case can be told apart from the others in
    // the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NewRecResponse(c.cmdResponse, c.name), c.expected);
    }
}

// Each command's new response comes from the first response line of its name,
// in any case of its letters.
TEST(NewResponses, TakeTheFirstLineOfTheCommandsName) {
    // Both lines belong to one command under different letter cases, and the first line wins.
    // Lookups by "a" and by "A" both give the Decimal byte under the name "A" as written in that
    // line, while an unknown name gives a line holding only that name.
    const TStringList cmdResp = {Line({u"A", u"Decimal", u"1", u"", u""}),
                                 Line({u"a", u"Ascii", u"x", u"", u""})};
    NewResponses made(cmdResp);
    EXPECT_EQ(made.For(u"a"), Line({u"A", u"Decimal", u"1", u"", u"", u""}));
    EXPECT_EQ(made.For(u"A"), Line({u"A", u"Decimal", u"1", u"", u"", u""}));
    EXPECT_EQ(made.For(u"Z"), Line({u"Z"}));
}

// Up to five numbers are listed, joined by commas and a final "and". Past five, the total comes
// first, then the first five numbers and a count of the rest: seven numbers give "7 records (2, 4,
// 6, 8, 10 and 2 more)".
TEST(RecordNumbers, ListFiveAndCountTheRest) {
    const std::vector<std::pair<std::vector<int>, std::u16string>> cases = {
        {{4}, u"record 4"},
        {{4, 5}, u"records 4 and 5"},
        {{4, 5, 9}, u"records 4, 5 and 9"},
        {{1, 2, 3, 4, 5}, u"records 1, 2, 3, 4 and 5"},
        {{1, 2, 3, 4, 5, 6}, u"6 records (1, 2, 3, 4, 5 and 1 more)"},
        {{2, 4, 6, 8, 10, 12, 14}, u"7 records (2, 4, 6, 8, 10 and 2 more)"},
    };
    for (const auto& [records, expected] : cases) {
        SCOPED_TRACE(ToUtf8(expected));
        EXPECT_EQ(RecordNumbers(records), expected);
    }
}

namespace {

struct Sentence {
    const char* name;
    std::vector<int> otherCommand, none;
    int leftOut;
    std::u16string says; // after the file's name; empty: nothing is said
};

void PrintTo(const Sentence& c, std::ostream* os) {
    *os << c.name;
}

class PairingSentence : public ::testing::TestWithParam<Sentence> {};

} // namespace

TEST_P(PairingSentence, SaysWhatTheFileDidNotPair) {
    const Sentence& c = GetParam();
    TStringList responses;
    // The pairing is built from empty lists, so it notes nothing by itself. Its fields are then
    // set by hand so that Sentence is tested on its own.
    ResponsePairing p(TStringList{}, responses, TStringList{});
    p.otherCommand = c.otherCommand;
    p.none = c.none;
    p.leftOut = c.leftOut;
    // When nothing was noted, the result is an empty string. Otherwise the sentence names the
    // file, then joins the clauses for another command, none and left out in that order with "; ".
    // Each clause uses singular or plural wording to match its count.
    EXPECT_EQ(p.Sentence(u"in.rcd"),
              c.says.empty() ? u""
                             : u"The file \"in.rcd\" holds records and expected responses out of "
                               u"step: " +
                                   c.says + u".");
}

INSTANTIATE_TEST_SUITE_P(
    Pairing, PairingSentence,
    ::testing::Values(
        Sentence{"AllPaired", {}, {}, 0, u""},
        Sentence{"OneForAnotherCommand",
                 {2},
                 {},
                 0,
                 u"record 2 has an expected response for another command"},
        Sentence{"TwoForAnotherCommand",
                 {1, 2},
                 {},
                 0,
                 u"records 1 and 2 have an expected response for another command"},
        Sentence{
            "OneWithout", {}, {3}, 0, u"record 3 had none and was given one made from its command"},
        Sentence{"ManyWithout",
                 {},
                 {1, 2, 3, 4, 5, 6, 7},
                 0,
                 u"7 records (1, 2, 3, 4, 5 and 2 more) had none and were given one made from "
                 u"their command"},
        Sentence{"OneLeftOut", {}, {}, 1, u"1 expected response without a record was left out"},
        Sentence{"TwoLeftOut", {}, {}, 2, u"2 expected responses without a record were left out"},
        Sentence{"AnotherCommandAndWithout",
                 {2},
                 {3},
                 0,
                 u"record 2 has an expected response for another command; record 3 had none and "
                 u"was given one made from its command"},
        Sentence{"AnotherCommandAndLeftOut",
                 {2},
                 {},
                 1,
                 u"record 2 has an expected response for another command; 1 expected response "
                 u"without a record was left out"}),
    [](const auto& info) { return std::string(info.param.name); });
