// The command and record files byte for byte, their readers, and the File
// menu entries with their dialogs, names, title and flags.

#include "testing/RowTexts.h"
#include "tests/workbench/FilesFixture.h"

namespace {

// Adds to the shared bench one helper that cuts a saved file's bytes into sections, so a test can
// compare one section of the file without matching all of it.
struct Files : FilesBench {
    // The lines of one section of a file's bytes, up to the next header.
    static Texts Section(const std::string& bytes, const std::u16string& header) {
        // The seven headers a command or record file can hold. A line counts as a header only when
        // it equals one of these whole, so a line such as "MyRecords" or a model line that holds a
        // header word is collected as data.
        static const Texts headers = {
            u"Commands",        u"CommandResponses",      u"Records",
            u"RecordResponses", u"RecordResponseStrings", u"RecordDescriptions",
            u"RecordStrings"};
        // Lines are split at each CRLF. The saved files this reads end every line, the last one
        // too, with CRLF, as the two-header file of an empty command file shows.
        Texts out;
        bool in = false;
        size_t at = 0;
        while (at < bytes.size()) {
            const size_t end = bytes.find("\r\n", at);
            // Each line's bytes are turned into text with Text1252 before the comparison, so the
            // result can be compared with Texts built from u16 strings.
            const std::u16string line = Text1252(bytes.substr(at, end - at));
            // Moves past the CRLF to the first byte of the next line.
            at = end + 2;
            // At a header, collection turns on when it is the wanted one and off otherwise. Asking
            // for "Records" skips Commands and CommandResponses, turns on at "Records", and stops
            // at "RecordResponses".
            if (std::find(headers.begin(), headers.end(), line) != headers.end()) {
                // Reaching any header after the wanted section ends the scan, so later sections
                // are never read even if they repeat the wanted header.
                if (in) break;
                in = line == header;
                // Header lines themselves never enter the result.
                continue;
            }
            if (in) out.push_back(line);
        }
        // A header that never appears gives an empty result, as does a section with no lines.
        return out;
    }
};

} // namespace

// ---------------------------------------------------------------- the files byte for byte

TEST_F(Files, ARecordFileLoadsIntoListsAndGridsAndSavesBackByteForByte) {
    // RecordFileLines is written as a.rcd and loaded as a record file. The load must report
    // nothing and ask nothing.
    LoadRecordFile(RecordFileLines, "a.rcd");
    TfCmdRec& m = *main;
    EXPECT_EQ(Errors(), Texts{});
    EXPECT_EQ(Questions(), Texts{});

    // The slices follow RecordFileLines' layout: Commands at item 0, three commands at 1 to 3,
    // CommandResponses at 4, responses at 5 to 7, Records at 8, records at 9 to 11,
    // RecordResponses at 12, record responses at 13 to 15. Each range is half-open, so begin()+1
    // to begin()+4 is items 1, 2 and 3.
    EXPECT_EQ(ListOf(m.slCmd), Texts(RecordFileLines.begin() + 1, RecordFileLines.begin() + 4));
    EXPECT_EQ(ListOf(m.slCmdResp), Texts(RecordFileLines.begin() + 5, RecordFileLines.begin() + 8));
    EXPECT_EQ(ListOf(m.slRec), Texts(RecordFileLines.begin() + 9, RecordFileLines.begin() + 12));
    EXPECT_EQ(ListOf(m.slRecResp),
              Texts(RecordFileLines.begin() + 13, RecordFileLines.begin() + 16));

    // Five rows are the title row, the three commands, and one empty row after them, whose cells
    // are checked as empty.
    EXPECT_EQ(m.sgCmd.RowCount(), 5);
    EXPECT_EQ(RowTexts(m.sgCmd, 3), (TStringList{u"", u"Pos", u"Move to \u20AC \u00E9"}));
    EXPECT_EQ(RowTexts(m.sgCmd, 4), (TStringList{u"", u"", u""}));
    EXPECT_EQ(m.sgCmd.Row(), 1);

    // The last column shows RGB's PWM value; the Tab after loading left the
    // first record current, its fields heading the grid.
    EXPECT_EQ(RecordGrid(), (std::vector<Texts>{
                                {u"Command", u"Description", u"Command", u"Led", u"Color", u"PWM"},
                                {u"RGB", u"Led 1 red", u"RGB", u"1", u"R", u"255"},
                                {u"Ping", u"", u"", u"", u"", u""},
                                {u"Pos", u"go 1", u"$0A", u"", u"", u""},
                            }));
    // In the record grid the current cell is column 3 of row 1, where the Tab after loading leaves
    // it.
    EXPECT_EQ(std::pair(m.sgRecH.Col(), m.sgRecH.Row()), std::pair(3, 1));

    // A load sets the title to the file's name in brackets and sFNRec to its path, and clears both
    // dirty flags and bLoading.
    EXPECT_EQ(m.Caption(), u"Tamsolin [a.rcd]");
    EXPECT_EQ(sFNRec, Path("a.rcd"));
    EXPECT_FALSE(bDirtyCmd);
    EXPECT_FALSE(bDirtyRec);
    EXPECT_FALSE(bLoading);

    // With sFNRec set, a plain save writes straight to a.rcd, and the bytes must equal those
    // loaded.
    Run(m.RecSave);
    EXPECT_EQ(Errors(), Texts{});
    EXPECT_EQ(Bytes("a.rcd"), FileOf(RecordFileLines));

    // Save As with the bare name "b" adds ".rcd". The folder then holds exactly the two files, so
    // no temporary file is left beside them.
    Choose("b");
    Run(m.RecSaveAs);
    EXPECT_EQ(Bytes("b.rcd"), FileOf(RecordFileLines));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a.rcd", "b.rcd"}));
}

TEST_F(Files, ACommandFileLoadsAndSavesBackByteForByte) {
    // Record data is planted before the command load to show that loading commands empties the
    // record responses and the record grid.
    main->sgRecH.SetCells(1, 1, u"stale record");
    main->slRecResp.Add(Line({u"stale record"}));
    LoadCommandFile(CommandFileLines, "c.cnd");
    TfCmdRec& m = *main;

    // CommandFileLines holds its three commands at items 1 to 3 and their responses from item 5 to
    // its end.
    EXPECT_EQ(ListOf(m.slCmd), Texts(CommandFileLines.begin() + 1, CommandFileLines.begin() + 4));
    EXPECT_EQ(ListOf(m.slCmdResp), Texts(CommandFileLines.begin() + 5, CommandFileLines.end()));
    EXPECT_EQ(m.sgCmd.RowCount(), 5);
    EXPECT_EQ(RowTexts(m.sgCmd, 1), (TStringList{u"\u00BA", u"RGB", u"Set a led"}));
    EXPECT_EQ(m.sgFlds.Cells(0, 2), u"Led"); // the first command's fields
    EXPECT_EQ(m.slRecResp.Count(), 0);
    EXPECT_EQ(m.sgRecH.Cells(1, 1), u"");
    EXPECT_EQ(m.Caption(), u"Tamsolin [c.cnd]");
    EXPECT_EQ(sFNCmd, Path("c.cnd"));

    Run(m.CmdSave);
    // The command save writes the same bytes back and leaves no other entry in the folder.
    EXPECT_EQ(Bytes("c.cnd"), FileOf(CommandFileLines));
    EXPECT_EQ(Entries(), std::vector<std::string>{"c.cnd"});
}

