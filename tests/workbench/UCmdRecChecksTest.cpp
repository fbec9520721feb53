// The record check over the record grid and the record response lines, and
// the record strings and descriptions generated from the records.

#include "platform/SysUtils.h"
#include "tests/workbench/Fixture.h"

namespace {

using Texts = std::vector<std::u16string>;

// One field of a command definition as typed in the command dialog: name, format, size and fixed
// value. All four are texts so that malformed sizes such as "x" or "%101" can be given.
struct FieldDef {
    std::u16string name, format, size, fixed;
};

// One response byte of a record response line.
struct ByteDef {
    // Only the format is required. The defaulted texts let a brace list like {u"Decimal"} or
    // {u"Hexadecimal", u"$06"} leave fixed, min, max and expected empty.
    std::u16string format;
    // Only AddFullRecord writes expect, into record response lines; AddFieldCommand drops it.
    std::u16string fixed{}, min{}, max{}, expect{};
};

// Fixture helpers that build command and record lines, run the record check, and read what it left
// in the message box and in the status panel Panel3.
struct Checks : Workbench {
    // A command with the given fields and response bytes (their expected
    // values are not part of a command).
    void AddFieldCommand(const std::u16string& name, const std::u16string& description,
                         const std::vector<FieldDef>& fields,
                         const std::vector<ByteDef>& bytes = {}) {
        // The definition line holds the command's name and description, then five items per field:
        // its four texts and an empty item after them.
        Texts def{name, description};
        for (const FieldDef& f : fields)
            def.insert(def.end(), {f.name, f.format, f.size, f.fixed, u""});
        // The command response line holds the name and four items per byte. A command with two
        // Decimal bytes gives {name, Decimal, "", "", "", Decimal, "", "", ""}.
        Texts resp{name};
        for (const ByteDef& b : bytes)
            resp.insert(resp.end(), {b.format, b.fixed, b.min, b.max});
        AddCommandLines(Line(def), Line(resp));
    }

    // A record with its description, field values and response bytes.
    void AddFullRecord(const std::u16string& command, const std::u16string& description,
                       const Texts& values, const std::vector<ByteDef>& bytes = {}) {
        // The record's response line carries five items per byte with the expected value last, so
        // it is one item per byte wider than the command's line.
        Texts resp{command};
        for (const ByteDef& b : bytes)
            resp.insert(resp.end(), {b.format, b.fixed, b.min, b.max, b.expect});
        // The tests read the command from column 1, so these cells start at column 2: the
        // description there, the first value in column 3.
        Texts cells{description};
        cells.insert(cells.end(), values.begin(), values.end());
        AddRecord(command, Line(resp), cells);
    }

    // The command of the guide's second example.
    void AddRGB(const std::u16string& description = u"Set a led") {
        // The first field is fixed to "RGB" at size 3. A record therefore passes four values, and
        // whatever it types first is replaced by "RGB". The one Hexadecimal response byte is fixed
        // at $06.
        AddFieldCommand(u"RGB", description,
                        {{u"Command", u"Ascii", u"3", u"RGB"},
                         {u"Led", u"Ascii", u"1", u""},
                         {u"Color", u"Ascii", u"1", u""},
                         {u"PWM", u"Decimal", u"1", u""}},
                        {{u"Hexadecimal", u"$06", u"", u""}});
    }

    // A fresh window and user for the next case of a table.
    void Reset() {
        // Clearing ui.asked between TearDown and SetUp keeps the boxes of the previous case out of
        // Messages().
        TearDown();
        ui.asked.clear();
        SetUp();
    }

    Texts Messages() const { return ui.Texts(ScriptedUi::Kind::Message); }

    // Copies a TStringList into a vector so that EXPECT_EQ can compare it and print any
    // difference.
    Texts List(const TStringList& l) const {
        Texts out;
        for (int i = 0; i < l.Count(); ++i)
            out.push_back(l[i]);
        return out;
    }

    // Runs the check and expects exactly these lines in one box.
    void ExpectErrors(const Texts& lines) {
        // Every line ends with "\r", so the two lines a and b must arrive as the single text
        // "a\rb\r".
        std::u16string text;
        for (const auto& l : lines)
            text += l + u"\r";
        // A failed check returns false, shows exactly one box and sets Panel3 to "Errors found" in
        // red (0xFF0000).
        EXPECT_FALSE(main->CheckRecords());
        EXPECT_EQ(Messages(), Texts{text});
        EXPECT_EQ(main->Panel3.Caption(), u"Errors found");
        EXPECT_EQ(main->Panel3.FontColor(), 0xFF0000u);
    }

