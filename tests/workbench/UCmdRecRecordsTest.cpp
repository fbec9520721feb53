/*
 * Tests the record side of the TfCmdRec window: creating a record by double-clicking a command,
 * the record buttons that move, copy, delete and clear records, and the expected-value pane
 * sgRecResp. The Records fixture builds commands and records through RecordsBench, then reads back
 * the record grid sgRecH, the record response lines slRecResp and the button states. Most tests
 * check that grid row r and slRecResp entry r-1 stay paired after each step, and check the flags
 * bDirtyRec and bLoading afterwards. RecordButtons runs one parameterized table of row operations
 * through a single test body.
 */
#include "platform/SysUtils.h"
#include "testing/RowTexts.h"
#include "tests/workbench/Fixture.h"

namespace {

using Texts = std::vector<std::u16string>;

// The status text expected when the separator is typed into an expected value.
const std::u16string SepMessage = u"The character \"\u00FF\" cannot be used";

struct Records : RecordsBench {
    // Records 1..n of command "A", record i with description "d<i>", value
    // "v<i>" and expected value "e<i>"; record `current` current.
    void Numbered(int n, int current = 1) {
        // Record i gets description "d<i>", value "v<i>" and expected value "e<i>", so the tests
        // can tell from its description where each record went.
        std::vector<RecordSpec> records;
        for (int i = 1; i <= n; ++i) {
            const std::u16string k = IntToStr(i);
            records.push_back({u"A", {u"d" + k, u"v" + k}, {u"e" + k}});
        }
        // One command "A" with two fields and one response byte.
        Build({{u"A", {u"F1", u"F2"}, 1}}, records);
        // A row other than 1 is chosen by a user move, so the grid's own handler shows that
        // record.
        if (current != 1) main->sgRecH.UserMoveTo(2, current);
    }

    Texts Column(int col) const {
        Texts out;
        // Starts at row 1 to skip the header row; a trailing free row, if present, is included.
        for (int r = 1; r < main->sgRecH.RowCount(); ++r)
            out.push_back(main->sgRecH.Cells(col, r));
        return out;
    }

    // The expected value of byte 1 of every record response line.
    Texts Expects() const {
        Texts out;
        for (int i = 0; i < main->slRecResp.Count(); ++i) {
            int from = 1;
            // Reads six items from the start of the line: the command name, then the first byte's
            // four items, then its expected value. For the line "RGB, Decimal, , 1, 10, " item 5
            // is the last, empty one.
            TItems items = ReadItems(main->slRecResp[i], from, 6);
            out.push_back(items[5]);
        }
        return out;
    }

    std::vector<bool> Buttons() const {
        const TfCmdRec& m = *main;
        // Order: Check, To Top, One Up, One Down, To Bottom, Copy, Delete, Clear All.
        return {m.spbCheck.Enabled(),   m.spbToTop.Enabled(),    m.spbOneUp.Enabled(),
                m.spbOneDown.Enabled(), m.spbToBottom.Enabled(), m.spbCopy.Enabled(),
                m.spbDelete.Enabled(),  m.spbClearAll.Enabled()};
    }

    void ReleaseKeyInResponse(uint16_t key = u'7') { main->sgRecResp.UserKeyUp(key); }
};

// Converts "d3" to "e3": the record's expected value belongs with its description.
Texts ExpectsOf(const Texts& descriptions) {
    // substr(1) drops the leading letter; "d3" becomes "e3".
    Texts out;
    for (const auto& d : descriptions)
        out.push_back(u"e" + d.substr(1));
    return out;
}

} // namespace

// ---------------------------------------------------------------- creating a record