TEST_F(Files, ACommandFileWithoutCommandsIsItsTwoHeaders) {
    // Save As of a fresh bench, which has no commands, writes only the two headers, each ended by
    // CRLF.
    Choose("empty");
    Run(main->CmdSaveAs);
    EXPECT_EQ(Bytes("empty.cnd"), "Commands\r\nCommandResponses\r\n");

    // A command is added first, so loading the empty file has to replace it with nothing.
    AddCommand(u"A", {u"f"});
    Choose("empty.cnd");
    Run(main->CmdLoad);
    EXPECT_EQ(main->slCmd.Count(), 0);
    EXPECT_EQ(main->slCmdResp.Count(), 0);
    // Two rows: the title row, which keeps "Command Name", and one empty row.
    EXPECT_EQ(main->sgCmd.RowCount(), 2);
    EXPECT_EQ(main->sgCmd.Cells(1, 1), u"");
    EXPECT_EQ(main->sgCmd.Cells(1, 0), u"Command Name");
}

TEST_F(Files, RecordLinesCarryEveryColumnAndResponseStringsEveryByte) {
    AddCommand(u"X", {u"a", u"b"});
    // Each case pairs a record's expected response items with the response string the save must
    // derive from them. In "2#5###;##1#10#" the leading 2 is the byte count, each byte's four
    // values are joined by '#', and bytes are joined by ';'. Format names are not written, and
    // "Ascii" values become character codes: "A" gives 65 and " " gives 32.
    struct Case {
        Texts response; // the record response line's items after the command name
        std::u16string string;
    };
    // More derived values: "$0A" gives 10, "%00001111" gives 15, "00001111" stays 1111, "-5" is
    // kept, and Hexadecimal values "  " and "x" give empty. A response with no bytes gives "0",
    // and "ascii" in lower case is taken as Ascii.
    const std::vector<Case> cases = {
        {{}, u"0"},
        {{u"Decimal", u"", u"", u"", u""}, u"1####"},
        {{u"Decimal", u"5", u"", u"", u"", u"Decimal", u"", u"1", u"10", u""}, u"2#5###;##1#10#"},
        {{u"Ascii", u"A", u"", u"", u""}, u"1#65###"},
        {{u"Ascii", u"", u"", u"", u"B"}, u"1####66"},
        {{u"ascii", u" ", u"", u"", u""}, u"1#32###"},
        {{u"Decimal", u"$0A", u"%00001111", u"00001111", u""}, u"1#10#15#1111#"},
        {{u"Hexadecimal", u"  ", u"x", u"", u""}, u"1####"},
        {{u"Decimal", u"", u"", u"", u"-5"}, u"1####-5"},
    };
    Texts strings;
    for (const Case& c : cases) {
        Texts items{u"X"};
        items.insert(items.end(), c.response.begin(), c.response.end());
        // Every record is of X with the values "", "1" and "2"; the record lines show the first of
        // these in the description column.
        AddRecord(u"X", Line(items), {u"", u"1", u"2"});
        strings.push_back(c.string);
    }
    // The grid is widened to six columns, and record 1 alone gets the description "first".
    main->sgRecH.SetColCount(6);
    main->sgRecH.SetCells(2, 1, u"first");

    Choose("r.rcd");
    Run(main->RecSaveAs);
    EXPECT_EQ(Errors(), Texts{});
    const std::string bytes = Bytes("r.rcd");
    // One response string per record, in record order.
    EXPECT_EQ(Section(bytes, u"RecordResponseStrings"), strings);
    // A grid of six columns gives five items, the last one empty.
    const Texts records = Section(bytes, u"Records");
    ASSERT_EQ(records.size(), cases.size());
    EXPECT_EQ(records[0], Line({u"X", u"first", u"1", u"2", u""}));
    EXPECT_EQ(records[1], Line({u"X", u"", u"1", u"2", u""}));
    // Each RecordStrings line joins the record's two field values, "1" and "2", into "12".
    EXPECT_EQ(Section(bytes, u"RecordStrings"), Texts(cases.size(), u"12"));
}

TEST_F(Files, ARecordLineLongerThanTheLastWidensTheGridAndSavesBack) {
    // The first record's last value is filled, the second's is empty.
    const Texts lines = {
        u"Commands",
        Line({u"T", u"", u"a", u"Ascii", u"1", u"", u"", u"b", u"Ascii", u"1", u"", u""}),
        u"CommandResponses",
        Line({u"T"}),
        u"Records",
        Line({u"T", u"d", u"x", u"y"}),
        Line({u"T", u"", u"x", u""}),
        u"RecordResponses",
        Line({u"T"}),
        Line({u"T"}),
        u"RecordResponseStrings",
        u"0",
        u"0",
        u"RecordDescriptions",
        u"T: d",
        u"T",
        u"RecordStrings",
        u"xy",
        u"x ",
    };
    // The first record line has four items, more than any line before it, so the grid must widen
    // to fit it.
    LoadRecordFile(lines, "w.rcd");
    // Five columns: column 0 and the four items of the longest line. Cells(4, 1) holds that line's
    // last value.
    EXPECT_EQ(main->sgRecH.ColCount(), 5);
    EXPECT_EQ(main->sgRecH.Cells(4, 1), u"y");

    Run(main->RecSave);
    EXPECT_EQ(Errors(), Texts{});
    // Saving back must reproduce the loaded bytes, including the second record's empty last item.
    EXPECT_EQ(Bytes("w.rcd"), FileOf(lines));
}

TEST_F(Files, ARecordOfMoreThan64ResponseBytesLoadsAndShowsThemAll) {
    // The command dialog takes up to 100 response bytes.
    Texts command{u"W"}, record{u"W"};
    // Each of the 100 bytes takes four items in the command's response line and five in the
    // record's: its format and four values, the last value being the byte's index.
    for (int b = 0; b < 100; ++b) {
        command.insert(command.end(), {u"Decimal", u"", u"", u""});
        record.insert(record.end(), {u"Decimal", u"", u"", u"", IntToStr(b)});
    }
    LoadRecordFile({u"Commands", Line({u"W", u"", u"F", u"Ascii", u"1", u"", u""}),
                    u"CommandResponses", Line(command), u"Records", Line({u"W", u"", u"x"}),
                    u"RecordResponses", Line(record)});
    EXPECT_EQ(Errors(), Texts{});
    // LoadRecordFile without a name loads the file as fixture.rcd.
    EXPECT_EQ(main->Caption(), u"Tamsolin [fixture.rcd]");
    // 101 rows: the title row and one per byte. Row 100 is byte 100, whose last value is 99
    // because the indices start at 0.
    EXPECT_EQ(main->sgRecResp.RowCount(), 101);
    EXPECT_EQ(RowTexts(main->sgRecResp, 100),
              (TStringList{u"100", u"Decimal", u"", u"", u"", u"99"}));
}