    void ExpectNoErrors() {
        // A passing check shows no box at all and sets the status back to black, whatever colour
        // was there before.
        EXPECT_TRUE(main->CheckRecords());
        EXPECT_EQ(Messages(), Texts{});
        EXPECT_EQ(main->Panel3.Caption(), u"No errors found");
        EXPECT_EQ(main->Panel3.FontColor(), 0x000000u);
    }
};

} // namespace

TEST_F(Checks, ErrorsOfEveryRecordComeInOneBoxInRecordAndFieldOrder) {
    AddRGB();
    // Record 1 is clean because 255 fits one byte.
    AddFullRecord(u"RGB", u"Led 1 red", {u"", u"1", u"R", u"255"}, {{u"Hexadecimal", u"$06"}});
    // Record 2 types XYZ over the fixed field, which is not reported; its 300 does not fit one
    // byte.
    AddFullRecord(u"RGB", u"", {u"XYZ", u"2", u"G", u"300"}, {{u"Hexadecimal", u"$06"}});
    // Record 3 breaks three rules: Led has two characters for size 1, "abc" is no Decimal, and the
    // expected 300 exceeds one byte. The field errors come first, then the response byte.
    AddFullRecord(u"RGB", u"", {u"", u"12", u"B", u"abc"}, {{u"Decimal", u"", u"", u"", u"300"}});
    // A stale caption shows that the check writes Panel3 itself.
    main->Panel3.SetCaption(u"stale");

    ExpectErrors({
        u"Record 2, Field \"PWM\": Value \"300\" does not fit size 1",
        u"Record 3, Field \"Led\": Value \"12\" does not fit size 1",
        u"Record 3, Field \"PWM\": Value \"abc\" has incorrect value for format Decimal",
        u"Record 3, Response byte 1: Expected value does not fit in 1 byte",
    });
    // Every record got its fixed value, whatever was typed there; the field
    // grid shows the fields of the last record's command.
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(main->sgRecH.Cells(3, r), u"RGB") << r;
    // PWM is the fourth field of RGB, so row 4 of the field grid shows it after the check.
    EXPECT_EQ(main->sgFlds.Cells(0, 4), u"PWM");
    // Writing the fixed values in does not mark the records dirty.
    EXPECT_FALSE(bDirtyRec);
}

TEST_F(Checks, CleanRecordsShowNoBoxAndTheStatusInBlack) {
    AddRGB();
    AddFullRecord(u"RGB", u"", {u"", u"1", u"R", u"255"});
    // The font is red beforehand, so ExpectNoErrors shows that the check resets it to black.
    main->Panel3.SetFontColor(0xFF0000);
    ExpectNoErrors();

    // So does a grid without records: its empty row 1 is not a record.
    main->slRecResp.Clear();
    for (int c = 1; c < 7; ++c)
        main->sgRecH.SetCells(c, 1, u"");
    ExpectNoErrors();
}

TEST_F(Checks, TheCheckButtonRunsTheCheck) {
    AddRGB();
    // -129 does not fit one Decimal byte, while -128 is accepted as an expected value in the cases
    // below.
    AddFullRecord(u"RGB", u"", {u"", u"1", u"R", u"-129"});
    // UpdateSPB refreshes the speed buttons, spbCheck among them, before the click.
    main->UpdateSPB();
    main->spbCheck.Click();
    EXPECT_EQ(Messages(), Texts{u"Record 1, Field \"PWM\": Value \"-129\" does not fit size 1\r"});
    EXPECT_EQ(main->Panel3.Caption(), u"Errors found");
}