TEST_F(Records, DoubleClickOnACommandCreatesTheFirstRecord) {
    TfCmdRec& m = *main;
    // The command line carries three fields, and G's "$10" is the fixed value that appears in the
    // new record row. The response line carries two bytes of four items each.
    AddCommandLines(
        Line({u"RGB", u"Set a led", u"R", u"Decimal", u"1", u"", u"red", u"G", u"Hexadecimal", u"1",
              u"$10", u"green", u"B", u"Decimal", u"1", u"", u"blue"}),
        Line({u"RGB", u"Decimal", u"", u"1", u"10", u"Hexadecimal", u"$06", u"", u""}));
    m.sgCmd.SetRow(1);
    m.sgCmd.UserDblClick();

    EXPECT_EQ(m.sgRecH.RowCount(), 2);
    EXPECT_EQ(RowTexts(m.sgRecH, 0),
              (TStringList{u"", u"Command", u"Description", u"R", u"G", u"B"}));
    // Only G's fixed value is filled in; the description and the other fields start empty.
    EXPECT_EQ(RowTexts(m.sgRecH, 1), (TStringList{RowMarker, u"RGB", u"", u"", u"$10", u""}));
    // The record response line: each byte's four items and an empty expected value.
    ASSERT_EQ(m.slRecResp.Count(), 1);
    // Eleven items: the name, then four items and an empty expected value for each of the two
    // bytes.
    EXPECT_EQ(m.slRecResp[0], Line({u"RGB", u"Decimal", u"", u"1", u"10", u"", u"Hexadecimal",
                                    u"$06", u"", u"", u""}));
    EXPECT_EQ(m.lblRRCmd.Caption(), u"RGB");
    EXPECT_EQ(m.lblRRNumber.Caption(), u"1");
    // One header row plus one row per response byte.
    EXPECT_EQ(m.sgRecResp.RowCount(), 3);
    EXPECT_EQ(RowTexts(m.sgRecResp, 2), (TStringList{u"2", u"Hexadecimal", u"$06", u"", u"", u""}));
    // The cursor lands in the Description column of the new record.
    EXPECT_EQ(std::pair(m.sgRecH.Row(), m.sgRecH.Col()), std::pair(1, 2));
    EXPECT_EQ(m.ActiveControl(), &m.sgRecH);
    EXPECT_TRUE(bDirtyRec);
    EXPECT_FALSE(bLoading);
    // With a single record the move buttons are off; Check, Copy, Delete and Clear All are on.
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, false, false, false, true, true, true}));
}

TEST_F(Records, ANewRecordGoesAfterTheLastWithOnlyItsFixedValues) {
    TfCmdRec& m = *main;
    Numbered(3);
    AddCommandLines(
        Line({u"B", u"", u"X", u"Ascii", u"1", u"x", u"", u"Y", u"Ascii", u"1", u"", u""}),
        Line({u"B"}));
    // Records of "A" deleted with their command leave blanked rows behind.
    m.sgCmd.SetRow(1);
    ui.answers = {TModalResult::mrYes};
    // The Yes confirms deleting command A, which takes its three records with it and leaves only
    // the header row.
    m.CmdDelClick();
    ASSERT_EQ(m.sgRecH.RowCount(), 1);
    m.sgCmd.SetRow(1);
    ASSERT_EQ(m.sgCmd.Cells(1, 1), u"B");
    // The record grid's row changes while the record is made; its click
    // handler, and the command grid's, find the loading flag set.
    std::vector<bool> loadingAtClicks;
    // Each grid's click handler is wrapped so every call records bLoading before running the
    // original; `inner` is captured by value so the original survives the reassignment.
    for (TStringGrid* g : {&m.sgCmd, &m.sgRecH}) {
        auto inner = g->OnClick;
        g->OnClick = [&loadingAtClicks, inner] {
            loadingAtClicks.push_back(bLoading);
            inner();
        };
    }

    m.sgCmd.UserDblClick();
    m.sgCmd.UserDblClick();

    // Exactly two clicks happened, and both saw the loading flag set.
    EXPECT_EQ(loadingAtClicks, (std::vector<bool>{true, true}));
    EXPECT_FALSE(bLoading);

    EXPECT_EQ(Column(1), (Texts{u"B", u"B"}));
    for (int r : {1, 2})
        EXPECT_EQ(RowTexts(m.sgRecH, r),
                  (TStringList{r == 2 ? RowMarker : u"", u"B", u"", u"x", u""}));
    EXPECT_EQ(m.slRecResp.Count(), 2);
    EXPECT_EQ(m.sgRecH.Row(), 2);
    EXPECT_EQ(m.lblRRNumber.Caption(), u"2");
}

