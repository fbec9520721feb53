// The record check's report as the user meets it, offscreen: the message
// opened, drawn and closed with its OK button.
//
//   BM_ReportMessage/lines:N  a message of N error lines through the Ui's
//       ShowMessage, the report window bound to nothing else;
//   BM_CheckButton/records:N  the check button of the main window, bound and
//       shown, with N records that each have an error: the check, its report
//       and the main window repainted once the report has closed.
//
// Counters: open_ms, from the call (the click) until the report is drawn;
// close_ms, from OK until the call has returned and the windows behind are
// drawn again.
//
//   build/bench/report_bench --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <chrono>
#include <functional>

#include "bench/BenchRecords.h"
#include "bench/OffscreenMain.h"
#include "platform/qt/QtBinding.h"
#include "platform/qt/QtUi.h"
#include "testing/ModalDialog.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Runs `open`, which shows a modal window and returns once it is closed.
// Once the window is up, it is drawn and accepted as the user's OK would.
// Sets the iteration's time and adds its open and close times to the sums.
void OpenDrawClose(benchmark::State& state, const std::function<void()>& open, double& openMs,
                   double& closeMs) {
    Clock::time_point start{}, drawn{}, ok{};
    ActInModalDialog(
        [&] {
            start = Clock::now();
            open();
        },
        [&](QDialog* window) {
            window->repaint();
            drawn = Clock::now();
            ok = Clock::now();
            window->accept();
        });
    QCoreApplication::processEvents();
    const Clock::time_point end = Clock::now();
    if (drawn == Clock::time_point{}) state.SkipWithError("no window came up");
    openMs += Milliseconds(drawn - start);
    closeMs += Milliseconds(end - ok);
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
}

void Report(benchmark::State& state, double openMs, double closeMs) {
    using C = benchmark::Counter;
    state.counters["open_ms"] = C(openMs, C::kAvgIterations);
    state.counters["close_ms"] = C(closeMs, C::kAvgIterations);
}

void BM_ReportMessage(benchmark::State& state) {
    const int n = int(state.range(0));
    std::u16string text;
    for (int r = 1; r <= n; ++r)
        text += u"Record " + IntToStr(r) + u", Field \"F2\": Value \"x\" has incorrect value " +
                u"for format Decimal\r";
    QtUi ui;
    double openMs = 0, closeMs = 0;
    for (auto _ : state)
        OpenDrawClose(
            state, [&] { ui.ShowMessage(text); }, openMs, closeMs);
    Report(state, openMs, closeMs);
}
BENCHMARK(BM_ReportMessage)
    ->ArgName("lines")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_CheckButton(benchmark::State& state) {
    const int n = int(state.range(0));
    Records records(n);
    TfCmdRec& main = *records.main;
    // Field F2 is a decimal field: "x" is an error in every record.
    for (int r = 1; r <= n; ++r)
        main.sgRecH.SetCells(5, r, u"x");
    main.UpdateSPB();
    QtUi ui;
    Application.SetUi(&ui);
    CreateFormWindow(main, QStringLiteral(":/forms/UCmdRec.ui"));
    main.SetVisible(true);
    QCoreApplication::processEvents();

    double openMs = 0, closeMs = 0;
    for (auto _ : state)
        OpenDrawClose(
            state, [&] { Application.Dispatch([&] { main.spbCheck.Click(); }); }, openMs, closeMs);
    Report(state, openMs, closeMs);
    if (main.Panel3.Caption() != u"Errors found") state.SkipWithError("the check found no error");
}
BENCHMARK(BM_CheckButton)
    ->ArgName("records")
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunOffscreenBenchmarks(argc, argv);
}