TEST_F(Checks, ExpectedValuesAreTestedOnEachRecordsOwnResponseLine) {
    struct Case {
        ByteDef byte;
        Texts endings;
    };
    // A fixed, min or max value forbids an expected value, and a single blank counts as present;
    // each one present is its own error. Without them the expected value must match its format and
    // fit one byte. Decimal 300 fails and -128 passes. Hexadecimal needs a leading $: $FF passes
    // and $1FF is too big. Ascii takes one character, nine Binary digits fail, and Numeric takes
    // anything.
    const std::vector<Case> cases = {
        {{u"Decimal", u"6", u"", u"", u"6"},
         {u"Expected value not allowed when Fixed value present"}},
        {{u"Decimal", u"", u"1", u"", u"6"},
         {u"Expected value not allowed when Min value present"}},
        {{u"Decimal", u"", u"", u"9", u"6"},
         {u"Expected value not allowed when Max value present"}},
        // Beside Min and Max the format is not tested.
        {{u"Decimal", u"", u"1", u"9", u"abc"},
         {u"Expected value not allowed when Min value present",
          u"Expected value not allowed when Max value present"}},
        {{u"Decimal", u" ", u" ", u" ", u"x"},
         {u"Expected value not allowed when Fixed value present",
          u"Expected value not allowed when Min value present",
          u"Expected value not allowed when Max value present"}},
        {{u"Decimal", u"", u"", u"", u"300"}, {u"Expected value does not fit in 1 byte"}},
        {{u"Decimal", u"", u"", u"", u"abc"}, {u"Expected value does not match format"}},
        {{u"Decimal", u"", u"", u"", u"-128"}, {}},
        {{u"Hexadecimal", u"", u"", u"", u"$FF"}, {}},
        {{u"Hexadecimal", u"", u"", u"", u"FF"}, {u"Expected value does not match format"}},
        {{u"Hexadecimal", u"", u"", u"", u"$1FF"}, {u"Expected value does not fit in 1 byte"}},
        {{u"Ascii", u"", u"", u"", u"A"}, {}},
        {{u"Ascii", u"", u"", u"", u"AB"}, {u"Expected value does not fit in 1 byte"}},
        {{u"Binary", u"", u"", u"", u"111111111"}, {u"Expected value does not fit in 1 byte"}},
        {{u"Numeric", u"", u"", u"", u"anything"}, {}},
        {{u"Decimal", u"6", u"1", u"9", u""}, {}},
    };
    for (const Case& c : cases) {
        // Names the failing case by its format and expected value.
        SCOPED_TRACE(ToUtf8(c.byte.format + u" \"" + c.byte.expect + u"\""));
        Reset();
        // A command of no fields and two Decimal bytes, so the case's byte is byte 2.
        AddFieldCommand(u"Cmd", u"", {}, {{u"Decimal"}, {u"Decimal"}});
        // The response pane shows the first record; the second is tested all the same.
        AddFullRecord(u"Cmd", u"", {}, {{u"Decimal"}, {u"Decimal"}});
        // The case's byte goes into record 2, behind a plain first byte.
        AddFullRecord(u"Cmd", u"", {}, {{u"Decimal"}, c.byte});
        // With record 1 in the response pane, record 2's expected value can only be read from its
        // own line in slRecResp.
        main->GetRecResp(1);
        Texts lines;
        for (const auto& e : c.endings)
            lines.push_back(u"Record 2, Response byte 2: " + e);
        // An empty list of endings means the case must pass.
        if (lines.empty())
            ExpectNoErrors();
        else
            ExpectErrors(lines);
    }
}