// A model line is never a section header, whatever words its items hold.
TEST_F(Files, ACommandNamedAfterASectionGoesThroughTheDialogASaveAndALoadUnchanged) {
    // Every name equals or contains a section header word, so a header matched by containment
    // would split the file at the wrong line.
    for (const std::u16string name :
         {u"ReadRecords", u"MyCommands", u"CommandResponses", u"RecordResponses",
          u"RecordResponseStrings", u"RecordDescriptions", u"Records"}) {
        SCOPED_TRACE(ToUtf8(name));
        Fresh();
        TfCmdRec& m = *main;
        // The scripted command dialog fills the name, a description of header words, and one field
        // whose name and last cell are header words, then presses Add.
        ui.OnModal(u"fCmd", [&](TForm&) {
            dlg->edName.SetText(name);
            dlg->edDesc.SetText(u"Commands CommandResponses Records RecordResponses");
            dlg->sgFields.UserSetCell(1, 1, u"Records");
            dlg->sgFields.UserSetCell(2, 1, u"a");
            dlg->sgFields.UserSetCell(3, 1, u"8");
            dlg->sgFields.UserSetCell(5, 1, u"RecordDescriptions");
            dlg->edNumBytes.SetText(u"1");
            dlg->btnAdd.Click();
        });
        Run(m.CmdNew);
        ASSERT_EQ(m.slCmd.Count(), 1);
        // Each pass makes a record of the new command by double-clicking its row, types header
        // words into the record's description and value, writes the record's row number into the
        // response byte's last cell, and releases '1' in the response grid.
        for (const std::u16string value : {u"Records", u"Commands"}) {
            m.sgCmd.SetRow(1);
            m.sgCmd.UserDblClick();
            const int r = m.sgRecH.Row();
            m.sgRecH.UserSetCell(2, r, u"RecordResponses " + value);
            m.sgRecH.UserSetCell(3, r, value);
            m.sgRecResp.UserSetCell(5, 1, IntToStr(r));
            m.sgRecResp.UserKeyUp(u'1');
        }
        // Snapshots taken before the save, so they can be compared after the reload.
        const Texts commands = ListOf(m.slCmd), responses = ListOf(m.slCmdResp),
                    recResponses = ListOf(m.slRecResp);
        const std::vector<Texts> grid = RecordGrid();

        // No at the command prompt, so only a.rcd is written and no command file.
        Answer({TModalResult::mrNo}); // the commands go into the record file only
        Choose("a.rcd");
        Run(m.RecSaveAs);
        ASSERT_EQ(Errors(), Texts{});
        const std::string saved = Bytes("a.rcd");

        // Reloading must give back every list and the grid, the check must find no errors, and a
        // plain save must write identical bytes.
        Choose("a.rcd");
        Run(m.RecLoad);
        EXPECT_EQ(Errors(), Texts{});
        EXPECT_EQ(ListOf(m.slCmd), commands);
        EXPECT_EQ(ListOf(m.slCmdResp), responses);
        EXPECT_EQ(ListOf(m.slRecResp), recResponses);
        EXPECT_EQ(RecordGrid(), grid);
        Application.Dispatch([&m] { m.spbCheck.Click(); });
        EXPECT_EQ(m.Panel3.Caption(), u"No errors found");
        Run(m.RecSave);
        EXPECT_EQ(Bytes("a.rcd"), saved);

        // Loading the same record file through the command entry must give back the same commands
        // and responses.
        Choose("a.rcd");
        Run(m.CmdLoad);
        EXPECT_EQ(ListOf(m.slCmd), commands);
        EXPECT_EQ(ListOf(m.slCmdResp), responses);
    }
}

// ---------------------------------------------------------------- the readers

TEST_F(Files, TheCommandReaderFindsHeadersByContainmentAndSkipsBlankLines) {
    // a and b are command lines, and ra and rb are their responses.
    const std::u16string a = Line({u"A", u"a"}), b = Line({u"B", u"b"});
    const std::u16string ra = Line({u"A"}), rb = Line({u"B"});
    struct Case {
        const char* what;
        std::string bytes;
        Texts commands, responses;
        // A file whose text after a 0x1A was not loaded is no file a save replaces.
        std::u16string caption = u"Tamsolin [in.cnd]";
    };
    // In each case a header word inside a longer line still starts its section, while a whole
    // model line never does, whatever its items hold.
    const std::vector<Case> cases = {
        {"headers inside longer lines",
         FileOf({u"-- Commands --", a, u"xCommandResponsesx", ra}),
         {a},
         {ra}},
        {"lines before Commands, and a lower-case header, are ignored",
         FileOf({u"junk", u"commands", b, u"Commands", a, u"CommandResponses", ra}),
         {a},
         {ra}},
        {"a model line is never a header, whatever its items hold",
         FileOf({u"Commands", a, Line({u"C", u"see CommandResponses"}), b, u"CommandResponses",
                 Line({u"Records"}), ra}),
         {a, Line({u"C", u"see CommandResponses"}), b},
         {Line({u"Records"}), ra}},
        {"blank lines anywhere",
         FileOf({u"", u"Commands", u"", u"  ", a, u"\t", u"CommandResponses", u"\x01 ", ra, u""}),
         {a},
         {ra}},
        {"lines ended by LF alone",
         Bytes1252(u"Commands\n" + a + u"\nCommandResponses\n" + ra + u"\n"),
         {a},
         {ra}},
        {"0x1A ends the file",
         FileOf({u"Commands", a, u"CommandResponses", ra}) + "\x1A" + FileOf({rb}),
         {a},
         {ra},
         u"Tamsolin"},
        {"no line after the last header",
         FileOf({u"Commands", a, b, u"CommandResponses"}),
         {a, b},
         {}},
        {"no CommandResponses header", FileOf({u"Commands", a}), {a}, {}},
        {"what UTF-8 would make of a separator or a byte-order mark, beside separators",
         "\xEF\xBB\xBF" + FileOf({u"Commands", Line({u"A", u"\u00C3\u00BF"}), u"CommandResponses"}),
         {Line({u"A", u"\u00C3\u00BF"})},
         {}},
        {"a record file gives its commands and their responses only", FileOf(RecordFileLines),
         Texts(RecordFileLines.begin() + 1, RecordFileLines.begin() + 4),
         Texts(RecordFileLines.begin() + 5, RecordFileLines.begin() + 8)},
        {"a record file's later section ends the responses where Records is missing",
         FileOf({u"Commands", a, u"CommandResponses", ra, u"RecordResponses", rb}),
         {a},
         {ra}},
    };
    // Each case writes its bytes as in.cnd and loads them through the command entry with bDirtyCmd
    // cleared beforehand.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        bDirtyCmd = false;
        PutBytes("in.cnd", c.bytes);
        Choose("in.cnd");
        Run(main->CmdLoad);
        EXPECT_EQ(Errors(), Texts{});
        EXPECT_EQ(ListOf(main->slCmd), c.commands);
        EXPECT_EQ(ListOf(main->slCmdResp), c.responses);
        // The grid has a title row, one row per command, and one empty row.
        EXPECT_EQ(main->sgCmd.RowCount(), int(c.commands.size()) + 2);
        EXPECT_EQ(main->Caption(), c.caption);
        EXPECT_FALSE(bLoading);
    }
}

