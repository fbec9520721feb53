/*
 * Tests TStringGrid. Its cell store keeps texts beyond the row and column counts, and its current
 * cell moves with select, click, key-release and row-moved handlers running in a fixed order. The
 * tests also cover range errors, change notices to the view, keeping or taking the contents and
 * restoring them, and the bulk row operations. The constructor arguments after parent and name are
 * columns, rows, fixed columns and fixed rows, as the error cases show. Randomised tests drive a
 * "fast" grid through the row operations and a "slow" grid through the SetCells loops they stand
 * for, then compare every cell. LoggedGrid records the handler order so that each case can compare
 * logs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Strings.h"
#include "platform/TStringGrid.h"

namespace {

// A grid that logs its select-cell and click handlers in the order they run.
struct LoggedGrid {
    // Four columns and five rows, one of each fixed, so the current cell starts at 1,1, the first
    // cell that is not fixed.
    TStringGrid grid{nullptr, u"g", 4, 5, 1, 1, 64};
    std::vector<std::string> log;
    LoggedGrid() {
        // The handler never changes the bool that could refuse the selection, so every selection
        // goes through.
        grid.OnSelectCell = [this](int c, int r, bool&) {
            log.push_back("select " + std::to_string(c) + "," + std::to_string(r));
        };
        grid.OnClick = [this] { log.push_back("click"); };
    }
};

// Returns the message of an Exception thrown by f, or an empty string when f throws nothing; other
// exception types pass through.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(TStringGrid, CellStoreOutlivesTheCounts) {
    // Rows 1..64 get the last digit of their row number in column 0, and one cell is written past
    // both counts. Cutting RowCount to 2 only hides rows, so growing it back finds row 64's "4"
    // and the far cell.
    TStringGrid g(nullptr, u"g", 6, 65, 5, 1, 64);
    for (int r = 1; r <= 64; ++r)
        g.SetCells(0, r, std::u16string(1, char16_t(u'0' + r % 10)));
    g.SetCells(9, 70, u"far out");
    g.SetRowCount(2);
    EXPECT_EQ(g.Cells(0, 30), u"0"); // hidden but kept
    g.SetRowCount(65);
    EXPECT_EQ(g.Cells(0, 64), u"4");
    EXPECT_EQ(g.Cells(9, 70), u"far out");
    EXPECT_EQ(g.Cells(3, 3), u""); // never written
}

TEST(TStringGrid, CurrentCellChangesByTheProgram) {
    struct Case {
        const char* what;
        std::function<void(TStringGrid&)> act;
        std::vector<std::string> log;
        int row, col;
    };
    const std::vector<Case> cases = {
        {"Row := Row does nothing", [](TStringGrid& g) { g.SetRow(1); }, {}, 1, 1},
        {"Row := 3 selects then clicks",
         [](TStringGrid& g) { g.SetRow(3); },
         {"select 1,3", "click"},
         3,
         1},
        {"Col := 2 selects then clicks",
         [](TStringGrid& g) { g.SetCol(2); },
         {"select 2,1", "click"},
         1,
         2},
        {"a fixed row may be made current",
         [](TStringGrid& g) { g.SetRow(0); },
         {"select 1,0", "click"},
         0,
         1},
        {"RowCount cut below the current row: select, no click",
         [](TStringGrid& g) {
             // Moving to row 4 logs a select and a click; cutting to three rows then moves the
             // current row to 2, the new last row, with a select but no click.
             g.SetRow(4);
             g.SetRowCount(3);
         },
         {"select 1,4", "click", "select 1,2"},
         2,
         1},
        {"ColCount cut below the current column: select, no click",
         [](TStringGrid& g) {
             // The current column moves from 3 to 1, since the grid now has only columns 0 and 1.
             g.SetCol(3);
             g.SetColCount(2);
         },
         {"select 3,1", "click", "select 1,1"},
         1,
         1},
        {"RowCount grown keeps the current cell",
         [](TStringGrid& g) { g.SetRowCount(9); },
         {},
         1,
         1},
        {"FixedRows changed: (FixedCols, FixedRows) current, no handler",
         [](TStringGrid& g) {
             // SetFixedRows(2) makes (FixedCols, FixedRows) = (1,2) current without running a
             // handler, so only SetRow's two entries appear in the log.
             g.SetRow(3);
             g.SetFixedRows(2);
         },
         {"select 1,3", "click"},
         2,
         1},
        {"a user's click on the current cell clicks only",
         [](TStringGrid& g) { g.UserMoveTo(1, 1); },
         {"click"},
         1,
         1},
        {"a user's move selects then clicks",
         [](TStringGrid& g) { g.UserMoveTo(3, 2); },
         {"select 3,2", "click"},
         2,
         3},
    };
    // Each case starts from a fresh grid at 1,1 and checks both the handler log and the resulting
    // current cell.
    for (const auto& c : cases) {
        LoggedGrid lg;
        c.act(lg.grid);
        EXPECT_EQ(lg.log, c.log) << c.what;
        EXPECT_EQ(lg.grid.Row(), c.row) << c.what;
        EXPECT_EQ(lg.grid.Col(), c.col) << c.what;
    }
}

TEST(TStringGrid, RefusedSelectionKeepsTheCellAndDoesNotClick) {
    LoggedGrid lg;
    // The refusal leaves the current row at 1, and OnClick does not run after it.
    lg.grid.OnSelectCell = [&](int, int, bool& can) {
        lg.log.push_back("refused");
        can = false;
    };
    lg.grid.SetRow(3);
    EXPECT_EQ(lg.grid.Row(), 1);
    EXPECT_EQ(lg.log, std::vector<std::string>{"refused"});
}

TEST(TStringGrid, CountsAndFixedCounts) {
    TStringGrid g(nullptr, u"g", 3, 2, 1, 1, 64);
    // Cutting to one row drops the fixed rows to 0 and makes row 0 current, and growing again does
    // not bring the fixed row back. A negative count becomes 1, and one column likewise leaves no
    // fixed column.
    g.SetRowCount(1); // the header becomes an ordinary row
    EXPECT_EQ(g.FixedRows(), 0);
    EXPECT_EQ(g.Row(), 0);
    g.SetRowCount(65);
    EXPECT_EQ(g.FixedRows(), 0);
    g.SetRowCount(-4);
    EXPECT_EQ(g.RowCount(), 1);
    g.SetColCount(1);
    EXPECT_EQ(g.FixedCols(), 0);
}

TEST(TStringGrid, Errors) {
    struct Case {
        const char* what;
        std::function<void(TStringGrid&)> act;
        std::string error;
    };
    // The grid has four columns and five rows, so row 5 and column 4 are the first out of range,
    // and fixed counts must stay below the counts.
    const std::vector<Case> cases = {
        {"Row beyond the last", [](TStringGrid& g) { g.SetRow(5); }, "Grid index out of range"},
        {"Row negative", [](TStringGrid& g) { g.SetRow(-1); }, "Grid index out of range"},
        {"Col beyond the last", [](TStringGrid& g) { g.SetCol(4); }, "Grid index out of range"},
        {"FixedRows = RowCount", [](TStringGrid& g) { g.SetFixedRows(5); },
         "Fixed row count must be less than row count"},
        {"FixedCols = ColCount", [](TStringGrid& g) { g.SetFixedCols(4); },
         "Fixed column count must be less than column count"},
        {"FixedRows negative", [](TStringGrid& g) { g.SetFixedRows(-1); },
         "Grid index out of range"},
        {"a negative cell", [](TStringGrid& g) { g.SetCells(-1, 0, u"x"); },
         "Grid index out of range"},
    };
    for (const auto& c : cases) {
        LoggedGrid lg;
        EXPECT_EQ(ErrorOf([&] { c.act(lg.grid); }), c.error) << c.what;
        // A refused call runs no handler.
        EXPECT_TRUE(lg.log.empty()) << c.what;
    }
}

TEST(TStringGrid, MoveRowShiftsTheRowsBetween) {
    TStringGrid g(nullptr, u"g", 2, 5, 1, 1, 64);
    for (int r = 1; r < 5; ++r)
        g.SetCells(1, r, std::u16string(1, char16_t(u'A' + r - 1)));
    // MoveRow takes the row out and inserts it at the target, shifting the rows between. Rows
    // A,B,C,D moved from 1 to 3 become B,C,A,D, and moving 4 to 1 then gives D,B,C,A.
    g.MoveRow(1, 3);
    EXPECT_EQ(g.Cells(1, 1), u"B");
    EXPECT_EQ(g.Cells(1, 2), u"C");
    EXPECT_EQ(g.Cells(1, 3), u"A");
    g.MoveRow(4, 1);
    EXPECT_EQ(g.Cells(1, 1), u"D");
    EXPECT_EQ(g.Cells(1, 2), u"B");
}

TEST(TStringGrid, MoveRowTakesTheCurrentRowAlong) {
    struct Case {
        int current, from, to, after;
    };
    // The moved row itself goes to `to` (2 with 2→4 gives 4). A row between them shifts one step
    // toward `from` (3 with 1→4 gives 2; 2 with 4→1 gives 3). A row outside stays (1 with 2→4).
    for (const Case& c : {Case{2, 2, 4, 4}, Case{3, 1, 4, 2}, Case{2, 4, 1, 3}, Case{1, 2, 4, 1}}) {
        LoggedGrid lg;
        lg.grid.SetRow(c.current);
        // SetRow's own entries are cleared, so the log afterwards shows that MoveRow runs no
        // select or click.
        lg.log.clear();
        int movedRow = -1;
        lg.grid.OnRowMoved = [&](int from, int to) {
            // Records the current row at the moment the row-moved handler runs.
            movedRow = lg.grid.Row();
            EXPECT_EQ(std::pair(from, to), std::pair(c.from, c.to));
        };
        lg.grid.MoveRow(c.from, c.to);
        EXPECT_EQ(lg.grid.Row(), c.after) << c.current << ": " << c.from << " -> " << c.to;
        EXPECT_EQ(TStringGrid::RowAfterMove(c.current, c.from, c.to), c.after);
        // The row-moved handler comes last, with the current row already moved.
        EXPECT_EQ(movedRow, c.after);
        EXPECT_TRUE(lg.log.empty());
    }
}

TEST(TStringGrid, EditableCellsLieOutsideTheFixedOnes) {
    // With six columns and five of them fixed, column 5 below row 0 is the only editable area. It
    // is editable only with Editing set and only while the grid is enabled.
    TStringGrid g(nullptr, u"g", 6, 3, 5, 1, 64);
    EXPECT_FALSE(g.CellEditable(5, 1));
    g.SetOptions({.Editing = true, .AlwaysShowEditor = true});
    EXPECT_TRUE(g.CellEditable(5, 1));
    EXPECT_FALSE(g.CellEditable(4, 1));
    EXPECT_FALSE(g.CellEditable(5, 0));
    g.SetEnabled(false);
    EXPECT_FALSE(g.CellEditable(5, 1));
}

TEST(TStringGrid, NoticesReachTheView) {
    TStringGrid g(nullptr, u"g", 3, 3, 1, 1, 64);
    std::vector<TChange> seen;
    g.Changed = [&](const TNotice& n) { seen.push_back(n.what); };
    // Each kind of change sends one notice: a changed cell text, a new row count, a new current
    // row and a column width, in that order.
    g.SetCells(1, 1, u"x");
    g.SetCells(1, 1, u"x"); // same text: no notice
    g.SetRowCount(4);
    g.SetRow(2);
    g.SetColWidths(0, 24);
    EXPECT_EQ(seen, (std::vector<TChange>{TChange::Cell, TChange::Shape, TChange::Current,
                                          TChange::Layout}));
}

// What work that fails part-way puts back: every cell, those beyond the
// counts too, the counts and the current cell, without a handler run.
TEST(TStringGrid, KeptOrTakenContentsComeBackWhole) {
    // One pass uses Keep, which leaves the grid as it is. The other uses Take, which leaves cell
    // 1,1 empty and sends one Rows notice.
    for (const bool take : {false, true}) {
        SCOPED_TRACE(take ? "taken" : "kept");
        LoggedGrid l;
        TStringGrid& g = l.grid;
        g.SetCells(1, 1, u"a");
        // This cell is inside the grid when written, but the later cuts to four rows and three
        // columns put it beyond the counts, so Restore must bring it back too.
        g.SetCells(3, 4, u"beyond the counts later");
        g.SetCol(2);
        g.SetRow(3);
        g.SetRowCount(4);
        g.SetColCount(3);
        l.log.clear();
        std::vector<TChange> seen;
        g.Changed = [&](const TNotice& n) { seen.push_back(n.what); };

        TStringGrid::Contents kept = take ? g.Take() : g.Keep();
        EXPECT_EQ(g.Cells(1, 1), take ? u"" : u"a");
        EXPECT_EQ(seen, take ? std::vector<TChange>{TChange::Rows} : std::vector<TChange>{});
        // Changes made after keeping: a new text and different counts, all of which Restore must
        // undo.
        g.SetCells(1, 1, u"b");
        g.SetRowCount(2);
        g.SetColCount(5);
        l.log.clear();
        seen.clear();
        // Restore sends Shape, Rows and Current notices, runs no handler, and brings back the
        // counts and the current cell 2,3.
        g.Restore(std::move(kept));
        EXPECT_EQ(l.log, std::vector<std::string>{});
        EXPECT_EQ(seen, (std::vector<TChange>{TChange::Shape, TChange::Rows, TChange::Current}));
        EXPECT_EQ(g.Cells(1, 1), u"a");
        EXPECT_EQ(std::pair(g.RowCount(), g.ColCount()), std::pair(4, 3));
        EXPECT_EQ(std::pair(g.Col(), g.Row()), std::pair(2, 3));
        // Growing the counts again shows that the cell beyond them survived Keep or Take.
        g.SetRowCount(5);
        g.SetColCount(4);
        EXPECT_EQ(g.Cells(3, 4), u"beyond the counts later");
    }
}

// The row operations against the cell-by-cell loops they stand for, on random
// grids whose texts also lie beyond the counts and run past seven code units.
TEST(TStringGrid, RowOperationsMatchTheirCellLoops) {
    // The fixed seed makes a failing round repeat the same way.
    std::mt19937 rng(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 400; ++round) {
        // Every other round its columns from 8 on lie past 64 instead, where
        // the store keeps no note of which cells hold a text.
        const int far = round % 2 ? 56 : 0;
        // Indexes 0..7 stay as they are and larger ones move on by far; for example, 10 becomes 66
        // when far is 56.
        auto col = [far](int c) { return c < 8 ? c : c + far; };
        // Columns and rows are at least 1, while the writes below reach up to index 15, past both
        // counts.
        const int cols = col(pick(1, 12)), rows = pick(1, 12);
        // Fixed columns make the fast grid store its rows from other columns
        // than the slow one does.
        TStringGrid fast(nullptr, u"fast", cols, rows, std::min(round % 3, cols - 1), 0, 64);
        TStringGrid slow(nullptr, u"slow", cols, rows, 0, 0, 64);
        // Up to 60 identical writes go to both grids; about a quarter of the texts are empty, and
        // about a quarter get a long tail.
        for (int n = pick(0, 60); n > 0; --n) {
            const int c = col(pick(0, 15)), r = pick(0, 15);
            std::u16string text = pick(0, 3) ? FromUtf8(std::to_string(pick(0, 99))) : u"";
            if (pick(0, 3) == 0) text += u" and a text longer than a short one";
            fast.SetCells(c, r, text);
            slow.SetCells(c, r, text);
        }
        // A few operations in a row, so that each starts from what the one
        // before left in the store.
        for (int step = pick(1, 4); step > 0; --step) {
            // [from, to) is the column range each operation covers; when to is not above from, the
            // range is empty.
            const int from = col(pick(0, 6)), to = col(pick(0, 16));
            switch (pick(0, 6)) {
            // CopyRow copies columns [from, to) of row src into row dst, src and dst possibly
            // being the same row.
            case 0: {
                const int src = pick(0, 15), dst = pick(0, 15);
                fast.CopyRow(src, dst, from, to);
                for (int c = from; c < to; ++c)
                    slow.SetCells(c, dst, slow.Cells(c, src));
                break;
            }
            // ShiftRows moves rows first..last up one (delta -1) or down one (+1). The slow loop
            // walks in the direction that reads each row before it is overwritten: from first
            // upward for -1, from last downward for +1. last may be first-1, which is an empty
            // range.
            case 1: {
                const int first = pick(1, 14), last = pick(first - 1, 14),
                          delta = pick(0, 1) ? 1 : -1;
                fast.ShiftRows(first, last, delta, from, to);
                if (delta < 0)
                    for (int r = first; r <= last; ++r)
                        for (int c = from; c < to; ++c)
                            slow.SetCells(c, r - 1, slow.Cells(c, r));
                else
                    for (int r = last; r >= first; --r)
                        for (int c = from; c < to; ++c)
                            slow.SetCells(c, r + 1, slow.Cells(c, r));
                break;
            }
            case 2: {
                // A cell of the grid itself as the text, also where the store grows.
                const int c = col(pick(0, 17)), r = pick(0, 17), c2 = col(pick(0, 15)),
                          r2 = pick(0, 15);
                // slow copies the text first, while fast hands Cells' result straight back, so the
                // two grids agree only if SetCells copes with a text taken from its own store.
                fast.SetCells(c, r, fast.Cells(c2, r2));
                slow.SetCells(c, r, std::u16string(slow.Cells(c2, r2)));
                break;
            }
            // DeleteRows removes the listed rows among 0..last within [from, to), closes the gaps
            // and blanks the rows freed at the end. The slow loop starts at the highest removed
            // row. With last 5 and rows 1 and 3 removed, rows 4..5 move up and row 5 is blanked;
            // then rows 2..4 move up and row 4 is blanked.
            case 3: {
                std::vector<int> gone;
                const int last = pick(0, 16);
                for (int r = 0; r <= last; ++r)
                    if (pick(0, 2) == 0) gone.push_back(r);
                fast.DeleteRows(gone, last, from, to);
                for (int k = int(gone.size()) - 1, end = last; k >= 0; --k, --end) {
                    for (int r = gone[size_t(k)] + 1; r <= end; ++r)
                        for (int c = from; c < to; ++c)
                            slow.SetCells(c, r - 1, slow.Cells(c, r));
                    for (int c = from; c < to; ++c)
                        slow.SetCells(c, end, u"");
                }
                break;
            }
            case 4: {
                const int row = pick(0, 17);
                std::vector<std::u16string> texts;
                for (int n = pick(0, 10); n > 0; --n)
                    texts.push_back(pick(0, 2) ? FromUtf8(std::to_string(pick(0, 9))) : u"");
                // slow writes the texts before fast is called, because fast takes the vector by
                // move.
                for (size_t k = 0; k < texts.size(); ++k)
                    slow.SetCells(from + int(k), row, texts[k]);
                fast.SetRowTexts(row, from, std::move(texts));
                break;
            }
            // Column c is cleared in rows first..last, and the mark goes only into row `at`; when
            // `at` lies outside that range, no row gets it.
            case 5: {
                const int c = col(pick(0, 9)), first = pick(0, 15), last = pick(first - 1, 17),
                          at = pick(0, 17);
                fast.SetColumnMark(c, first, last, at, u"\u00BA");
                for (int r = first; r <= last; ++r)
                    slow.SetCells(c, r, r == at ? u"\u00BA" : u"");
                break;
            }
            default: {
                const int row = pick(0, 17);
                // BlankRow empties columns [from, to) of one row.
                fast.BlankRow(row, from, to);
                for (int c = from; c < to; ++c)
                    slow.SetCells(c, row, u"");
            }
            }
        }
        // Rows 0..17 and columns up to col(18) cover every cell that any operation above can
        // reach.
        for (int r = 0; r < 18; ++r)
            for (int c = 0; c < col(18); ++c)
                ASSERT_EQ(fast.Cells(c, r), slow.Cells(c, r))
                    << "round " << round << " cell " << c << "," << r;
    }
}

// Texts copied from views land as the cell-by-cell loop writes them, also
// over a row that holds texts past the last one given and where the texts
// given end in empty ones.
TEST(TStringGrid, RowTextsFromViewsMatchTheirCellLoop) {
    // Odd rounds move all columns on by 60, past the first 64.
    std::mt19937 rng(11);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 300; ++round) {
        const int far = round % 2 ? 60 : 0; // past the first 64 columns too
        TStringGrid fast(nullptr, u"fast", 8, 4, 0, 0, 64);
        TStringGrid slow(nullptr, u"slow", 8, 4, 0, 0, 64);
        for (int n = pick(0, 12); n > 0; --n) {
            const int c = far + pick(0, 12), r = pick(0, 3);
            const std::u16string text = pick(0, 1) ? u"short" : u"a text longer than seven";
            fast.SetCells(c, r, text);
            slow.SetCells(c, r, text);
        }
        const int row = pick(0, 3), from = far + pick(0, 6);
        std::vector<std::u16string> texts;
        for (int n = pick(0, 8); n > 0; --n)
            texts.push_back(pick(0, 1) ? u"" : FromUtf8(std::to_string(pick(0, 99999999))));
        // The views point into texts, which stays alive across the call, so SetRowTexts is
        // exercised with views rather than owned strings.
        const std::vector<std::u16string_view> views(texts.begin(), texts.end());
        fast.SetRowTexts(row, from, views);
        for (size_t k = 0; k < texts.size(); ++k)
            slow.SetCells(from + int(k), row, texts[k]);
        // Columns up to far+16 cover every text written, the widest reaching far+14.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < far + 16; ++c)
                ASSERT_EQ(fast.Cells(c, r), slow.Cells(c, r))
                    << "round " << round << " cell " << c << "," << r;
    }
}

TEST(TStringGrid, RowOperationIsOneNotice) {
    TStringGrid g(nullptr, u"g", 4, 10, 0, 1, 64);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 4; ++c)
            g.SetCells(c, r, u"x");
    std::vector<TNotice> notices;
    g.Changed = [&](const TNotice& n) { notices.push_back(n); };
    // Each call sends one Rows notice whose range covers the rows touched. Shifting 3..8 up
    // touches 2..8, the copy and the blank touch only 9, and deleting 4 and 6 with 9 as the last
    // row touches 4..9.
    g.ShiftRows(3, 8, -1, 0, 80);
    g.CopyRow(1, 9, 1, 80);
    g.BlankRow(9, 1, 80);
    g.DeleteRows({4, 6}, 9, 0, 80);
    ASSERT_EQ(notices.size(), 4u);
    EXPECT_EQ((std::pair{notices[0].row, notices[0].lastRow}), (std::pair{2, 8}));
    EXPECT_EQ((std::pair{notices[1].row, notices[1].lastRow}), (std::pair{9, 9}));
    EXPECT_EQ((std::pair{notices[2].row, notices[2].lastRow}), (std::pair{9, 9}));
    EXPECT_EQ((std::pair{notices[3].row, notices[3].lastRow}), (std::pair{4, 9}));
    EXPECT_TRUE(std::all_of(notices.begin(), notices.end(),
                            [](const TNotice& n) { return n.what == TChange::Rows; }));
}

TEST(TStringGrid, ATypedTabMovesAsTheUsersTabAndThenRunsTheKeyRelease) {
    struct Case {
        const char* what;
        bool tabs;
        int col, row;                 // current cell before
        std::vector<std::string> log; // select, click and key-release handlers in order
        int colAfter, rowAfter;
    };
    // Tab is key 9. With Tabs set, it moves as a user's Tab would and the key-release handler runs
    // last. From the last cell there is no move, and without Tabs the current cell stays.
    const std::vector<Case> cases = {
        {"to the next cell", true, 1, 1, {"select 2,1", "click", "key 9"}, 2, 1},
        {"from the last column to the next row",
         true,
         3,
         1,
         {"select 1,2", "click", "key 9"},
         1,
         2},
        {"from the last cell the key leaves the grid", true, 3, 4, {"key 9"}, 3, 4},
        {"from the header row into the first row",
         true,
         3,
         0,
         {"select 1,2", "click", "key 9"},
         1,
         2},
        {"a grid without Tab moves keeps its cell", false, 1, 1, {"key 9"}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoggedGrid g;
        // Editing is set together with Tabs in every case, so the one case without Tabs isolates
        // that option.
        g.grid.SetOptions({.Editing = true, .Tabs = c.tabs});
        g.grid.SetRow(c.row);
        g.grid.SetCol(c.col);
        g.grid.OnKeyUp = [&g](uint16_t& key) { g.log.push_back("key " + std::to_string(key)); };
        g.log.clear();
        g.grid.UserTypeKey(9);
        EXPECT_EQ(g.log, c.log);
        EXPECT_EQ(std::pair(g.grid.Col(), g.grid.Row()), std::pair(c.colAfter, c.rowAfter));
    }

    // Any other key only runs the key-release handler.
    LoggedGrid g;
    g.grid.OnKeyUp = [&g](uint16_t& key) { g.log.push_back("key " + std::to_string(key)); };
    g.grid.UserTypeKey(13);
    EXPECT_EQ(g.log, std::vector<std::string>{"key 13"});
}

TEST(TStringGrid, ShiftTabGoesBackAndLeavesTheGridFromTheFirstCell) {
    TStringGrid g(nullptr, u"g", 4, 5, 1, 1, 64);
    g.SetOptions({.Tabs = true});
    int col = 0, row = 0;
    g.SetRow(2);
    // With false, TabTarget searches backwards: from 1,2 it gives 3,1, the last column of the row
    // above.
    ASSERT_TRUE(g.TabTarget(false, col, row));
    EXPECT_EQ(std::pair(col, row), std::pair(3, 1));
    g.SetRow(1);
    // From 1,1, the first cell that is not fixed, there is no earlier cell, and the result is
    // false.
    EXPECT_FALSE(g.TabTarget(false, col, row));
}

TEST(TStringGrid, ARowOfTextsIsWrittenWholeFromItsColumnOn) {
    TStringGrid g(nullptr, u"g", 3, 5, 1, 1, 64);
    g.SetCells(6, 2, u"kept");
    std::vector<TNotice> notices;
    g.Changed = [&notices](const TNotice& n) { notices.push_back(n); };
    // The texts go into columns 1..3 of row 2. The empty one clears column 2, column 3 is stored
    // although it lies past ColCount, column 0 stays empty and column 6 keeps "kept"; one Rows
    // notice covers row 2.
    g.SetRowTexts(2, 1, {u"a", u"", u"beyond the column count"});
    EXPECT_EQ(g.Cells(0, 2), u"");
    EXPECT_EQ(g.Cells(1, 2), u"a");
    EXPECT_EQ(g.Cells(2, 2), u"");
    EXPECT_EQ(g.Cells(3, 2), u"beyond the column count");
    EXPECT_EQ(g.Cells(6, 2), u"kept");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].what, TChange::Rows);
    EXPECT_EQ(std::pair(notices[0].row, notices[0].lastRow), std::pair(2, 2));
}

// Past the first 64 columns the store keeps no note of which cells hold a
// text: work on columns there still leaves the texts left of them alone.
TEST(TStringGrid, RowWorkPastColumn64LeavesTheColumnsBeforeAlone) {
    struct Case {
        const char* what;
        std::function<void(TStringGrid&)> act;
        std::u16string row1, row2; // column 70 afterwards
    };
    const std::vector<Case> cases = {
        {"blanked", [](TStringGrid& g) { g.BlankRow(2, 72, 80); }, u"", u"left"},
        {"shifted up", [](TStringGrid& g) { g.ShiftRows(2, 2, -1, 72, 80); }, u"", u"left"},
        {"deleted", [](TStringGrid& g) { g.DeleteRows({1}, 2, 72, 80); }, u"", u"left"},
    };
    for (const Case& c : cases) {
        // The operations cover columns 72..79 only, so row 2 keeps "left" at column 70 and row 1,
        // which had nothing there, stays empty.
        TStringGrid g(nullptr, u"g", 80, 3, 0, 0, 64);
        g.SetCells(75, 1, u"a");
        g.SetCells(70, 2, u"left");
        g.SetCells(75, 2, u"b");
        c.act(g);
        EXPECT_EQ(g.Cells(70, 1), c.row1) << c.what;
        EXPECT_EQ(g.Cells(70, 2), c.row2) << c.what;
    }
}

// A row written whole is stored from its first text on. The columns left of
// that read empty, take a text written later, and go along with every row
// operation, a kept or taken grid's too, as the cell-by-cell loop would.
TEST(TStringGrid, ColumnsLeftOfARowsFirstTextBehaveAsAnyOther) {
    using Cell = std::tuple<int, int, std::u16string>; // column, row, text
    struct Case {
        const char* what;
        std::function<void(TStringGrid&)> act;
        std::vector<Cell> texts; // every other cell of rows 0..4, columns 0..5 is empty
    };
    // After the two SetRowTexts calls below, row 1 holds cmd and desc in columns 1 and 2, and row
    // 2 holds only x, in column 3.
    const Cell cmd{1, 1, u"cmd"}, desc{2, 1, u"a longer description"}, x{3, 2, u"x"};
    const std::vector<Case> cases = {
        {"as written", [](TStringGrid&) {}, {cmd, desc, x}},
        {"a fixed cell written after the row",
         [](TStringGrid& g) { g.SetCells(0, 1, u"0"); },
         {{0, 1, u"0"}, cmd, desc, x}},
        {"a cell between the row's start and its first text",
         [](TStringGrid& g) { g.SetCells(1, 2, u"left of x"); },
         {cmd, desc, {1, 2, u"left of x"}, x}},
        {"copied over a row stored from column 0",
         [](TStringGrid& g) {
             // Row 3 is written from column 0. The copy from row 1 replaces columns 1 onward, so
             // the empty column 3 of row 1 clears "old three" while "kept" in column 0 stays.
             g.SetRowTexts(3, 0, {u"kept", u"old", u"old too", u"old three"});
             g.CopyRow(1, 3, 1, 80);
         },
         {cmd, desc, x, {0, 3, u"kept"}, {1, 3, u"cmd"}, {2, 3, u"a longer description"}}},
        {"a row stored from column 3 copied over row 1",
         [](TStringGrid& g) { g.CopyRow(2, 1, 0, 80); },
         {{3, 1, u"x"}, x}},
        {"shifted up and down",
         [](TStringGrid& g) {
             g.SetCells(0, 3, u"0");
             // Row 3 shifted up puts its "0" into row 2, and row 3 keeps it. Shifting row 1 down
             // from column 1 then puts cmd and desc into row 2 and clears x with row 1's empty
             // column 3, while row 1 keeps its texts.
             g.ShiftRows(3, 3, -1, 0, 80);
             g.ShiftRows(1, 1, 1, 1, 80);
         },
         {cmd, desc, {0, 2, u"0"}, {1, 2, u"cmd"}, {2, 2, u"a longer description"}, {0, 3, u"0"}}},
        {"deleted", [](TStringGrid& g) { g.DeleteRows({1}, 2, 0, 80); }, {{3, 1, u"x"}}},
        {"moved",
         [](TStringGrid& g) { g.MoveRow(1, 2); },
         {{3, 1, u"x"}, {1, 2, u"cmd"}, {2, 2, u"a longer description"}}},
        {"blanked from column 1 after column 0 was written",
         [](TStringGrid& g) {
             // Column 0 is written left of where row 1's texts begin, and blanking from column 1
             // must leave it alone.
             g.SetCells(0, 1, u"0");
             g.BlankRow(1, 1, 80);
         },
         {{0, 1, u"0"}, x}},
        {"marked in column 0",
         [](TStringGrid& g) { g.SetColumnMark(0, 1, 2, 2, u"\u00BA"); },
         {cmd, desc, {0, 2, u"\u00BA"}, x}},
        {"kept, changed and put back",
         [](TStringGrid& g) {
             // Whatever changes between Keep and Restore, the rows come back exactly as first
             // written.
             TStringGrid::Contents kept = g.Keep();
             g.SetCells(0, 1, u"0");
             g.SetRowTexts(2, 0, {u"other"});
             g.Restore(std::move(kept));
         },
         {cmd, desc, x}},
        {"taken, put back, then written left of the texts",
         [](TStringGrid& g) {
             // After Take and Restore, texts written left of each row's first text, short or long,
             // are stored as in any other cell.
             TStringGrid::Contents kept = g.Take();
             g.Restore(std::move(kept));
             g.SetCells(0, 2, u"0");
             g.SetCells(0, 1, u"a text longer than seven");
         },
         {{0, 1, u"a text longer than seven"}, cmd, desc, {0, 2, u"0"}, x}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same shape as LoggedGrid: four columns and five rows, one of each fixed.
        TStringGrid g(nullptr, u"g", 4, 5, 1, 1, 64);
        g.SetRowTexts(1, 1, {u"cmd", u"a longer description"});
        // Row 2 gets four texts from column 1, and the third, x in column 3, is the only one that
        // is not empty.
        g.SetRowTexts(2, 1, {u"", u"", u"x", u""});
        c.act(g);
        // Every cell of rows 0..4 and columns 0..5 must read the listed text, or empty when the
        // cell is not listed.
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < 6; ++col) {
                std::u16string want;
                for (const auto& [wc, wr, text] : c.texts)
                    if (wc == col && wr == r) want = text;
                EXPECT_EQ(g.Cells(col, r), want) << "cell " << col << "," << r;
            }
    }
}