TEST_F(Records, ARecordOfACommandWithoutFieldsHasOnlyItsCommand) {
    TfCmdRec& m = *main;
    Build({{u"Ping", {}, 1}}, {});
    m.sgCmd.UserDblClick();

    // No fields: the marker, Command and Description columns and one empty column.
    EXPECT_EQ(m.sgRecH.ColCount(), 4);
    EXPECT_EQ(RowTexts(m.sgRecH, 0), (TStringList{u"", u"Command", u"Description", u""}));
    EXPECT_EQ(RowTexts(m.sgRecH, 1), (TStringList{RowMarker, u"Ping", u"", u""}));
    // A default single byte with an empty expected value.
    EXPECT_EQ(m.slRecResp[0], Line({u"Ping", u"Decimal", u"", u"", u"", u""}));
}

TEST_F(Records, ARecordWithoutResponseBytesHasTheNameAloneAsItsLine) {
    struct Case {
        const char* what;
        std::u16string response; // the command's response line
    };
    const Case cases[] = {
        {"no response bytes", Line({u"Reset"})},
        {"no response line of its own", Line({u"Other", u"Decimal", u"", u"", u""})},
    };
    // TearDown and SetUp give each case a fresh window.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        TfCmdRec& m = *main;
        AddCommandLines(Line({u"Reset", u"", u"F", u"Ascii", u"1", u"", u""}), c.response);
        m.sgCmd.SetRow(1);
        m.sgCmd.UserDblClick();

        // In both cases the line is the command name alone, and the pane shows only its header
        // row.
        EXPECT_EQ(m.slRecResp[0], Line({u"Reset"}));
        EXPECT_EQ(m.sgRecResp.RowCount(), 1);
        EXPECT_EQ(m.lblRRCmd.Caption(), u"Reset");
        // A key release stores the same line again.
        bDirtyRec = false;
        ReleaseKeyInResponse();
        EXPECT_EQ(m.slRecResp[0], Line({u"Reset"}));
        EXPECT_TRUE(bDirtyRec);
    }
}

TEST_F(Records, DoubleClickOnTheTrailingRowCreatesNothing) {
    TfCmdRec& m = *main;
    Build({{u"A", {u"F"}, 1}}, {});
    // Row 2 is the free row after the only command, so the double-click has no command to make a
    // record from.
    m.sgCmd.SetRow(2);
    m.sgCmd.UserDblClick();
    EXPECT_EQ(m.slRecResp.Count(), 0);
    EXPECT_EQ(m.sgRecH.Cells(1, 1), u"");
    EXPECT_FALSE(bDirtyRec);
}

// A row with a record response line but a blank command cell comes only from
// a file made elsewhere; taking it as the free row would pair the new record
// with the wrong line.
TEST_F(Records, ARecordRowWithABlankCommandIsNotTakenAsTheFreeRow) {
    TfCmdRec& m = *main;
    // The middle record has a blank command but still its own response line.
    Build({{u"A", {u"F"}, 1}},
          {{u"A", {u"d1"}, {u"e1"}}, {u"", {u"d2"}, {u"e2"}}, {u"A", {u"d3"}, {u"e3"}}});
    m.sgCmd.SetRow(1);
    m.sgCmd.UserDblClick();

    // The new record is appended as row 4 rather than filling row 2, and Expects shows each line
    // still paired with its row.
    EXPECT_EQ(Column(1), (Texts{u"A", u"", u"A", u"A"}));
    EXPECT_EQ(Column(2), (Texts{u"d1", u"d2", u"d3", u""}));
    EXPECT_EQ(Expects(), (Texts{u"e1", u"e2", u"e3", u""}));
    EXPECT_EQ(m.sgRecH.Row(), 4);
}

// ---------------------------------------------------------------- record buttons

struct RowOperation {
    // Each row operation gives the number of records, the current row, the button handler, the
    // descriptions in order afterwards and the current row afterwards.
    const char* what;
    int records;
    int row;
    void (TfCmdRec::*button)();
    Texts order; // the descriptions afterwards
    int rowAfter;
    // False for a button that must leave the records unchanged and unmarked.
    bool changes = true;
};

// GoogleTest names a case by this, not by the bytes of the struct.
static void PrintTo(const RowOperation& op, std::ostream* os) {
    *os << op.what;
}

// Runs MoveTheRecordWithItsLineAndShowIt once for each RowOperation listed below.
class RecordButtons : public Records, public ::testing::WithParamInterface<RowOperation> {};