TEST_F(Files, TheRecordReaderStopsAtTheEndOfTheFileAndKeepsWhatItRead) {
    // Items of RecordFileLines: 2 is the second command, 6 its response, 10 the second record, and
    // 14 that record's expected response.
    const std::u16string cmd = RecordFileLines[2], resp = RecordFileLines[6];
    const std::u16string rec = RecordFileLines[10], recResp = RecordFileLines[14];
    struct Case {
        const char* what;
        std::string bytes;
        Texts commands, responses, records, recResponses;
        bool recordFile = true; // it has a Records line, so it is the record file now
    };
    const std::vector<Case> cases = {
        {"a file without records",
         FileOf({u"Commands", cmd, u"CommandResponses", resp, u"Records", u"RecordResponses",
                 u"RecordResponseStrings", u"RecordDescriptions", u"RecordStrings"}),
         {cmd},
         {resp},
         {},
         {}},
        {"a command file, which has no Records line",
         FileOf(CommandFileLines),
         Texts(CommandFileLines.begin() + 1, CommandFileLines.begin() + 4),
         Texts(CommandFileLines.begin() + 5, CommandFileLines.end()),
         {},
         {},
         false},
        {"a file that ends after Commands", FileOf({u"Commands"}), {}, {}, {}, {}, false},
        {"record responses up to RecordDescriptions, and blank lines skipped",
         FileOf({u"Commands", u" ", cmd, u"CommandResponses", resp, u"", u"Records", rec,
                 u"RecordResponses", recResp, u"", u"RecordDescriptions", recResp}),
         {cmd},
         {resp},
         {rec},
         {recResp}},
        {"record responses up to the end of the file",
         Bytes1252(u"Commands\n" + cmd + u"\nCommandResponses\n" + resp + u"\nRecords\n" + rec +
                   u"\nRecordResponses\n" + recResp),
         {cmd},
         {resp},
         {rec},
         {recResp}},
        {"a command named with Records in it is no header",
         FileOf({u"Commands", Line({u"MyRecords", u""}), u"CommandResponses", Line({u"MyRecords"}),
                 u"Records", Line({u"MyRecords", u"", u""}), u"RecordResponses",
                 Line({u"MyRecords"})}),
         {Line({u"MyRecords", u""})},
         {Line({u"MyRecords"})},
         {Line({u"MyRecords", u"", u""})},
         {Line({u"MyRecords"})}},
    };
    // Each case first sets up state a record load must not touch or must reset: a generated line
    // in slGen, which must survive, and a nine-column record grid, whose width must survive
    // emptying.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        main->slGen.Add(u"generated before");
        main->sgRecH.SetColCount(9);
        PutBytes("in.rcd", c.bytes);
        Choose("in.rcd");
        Run(main->RecLoad);
        EXPECT_EQ(Errors(), Texts{});
        EXPECT_EQ(ListOf(main->slCmd), c.commands);
        EXPECT_EQ(ListOf(main->slCmdResp), c.responses);
        EXPECT_EQ(ListOf(main->slRec), c.records);
        EXPECT_EQ(ListOf(main->slRecResp), c.recResponses);
        EXPECT_EQ(ListOf(main->slGen), Texts{u"generated before"});
        // Only a file with a Records line becomes the record file. Otherwise the title shows no
        // name and sFNRec stays empty.
        EXPECT_EQ(main->Caption(), c.recordFile ? u"Tamsolin [in.rcd]" : u"Tamsolin");
        EXPECT_EQ(sFNRec, c.recordFile ? Path("in.rcd") : u"");
        EXPECT_FALSE(bDirtyCmd);
        EXPECT_FALSE(bDirtyRec);
        EXPECT_FALSE(bLoading);
        // Cases without records must leave the grid emptied rather than still holding the previous
        // records.
        if (c.records.empty()) {
            // The emptied grid: its titles, one empty row, the column count it had.
            EXPECT_EQ(main->sgRecH.RowCount(), 2);
            EXPECT_EQ(main->sgRecH.ColCount(), 9);
            EXPECT_EQ(main->sgRecH.Cells(1, 0), u"Command");
            EXPECT_EQ(main->sgRecH.Cells(1, 1), u"");
        }
    }
}

// The open dialog offers the name loaded last, a command file, say.
TEST_F(Files, ACommandFileLoadedAsRecordsIsNoRecordFileSoASaveAsksForAName) {
    // A command file is loaded as commands and then loaded again through the record entry.
    LoadCommandFile(CommandFileLines, "led.cnd");
    Choose("led.cnd");
    Run(main->RecLoad);
    EXPECT_EQ(Errors(), Texts{});
    // Its three commands are read, but it has no Records line, so the title shows no name and
    // sFNRec is empty.
    EXPECT_EQ(main->slCmd.Count(), 3);
    EXPECT_EQ(main->Caption(), u"Tamsolin");
    EXPECT_EQ(sFNRec, u"");

    main->sgCmd.SetRow(2); // Ping, which has no fields
    main->sgCmd.UserDblClick();
    Choose("led.rcd");
    // With sFNRec empty, Save opens a dialog with the record filter. The chosen led.rcd is written
    // and led.cnd stays as it was.
    Run(main->RecSave);
    EXPECT_EQ(ui.Texts(ScriptedUi::Kind::Save), Texts{RecFilter});
    EXPECT_EQ(Bytes("led.cnd"), FileOf(CommandFileLines));
    EXPECT_TRUE(Exists("led.rcd"));
    EXPECT_EQ(Errors(), Texts{});
}

