#include <gtest/gtest.h>

#include <functional>

#include "platform/Exceptions.h"
#include "platform/TStringList.h"

TEST(TStringList, KeepsOrderAndDuplicates) {
    TStringList l;
    l.Add(u"b");
    l.Add(u"b");
    l.Insert(0, u"a");
    l.Insert(3, u"z"); // Insert at Count appends
    EXPECT_EQ(l, (TStringList{u"a", u"b", u"b", u"z"}));
    l.Delete(1);
    l.SetStrings(0, u"A");
    EXPECT_EQ(l, (TStringList{u"A", u"b", u"z"}));
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
}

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
