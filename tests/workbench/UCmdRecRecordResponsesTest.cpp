// The records' expected responses alone: each record operation does to the
// responses what it does to the record rows, row r with entry r-1, and a
// row outside the records changes nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Strings.h"
#include "testing/RowTexts.h"
#include "workbench/UCmdRecRecordResponses.h"

namespace {

using Texts = std::vector<std::u16string>;
using Operation = std::function<void(TRecordResponses&)>;

// Records are numbered from 1, matching their grid rows, so record r is entry r-1. For example,
// Store(2, "x") replaces "b", and Move(3, 1) takes "c" out and puts it in front of "a".
TEST(RecordResponses, EachOperationDoesToTheResponsesWhatItDoesToTheRecordRows) {
    const Texts abcd{u"a", u"b", u"c", u"d"};
    struct Case {
        const char* what;
        Texts before;
        Operation operation;
        Texts after;
    };
    // Move(2, 5) has a target one past the four records; it lands at the bottom, like Move(2, 4).
    const std::vector<Case> cases{
        {"a new record, the first", {}, [](auto& r) { r.Add(u"n"); }, {u"n"}},
        {"a new record after the last",
         abcd,
         [](auto& r) { r.Add(u"n"); },
         {u"a", u"b", u"c", u"d", u"n"}},
        {"a response stored", abcd, [](auto& r) { r.Store(2, u"x"); }, {u"a", u"x", u"c", u"d"}},
        {"record 3 to the top", abcd, [](auto& r) { r.Move(3, 1); }, {u"c", u"a", u"b", u"d"}},
        {"the last record to the top",
         abcd,
         [](auto& r) { r.Move(4, 1); },
         {u"d", u"a", u"b", u"c"}},
        {"record 1 to the top", abcd, [](auto& r) { r.Move(1, 1); }, abcd},
        {"record 2 to the bottom", abcd, [](auto& r) { r.Move(2, 4); }, {u"a", u"c", u"d", u"b"}},
        // The bottom is the last record's place, also below a free row.
        {"record 2 to the bottom row past a free one",
         abcd,
         [](auto& r) { r.Move(2, 5); },
         {u"a", u"c", u"d", u"b"}},
        {"records 2 and 3 swapped", abcd, [](auto& r) { r.Swap(2, 3); }, {u"a", u"c", u"b", u"d"}},
        {"records 4 and 3 swapped", abcd, [](auto& r) { r.Swap(4, 3); }, {u"a", u"b", u"d", u"c"}},
        {"record 2 copied", abcd, [](auto& r) { r.CopyToEnd(2); }, {u"a", u"b", u"c", u"d", u"b"}},
        {"the last record copied",
         abcd,
         [](auto& r) { r.CopyToEnd(4); },
         {u"a", u"b", u"c", u"d", u"d"}},
        {"record 1 deleted", abcd, [](auto& r) { r.Delete(1); }, {u"b", u"c", u"d"}},
        {"the last record deleted", abcd, [](auto& r) { r.Delete(4); }, {u"a", u"b", u"c"}},
        {"records 1, 3 and 4 deleted",
         abcd,
         [](auto& r) {
             // Several rows in one call: deleting 1, 3 and 4 of a, b, c, d leaves "b". An empty
             // row list changes nothing.
             r.Delete(std::vector{1, 3, 4});
         },
         {u"b"}},
        {"no records deleted", abcd, [](auto& r) { r.Delete(std::vector<int>{}); }, abcd},
        {"all but two records' left out", abcd, [](auto& r) { r.Truncate(2); }, {u"a", u"b"}},
        {"all cleared", abcd, [](auto& r) { r.Clear(); }, {}},
        {"a load's replacing them",
         abcd,
         [](auto& r) {
             r.Replace(ListFrom({u"x", u"y"}));
         },
         {u"x", u"y"}},
        {"taken out",
         abcd,
         [](auto& r) {
             // Take hands back every entry and leaves the list empty, which the case's expected
             // result checks.
             EXPECT_EQ(TextsOf(r.Take()), (Texts{u"a", u"b", u"c", u"d"}));
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // TRecordResponses works on the list it is given, so the result is read from the list
        // itself.
        TStringList list = ListFrom(c.before);
        TRecordResponses responses(list);
        c.operation(responses);
        EXPECT_EQ(TextsOf(list), c.after);
    }
}

// Every operation here names row 0 or row 4 of three records. The check happens before anything
// changes: Delete({1, 4}) keeps record 1 too.
TEST(RecordResponses, ARowOutsideTheRecordsRaisesTheListsErrorAndChangesNothing) {
    const Texts abc{u"a", u"b", u"c"};
    struct Case {
        const char* what;
        Operation operation;
    };
    const std::vector<Case> cases{
        {"stored", [](auto& r) { r.Store(4, u"x"); }},
        {"moved to the top", [](auto& r) { r.Move(4, 1); }},
        {"moved to the bottom", [](auto& r) { r.Move(0, 3); }},
        {"swapped", [](auto& r) { r.Swap(2, 4); }},
        {"copied", [](auto& r) { r.CopyToEnd(0); }},
        {"deleted", [](auto& r) { r.Delete(4); }},
        {"deleted with others",
         [](auto& r) {
             r.Delete(std::vector{1, 4});
         }},
        {"left out", [](auto& r) { r.Truncate(4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TStringList list = ListFrom(abc);
        TRecordResponses responses(list);
        // With three entries only rows 1 to 3 are records; 0 and one past the end are not.
        EXPECT_FALSE(responses.IsRecord(0));
        EXPECT_FALSE(responses.IsRecord(4));
        EXPECT_THROW(c.operation(responses), EStringListError);
        EXPECT_EQ(TextsOf(list), abc);
    }
}

// 100,000 records are normal: deleting half of them is one pass over the
// list, not one per record, and a move to the top or the bottom is two.
TEST(RecordResponses, OperationsOn100000RecordsPassOverTheListAFewTimesAtMost) {
    // Builds "r1" to "r100000" so the expected texts after each step can be worked out.
    constexpr int Records = 100000;
    TStringList list;
    for (int r = 1; r <= Records; ++r)
        list.Add(u"r" + FromUtf8(std::to_string(r)));
    TRecordResponses responses(list);
    // Every change of a list gives it the next version of all lists.
    const auto changes = [&list](const std::function<void()>& operation) {
        const uint64_t before = list.Version();
        operation();
        return list.Version() - before;
    };

    std::vector<int> even;
    for (int r = 2; r <= Records; r += 2)
        even.push_back(r);
    // Deleting the 50,000 even rows counts as one change, not 50,000.
    EXPECT_EQ(changes([&] { responses.Delete(even); }), 1u);
    ASSERT_EQ(responses.Count(), Records / 2);
    EXPECT_EQ(responses.Of(1), u"r1");
    // After the evens go, the 50,000th remaining entry is the last odd one, r99999.
    EXPECT_EQ(responses.Of(Records / 2), u"r99999");

    // A move to the top and a move back to the bottom each count as two changes, and the rest of
    // the order is kept.
    EXPECT_EQ(changes([&] { responses.Move(Records / 2, 1); }), 2u);
    EXPECT_EQ(responses.Of(1), u"r99999");
    EXPECT_EQ(changes([&] { responses.Move(1, Records / 2); }), 2u);
    EXPECT_EQ(responses.Of(Records / 2), u"r99999");
    EXPECT_EQ(responses.Of(1), u"r1");
}

} // namespace