// The record grid's click and key-up handlers are wrapped so the test can log their order during a
// load.
TEST_F(Files, ARecordLoadEndsWithOneTabInTheRecordGridFromItsFirstRecord) {
    TfCmdRec& m = *main;
    std::vector<std::string> log;
    // Each wrapper logs the event and then calls the grid's own handler, so the grid behaves as
    // before. Clicks made while bLoading is set are not logged.
    auto click = m.sgRecH.OnClick;
    m.sgRecH.OnClick = [&] {
        if (!bLoading)
            log.push_back("click " + std::to_string(m.sgRecH.Col()) + "," +
                          std::to_string(m.sgRecH.Row()));
        click();
    };
    auto keyUp = m.sgRecH.OnKeyUp;
    m.sgRecH.OnKeyUp = [&](uint16_t& key) {
        log.push_back("key " + std::to_string(key));
        keyUp(key);
    };
    // Column 3 is made current before the load, and the log is cleared so that it holds only what
    // the load causes.
    m.sgRecH.SetCol(3);
    log.clear();

    // Key 9 is the Tab's release. The clicks move to row 1 and column 2, then back to column 3.
    LoadRecordFile(RecordFileLines);
    // Row 1 from the last record, column 2, then the Tab's move and release.
    EXPECT_EQ(log, (std::vector<std::string>{"click 3,1", "click 2,1", "click 3,1", "key 9"}));
    // After the load, focus is back on the command grid.
    EXPECT_EQ(m.ActiveControl(), &m.sgCmd);
    // The field grid shows the command grid's command; the buttons follow row 1 of 3.
    EXPECT_EQ(m.sgFlds.Cells(0, 1), u"Command");
    EXPECT_EQ(m.sgRecH.Cells(0, 1), u"\u00BA");
    // Row 1 of three records: the upward buttons are off and the downward ones on.
    EXPECT_FALSE(m.spbToTop.Enabled());
    EXPECT_FALSE(m.spbOneUp.Enabled());
    EXPECT_TRUE(m.spbOneDown.Enabled());
    EXPECT_TRUE(m.spbToBottom.Enabled());
    EXPECT_TRUE(m.spbCheck.Enabled());
    EXPECT_TRUE(m.spbClearAll.Enabled());
    // The response pane shows the first record.
    EXPECT_EQ(m.lblRRNumber.Caption(), u"1");
    EXPECT_EQ(m.sgRecResp.Cells(2, 1), u"$06");
}

// ---------------------------------------------------------------- records and expected responses

namespace {

// The record file of RecordFileLines with other Records and RecordResponses sections.
Texts WithRecords(const Texts& records, const Texts& responses) {
    // The first nine items of RecordFileLines run from Commands up to and including the Records
    // header. Only the given records and responses follow, so the file has no later sections.
    Texts lines(RecordFileLines.begin(), RecordFileLines.begin() + 9);
    lines.insert(lines.end(), records.begin(), records.end());
    lines.push_back(u"RecordResponses");
    lines.insert(lines.end(), responses.begin(), responses.end());
    return lines;
}

// RecordFileLines' three records and their expected responses, by command name.
const std::u16string RgbRec = RecordFileLines[9], PingRec = RecordFileLines[10],
                     PosRec = RecordFileLines[11];
const std::u16string RgbResp = RecordFileLines[13], PingResp = RecordFileLines[14],
                     PosResp = RecordFileLines[15];
// Pos's expected response as a new record of Pos gets it.
const std::u16string NewPosResp =
    Line({u"Pos", u"Decimal", u"5", u"", u"", u"", u"Decimal", u"", u"1", u"10", u""});

} // namespace

// Entry r-1 of the expected responses belongs to record r after every load;
// what the load had to pair otherwise, it says in one sentence.
TEST_F(Files, ALoadPairsEveryRecordWithOneExpectedResponseAndSaysWhereTheFileDidNot) {
    struct Case {
        const char* what;
        Texts records, responses;
        Texts paired;
        std::u16string says; // after the file's name; empty: nothing is said
    };
    // The shared part of every out-of-step sentence. It follows the quoted path of the file.
    const std::u16string P = u" holds records and expected responses out of step: ";
    // Pairing goes by command name in any letter case. A missing response is made from the
    // record's command, surplus responses are left out, and a list of more than five records names
    // five and counts the rest.
    const std::vector<Case> cases = {
        {"in step", {RgbRec, PingRec}, {RgbResp, PingResp}, {RgbResp, PingResp}, u""},
        {"in step, the names in another case",
         {RgbRec},
         {Line({u"rgb", u"Hexadecimal", u"$06", u"", u"", u""})},
         {Line({u"rgb", u"Hexadecimal", u"$06", u"", u"", u""})},
         u""},
        {"a record line deleted, its expected response kept",
         {RgbRec, PosRec},
         {RgbResp, PingResp, PosResp},
         {RgbResp, PingResp},
         P + u"record 2 has an expected response for another command; 1 expected response "
             u"without a record was left out."},
        {"an expected response deleted",
         {RgbRec, PingRec, PosRec},
         {RgbResp, PosResp},
         {RgbResp, PosResp, NewPosResp},
         P + u"record 2 has an expected response for another command; record 3 had none and was "
             u"given one made from its command."},
        {"two expected responses swapped",
         {RgbRec, PingRec, PosRec},
         {PingResp, RgbResp, PosResp},
         {PingResp, RgbResp, PosResp},
         P + u"records 1 and 2 have an expected response for another command."},
        {"no expected responses",
         {PosRec, PosRec, PosRec, PosRec, PosRec, PosRec, PosRec},
         {},
         Texts(7, NewPosResp),
         P + u"7 records (1, 2, 3, 4, 5 and 2 more) had none and were given one made from their "
             u"command."},
        {"expected responses without records",
         {PingRec},
         {PingResp, PingResp, RgbResp},
         {PingResp},
         P + u"2 expected responses without a record were left out."},
    };
    // Each case loads its lists as in.rcd into a fresh bench. The pairing must show in slRecResp
    // and in one message, with the title set and bDirtyRec clear.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        LoadRecordFile(WithRecords(c.records, c.responses), "in.rcd");
        EXPECT_EQ(Errors(), Texts{});
        EXPECT_EQ(ListOf(main->slRec), c.records);
        EXPECT_EQ(ListOf(main->slRecResp), c.paired);
        EXPECT_EQ(ui.Texts(ScriptedUi::Kind::Message),
                  c.says.empty() ? Texts{}
                                 : Texts{u"The file \"" + Path("in.rcd") + u"\"" + c.says});
        EXPECT_EQ(main->Caption(), u"Tamsolin [in.rcd]");
        EXPECT_FALSE(bDirtyRec);
        // The pane shows the first record's own.
        EXPECT_EQ(main->sTheRecResponse, c.paired.empty() ? u"" : c.paired[0]);
    }
}