TEST_P(RecordButtons, MoveTheRecordWithItsLineAndShowIt) {
    const RowOperation& op = GetParam();
    TfCmdRec& m = *main;
    Numbered(op.records, op.row);
    const int cols = m.sgRecH.ColCount();
    // A cell beyond the column count goes with its record too.
    for (int r = 1; r <= op.records; ++r)
        m.sgRecH.SetCells(70, r, u"far" + IntToStr(r));
    // Cleared here, so afterwards it shows only what the button did.
    bDirtyRec = false;

    (m.*op.button)();

    EXPECT_EQ(Column(2), op.order);
    EXPECT_EQ(Expects(), ExpectsOf(op.order));
    Texts values, far;
    // The values follow from the descriptions: after ToTopFrom5Of6 the first row is "d5", so it
    // must hold "v5" and "far5".
    for (const auto& d : op.order) {
        values.push_back(u"v" + d.substr(1));
        far.push_back(u"far" + d.substr(1));
    }
    EXPECT_EQ(Column(3), values);
    EXPECT_EQ(Column(70), far);
    EXPECT_EQ(m.sgRecH.Row(), op.rowAfter);
    // Any widening the operation does is undone afterwards.
    EXPECT_EQ(m.sgRecH.ColCount(), cols);
    EXPECT_EQ(bDirtyRec, op.changes);
    // No row beyond the last keeps a record's text.
    for (int c = 1; c < 80; ++c)
        ASSERT_EQ(m.sgRecH.Cells(c, m.sgRecH.RowCount()), u"") << "column " << c;
    // The marker and the pane follow the current record.
    EXPECT_EQ(Column(0), [&] {
        // The marker sits only on the current row; a rowAfter of 0 would leave every mark empty.
        Texts marks(op.order.size());
        if (op.rowAfter >= 1) marks[size_t(op.rowAfter - 1)] = RowMarker;
        return marks;
    }());
    if (op.rowAfter >= 1) {
        EXPECT_EQ(m.lblRRNumber.Caption(), IntToStr(op.rowAfter));
        // Column 5 of the pane's first byte shows the current record's expected value.
        EXPECT_EQ(m.sgRecResp.Cells(5, 1), u"e" + op.order[size_t(op.rowAfter - 1)].substr(1));
    }
    // n is the number of rows below the header. Up buttons need row 2 or lower; down buttons need
    // a row above the last. For Delete2Of3 that gives n = 2 and row 2, so both down buttons are
    // off.
    const int n = m.sgRecH.RowCount() - 1, row = m.sgRecH.Row();
    EXPECT_EQ(Buttons(),
              (std::vector<bool>{true, row >= 2, row >= 2, row < n, row < n, true, true, true}));
}

// Worked case: ToTopFrom5Of6 takes d5 to row 1, d1 to d4 shift down one, and d6 stays last.
// Delete3Of3 leaves the new last row, 2, current.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordButtons,
    ::testing::Values(
        RowOperation{"ToTopFrom5Of6",
                     6,
                     5,
                     &TfCmdRec::spbToTopClick,
                     {u"d5", u"d1", u"d2", u"d3", u"d4", u"d6"},
                     1},
        RowOperation{
            "ToBottomFrom2Of4", 4, 2, &TfCmdRec::spbToBottomClick, {u"d1", u"d3", u"d4", u"d2"}, 4},
        RowOperation{"OneUpFrom2", 3, 2, &TfCmdRec::spbOneUpClick, {u"d2", u"d1", u"d3"}, 1},
        RowOperation{"OneUpFromTheLast", 3, 3, &TfCmdRec::spbOneUpClick, {u"d1", u"d3", u"d2"}, 2},
        RowOperation{"OneUpFromTheFirstDoesNothing",
                     3,
                     1,
                     &TfCmdRec::spbOneUpClick,
                     {u"d1", u"d2", u"d3"},
                     1,
                     false},
        RowOperation{
            "OneDownFromTheFirst", 3, 1, &TfCmdRec::spbOneDownClick, {u"d2", u"d1", u"d3"}, 2},
        RowOperation{"OneDownFrom2", 3, 2, &TfCmdRec::spbOneDownClick, {u"d1", u"d3", u"d2"}, 3},
        RowOperation{"OneDownFromTheLastDoesNothing",
                     3,
                     3,
                     &TfCmdRec::spbOneDownClick,
                     {u"d1", u"d2", u"d3"},
                     3,
                     false},
        RowOperation{"Copy2Of3", 3, 2, &TfCmdRec::spbCopyClick, {u"d1", u"d2", u"d3", u"d2"}, 4},
        RowOperation{"Delete2Of3", 3, 2, &TfCmdRec::spbDeleteClick, {u"d1", u"d3"}, 2},
        RowOperation{"Delete3Of3", 3, 3, &TfCmdRec::spbDeleteClick, {u"d1", u"d2"}, 2}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Records, ACopyCarriesTheExpectedValues) {
    TfCmdRec& m = *main;
    // Command A has two response bytes, and each record gives both expected values.
    Build({{u"A", {u"F"}, 2}}, {{u"A", {u"d1"}, {u"1", u"2"}}, {u"A", {u"d2"}, {u"3", u"4"}}});
    m.sgRecH.UserMoveTo(2, 1);
    m.spbCopyClick();
    ASSERT_EQ(m.slRecResp.Count(), 3);
    // The copy is appended with the first record's whole line, and it becomes the shown record,
    // number 3.
    EXPECT_EQ(m.slRecResp[2], m.slRecResp[0]);
    EXPECT_EQ(m.sTheRecResponse, m.slRecResp[0]);
    EXPECT_EQ(m.lblRRNumber.Caption(), u"3");
}

