/*
 * Tests the verbose text writers of the main window, SaveCommandsVerbose and SaveRecordsVerbose,
 * which write the command, command response, record and record response lists as tab-indented
 * tagged lines, each ending in CR LF. Each test fills the window's lists, opens the shared global
 * fRec on a fresh temporary file, runs one writer, closes the file and compares the bytes, decoded
 * through Text1252 into UTF-8. Helpers build the expected text, and Block and FieldValues cut one
 * block out of the output. The last tests check that the writers use fRec at its current position,
 * leave it open, and raise EInOutError when a write fails.
 */
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Exceptions.h"
#include "testing/FaultySystem.h"
#include "testing/FileBytes.h"
#include "testing/TempFolder.h"
#include "testing/Text1252.h"
#include "tests/workbench/Fixture.h"

namespace {

// The main window with a fresh folder for the file that fRec writes.
struct Verbose : Workbench {
    // Each fixture gets its own folder, so the file that path names starts out absent in every
    // test.
    TempFolder temp{"verbose"};
    const std::string path = temp.Path("verbose.txt");

    // fRec is a global that outlives the fixture, so whatever file a test left assigned or open is
    // dropped before the base teardown runs.
    void TearDown() override {
        DiscardFile(fRec);
        Workbench::TearDown();
    }

    // The qualified name reaches the free function from FileBytes.h, which this member of the same
    // name would otherwise hide.
    std::string Bytes() const { return ::Bytes(path); }