// Whatever the lists hold, a save writes one expected response and one
// response string for each record it writes.
TEST_F(Files, ASaveWritesOneExpectedResponseAndOneResponseStringPerRecord) {
    struct Case {
        const char* what;
        std::function<void(Files&)> make;
        Texts responses, strings;
    };
    // a is command A's response expecting 7 in its last value. made is what a record of A gets
    // when it has no expected response: the same format with empty values.
    const std::u16string a = Line({u"A", u"Decimal", u"", u"", u"", u"7"});
    const std::u16string made = Line({u"A", u"Decimal", u"", u"", u"", u""});
    // A command A of one response byte, and a record of it that expects 7.
    const auto recordOfA = [&a](Files& t) {
        t.AddCommand(u"A", {u"f"}, 1);
        t.AddRecord(u"A", a, {u"", u"x"});
    };
    const std::vector<Case> cases = {
        {"a file with an expected response too many",
         [](Files& t) {
             // Two records with three expected responses: the save writes two of each.
             t.LoadRecordFile(WithRecords({PingRec, PingRec}, {PingResp, PingResp, RgbResp}));
         },
         {PingResp, PingResp},
         {u"0", u"0"}},
        {"a file with an expected response too few",
         [](Files& t) {
             // Two records with one expected response: the second record gets NewPosResp, and both
             // records give the same response string.
             t.LoadRecordFile(WithRecords({PosRec, PosRec}, {PosResp}));
         },
         {PosResp, NewPosResp},
         {u"2#5###;##1#10#", u"2#5###;##1#10#"}},
        {"a record row without its expected response",
         [&](Files& t) {
             recordOfA(t);
             // A third grid row is added for command A, with no entry for it in slRecResp.
             t.main->sgRecH.SetRowCount(3);
             t.main->sgRecH.SetCells(1, 2, u"A");
         },
         {a, made},
         {u"1####7", u"1####"}},
        {"an expected response beyond the last record",
         [&](Files& t) {
             recordOfA(t);
             // A second expected response follows the only record.
             t.main->slRecResp.Add(a);
         },
         {a},
         {u"1####7"}},
    };
    // In every case No answers the command prompt, and the records are saved as out.rcd. The
    // Records, RecordResponses, RecordResponseStrings and RecordDescriptions sections must all
    // have one line per record.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        c.make(*this);
        Answer({TModalResult::mrNo});
        Choose("out.rcd");
        Run(main->RecSaveAs);
        EXPECT_EQ(Errors(), Texts{});
        const std::string bytes = Bytes("out.rcd");
        EXPECT_EQ(Section(bytes, u"Records").size(), c.responses.size());
        EXPECT_EQ(Section(bytes, u"RecordResponses"), c.responses);
        EXPECT_EQ(Section(bytes, u"RecordResponseStrings"), c.strings);
        EXPECT_EQ(Section(bytes, u"RecordDescriptions").size(), c.responses.size());
    }
}

// ---------------------------------------------------------------- the File menu

TEST_F(Files, SaveAsAddsTheExtensionUnlessTheNameHasItInAnyCase) {
    struct Case {
        bool records;
        std::string typed, saved;
    };
    // The extension test ignores letter case. Any other extension is kept and the right one is
    // added: "a.txt" becomes "a.txt.cnd", and "c.rcd" saved as commands becomes "c.rcd.cnd".
    const std::vector<Case> cases = {
        {false, "a", "a.cnd"},        {false, "a.txt", "a.txt.cnd"}, {false, "A.Cnd", "A.Cnd"},
        {false, "b.CND", "b.CND"},    {false, "c.rcd", "c.rcd.cnd"}, {true, "a", "a.rcd"},
        {true, "a.txt", "a.txt.rcd"}, {true, "A.Rcd", "A.Rcd"},      {true, "b.RCD", "b.RCD"},
        {true, "c.cnd", "c.cnd.rcd"},
    };
    // All cases run in one bench with no reset, each writing a file of its own.
    for (const Case& c : cases) {
        Choose(c.typed);
        Run(c.records ? main->RecSaveAs : main->CmdSaveAs);
        EXPECT_EQ(c.records ? sFNRec : sFNCmd, Path(c.saved));
        EXPECT_TRUE(Exists(c.saved)) << c.saved;
    }
    EXPECT_EQ(Errors(), Texts{});
    EXPECT_EQ(main->Caption(), u"Tamsolin"); // saving leaves the title
}

TEST_F(Files, DialogsCarryTheirFilterTheOpenOneTheLastLoadedName) {
    PutBytes("c.cnd", FileOf(CommandFileLines));
    PutBytes("r.rcd", FileOf(RecordFileLines));
    Choose("c.cnd");
    Run(main->CmdLoad);
    Choose("r.rcd");
    Run(main->RecLoad);
    Choose("s");
    Run(main->CmdSaveAs);
    Choose("s");
    Run(main->RecSaveAs);
    // A cancelled dialog is still logged with the filter it was opened with.
    CancelDialog();
    Run(main->CmdLoad);
    CancelDialog();
    Run(main->CmdSaveAs);

    using K = ScriptedUi::Kind;
    // Six dialogs in order: two loads, two Save As, a cancelled command load and a cancelled
    // command Save As.
    EXPECT_EQ(ui.asked, (std::vector<ScriptedUi::Asked>{{K::Open, CmdFilter},
                                                        {K::Open, RecFilter},
                                                        {K::Save, CmdFilter},
                                                        {K::Save, RecFilter},
                                                        {K::Open, CmdFilter},
                                                        {K::Save, CmdFilter}}));
    // Each Open dialog offers the name loaded last by either entry: the record load offers c.cnd
    // and the later command load offers r.rcd. Save dialogs offer an empty name.
    EXPECT_EQ(ui.offered, (Texts{u"", Path("c.cnd"), u"", u"", Path("r.rcd"), u""}));
}

TEST_F(Files, SaveWithoutANameIsSaveAsAndACancelledOneWritesNothing) {
    AddCommand(u"A", {u"f"});
    bDirtyCmd = true;
    bDirtyRec = true;
    CancelDialog();
    // With no file name, each Save opens a Save dialog. Cancelling writes nothing and leaves both
    // dirty flags and sFNCmd as they were.
    Run(main->CmdSave);
    CancelDialog();
    Run(main->RecSave);
    EXPECT_EQ(ui.Texts(ScriptedUi::Kind::Save), (Texts{CmdFilter, RecFilter}));
    EXPECT_EQ(Entries(), std::vector<std::string>{});
    EXPECT_TRUE(bDirtyCmd);
    EXPECT_TRUE(bDirtyRec);
    EXPECT_EQ(sFNCmd, u"");

    // With a name, Save writes at once.
    sFNCmd = Path("named.cnd");
    Run(main->CmdSave);
    EXPECT_TRUE(Exists("named.cnd"));
    EXPECT_FALSE(bDirtyCmd);
    // The count of Save dialogs is still two, so the named save opened none.
    EXPECT_EQ(ui.Texts(ScriptedUi::Kind::Save).size(), 2u);
}

TEST_F(Files, ARecordSaveStoppedByTheCheckWritesNothingButKeepsTheChosenName) {
    AddCommand(u"A", {u"f"});
    // The record value "too long" is one the record check refuses.
    AddRecord(u"A", Line({u"A"}), {u"", u"too long"});
    bDirtyRec = true;
    Choose("r");
    // Save As takes the name "r" and runs the check. One message is shown, the panel reports
    // errors, nothing is written, and sFNRec still becomes r.rcd.
    Run(main->RecSaveAs);
    EXPECT_EQ(ui.Texts(ScriptedUi::Kind::Message).size(), 1u);
    EXPECT_EQ(main->Panel3.Caption(), u"Errors found");
    EXPECT_EQ(Entries(), std::vector<std::string>{});
    EXPECT_TRUE(bDirtyRec);
    EXPECT_EQ(sFNRec, Path("r.rcd"));

    // Mended, a plain Save writes to that name without a dialog.
    main->sgRecH.SetCells(3, 1, u"x");
    Run(main->RecSave);
    EXPECT_TRUE(Exists("r.rcd"));
    EXPECT_FALSE(bDirtyRec);
    EXPECT_EQ(ui.Texts(ScriptedUi::Kind::Save).size(), 1u);
}