TEST_F(Records, DeletingTheOnlyRecordLeavesTheHeaderRowAndAnEmptyPane) {
    TfCmdRec& m = *main;
    Numbered(1);
    m.spbDeleteClick();

    EXPECT_EQ(m.sgRecH.RowCount(), 1);
    // With only the header row left, no record is current.
    EXPECT_EQ(m.sgRecH.Row(), 0);
    EXPECT_EQ(m.slRecResp.Count(), 0);
    // Every button is disabled once there are no records.
    EXPECT_EQ(Buttons(), std::vector<bool>(8, false));
    EXPECT_EQ(m.lblRRCmd.Caption(), u"");
    EXPECT_EQ(m.lblRRNumber.Caption(), u"");
    EXPECT_EQ(m.sgRecResp.RowCount(), 1);
    EXPECT_EQ(m.sgRecResp.Cells(5, 1), u"");
    EXPECT_TRUE(bDirtyRec);
    // A key release in the pane stores nothing now.
    ReleaseKeyInResponse();
    EXPECT_EQ(m.slRecResp.Count(), 0);
}

TEST_F(Records, TheButtonsDoNothingOnTheEmptyRowOrTheHeaderRow) {
    using Button = void (TfCmdRec::*)();
    const Button buttons[] = {&TfCmdRec::spbToTopClick,   &TfCmdRec::spbOneUpClick,
                              &TfCmdRec::spbOneDownClick, &TfCmdRec::spbToBottomClick,
                              &TfCmdRec::spbCopyClick,    &TfCmdRec::spbDeleteClick};
    // With 0 records, Numbered leaves one empty row 1 to stand on; with 2 records, the header row
    // is selected directly through SetRow.
    for (int records : {0, 2}) {
        SCOPED_TRACE(records ? "header row" : "empty row 1");
        TearDown();
        SetUp();
        TfCmdRec& m = *main;
        Numbered(records);
        if (records) m.sgRecH.SetRow(0);
        const int row = m.sgRecH.Row();
        for (Button b : buttons) {
            (m.*b)();
            // The row count, the current row, the descriptions and the line count all stay as they
            // were after each button.
            EXPECT_EQ(m.sgRecH.RowCount(), records ? 3 : 2);
            EXPECT_EQ(m.sgRecH.Row(), row);
            EXPECT_EQ(Column(2), records ? (Texts{u"d1", u"d2"}) : (Texts{u""}));
            EXPECT_EQ(m.slRecResp.Count(), records);
            EXPECT_FALSE(bDirtyRec);
        }
    }
}