    // What one writer puts into a file of its own, as UTF-8 text.
    std::string Write(void (TfCmdRec::*writer)()) {
        // Rewrite starts the file empty, so each call sees only what this one writer puts in it.
        AssignFile(fRec, FromUtf8(path));
        Rewrite(fRec);
        (main.get()->*writer)();
        // The file is closed before its bytes are read, so everything the writer wrote is in the
        // file when Bytes reads it.
        CloseFile(fRec);
        // The writers' output is read as Windows-1252 bytes and turned into UTF-8 here, so the
        // expected strings below can be plain UTF-8 literals.
        return ToUtf8(Text1252(Bytes()));
    }
    // Commands writes only the two command sections, and Records writes those two followed by the
    // two record sections.
    std::string Commands() { return Write(&TfCmdRec::SaveCommandsVerbose); }
    std::string Records() { return Write(&TfCmdRec::SaveRecordsVerbose); }
};

// Lines joined with CR LF after each.
std::string Lines(std::initializer_list<std::string> lines) {
    // An empty list gives an empty string, and a list of one empty string gives just CR LF.
    std::string s;
    for (const auto& l : lines)
        s += l + "\r\n";
    return s;
}

// Each empty list still gets its opening and closing tags, with nothing between them.
const std::string CommandsEmpty = Lines({"<Commands>", "</Commands>"});
const std::string CommandResponsesEmpty = Lines({"<CommandResponses>", "</CommandResponses>"});
const std::string RecordsEmpty = Lines({"<Records>", "</Records>"});
const std::string RecordResponsesEmpty = Lines({"<RecordResponses>", "</RecordResponses>"});

// With every list empty, the commands writer gives two tag pairs and the records writer gives all
// four, commands first.
TEST_F(Verbose, EmptyListsGiveTheirTagsAlone) {
    EXPECT_EQ(Commands(), CommandsEmpty + CommandResponsesEmpty);
    EXPECT_EQ(Records(),
              CommandsEmpty + CommandResponsesEmpty + RecordsEmpty + RecordResponsesEmpty);
}

TEST_F(Verbose, WritesEveryListByteForByte) {
    // The command line holds the name, the description and one field of five items: name, format,
    // size, fixed value and an empty description.
    main->slCmd.Add(Line({u"RGB", u"Set a led", u"Command", u"Ascii", u"3", u"RGB", u""}));
    main->slCmdResp.Add(Line({u"RGB", u"Hexadecimal", u"$06", u"", u""}));
    // A response line holding only a name still gets a Command element, with an empty Bytes block.
    main->slCmdResp.Add(Line({u"Other"}));
    main->slRec.Add(Line({u"RGB", u"Red", u"RGB", u"255"}));
    // A record response byte has five items, one more than a command response byte, and the last
    // one is written as ExpectedValue.
    main->slRecResp.Add(Line({u"RGB", u"Hexadecimal", u"$06", u"", u"", u"$06"}));

    // One Records call covers all four lists, so a single comparison checks each section and the
    // order of the sections.
    const std::string bytes = Records();
    EXPECT_EQ(bytes, Lines({
                         "<Commands>",
                         "\t<Command>",
                         "\t\tRGB",
                         "\t\t<CommandDescription>Set a led</CommandDescription>",
                         "\t\t<Fields>",
                         "\t\t\t<Field>",
                         "\t\t\t\t<FieldName>Command</FieldName>",
                         "\t\t\t\t<Format>Ascii</Format>",
                         "\t\t\t\t<Size>3</Size>",
                         "\t\t\t\t<FixedValue>RGB</FixedValue>",
                         "\t\t\t\t<FieldDescription></FieldDescription>",
                         "\t\t\t</Field>",
                         "\t\t</Fields>",
                         "\t</Command>",
                         "</Commands>",
                         "<CommandResponses>",
                         "\t<Command>",
                         "\t\tRGB",
                         "\t\t<Bytes>",
                         "\t\t\t<Byte>",
                         "\t\t\t\t<Format>Hexadecimal</Format>",
                         "\t\t\t\t<FixedValue>$06</FixedValue>",
                         "\t\t\t\t<MinValue></MinValue>",
                         "\t\t\t\t<MaxValue></MaxValue>",
                         "\t\t\t</Byte>",
                         "\t\t</Bytes>",
                         "\t</Command>",
                         "\t<Command>",
                         "\t\tOther",
                         "\t\t<Bytes>",
                         "\t\t</Bytes>",
                         "\t</Command>",
                         "</CommandResponses>",
                         "<Records>",
                         "\t<Record>",
                         "\t\tRGB",
                         "\t\t<RecordDescription>Red</RecordDescription>",
                         "\t\t<FieldValues>",
                         "\t\t\t<FieldValue>RGB</FieldValue>",
                         "\t\t\t<FieldValue>255</FieldValue>",
                         "\t\t</FieldValues>",
                         "\t</Record>",
                         "</Records>",
                         "<RecordResponses>",
                         "\t<RecordResponse>",
                         "\t\tRGB",
                         "\t\t<FieldResponseValues>",
                         "\t\t\t<FieldResponseValue>",
                         "\t\t\t\t<Format>Hexadecimal</Format>",
                         "\t\t\t\t<FixedValue>$06</FixedValue>",
                         "\t\t\t\t<MinValue></MinValue>",
                         "\t\t\t\t<MaxValue></MaxValue>",
                         "\t\t\t\t<ExpectedValue>$06</ExpectedValue>",
                         "\t\t\t</FieldResponseValue>",
                         "\t\t</FieldResponseValues>",
                         "\t</RecordResponse>",
                         "</RecordResponses>",
                     }));
    // The commands part alone is the same first lines.
    EXPECT_EQ(Commands(), bytes.substr(0, bytes.find("<Records>")));
}

// An empty line in each list gives the name line as two tabs alone; only the command gets a group,
// one Field with every item empty.
TEST_F(Verbose, EmptyEntriesGiveTheirNameLineAndEmptyBlocks) {
    for (TStringList* list : {&main->slCmd, &main->slCmdResp, &main->slRec, &main->slRecResp})
        list->Add(u"");
    const std::string field = Lines({
        "\t\t\t<Field>",
        "\t\t\t\t<FieldName></FieldName>",
        "\t\t\t\t<Format></Format>",
        "\t\t\t\t<Size></Size>",
        "\t\t\t\t<FixedValue></FixedValue>",
        "\t\t\t\t<FieldDescription></FieldDescription>",
        "\t\t\t</Field>",
    });
    EXPECT_EQ(Records(), Lines({"<Commands>", "\t<Command>", "\t\t",
                                "\t\t<CommandDescription></CommandDescription>", "\t\t<Fields>"}) +
                             field +
                             Lines({"\t\t</Fields>",
                                    "\t</Command>",
                                    "</Commands>",
                                    "<CommandResponses>",
                                    "\t<Command>",
                                    "\t\t",
                                    "\t\t<Bytes>",
                                    "\t\t</Bytes>",
                                    "\t</Command>",
                                    "</CommandResponses>",
                                    "<Records>",
                                    "\t<Record>",
                                    "\t\t",
                                    "\t\t<RecordDescription></RecordDescription>",
                                    "\t\t<FieldValues>",
                                    "\t\t</FieldValues>",
                                    "\t</Record>",
                                    "</Records>",
                                    "<RecordResponses>",
                                    "\t<RecordResponse>",
                                    "\t\t",
                                    "\t\t<FieldResponseValues>",
                                    "\t\t</FieldResponseValues>",
                                    "\t</RecordResponse>",
                                    "</RecordResponses>"}));
}

// The lines of the first record's "FieldValues" block, between its tags.
std::string FieldValues(const std::string& bytes) {
    // The 15 skipped characters are the 13 of the opening tag plus CR LF, so the result starts at
    // the first value line.
    const size_t from = bytes.find("<FieldValues>\r\n") + 15;
    // The end is the closing tag at its two-tab indent, so the result is just the value lines, or
    // empty when there are none.
    return bytes.substr(from, bytes.find("\t\t</FieldValues>") - from);
}

// Each case puts one record line in slRec, and the expected text is the lines written between its
// FieldValues tags.
TEST_F(Verbose, FieldValuesAreEveryItemAfterTheDescriptionButAFinalEmptyOne) {
    // An empty item between values is written as an empty FieldValue. Only a final empty item is
    // dropped. The last two cases, written out by hand with no separator after the last item, give
    // the same values as their Line forms.
    const std::vector<std::pair<std::u16string, std::string>> cases = {
        {Line({u"Cmd", u"Desc", u"R", u""}), Lines({"\t\t\t<FieldValue>R</FieldValue>"})},
        {Line({u"Cmd", u"Desc", u"R", u"", u""}),
         Lines({"\t\t\t<FieldValue>R</FieldValue>", "\t\t\t<FieldValue></FieldValue>"})},
        {Line({u"Cmd", u"Desc", u"", u"b"}),
         Lines({"\t\t\t<FieldValue></FieldValue>", "\t\t\t<FieldValue>b</FieldValue>"})},
        {Line({u"Cmd", u"Desc"}), ""},
        {u"Cmd\u00FFDesc\u00FFab", Lines({"\t\t\t<FieldValue>ab</FieldValue>"})},
        {u"Cmd\u00FFDesc", ""},
    };
    for (const auto& [line, values] : cases) {
        // SCOPED_TRACE adds the line under test to any failure message, so a failing case can be
        // told apart inside the loop.
        SCOPED_TRACE(ToUtf8(line));
        // Clearing first keeps the record under test as the first one, which is the only one
        // FieldValues looks at.
        main->slRec.Clear();
        main->slRec.Add(line);
        EXPECT_EQ(FieldValues(Records()), values);
    }
}

// The lines between the first "<Fields>" or "<Bytes>" and its closing tag.
std::string Block(const std::string& bytes, const std::string& tag) {
    // The skipped length is the tag plus its two brackets and CR LF: for "Fields" that is 6 + 4 =
    // 10 characters.
    const size_t from = bytes.find("<" + tag + ">\r\n") + tag.size() + 4;
    return bytes.substr(from, bytes.find("\t\t</" + tag + ">") - from);
}

// Builds one expected group: an opening tag at three tabs, then one line for each name with its
// value, then the closing tag. values must have at least as many entries as names.
std::string Group(const std::string& tag, const std::vector<std::string>& names,
                  const std::vector<std::string>& values) {
    std::string s = "\t\t\t<" + tag + ">\r\n";
    for (size_t k = 0; k < names.size(); ++k)
        s += "\t\t\t\t<" + names[k] + ">" + values[k] + "</" + names[k] + ">\r\n";
    return s + "\t\t\t</" + tag + ">\r\n";
}

// Each case writes one command or one response line on its own and compares only the Fields or
// Bytes block that results.
TEST_F(Verbose, GroupsAreWrittenWholeAndEndWithTheLine) {
    const std::vector<std::string> field = {"FieldName", "Format", "Size", "FixedValue",
                                            "FieldDescription"};
    const std::vector<std::string> byte = {"Format", "FixedValue", "MinValue", "MaxValue"};
    struct Case {
        std::u16string line;
        bool command; // a command definition line, else a command response line
        std::string block;
    };
    // A field group has five items and a response byte four. A group that is cut short by the end
    // of the line is still written whole, with its missing items left empty.
    const std::vector<Case> cases = {
        // A command without fields still shows one empty field.
        {Line({u"Cmd", u"Desc"}), true, Group("Field", field, {"", "", "", "", ""})},
        // A last item without its separator ends the walk (and cannot loop).
        {u"Cmd\u00FFDesc\u00FFF", true, Group("Field", field, {"F", "", "", "", ""})},
        {u"Cmd\u00FFDesc\u00FFF\u00FFAscii", true,
         Group("Field", field, {"F", "Ascii", "", "", ""})},
        {Line({u"Cmd", u"Desc", u"F", u"Ascii", u"1", u"", u"", u"G"}), true,
         Group("Field", field, {"F", "Ascii", "1", "", ""}) +
             Group("Field", field, {"G", "", "", "", ""})},
        // A final empty item begins no group.
        {Line({u"Cmd", u"Desc", u"F", u"Ascii", u"1", u"", u"", u""}), true,
         Group("Field", field, {"F", "Ascii", "1", "", ""})},
        {Line({u"Cmd"}), false, ""},
        {u"Cmd\u00FFDecimal\u00FF5", false, Group("Byte", byte, {"Decimal", "5", "", ""})},
        {Line({u"Cmd", u"Decimal", u"1", u"2", u"3", u"Ascii"}), false,
         Group("Byte", byte, {"Decimal", "1", "2", "3"}) +
             Group("Byte", byte, {"Ascii", "", "", ""})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.line));
        main->slCmd.Clear();
        main->slCmdResp.Clear();
        (c.command ? main->slCmd : main->slCmdResp).Add(c.line);
        EXPECT_EQ(Block(Commands(), c.command ? "Fields" : "Bytes"), c.block);
    }
}