// The emptied records are no record file: nothing writes them over the last one.
TEST_F(Files, LoadingCommandsAsksForTheRecordsAndLeavesThemAsNewRecordsDoes) {
    // The record grid as File > Records > New leaves it, to compare.
    LoadRecordFile(RecordFileLines, "kept.rcd");
    // The grid that Records > New leaves after a loaded file, kept as the reference for emptied
    // records.
    Run(main->RecNewFile);
    const std::vector<Texts> emptied = RecordGrid();

    LoadRecordFile(RecordFileLines, "kept.rcd");
    // Typing into a record makes the records dirty, so loading commands has to ask about them.
    main->sgRecH.UserSetCell(3, 1, u"typed");
    ASSERT_TRUE(bDirtyRec);
    // A Cancel at the record prompt ends the load before its dialog.
    Answer({TModalResult::mrCancel});
    Run(main->CmdLoad);
    EXPECT_EQ(Questions(), Texts{RecQuestion});
    // Both Open dialogs are those of the two record loads, so the cancelled command load opened
    // none, and the typed value and dirty flag remain.
    EXPECT_EQ(ui.Texts(ScriptedUi::Kind::Open), (Texts{RecFilter, RecFilter}));
    EXPECT_EQ(main->sgRecH.Cells(3, 1), u"typed");
    EXPECT_TRUE(bDirtyRec);

    Answer({TModalResult::mrNo});
    // No at the record prompt discards the typed records, and the command load goes on.
    LoadCommandFile(CommandFileLines, "c.cnd");
    EXPECT_EQ(Questions(), (Texts{RecQuestion, RecQuestion}));
    EXPECT_EQ(RecordGrid(), emptied);
    // The grid is emptied as Records > New empties it, to 80 columns, and the record file's name
    // is forgotten.
    EXPECT_EQ(main->sgRecH.ColCount(), 80);
    EXPECT_EQ(main->slRecResp.Count(), 0);
    EXPECT_EQ(sFNRec, u"");
    EXPECT_FALSE(bDirtyRec);
    EXPECT_FALSE(bDirtyCmd);
    EXPECT_EQ(main->Caption(), u"Tamsolin [c.cnd]");

    // Closing asks nothing, and a record save asks for a name.
    main->SetVisible(true);
    // No flag is dirty, so closing asks nothing and hides the window.
    Run(main->Exit1);
    EXPECT_FALSE(main->Visible());
    CancelDialog();
    Run(main->RecSave);
    EXPECT_EQ(ui.Texts(ScriptedUi::Kind::Save), Texts{RecFilter});
    // kept.rcd is never written over, and only the two record prompts were ever asked.
    EXPECT_EQ(Bytes("kept.rcd"), FileOf(RecordFileLines));
    EXPECT_EQ(Questions().size(), 2u);
    EXPECT_EQ(Errors(), Texts{});
}

// The commands of a record file belong to its project: they go to a command
// file only where the user names one.
TEST_F(Files, ARecordLoadForgetsTheCommandFileSoNoSaveWritesAnotherProjectsCommandsOverIt) {
    TfCmdRec& m = *main;
    AddCommand(u"Plan", {u"p"});
    Choose("plan.cnd");
    Run(m.CmdSaveAs);
    const std::string plan = Bytes("plan.cnd");
    ASSERT_EQ(sFNCmd, Path("plan.cnd"));
    // The dialog log is cleared, so only the dialogs of later steps are checked.
    ui.asked.clear();

    LoadRecordFile(RecordFileLines, "other.rcd");
    // Loading the record file forgets plan.cnd, whose commands are another project's.
    EXPECT_EQ(sFNCmd, u"");
    // A command edited, then File > Records > Save: Yes at the command prompt
    // asks where, and a cancelled dialog writes nothing.
    m.sgCmd.SetRow(2);
    Answer({TModalResult::mrYes}); // records use it
    m.CmdEditClick();
    ASSERT_TRUE(bDirtyCmd);
    // Two answers are queued for the save. The expected outcome is the command question twice, one
    // Save dialog with the command filter, and neither file changed.
    Answer({TModalResult::mrYes, TModalResult::mrCancel});
    CancelDialog();
    Run(m.RecSave);
    EXPECT_EQ(Questions(), (Texts{CmdQuestion, CmdQuestion}));
    EXPECT_EQ(ui.Texts(ScriptedUi::Kind::Save), Texts{CmdFilter});
    EXPECT_EQ(Bytes("plan.cnd"), plan);
    EXPECT_EQ(Bytes("other.rcd"), FileOf(RecordFileLines));

    // File > Commands > Save asks too, and writes where the user says.
    Choose("mine.cnd");
    // With sFNCmd empty, Commands > Save asks for a name. mine.cnd gets the loaded record file's
    // commands, which are exactly CommandFileLines' bytes, and plan.cnd is left alone.
    Run(m.CmdSave);
    EXPECT_EQ(Bytes("mine.cnd"), FileOf(CommandFileLines));
    EXPECT_EQ(Bytes("plan.cnd"), plan);

    // A file without records that Records > Load... took replaces the commands as well.
    sFNCmd = Path("plan.cnd");
    // The command file, which has no Records line, is loaded through the record entry and still
    // clears sFNCmd.
    LoadRecordFile(CommandFileLines, "commands.cnd");
    EXPECT_EQ(sFNCmd, u"");
    EXPECT_EQ(Errors(), Texts{});
}

// A load that fails keeps the command file it would have forgotten.
TEST_F(Files, ARecordLoadThatFailsKeepsTheCommandFileName) {
    sFNCmd = Path("plan.cnd");
    Choose("missing.rcd");
    // Loading a file that does not exist gives one error and keeps sFNCmd as it was.
    Run(main->RecLoad);
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(sFNCmd, Path("plan.cnd"));
}

TEST_F(Files, ACancelledOpenDialogLoadsNothing) {
    AddCommand(u"A", {u"f"});
    AddCommand(u"B", {u"g"});
    // Row 2 is made current and the buttons are updated before the cancelled load.
    main->sgCmd.SetRow(2);
    main->UpdateSPB();
    CancelDialog();
    Run(main->CmdLoad);
    // The command grid's first row is current, without its click, and the
    // field grid follows it.
    EXPECT_EQ(main->sgCmd.Row(), 1);
    EXPECT_EQ(main->sgFlds.Cells(0, 1), u"f");
    EXPECT_EQ(main->slCmd.Count(), 2);
    EXPECT_FALSE(bLoading);

    CancelDialog();
    // A cancelled record load keeps the commands, leaves bLoading clear and the title plain, and
    // reports nothing.
    Run(main->RecLoad);
    EXPECT_EQ(main->slCmd.Count(), 2);
    EXPECT_FALSE(bLoading);
    EXPECT_EQ(main->Caption(), u"Tamsolin");
    EXPECT_EQ(Errors(), Texts{});
}