TEST_F(Records, DeleteAllEmptiesTheRecordsWithoutAQuestion) {
    TfCmdRec& m = *main;
    // Three records with record 2 current, and a record file name and caption set so the test can
    // see which of them survive.
    Numbered(3, 2);
    sFNRec = u"/tmp/work.rcd";
    m.SetCaption(u"Tamsolin [work.rcd]");

    m.spbClearAllClick();

    // No prompt is queued or asked for Clear All.
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_EQ(m.sgRecH.RowCount(), 2);
    EXPECT_EQ(m.sgRecH.Row(), 1);
    // Rows 2 and 3 are blank too, for when the grid grows again.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c < m.sgRecH.ColCount(); ++c)
            EXPECT_EQ(m.sgRecH.Cells(c, r), u"") << c << "," << r;
    // The header row keeps Command and Description, but the field headings are blanked.
    EXPECT_EQ(RowTexts(m.sgRecH, 0), (TStringList{u"", u"Command", u"Description", u"", u""}));
    EXPECT_EQ(m.slRecResp.Count(), 0);
    EXPECT_EQ(m.sgRecResp.RowCount(), 1);
    EXPECT_EQ(m.sgRecResp.Row(), 0);
    EXPECT_EQ(RowTexts(m.sgRecResp, 1), (TStringList{u"1", u"", u"", u"", u"", u""}));
    // The record file name is cleared while the caption keeps the old name, and the commands are
    // kept.
    EXPECT_EQ(sFNRec, u"");
    EXPECT_EQ(m.Caption(), u"Tamsolin [work.rcd]");
    EXPECT_EQ(m.lblRRCmd.Caption(), u"");
    EXPECT_EQ(m.slCmd.Count(), 1);
    EXPECT_TRUE(bDirtyRec);
    // The buttons end up in the same state as with a single new record.
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, false, false, false, true, true, true}));
}

// A file made elsewhere may give the record grid more than 80 columns; the
// widening for a row operation must then not cut the records short.
TEST_F(Records, RowOperationsOnAGridWiderThan80ColumnsMoveEveryCell) {
    TfCmdRec& m = *main;
    Numbered(3, 3);
    // Ninety columns, with cells in column 85 that lie beyond the 80 the other tests use.
    m.sgRecH.SetColCount(90);
    for (int r = 1; r <= 3; ++r)
        m.sgRecH.SetCells(85, r, u"far" + IntToStr(r));

    m.spbToTopClick();
    EXPECT_EQ(Column(85), (Texts{u"far3", u"far1", u"far2"}));
    m.sgRecH.UserMoveTo(2, 1);
    // Record 1 (now "far3") is deleted; row 3 must be cleared, and the column count stays at 90.
    m.spbDeleteClick();
    EXPECT_EQ(Column(85), (Texts{u"far1", u"far2"}));
    EXPECT_EQ(m.sgRecH.Cells(85, 3), u"");
    EXPECT_EQ(m.sgRecH.ColCount(), 90);
}

// ---------------------------------------------------------------- the record grid's handlers

TEST_F(Records, ATypedRecordValueMarksTheRecordsChanged) {
    TfCmdRec& m = *main;
    Numbered(2);
    m.sgRecH.UserMoveTo(3, 2);
    // Setting the same text as before is not a change.
    m.sgRecH.UserSetCell(3, 2, u"v2");
    EXPECT_FALSE(bDirtyRec) << "the same text is no change";
    m.sgRecH.UserSetCell(3, 2, u"new");
    EXPECT_TRUE(bDirtyRec);
}

TEST_F(Records, TheTabKeyCopiesNothing) {
    TfCmdRec& m = *main;
    AddCommandLines(Line({u"A", u"", u"F", u"Ascii", u"1", u"x", u""}), Line({u"A"}));
    AddRecord(u"A", Line({u"A"}), {u"d", u""});
    m.sgRecH.SetColCount(4);
    // bLoading is set around SetCol so the column change does not run the click handler before the
    // Tab is released.
    bLoading = true; // as at the end of a load: the Tab's move runs no click
    m.sgRecH.SetCol(3);
    bLoading = false;

    // After the Tab's key release, the record cell stays empty, the header still reads F, the
    // marker stays on row 1 and the records stay unchanged.
    m.sgRecH.UserKeyUp(VK::Tab);
    EXPECT_EQ(m.sgRecH.Cells(3, 1), u"");
    EXPECT_EQ(m.sgRecH.Cells(3, 0), u"F");
    EXPECT_TRUE(m.spbCheck.Enabled());
    EXPECT_EQ(m.sgRecH.Cells(0, 1), RowMarker);
    EXPECT_FALSE(bDirtyRec);
}