TEST_F(Checks, ACommandThatTheDialogWouldRefuseIsReportedOnceAndItsRecordsGetNoValueLines) {
    struct Case {
        const char* what;
        std::vector<FieldDef> fields;
        std::u16string line; // after `Command "Cmd", `
    };
    // The total size of all fields may not exceed 64. So 60 Ascii plus 5 Hexadecimal (65) fails,
    // and so must 1 plus 2147483647, a sum beyond the range of a 32-bit int. Decimal sizes are 1,
    // 2 or 4, and a Binary size of 2 is refused. An empty, non-numeric, zero or unreadable size
    // each has its own message. Fixed values are tested only after every field's size, and must
    // fit their size and format.
    const std::vector<Case> cases = {
        {"an Ascii size that pads beyond any line",
         {{u"f", u"Ascii", u"40000000", u""}},
         u"Field \"f\": Total size of fields exceeds 64"},
        {"a size that wraps no total back",
         {{u"a", u"Ascii", u"1", u""}, {u"f", u"Ascii", u"2147483647", u""}},
         u"Field \"f\": Total size of fields exceeds 64"},
        {"sizes of 65 together",
         {{u"a", u"Ascii", u"60", u""}, {u"b", u"Hexadecimal", u"5", u""}},
         u"Field \"b\": Total size of fields exceeds 64"},
        {"a decimal size without length letter",
         {{u"f", u"Decimal", u"3", u""}},
         u"Field \"f\": Use 1, 2 or 4 for decimal"},
        {"a binary size of two",
         {{u"f", u"Binary", u"2", u""}},
         u"Field \"f\": Binary defaulted to 1"},
        {"no size", {{u"f", u"Ascii", u"", u""}}, u"Field \"f\": Size defaulted to 1"},
        {"a size that is no number", {{u"f", u"Ascii", u"x", u"A"}}, u"Field \"f\": Not numeric"},
        {"size zero", {{u"f", u"Ascii", u"0", u""}}, u"Field \"f\": Minimum size is 1"},
        {"a size the accept cannot read",
         {{u"f", u"Ascii", u"%101", u""}},
         u"Field \"f\": Size \"%101\" for field \"f\" is not a valid integer"},
        // The size rules of every field come before the fixed values, as in the dialog.
        {"a fixed value too long, then a bad size",
         {{u"a", u"Ascii", u"2", u"RGB"}, {u"b", u"Decimal", u"3", u""}},
         u"Field \"b\": Use 1, 2 or 4 for decimal"},
        {"a fixed value too long",
         {{u"a", u"Ascii", u"2", u"RGB"}},
         u"Field \"a\": Fixed Value \"RGB\" for field \"a\" does not fit in the size specified"},
        {"a hexadecimal fixed value that is none",
         {{u"a", u"Hexadecimal", u"2", u"$0G"}},
         u"Field \"a\": Fixed Value \"$0G\" for field \"a\" is not a valid hexadecimal value"},
        {"a negative decimal fixed value of one byte",
         {{u"a", u"Decimal", u"1", u"-5"}},
         u"Field \"a\": Fixed Value \"-5\" for field \"a\" does not fit in the size specified"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        // The command under test, with one Decimal response byte.
        AddFieldCommand(u"Cmd", u"", c.fields, {{u"Decimal"}});
        // RGB stays valid in every case, so its record's error shows that the check goes on past
        // the faulty command.
        AddRGB();
        // One "typed" value per field. A faulty command's fixed values are not written in, so
        // these must survive.
        const Texts typed(c.fields.size(), u"typed");
        // Record 1's expected 300 is still reported, so a faulty command skips only its records'
        // field tests, not their response bytes.
        AddFullRecord(u"Cmd", u"", typed, {{u"Decimal", u"", u"", u"", u"300"}});
        AddFullRecord(u"RGB", u"", {u"", u"12", u"R", u"1"}, {{u"Hexadecimal", u"$06"}});
        // Record 3 uses the same faulty command, yet the command's error appears only once, at the
        // top; only its Ω description is reported for it.
        AddFullRecord(u"Cmd", u"\u03a9", typed, {{u"Decimal"}});
        ExpectErrors({
            u"Command \"Cmd\", " + c.line,
            u"Record 1, Response byte 1: Expected value does not fit in 1 byte",
            u"Record 2, Field \"Led\": Value \"12\" does not fit size 1",
            u"Record 3: Description holds the character \"\u03a9\", which the file cannot store",
        });
        // Nothing of the faulty command was written into its records.
        for (size_t k = 0; k < c.fields.size(); ++k)
            EXPECT_EQ(main->sgRecH.Cells(int(k) + 3, 1), u"typed");
    }
}

TEST_F(Checks, AFaultyCommandGeneratesNothing) {
    // A size of 40000000 breaks the total of 64, so the command is faulty.
    AddFieldCommand(u"Big", u"", {{u"f", u"Ascii", u"40000000", u""}});
    AddFullRecord(u"Big", u"", {u"x"});
    // Lines from an earlier run show that Generate stops before it clears either list.
    main->slGen.Add(u"earlier");
    main->slGenDesc.Add(u"earlier");

    main->Generate();
    EXPECT_EQ(Messages(),
              Texts{u"Command \"Big\", Field \"f\": Total size of fields exceeds 64\r"});
    EXPECT_EQ(List(main->slGen), Texts{u"earlier"});
    EXPECT_EQ(List(main->slGenDesc), Texts{u"earlier"});
}

TEST_F(Checks, FixedValuesAreWrittenInAsTheDialogAcceptsThem) {
    // These fixed values are ones a record cell check would refuse: hex without $, a Decimal with
    // a leading blank, and a hexadecimal text for a Decimal field.
    AddFieldCommand(u"Fix", u"",
                    {{u"Hex", u"Hexadecimal", u"3", u"0d0a"},
                     {u"Num", u"Decimal", u"1", u" 5"},
                     {u"Big", u"Decimal", u"1", u"$FF"},
                     {u"Word", u"Ascii", u"3", u"RGB"}});
    AddFullRecord(u"Fix", u"", {u"typed", u"typed", u"typed", u"typed"});

    // The check writes them into the record exactly as typed and does not test them as values.
    ExpectNoErrors();
    const Texts written{u"0d0a", u" 5", u"$FF", u"RGB"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(main->sgRecH.Cells(k + 3, 1), written[size_t(k)]);
}

TEST_F(Checks, FixedValuesThatTheirCellCheckRefusesAreGeneratedAsTheDialogReadsThem) {
    AddFieldCommand(u"Fix", u"",
                    {{u"Hex", u"Hexadecimal", u"3", u"0d0a"},
                     {u"Num", u"Decimal", u"1", u" 5"},
                     {u"Big", u"Decimal", u"1", u"$FF"}});
    // No values are given; the fixed ones are all there is.
    AddFullRecord(u"Fix", u"", {});
    main->Generate();
    EXPECT_EQ(Messages(), Texts{});
    // 0d0a is read as hex and padded with one zero byte to size 3, giving $0d0a00. " 5" becomes
    // [#5] and $FF becomes [#255], the one-byte Decimal form also seen in RGB's records.
    EXPECT_EQ(List(main->slGen), Texts{u"$0d0a00[#5][#255]"});
}

TEST_F(Checks, RecordOfAnUnknownOrBlankCommandIsReportedAndNotTested) {
    AddRGB();
    AddFullRecord(u"Gone", u"desc\u00FF", {u"", u"12"}, {{u"Decimal", u"", u"", u"", u"300"}});
    // Blanks and an empty name are not trimmed into a match.
    AddFullRecord(u"  ", u"", {u"", u"12"});
    AddFullRecord(u"", u"", {});
    // Another letter case still finds RGB, so record 4 is tested, and it passes.
    AddFullRecord(u"rgb", u"", {u"", u"1", u"R", u"5"});
    main->GetFields(u"RGB");

    ExpectErrors({
        u"Record 1: Command \"Gone\" is not defined",
        u"Record 2: Command \"  \" is not defined",
        u"Record 3: Command \"\" is not defined",
    });
}

TEST_F(Checks, TheSeparatorInADescriptionOrValueIsReportedInItsPlace) {
    AddFieldCommand(u"Sep", u"", {{u"A", u"Ascii", u"1", u""}, {u"B", u"Ascii", u"2", u""}},
                    {{u"Decimal"}});
    AddFullRecord(u"Sep", u"a\u00FFb", {u"1\u00FF", u"\u00FF"},
                  {{u"Decimal", u"", u"", u"", u"x"}});

    ExpectErrors({
        u"Record 1: Description holds the character \"\u00FF\"",
        u"Record 1, Field \"A\": Value \"1\u00FF\" does not fit size 1",
        u"Record 1, Field \"A\": Value \"1\u00FF\" holds the character \"\u00FF\"",
        u"Record 1, Field \"B\": Value \"\u00FF\" holds the character \"\u00FF\"",
        u"Record 1, Response byte 1: Expected value does not match format",
    });
}

TEST_F(Checks, ACharacterTheFileCannotStoreIsReportedInItsPlace) {
    AddFieldCommand(u"Uni", u"", {{u"A", u"Ascii", u"2", u""}, {u"B", u"Ascii", u"4", u""}});
    // The euro sign and the other letters of the code page are stored.
    AddFullRecord(u"Uni", u"\u20AC 5, \u00e9t\u00e9", {u"\u0160", u"\u2122"});
    AddFullRecord(u"Uni", u"x\U0001F600", {u"\u03a9", u"a\u0416\u03a9"});

    ExpectErrors({
        u"Record 2: Description holds the character \"\U0001F600\", which the file cannot store",
        u"Record 2, Field \"A\": Value \"\u03a9\" holds the character \"\u03a9\", which the file "
        u"cannot store",
        u"Record 2, Field \"B\": Value \"a\u0416\u03a9\" holds the character \"\u0416\", which the "
        u"file cannot store",
    });
}

TEST_F(Checks, ARecordWhoseExpectedResponseIsForAnotherCommandIsReported) {
    AddRGB();
    AddFieldCommand(u"Ping", u"", {}, {{u"Decimal"}});
    // Ping's record with RGB's response, as after a record line deleted by hand.
    AddFullRecord(u"Ping", u"", {}, {{u"Hexadecimal", u"$06"}});
    // Record 1's response line is replaced by one naming RGB, so the record and its response name
    // different commands.
    main->slRecResp.SetStrings(0, Line({u"RGB", u"Hexadecimal", u"$06", u"", u"", u""}));
    // The command's name in another letter case is the same command.
    AddFullRecord(u"rgb", u"", {u"", u"1", u"R", u"1"}, {{u"Hexadecimal", u"$06"}});
    main->slRecResp.SetStrings(1, Line({u"RGB", u"Hexadecimal", u"$06", u"", u"", u""}));
    AddFullRecord(u"RGB", u"", {u"", u"1", u"R", u"1"});
    // Record 3's line names Ping. Its expected 300 goes unreported, so a line for another command
    // is not tested further.
    main->slRecResp.SetStrings(2, Line({u"Ping", u"Decimal", u"", u"", u"", u"300"}));

    ExpectErrors({
        u"Record 1: Expected response is for command \"RGB\"",
        u"Record 3: Expected response is for command \"Ping\"",
    });
}

TEST_F(Checks, GenerateGivesTheWorkedExamplesByteForByte) {
    // Each field brings one padding rule into Generate's output below.
    AddFieldCommand(u"Demo", u"",
                    {{u"nr1", u"Ascii", u"12", u""},
                     {u"nr2", u"Hexadecimal", u"6", u""},
                     {u"nr3", u"Binary", u"1", u""},
                     {u"nr4", u"Decimal", u"4", u""},
                     {u"nr5", u"Ascii", u"2", u"A"}});
    AddRGB();
    AddFullRecord(u"Demo", u"", {u"Monkey", u"$0D0A", u"110011", u"124", u"ZZ"});
    AddFullRecord(u"RGB", u"Led 1 red", {u"", u"1", u"R", u"255"});
    AddFullRecord(u"RGB", u"", {u"", u"2", u"G", u"0"});

    main->Generate();

    // Monkey is padded with blanks to 12 characters. $0D0A fills two of six bytes and gets four
    // zero bytes. 110011 is padded to eight binary digits, 00110011. The four-byte Decimal 124
    // becomes [D124]. The fixed A replaces ZZ and is padded to "A ".
    EXPECT_EQ(List(main->slGen),
              (Texts{u"Monkey      $0D0A0000000000110011[D124]A ", u"RGB1R[#255]", u"RGB2G[#0]"}));
    // Demo has no description, so only its name appears. The second RGB record has no description
    // of its own, so no colon follows.
    EXPECT_EQ(List(main->slGenDesc),
              (Texts{u"Demo", u"RGB, Set a led: Led 1 red", u"RGB, Set a led"}));
    // nr5 is the fifth field, in column 7, where its fixed value was written in.
    EXPECT_EQ(main->sgRecH.Cells(7, 1), u"A");
    EXPECT_EQ(main->sgRecH.Cells(3, 2), u"RGB");
    // Generate runs the check first and sets the status from it.
    EXPECT_EQ(main->Panel3.Caption(), u"No errors found");
}

TEST_F(Checks, RecordDescriptionsJoinTheCommandsAndTheRecordsOwn) {
    struct Case {
        std::u16string commandDescription, command, own, expected;
    };
    // Parts that hold only blanks are left out; other parts are kept with their blanks. The name
    // is the record's own text, so "rgb" finds no command description, while the record string is
    // still built from RGB.
    const std::vector<Case> cases = {
        {u"Set a led", u"RGB", u"Led 1 red", u"RGB, Set a led: Led 1 red"},
        {u"", u"RGB", u"Led 1 red", u"RGB: Led 1 red"},
        {u"", u"RGB", u"", u"RGB"},
        {u"  ", u"RGB", u" ", u"RGB"},
        {u" Set ", u"RGB", u" own ", u"RGB,  Set :  own "},
        // The command grid is searched by the exact name.
        {u"Set a led", u"rgb", u"Led", u"rgb: Led"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.command + u" / " + c.commandDescription + u" / " + c.own));
        Reset();
        AddRGB(c.commandDescription);
        AddFullRecord(c.command, c.own, {u"", u"1", u"R", u"1"}, {{u"Hexadecimal", u"$06"}});
        main->Generate();
        EXPECT_EQ(List(main->slGenDesc), Texts{c.expected});
        EXPECT_EQ(List(main->slGen), Texts{u"RGB1R[#1]"});
    }
}

TEST_F(Checks, RecordOfACommandWithoutFieldsGetsADescriptionAndNoRecordString) {
    AddFieldCommand(u"Play", u"Play all", {});
    AddRGB();
    // Play has no fields, so its record gets a description line but no record string. slGenDesc
    // can therefore be longer than slGen.
    AddFullRecord(u"Play", u"", {});
    AddFullRecord(u"RGB", u"", {u"", u"3", u"B", u"7"});
    main->Generate();
    EXPECT_EQ(List(main->slGenDesc), (Texts{u"Play, Play all", u"RGB, Set a led"}));
    EXPECT_EQ(List(main->slGen), Texts{u"RGB3B[#7]"});
}

// A run over fewer records, or one whose record strings are fewer, leaves
// only its own lines, however many the run before left.
TEST_F(Checks, GenerateReplacesTheLinesOfTheRunBefore) {
    AddFieldCommand(u"Play", u"", {});
    AddRGB();
    AddFullRecord(u"RGB", u"", {u"", u"1", u"R", u"1"});
    AddFullRecord(u"RGB", u"", {u"", u"2", u"G", u"2"});
    AddFullRecord(u"RGB", u"", {u"", u"3", u"B", u"3"});
    main->Generate();
    EXPECT_EQ(List(main->slGen), (Texts{u"RGB1R[#1]", u"RGB2G[#2]", u"RGB3B[#3]"}));

    // Record 1 becomes Play, which has neither description nor fields. The row count of 3 drops
    // record 3, whose response line is deleted with it.
    main->sgRecH.SetCells(1, 1, u"Play");
    main->slRecResp.SetStrings(0, Line({u"Play"}));
    main->sgRecH.SetRowCount(3);
    main->slRecResp.Delete(2);
    main->Generate();
    EXPECT_EQ(List(main->slGenDesc), (Texts{u"Play", u"RGB, Set a led"}));
    // Play gives no string, so one line remains of the three.
    EXPECT_EQ(List(main->slGen), Texts{u"RGB2G[#2]"});
}

TEST_F(Checks, GenerateWithoutRecordsEmptiesBothLists) {
    // One row is the header alone; two rows add the blank row that is not a record.
    for (int rows : {1, 2}) {
        SCOPED_TRACE(rows);
        main->slGen.Add(u"earlier");
        main->slGenDesc.Add(u"earlier");
        main->sgRecH.SetRowCount(rows);
        main->Generate();
        EXPECT_EQ(main->slGen.Count(), 0);
        EXPECT_EQ(main->slGenDesc.Count(), 0);
        EXPECT_EQ(Messages(), Texts{});
    }
}

TEST_F(Checks, ABlankRowThatIsNoRecordGetsOnlyTheDescriptionOfNone) {
    AddRGB();
    AddFullRecord(u"RGB", u"", {u"", u"1", u"R", u"1"});
    main->sgRecH.SetRowCount(3);
    // Row 2 holds only a blank in the command cell and has no response line.
    main->sgRecH.SetCells(1, 2, u" ");
    main->Generate();
    // Its description line names its row number, and it gets no record string.
    EXPECT_EQ(List(main->slGenDesc),
              (Texts{u"RGB, Set a led", u"No descriptions found. Record# 2"}));
    EXPECT_EQ(List(main->slGen), Texts{u"RGB1R[#1]"});
}

namespace {

// Rows 0..`rows` - 1 of the field grid, every stored column up to 6.
std::vector<Texts> FieldCells(const TStringGrid& g, int rows) {
    // Reads the six columns of each row, whatever the grid's row count, so cells kept beyond a cut
    // are seen too.
    std::vector<Texts> out;
    for (int r = 0; r < rows; ++r) {
        Texts row;
        for (int c = 0; c < 6; ++c)
            row.push_back(g.Cells(c, r));
        out.push_back(row);
    }
    return out;
}

// Commands of three fields (the second fixed), one field and five fields,
// with records of B, A, A and C; the field grid cut to two rows over old
// texts in rows 2 to 6, as a grid that showed more fields keeps them.
struct FieldGridRun : Checks {
    void Arrange(const std::u16string& staleFormat) {
        AddFieldCommand(u"A", u"",
                        {{u"a1", u"Ascii", u"2", u""},
                         {u"a2", u"Ascii", u"1", u"F"},
                         {u"a3", u"Decimal", u"1", u""}});
        AddFieldCommand(u"B", u"", {{u"b1", u"Hexadecimal", u"1", u""}});
        AddFieldCommand(u"C", u"", {{u"c1", u"Ascii", u"1", u""}});
        AddFullRecord(u"B", u"", {u"$0A"});
        AddFullRecord(u"A", u"", {u"x", u"", u"7"});
        AddFullRecord(u"A", u"", {u"y", u"G", u"8"});
        AddFullRecord(u"C", u"", {u"z"});
        TStringGrid& f = main->sgFlds;
        // Two rows leave the header and one field row. The cells of rows 2 to 6 stay readable
        // after the cut.
        f.SetRowCount(2);
        for (int r = 2; r <= 6; ++r) {
            f.SetCells(0, r, u"S" + IntToStr(r));
            f.SetCells(1, r, staleFormat);
            f.SetCells(2, r, u"1");
            // Column 5 lies beyond the five items a field fills, so its "kept" text shows where
            // blanking stops.
            f.SetCells(5, r, u"kept" + IntToStr(r));
        }
    }
};

} // namespace

// Each record's fields are those that showing its command leaves in the field
// grid: the row after them still holds an old text where no command showed
// before reached it, and the grid ends as the last command shows it.
TEST_F(FieldGridRun, TheCheckSeesAndLeavesTheFieldGridAsEachRecordsCommandShowsIt) {
    // With Decimal in the old rows, their empty value fails that format, so each old row a record
    // meets is an error: S2 after B's one field, S4 after A's three. The second A record meets
    // none.
    Arrange(u"Decimal");
    ExpectErrors({
        u"Record 1, Field \"S2\": Value \"\" has incorrect value for format Decimal",
        u"Record 2, Field \"S4\": Value \"\" has incorrect value for format Decimal",
    });
    const std::vector<Texts> expected = {
        {u"Field Name", u"Format", u"Size", u"Fixed value", u"Description", u""},
        {u"c1", u"Ascii", u"1", u"", u"", u""},
        {u"", u"", u"", u"", u"", u"kept2"},
        {u"", u"", u"", u"", u"", u"kept3"},
        {u"", u"", u"", u"", u"", u"kept4"},
        {u"S5", u"Decimal", u"1", u"", u"", u"kept5"},
        {u"S6", u"Decimal", u"1", u"", u"", u"kept6"},
    };
    // Rows 2 to 4 are blanked in the five field columns while column 5 keeps its text. Rows 5 and
    // 6, which no showing reached, keep everything. The row count of 3 is C's header, its field
    // and the row after it.
    EXPECT_EQ(FieldCells(main->sgFlds, 7), expected);
    EXPECT_EQ(main->sgFlds.RowCount(), 3);
    EXPECT_EQ(main->sgFlds.Row(), 1);
    EXPECT_EQ(main->sgFlds.FixedRows(), 1);
    // The fixed F was written in over the G typed into record 3.
    EXPECT_EQ(main->sgRecH.Cells(4, 2), u"F");
    EXPECT_EQ(main->sgRecH.Cells(4, 3), u"F");
}

TEST_F(FieldGridRun, GenerateSeesAndLeavesTheFieldGridAsEachRecordsCommandShowsIt) {
    // With Ascii, the old rows' empty values pass, so the check reports nothing.
    Arrange(u"Ascii");
    main->Generate();
    EXPECT_EQ(Messages(), Texts{});
    // The check before the generation met the old texts; the generation's
    // own showings find them blanked.
    EXPECT_EQ(List(main->slGen), (Texts{u"$0A", u"x F[#7]", u"y F[#8]", u"z"}));
    EXPECT_EQ(main->sgFlds.Cells(0, 1), u"c1");
    EXPECT_EQ(main->sgFlds.Cells(0, 4), u"");
    EXPECT_EQ(main->sgFlds.Cells(0, 5), u"S5");
    EXPECT_EQ(main->sgFlds.RowCount(), 3);
}

// A field grid of fewer columns than a field has items is not blanked beyond
// them, so a field's later items stay behind for the next command's rows.
TEST_F(FieldGridRun, ANarrowFieldGridKeepsTheItemsBeyondItsColumns) {
    Arrange(u"Ascii");
    // Three columns: name, format and size.
    main->sgFlds.SetColCount(3);
    ExpectNoErrors();
    // A's fixed value stays in row 2, where the one field of C leaves its
    // row after the fields.
    EXPECT_EQ(main->sgFlds.Cells(3, 2), u"F");
    EXPECT_EQ(main->sgFlds.Cells(0, 2), u"");
}
