/*
 * Checks that TStringList keeps entries in order with duplicates and deletes one or several
 * entries by index. A bad index raises EStringListError naming that index and leaves the list
 * untouched. Each list, and each copy of one, carries its own version. The tests build lists from
 * initializer lists and compare whole lists with ==.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/TStringList.h"

TEST(TStringList, KeepsOrderAndDuplicates) {
    TStringList l;
    l.Add(u"b");
    l.Add(u"b");
    l.Insert(0, u"a");
    l.Insert(3, u"z"); // Insert at Count appends
    EXPECT_EQ(l, (TStringList{u"a", u"b", u"b", u"z"}));
    // Deleting index 1 removes the first of the two "b" entries. SetStrings then replaces "a" in
    // place, so three entries remain.
    l.Delete(1);
    l.SetStrings(0, u"A");
    EXPECT_EQ(l, (TStringList{u"A", u"b", u"z"}));
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
}

TEST(TStringList, DeletingSeveralKeepsTheOthersInOrder) {
    struct Case {
        std::vector<int> indexes;
        TStringList left;
    };
    // Indexes name positions in the original five entries. Deleting {1, 3} removes b and d;
    // deleting one at a time would remove b and then the d that moved to slot 3, leaving a, c, d.
    const Case cases[] = {
        {{}, {u"a", u"b", u"c", u"d", u"e"}},
        {{0}, {u"b", u"c", u"d", u"e"}},
        {{1, 3}, {u"a", u"c", u"e"}},
        {{3, 4}, {u"a", u"b", u"c"}},
        {{0, 1, 2, 3, 4}, {}},
    };
    for (const auto& c : cases) {
        TStringList l{u"a", u"b", u"c", u"d", u"e"};
        l.Delete(c.indexes);
        EXPECT_EQ(l, c.left) << c.indexes.size();
    }
}

// On a two-entry list, reads, replaces and deletes accept 0 and 1, and Insert also accepts 2. So 2
// is the first bad index for the others, and 3 is the first bad index for Insert.
TEST(TStringList, IndexOutsideRaisesWithTheIndex) {
    struct Case {
        const char* what;
        std::function<void(TStringList&)> act;
        const char* error;
    };
    const Case cases[] = {
        {"read past the end", [](TStringList& l) { l.Strings(2); }, "List index out of bounds (2)"},
        {"read -1", [](TStringList& l) { (void)l[-1]; }, "List index out of bounds (-1)"},
        {"delete Count", [](TStringList& l) { l.Delete(2); }, "List index out of bounds (2)"},
        {"insert past Count", [](TStringList& l) { l.Insert(3, u"x"); },
         "List index out of bounds (3)"},
        {"replace past the end", [](TStringList& l) { l.SetStrings(5, u"x"); },
         "List index out of bounds (5)"},
        {"delete several, one past the end",
         [](TStringList& l) {
             // Index 0 is valid here. The final comparison shows that nothing is deleted before
             // index 2 is refused.
             l.Delete(std::vector<int>{0, 2});
         },
         "List index out of bounds (2)"},
    };
    for (const auto& c : cases) {
        TStringList l{u"a", u"b"};
        try {
            c.act(l);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EStringListError& e) {
            EXPECT_STREQ(e.what(), c.error) << c.what;
        }
        EXPECT_EQ(l, (TStringList{u"a", u"b"})) << c.what;
    }
}

// An index built over a list is good while the list's version is the one it
// was built at; so no two lists may share a version, not even a copy and its
// original.
TEST(TStringList, VersionsNameOneStateOfOneList) {
    TStringList original{u"a", u"b"};
    TStringList copy(original);
    TStringList assigned;
    assigned = original;
    EXPECT_NE(copy.Version(), original.Version());
    EXPECT_NE(assigned.Version(), original.Version());
    EXPECT_NE(assigned.Version(), copy.Version());
    // Two fresh empty lists must differ too, so a version cannot come from content or count alone.
    EXPECT_NE(TStringList().Version(), TStringList().Version());
    EXPECT_EQ(copy, original);
    EXPECT_EQ(assigned, original);

    // Giving back unused room changes no entry, so an index stays good.
    const uint64_t before = original.Version();
    original.ShrinkToFit();
    EXPECT_EQ(original.Version(), before);
    EXPECT_EQ(original, (TStringList{u"a", u"b"}));
}