// Angle brackets and ampersands in names, descriptions and values come out in the file exactly as
// typed, with no escaping.
TEST_F(Verbose, MarkupCharactersInItemsAreWrittenUnchanged) {
    main->slCmd.Add(Line({u"<a&b>", u"x < y & z > w", u"F&", u"Ascii", u"1", u"<", u">"}));
    const std::string bytes = Commands();
    EXPECT_NE(bytes.find("\t\t<a&b>\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("<CommandDescription>x < y & z > w</CommandDescription>"),
              std::string::npos);
    EXPECT_NE(bytes.find("<FieldName>F&</FieldName>"), std::string::npos);
    EXPECT_NE(bytes.find("<FixedValue><</FixedValue>"), std::string::npos);
    EXPECT_NE(bytes.find("<FieldDescription>></FieldDescription>"), std::string::npos);
}

// A line written before the save and one written after it frame the four empty sections, which
// shows that the writer appends at fRec's position and does not close the file.
TEST_F(Verbose, WritesAtTheFilesPositionAndLeavesItOpen) {
    AssignFile(fRec, FromUtf8(path));
    Rewrite(fRec);
    WriteLn(fRec, u"before");
    main->SaveRecordsVerbose();
    EXPECT_TRUE(fRec.IsOpen());
    WriteLn(fRec, u"after");
    CloseFile(fRec);
    EXPECT_EQ(Bytes(), Lines({"before"}) + CommandsEmpty + CommandResponsesEmpty + RecordsEmpty +
                           RecordResponsesEmpty + Lines({"after"}));
}

// Both cases run with writes to disk failing for lack of space. Each expects EInOutError with its
// own message, fRec still open afterwards, and the file keeping the contents it had before the
// save.
TEST_F(Verbose, AFailedWriteRaisesAnInOutErrorAndLeavesTheFileOpen) {
    // The file starts with known bytes, so the last check can see that a failed save left it
    // unchanged.
    std::ofstream(path, std::ios::binary) << "old\r\n";
    const std::u16string name = FromUtf8(path);
    struct Case {
        const char* what;
        std::function<void(TfCmdRec&)> fill;
        std::u16string message;
    };
    const std::vector<Case> cases = {
        {"text the file cannot store",
         [](TfCmdRec& m) {
             // The arrow character cannot be stored in the file's single-byte text. The message
             // quotes the whole tagged line that holds it and names the character.
             m.slRec.Add(Line({u"Cmd", u"5\u21926"}));
         },
         u"The text \"\t\t<RecordDescription>5\u21926</RecordDescription>\" holds the character "
         u"\"\u2192\", which the file cannot store."},
        {"a full disk",
         [](TfCmdRec& m) {
             // Five thousand commands give enough text that the save itself writes to disk, so the
             // error comes from inside SaveRecordsVerbose rather than from closing the file.
             for (int i = 0; i < 5000; ++i)
                 m.slCmd.Add(Line({u"Cmd", u"Desc", u"F", u"Ascii", u"1", u"", u""}));
         },
         u"Cannot write file \"" + name + u"\". " + FromUtf8(std::strerror(ENOSPC))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        main->slCmd.Clear();
        main->slRec.Clear();
        // The lists are filled before the FaultySystem guard exists, so only the file work below
        // runs under the failing disk.
        c.fill(*main);
        // Every write that reaches the disk fails for want of space.
        FaultySystem disk(FaultySystem::Step::Write, ENOSPC);
        AssignFile(fRec, name);
        // Rewrite runs under the guard as well; the later bytes check shows the old contents
        // survive it.
        Rewrite(fRec);
        try {
            main->SaveRecordsVerbose();
            // Reached only when the save returns normally, which counts as a failure for that
            // case.
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message, c.message);
        }
        EXPECT_TRUE(fRec.IsOpen());
        // DiscardFile releases the file that is still open without going through a close that
        // would write again, so the bytes can then be read back.
        DiscardFile(fRec);
        EXPECT_EQ(Bytes(), "old\r\n");
    }
}

} // namespace
