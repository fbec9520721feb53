// The record grid at 1,000, 10,000 and 100,000 records: deleting a command
// that half the records use, moving a record to the top and to the bottom,
// and rewriting every record cell; each without a window (bound:0), with the
// main window bound and shown offscreen (bound:1: the handler with the views
// taking its signals) and the same with the repaint that follows (bound:2).
// Also the memory the cell store takes per cell.
//
// Each runs twice: "cold" evicts the processor's caches before every timed
// run, as a user's single click meets them, so that every size is measured
// the same way; "hot" repeats the operation on whatever its last run left in
// the caches, where 10,000 records fit and 100,000 do not.
//
//   build/bench/grid_bench --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <memory>

#include "bench/BenchRecords.h"
#include "bench/ColdCaches.h"
#include "bench/OffscreenMain.h"
#include "bench/SmokeRun.h"
#include "platform/qt/QtBinding.h"

namespace {

// The records of BenchRecords.h, bound to the main window or not.
struct Window {
    // 0 headless, 1 bound, 2 bound and repainted after each handler.
    const int bound;
    Records records;
    TfCmdRec& main;

    Window(int how, int n) : bound(how), records(n), main(*records.main) {
        main.UpdateSPB();
        if (!bound) return;
        CreateFormWindow(main, QStringLiteral(":/forms/UCmdRec.ui"));
        main.SetVisible(true);
        QCoreApplication::processEvents();
    }
    // One user event: the handler, then for bound:2 the repaint, timed;
    // the repaint of bound:1 is left out of the figure. Cold, the caches are
    // evicted first.
    void Event(benchmark::State& state, bool cold, const std::function<void()>& handler) {
        EvictIfCold(state, cold);
        Application.Dispatch(handler);
        if (!bound) return;
        if (bound == 1) state.PauseTiming();
        QCoreApplication::processEvents();
        if (bound == 1) state.ResumeTiming();
    }
    // An event before the one measured, such as a click on the record to move.
    void Untimed(benchmark::State& state, const std::function<void()>& handler) {
        state.PauseTiming();
        Application.Dispatch(handler);
        if (bound) QCoreApplication::processEvents();
        state.ResumeTiming();
    }
};

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"records", "bound"});
    for (int bound : {0, 1, 2})
        for (int n : {1000, 10000, 100000})
            b->Args({n, bound});
    b->Unit(benchmark::kMillisecond);
}

// Hot and cold; each cold run costs an eviction of the caches besides, so
// their count is fixed.
#define GRID_BENCHMARK(f)                                                                          \
    BENCHMARK_CAPTURE(f, hot, false)->Apply(Sizes);                                                \
    BENCHMARK_CAPTURE(f, cold, true)->Apply(Sizes)->Iterations(FixedRuns(40))

// Every iteration needs its records back, so each builds its window anew.
void BM_DeleteCommand(benchmark::State& state, bool cold) {
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<Window>(int(state.range(1)), n);
        w->records.ui.answers = {TModalResult::mrYes};
        state.ResumeTiming();
        w->Event(state, cold, [&] { w->main.CmdDelClick(); });
        state.PauseTiming();
        if (w->main.sgRecH.RowCount() != n - n / 2 + 1) state.SkipWithError("records left");
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_DeleteCommand, hot, false)->Apply(Sizes)->Iterations(FixedRuns(20));
BENCHMARK_CAPTURE(BM_DeleteCommand, cold, true)->Apply(Sizes)->Iterations(FixedRuns(20));

void BM_MoveToTop(benchmark::State& state, bool cold) {
    const int n = int(state.range(0));
    Window w(int(state.range(1)), n);
    for (auto _ : state) {
        w.Untimed(state, [&] { w.main.sgRecH.SetRow(n); });
        w.Event(state, cold, [&] { w.main.spbToTopClick(); });
    }
}
GRID_BENCHMARK(BM_MoveToTop);

void BM_MoveToBottom(benchmark::State& state, bool cold) {
    const int n = int(state.range(0));
    Window w(int(state.range(1)), n);
    for (auto _ : state) {
        w.Untimed(state, [&] { w.main.sgRecH.SetRow(1); });
        w.Event(state, cold, [&] { w.main.spbToBottomClick(); });
    }
}
GRID_BENCHMARK(BM_MoveToBottom);

// Every record cell gets a new text in one handler, as a load does.
void BM_RewriteGrid(benchmark::State& state, bool cold) {
    const int n = int(state.range(0));
    Window w(int(state.range(1)), n);
    int round = 0;
    for (auto _ : state) {
        const std::u16string text = u"v" + IntToStr(++round % 2);
        w.Event(state, cold, [&] {
            TStringGrid& g = w.main.sgRecH;
            for (int r = 1; r <= n; ++r)
                for (int c = 1; c < g.ColCount(); ++c)
                    g.SetCells(c, r, text);
        });
    }
}
GRID_BENCHMARK(BM_RewriteGrid);

// The heap in use, large blocks that the allocator maps on their own included.
size_t HeapBytes() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Heap bytes per cell of a grid of 100,000 rows: 66 short texts a row, or
// record rows as in BenchRecords.h (name, description and 16 values of which
// a quarter are longer than seven code units).
void BM_CellStoreBytes(benchmark::State& state) {
    const int n = int(state.range(0)), cells = state.range(1) ? 18 : 66;
    const std::u16string values[] = {u"abcd", u"$0D0A", u"-1234", u"%1010 1111"};
    double perCell = 0;
    for (auto _ : state) {
        const size_t before = HeapBytes();
        TStringGrid g(nullptr, u"g", cells + 1, n + 1, 1, 1, 64);
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= cells; ++c) {
                if (!state.range(1))
                    g.SetCells(c, r, u"$" + IntToStr(r % 256));
                else if (c <= 2)
                    g.SetCells(c, r, c == 1 ? u"Cmd" + IntToStr(r % 2) : u"record " + IntToStr(r));
                else
                    g.SetCells(c, r, values[(c - 3) % 4]);
            }
        perCell = double(HeapBytes() - before) / (double(n) * cells);
    }
    state.counters["bytes_per_cell"] = perCell;
}
BENCHMARK(BM_CellStoreBytes)
    ->ArgNames({"rows", "records"})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunOffscreenBenchmarks(argc, argv);
}
