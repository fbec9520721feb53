// Commands are found by their name's key wherever a name is looked up: the
// command index, the command response shown for a record, a new record's
// expected response and the pairing of records with responses agree on
// every name.

#include "workbench/UCmdRecNames.h"
#include "tests/workbench/Fixture.h"
#include "workbench/UCmdRecLayout.h"
#include "workbench/UCmdRecPairing.h"

namespace {

TEST(CommandKey, NamesAreOneWhenTheyDifferOnlyInTheCaseOfAsciiLetters) {
    struct Case {
        std::u16string a, b;
        bool same;
    };
    const std::vector<Case> cases{
        {u"RGB", u"rgb", true},        {u"Rgb", u"rGB", true},
        {u"a1_z-9", u"A1_Z-9", true},  {u"", u"", true},
        {u"RGB", u"RGB ", false},      {u" RGB", u"RGB", false},
        {u"\u00E9", u"\u00C9", false}, // é and É: only ASCII letters have a case here
        {u"\u00DF", u"SS", false},     {u"{", u"[", false},
        {u"`", u"@", false},           {u"RGB", u"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.a) + " / " + ToUtf8(c.b));
        EXPECT_EQ(CommandKey(c.a) == CommandKey(c.b), c.same);
        EXPECT_EQ(SameName(c.a, c.b), c.same);
        EXPECT_EQ(SameName(c.b, c.a), c.same);
    }
}

struct Names : Workbench {
    // Two commands of one key, as only a file made elsewhere holds them:
    // every lookup finds the first.
    const std::vector<std::u16string> commands{u"rgb", u"RGB", u"\u00DCn\u00EF", u"a b"};

    void SetUp() override {
        Workbench::SetUp();
        for (size_t k = 0; k < commands.size(); ++k)
            AddCommandLines(Line({commands[k], u"d"}), Response(int(k)));
    }
    // Command k's response: one byte whose maximum names it.
    std::u16string Response(int k) const {
        return Line({commands[size_t(k)], u"Decimal", u"", u"", FromUtf8(std::to_string(k))});
    }
};

TEST_F(Names, EveryLookupByNameFindsTheFirstCommandOfItsKey) {
    struct Case {
        std::u16string name;
        int command; // -1: none
    };
    const std::vector<Case> cases{
        {u"rgb", 0},
        {u"RGB", 0},
        {u"rGb", 0},
        {u"\u00DCn\u00EF", 2},
        {u"\u00DCN\u00EF", 2},
        {u"\u00FCn\u00EF", -1},
        {u"\u00DCN\u00CF", -1},
        {u"A B", 3},
        {u"a  b", -1},
        {u" rgb", -1},
        {u"rgb ", -1},
        {u"", -1},
    };
    TfCmdRec& m = *main;
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.name));
        EXPECT_EQ(m.FindCommand(c.name), c.command);

        m.sgRecH.SetCells(RecCommandCol, 1, c.name);
        m.sTheCmdResponse = u"shown before";
        m.GetCmdResp(1);
        EXPECT_EQ(m.sTheCmdResponse, c.command == -1 ? u"shown before" : Response(c.command));

        NewResponses made(m.slCmdResp);
        EXPECT_EQ(made.For(c.name), c.command == -1
                                        ? Line({c.name})
                                        : Line({commands[size_t(c.command)], u"Decimal", u"", u"",
                                                FromUtf8(std::to_string(c.command)), u""}));

        for (size_t k = 0; k < commands.size(); ++k)
            EXPECT_EQ(SameName(LeadingItem(m.slCmd[int(k)]), c.name),
                      c.command != -1 && CommandKey(commands[k]) == CommandKey(c.name))
                << "command " << k;
    }
}

} // namespace