TEST_F(Records, AClickOnARecordShowsItsResponse) {
    TfCmdRec& m = *main;
    // Two commands with different field counts, so moving to record 2 must rebuild the header and
    // the pane for B.
    Build({{u"A", {u"F"}, 1}, {u"B", {u"G", u"H"}, 2}},
          {{u"A", {u"d1"}, {u"e1"}}, {u"B", {u"d2"}, {u"x", u"y"}}});
    m.sgRecH.UserMoveTo(2, 2);
    EXPECT_EQ(RowTexts(m.sgRecH, 0), (TStringList{u"", u"Command", u"Description", u"G", u"H"}));
    EXPECT_EQ(m.lblRRCmd.Caption(), u"B");
    EXPECT_EQ(m.lblRRNumber.Caption(), u"2");
    EXPECT_EQ(m.sgRecResp.RowCount(), 3);
    // Row 2 of the pane, column 5, holds B's second expected value.
    EXPECT_EQ(m.sgRecResp.Cells(5, 2), u"y");
    // The shown record's command response is B's line, the second in slCmdResp.
    EXPECT_EQ(m.sTheCmdResponse, m.slCmdResp[1]);
    EXPECT_EQ(m.sgRecH.Cells(0, 2), RowMarker);
    EXPECT_FALSE(bDirtyRec);
}

// ---------------------------------------------------------------- the response pane

TEST_F(Records, OnlyTheExpectedValueCanBeEdited) {
    TfCmdRec& m = *main;
    Numbered(1);
    // Row 1 of the pane: of columns 0 to 5, only column 5 is editable.
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(m.sgRecResp.CellEditable(c, 1), c == 5) << c;
}

TEST_F(Records, EveryChangeOfTheExpectCellStoresTheShownRecordsLine) {
    TfCmdRec& m = *main;
    Numbered(2, 2);
    // A paste, a cut or a drop changes the cell without a key.
    m.sgRecResp.UserSetCell(5, 1, u"$10");
    EXPECT_EQ(Expects(), (Texts{u"e1", u"$10"}));
    EXPECT_EQ(m.slRecResp[1], Line({u"A", u"Decimal", u"", u"", u"", u"$10"}));
    EXPECT_EQ(m.sTheRecResponse, m.slRecResp[1]);
    EXPECT_TRUE(bDirtyRec);

    // A key release stores the line too; an arrow key changes nothing and
    // still marks the records changed.
    bDirtyRec = false;
    // A Down arrow stores the unchanged line again and still sets the flag.
    ReleaseKeyInResponse(VK::Down);
    EXPECT_EQ(Expects(), (Texts{u"e1", u"$10"}));
    EXPECT_TRUE(bDirtyRec);
}

TEST_F(Records, NothingIsStoredBeforeARecordWasShown) {
    TfCmdRec& m = *main;
    // Added directly, with no click, so no record is shown in the pane yet.
    AddCommand(u"A", {u"F"}, 1);
    AddRecord(u"A", Line({u"A", u"Decimal", u"", u"", u"", u"e1"}), {u"d1"});
    m.sgRecResp.SetCells(5, 1, u"typed");
    ReleaseKeyInResponse();
    // Both the typed cell and the key release leave the line and the flag untouched.
    EXPECT_EQ(m.slRecResp[0], Line({u"A", u"Decimal", u"", u"", u"", u"e1"}));
    EXPECT_FALSE(bDirtyRec);
}

TEST_F(Records, AClickInTheResponseGridNumbersItWithTheCurrentRecord) {
    TfCmdRec& m = *main;
    Numbered(3, 3);
    // The number label is emptied first, so the click must set it again from the record grid's
    // row.
    m.lblRRNumber.SetCaption(u"");
    m.sgRecResp.UserMoveTo(5, 1);
    EXPECT_EQ(m.lblRRNumber.Caption(), u"3");
}

