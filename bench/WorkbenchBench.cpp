// The headless workbench on large data: thousands of commands, commands of 64
// fields, records with every response byte.

#include <benchmark/benchmark.h>

#include <memory>

#include "command_dialog/uCmdEdit.h"
#include "conversions/commonXE3.h"
#include "info_windows/UAbout.h"
#include "info_windows/uHelp.h"
#include "platform/SysUtils.h"
#include "testing/ScriptedUi.h"
#include "workbench/UCmdRec.h"

namespace {

// A command definition line: name and description, then five items per field (name, Ascii, size 1,
// empty fixed value, description), each item followed by FieldSep.
std::u16string CommandLine(int i, int fields) {
    std::u16string s = u"Cmd" + IntToStr(i) + FieldSep + u"desc" + FieldSep;
    for (int f = 0; f < fields; ++f)
        s += u"F" + IntToStr(f) + FieldSep + u"Ascii" + FieldSep + u"1" + FieldSep + FieldSep +
             u"field" + FieldSep;
    return s;
}

struct Windows {
    ScriptedUi ui;
    std::unique_ptr<TfCmdRec> main;
    std::unique_ptr<TfCmd> dlg;
    Windows() {
        Application.SetUi(&ui);
        main = std::make_unique<TfCmdRec>();
        dlg = std::make_unique<TfCmd>();
    }
    ~Windows() { Application.SetUi(nullptr); }
    // Fills the command list, a response line holding only the name (no bytes), and grid rows
    // 1..n; the grid keeps one row more than the header and the commands.
    void AddCommands(int n, int fields) {
        for (int i = 0; i < n; ++i) {
            main->slCmd.Add(CommandLine(i, fields));
            main->slCmdResp.Add(u"Cmd" + IntToStr(i) + FieldSep);
            main->sgCmd.SetCells(1, i + 1, u"Cmd" + IntToStr(i));
        }
        main->sgCmd.SetRowCount(n + 2);
    }
};

void BM_FindLastOfManyCommands(benchmark::State& state) {
    Windows w;
    const int n = int(state.range(0));
    w.AddCommands(n, 4);
    // The target is the last of the n commands, so a search from the start passes all of them; the
    // name is given in lower case, while the commands are stored as "Cmd…".
    const std::u16string last = u"cmd" + IntToStr(n - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(w.main->FindCommand(last));
    state.SetComplexityN(n);
}
BENCHMARK(BM_FindLastOfManyCommands)->Range(64, 8192)->Complexity();

void BM_SelectCommandOf64Fields(benchmark::State& state) {
    Windows w;
    w.AddCommands(2, 64);
    int row = 1;
    for (auto _ : state) {
        // Row alternates 1, 2, 1, 2 (3 − 1 = 2, 3 − 2 = 1), so each SetRow moves the selection to
        // the other 64-field command.
        row = 3 - row;
        w.main->sgCmd.SetRow(row); // click: markers and the fields grid
    }
}
BENCHMARK(BM_SelectCommandOf64Fields);

void BM_ShowRecordOf64ResponseBytes(benchmark::State& state) {
    Windows w;
    // A record response line: the command name, then 64 groups of five items: Hexadecimal, an
    // empty fixed value, min $00, max $FF and $10.
    std::u16string line = u"Cmd" + FieldSep;
    for (int b = 0; b < 64; ++b)
        line += u"Hexadecimal" + FieldSep + FieldSep + u"$00" + FieldSep + u"$FF" + FieldSep +
                u"$10" + FieldSep;
    w.main->slRecResp.Add(line);
    w.main->sgRecH.SetCells(1, 1, u"Cmd");
    for (auto _ : state)
        w.main->GetRecResp(1);
}
BENCHMARK(BM_ShowRecordOf64ResponseBytes);

void BM_DeleteCommandUsedByManyRecords(benchmark::State& state) {
    const int records = int(state.range(0));
    for (auto _ : state) {
        // Building the windows is paused, as each iteration needs a fresh set: the delete changes
        // the commands and records. Odd records use Cmd0 and even records use Cmd1, so half the
        // records refer to the selected command in row 1.
        state.PauseTiming();
        Windows w;
        w.AddCommands(2, 8);
        w.main->sgRecH.SetRowCount(records + 1);
        for (int r = 1; r <= records; ++r) {
            w.main->sgRecH.SetCells(1, r, r % 2 ? u"Cmd0" : u"Cmd1");
            w.main->slRecResp.Add(u"x" + FieldSep);
        }
        w.main->sgCmd.SetRow(1);
        // The scripted UI answers Yes to the question the delete asks, so the run needs no user.
        w.ui.answers = {TModalResult::mrYes};
        state.ResumeTiming();
        w.main->CmdDelClick();
    }
    state.SetComplexityN(records);
}
BENCHMARK(BM_DeleteCommandUsedByManyRecords)->Range(16, 1024)->Complexity();

// Sixty-four groups "%10101010 " in one string, parsed whole in each iteration.
void BM_ParseBinOf64Groups(benchmark::State& state) {
    std::u16string s;
    for (int g = 0; g < 64; ++g)
        s += u"%10101010 ";
    uint32_t v;
    std::u16string bin, hex;
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseBin(s, v, &bin, &hex));
}
BENCHMARK(BM_ParseBinOf64Groups);

} // namespace