TEST_F(Files, NewRecordsEmptyTheRecordsAndKeepTheCommands) {
    LoadRecordFile(RecordFileLines, "r.rcd");
    sFNCmd = Path("c.cnd");
    bDirtyCmd = true;
    // slGen holds one line, which Records > New must keep.
    main->slGen.Clear();
    main->slGen.Add(u"kept");
    Run(main->RecNewFile);
    TfCmdRec& m = *main;

    // The emptied grid has 80 columns and two rows, with only the titles of columns 1 and 2 left.
    EXPECT_EQ(m.sgRecH.ColCount(), 80);
    EXPECT_EQ(m.sgRecH.RowCount(), 2);
    EXPECT_EQ(m.sgRecH.Row(), 1);
    // Rows 2 and 3, which held the loaded records, must read empty too.
    for (int c = 1; c < 80; ++c) {
        EXPECT_EQ(m.sgRecH.Cells(c, 0), c == 1 ? u"Command" : c == 2 ? u"Description" : u"");
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(m.sgRecH.Cells(c, r), u"") << c << "," << r;
    }
    // The response grid is emptied to two rows, while the byte numbers in column 0 stay.
    EXPECT_EQ(m.sgRecResp.RowCount(), 2);
    EXPECT_EQ(m.sgRecResp.Cells(2, 1), u"");
    EXPECT_EQ(m.sgRecResp.Cells(0, 2), u"2"); // the byte numbers stay
    EXPECT_EQ(m.slRec.Count(), 0);
    EXPECT_EQ(m.slRecResp.Count(), 0);
    EXPECT_EQ(sFNRec, u"");
    EXPECT_FALSE(bDirtyRec);
    EXPECT_EQ(m.Caption(), u"Tamsolin");

    // The commands, their file name and their dirty flag are untouched, and no question is asked
    // even though bDirtyCmd is set.
    EXPECT_EQ(m.slCmd.Count(), 3);
    EXPECT_EQ(sFNCmd, Path("c.cnd"));
    EXPECT_TRUE(bDirtyCmd);
    EXPECT_EQ(ListOf(m.slGen), Texts{u"kept"});
    EXPECT_EQ(Questions(), Texts{});

    // The record buttons follow the emptied grid.
    EXPECT_TRUE(m.spbCheck.Enabled());
    EXPECT_TRUE(m.spbCopy.Enabled());
    EXPECT_FALSE(m.spbOneDown.Enabled());
    EXPECT_FALSE(m.spbToBottom.Enabled());
    EXPECT_FALSE(m.spbToTop.Enabled());
}

TEST_F(Files, NewRecordsAfterTheLastRecordWasDeleted) {
    AddCommand(u"A", {u"f"});
    AddRecord(u"A", Line({u"A"}), {u"", u"1"});
    main->sgRecH.SetRowCount(1); // the header row alone, as deleting the last record leaves it
    main->slRecResp.Clear();
    main->UpdateSPB();
    // Records > New must give the title row and one empty row even when the grid had only the
    // title row before.
    Run(main->RecNewFile);
    EXPECT_EQ(Errors(), Texts{});
    EXPECT_EQ(main->sgRecH.RowCount(), 2);
    EXPECT_EQ(main->sgRecH.Row(), 1);
    EXPECT_TRUE(main->spbCheck.Enabled());
}

// Reading stops at a 0x1A. When text follows it, a plain save of what was
// loaded would write the cut file over the whole one: the load says so, and
// the file is no file a plain save replaces. A 0x1A as the last byte, as old
// tools end a file, loses nothing.
TEST_F(Files, AFileCutShortAtAnEndOfFileMarkIsSaidSoAndIsNoFileAPlainSaveReplaces) {
    const Texts all = RecordFileLines;
    const auto upTo = [&all](size_t n) {
        return FileOf(Texts(all.begin(), all.begin() + long(n)));
    };
    const auto from = [&all](size_t n) { return FileOf(Texts(all.begin() + long(n), all.end())); };
    struct Case {
        const char* what;
        std::string bytes;
        int64_t line; // of the mark, when text follows it
        int records;
        bool outOfStep = false;
    };
    const std::vector<Case> cases = {
        {"a record's expected response after the mark", upTo(15) + "\x1A" + from(15), 16, 3, true},
        {"the mark within a line of a section the load skips",
         upTo(25) + "RGB1R\x1A[#255]\r\n" + from(26), 26, 3},
        {"a line end alone after the mark", FileOf(all) + "\x1A\r\n", int64_t(all.size()) + 1, 3},
        {"the mark as the file's last byte", FileOf(all) + "\x1A", 0, 3},
        {"no mark", FileOf(all), 0, 3},
    };
    for (const Case& c : cases) {
        // Each case is loaded through both entries, since both read up to the mark.
        for (const bool records : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (records ? ", records" : ", commands"));
            Fresh();
            // old.rcd is loaded and sFNCmd is set to old.cnd, so a cut load visibly clears the
            // name it replaces.
            LoadRecordFile(RecordFileLines, "old.rcd");
            sFNCmd = Path("old.cnd");
            PutBytes("in.rcd", c.bytes);
            Choose("in.rcd");
            Run(records ? main->RecLoad : main->CmdLoad);
            EXPECT_EQ(Errors(), Texts{});
            // Every mark comes after the commands, so all three are read. The record load also
            // keeps the three records.
            EXPECT_EQ(main->slCmd.Count(), 3);
            if (records) {
                EXPECT_EQ(main->sgRecH.RowCount(), c.records + 1);
            }
            Texts said;
            // The mark message names the mark's line and is shown only when text follows the mark.
            if (c.line > 0)
                said.push_back(u"The file \"" + Path("in.rcd") +
                               u"\" ends at an end-of-file mark in line " + IntToStr(c.line) +
                               u"; the text after it was not loaded.");
            // The out-of-step sentence comes only from the record load, after the mark message.
            if (records && c.outOfStep)
                said.push_back(u"The file \"" + Path("in.rcd") +
                               u"\" holds records and expected responses out of step: record 3 "
                               u"had none and was given one made from its command.");
            EXPECT_EQ(ui.Texts(ScriptedUi::Kind::Message), said);
            const bool cut = c.line > 0;
            // A cut file leaves its entry's name empty and the title plain. A whole file becomes
            // the current file.
            EXPECT_EQ(records ? sFNRec : sFNCmd, cut ? u"" : Path("in.rcd"));
            EXPECT_EQ(main->Caption(), cut ? u"Tamsolin" : u"Tamsolin [in.rcd]");
            EXPECT_FALSE(records ? bDirtyRec : bDirtyCmd);

            // A plain save asks for a name instead of writing over the file.
            CancelDialog();
            // After a cut load, the plain save asks for a name; the dialog is cancelled and in.rcd
            // keeps its bytes. After a whole load, the save writes in.rcd without a dialog.
            Run(records ? main->RecSave : main->CmdSave);
            EXPECT_EQ(ui.Texts(ScriptedUi::Kind::Save).size(), cut ? 1u : 0u);
            if (cut) {
                EXPECT_EQ(Bytes("in.rcd"), c.bytes);
            }
            ui.files.clear();
        }
    }
}