TEST_F(Records, AnExpectedValueTheFileCannotHoldIsTakenBackAtOnce) {
    struct Case {
        const char* what;
        std::u16string typed, message;
        // The check result shown before the typing, which the rejected value must not disturb.
        TCheckResult checked; // before
    };
    const std::u16string omega =
        u"The character \"\u03a9\" cannot be used, as the file cannot store it";
    const Case cases[] = {
        {"the separator, empty status line", u"1\u00FF2", SepMessage, TCheckResult::None},
        {"the separator after a check with errors", u"\u00FF7", SepMessage, TCheckResult::Errors},
        {"a character outside the code page after a clean check", u"\u03a9", omega,
         TCheckResult::NoErrors},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        TfCmdRec& m = *main;
        Numbered(1);
        // Sets the status line to the case's earlier check result.
        m.StatusLine.ShowCheckResult(c.checked);
        const std::u16string before = m.slRecResp[0];

        m.sgRecResp.UserSetCell(5, 1, c.typed);
        // The cell reverts to the stored "e1" at once, and again after the key release.
        EXPECT_EQ(m.sgRecResp.Cells(5, 1), u"e1");
        ReleaseKeyInResponse();
        EXPECT_EQ(m.sgRecResp.Cells(5, 1), u"e1");
        EXPECT_EQ(m.slRecResp[0], before);
        EXPECT_EQ(m.sTheRecResponse, before);
        EXPECT_FALSE(bDirtyRec);
        // The status panel shows the message for that character; the colour is compared as a raw
        // value.
        EXPECT_EQ(m.Panel3.Caption(), c.message);
        EXPECT_EQ(m.Panel3.FontColor(), 0xFF0000u);

        // A value stored changes the record: no check result describes it.
        m.sgRecResp.UserSetCell(5, 1, u"12");
        EXPECT_EQ(Expects(), (Texts{u"12"}));
        EXPECT_TRUE(bDirtyRec);
        EXPECT_EQ(m.Panel3.Caption(), u"");
        EXPECT_EQ(m.Panel3.FontColor(), 0x000000u);
    }
}

TEST_F(Records, TheByteNumbersSurviveEveryShrinking) {
    TfCmdRec& m = *main;
    // Command Three has three response bytes and None has none, so the pane must shrink to its
    // header and grow back.
    Build({{u"Three", {u"F"}, 3}, {u"None", {u"F"}, 0}},
          {{u"Three", {u"d1"}, {}}, {u"None", {u"d2"}, {}}, {u"Three", {u"d3"}, {}}});
    auto numbers = [&m] {
        Texts out;
        for (int r = 0; r < m.sgRecResp.RowCount(); ++r)
            out.push_back(m.sgRecResp.Cells(0, r));
        return out;
    };
    EXPECT_EQ(numbers(), (Texts{u"Byte", u"1", u"2", u"3"}));
    m.sgRecH.UserMoveTo(2, 2); // no bytes: the header row alone
    EXPECT_EQ(numbers(), (Texts{u"Byte"}));
    m.sgRecH.UserMoveTo(2, 3);
    EXPECT_EQ(numbers(), (Texts{u"Byte", u"1", u"2", u"3"}));
    // The header row stays fixed after the pane has shrunk to that row alone.
    EXPECT_EQ(m.sgRecResp.FixedRows(), 1);
    // After Clear All, a new record of Three numbers its bytes 1 to 3 again with an empty expected
    // value.
    m.spbClearAllClick();
    m.sgCmd.SetRow(1);
    m.sgCmd.UserDblClick();
    EXPECT_EQ(numbers(), (Texts{u"Byte", u"1", u"2", u"3"}));
    EXPECT_EQ(m.sgRecResp.Cells(5, 1), u"");
}

TEST_F(Records, ARecordOfMoreThan64ResponseBytesShowsEveryByte) {
    TfCmdRec& m = *main;
    // The command dialog takes up to 100 response bytes.
    AddCommand(u"Wide", {u"F"}, 100);
    m.sgCmd.SetRow(1);
    m.sgCmd.UserDblClick();
    EXPECT_EQ(m.sgRecResp.RowCount(), 101);
    EXPECT_EQ(m.sgRecResp.Row(), 100); // the last byte, as for every record
    // Rows on both sides of 64 are checked for their number and format.
    for (int r : {1, 64, 65, 100}) {
        EXPECT_EQ(m.sgRecResp.Cells(0, r), IntToStr(r));
        EXPECT_EQ(m.sgRecResp.Cells(1, r), u"Decimal");
    }
    // The value is stored on the Down key's release; the line then ends with the 100th byte's "7"
    // and the separator.
    m.sgRecResp.UserSetCell(5, 100, u"7");
    m.sgRecResp.UserKeyUp(VK::Down);
    EXPECT_EQ(m.slRecResp[0].substr(m.slRecResp[0].size() - 2), u"7\u00FF");
}
