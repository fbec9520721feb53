// The record buttons and record creation on large record grids: each must
// grow linearly with the records.

#include <benchmark/benchmark.h>

#include "bench/BenchRecords.h"

namespace {

// The window of the checks' benchmarks, with record 1 current and the
// buttons set as after any record operation.
struct RecordGrid : Records {
    explicit RecordGrid(int records) : Records(records) { main->UpdateSPB(); }
};

void BM_MoveLastRecordToTop(benchmark::State& state) {
    const int records = int(state.range(0));
    RecordGrid g(records);
    for (auto _ : state) {
        g.main->sgRecH.SetRow(records);
        g.main->spbToTopClick();
    }
    state.SetComplexityN(records);
}
BENCHMARK(BM_MoveLastRecordToTop)->RangeMultiplier(4)->Range(1 << 10, 1 << 17)->Complexity();

void BM_MoveFirstRecordToBottom(benchmark::State& state) {
    const int records = int(state.range(0));
    RecordGrid g(records);
    for (auto _ : state) {
        g.main->sgRecH.SetRow(1);
        g.main->spbToBottomClick();
    }
    state.SetComplexityN(records);
}
BENCHMARK(BM_MoveFirstRecordToBottom)->RangeMultiplier(4)->Range(1 << 10, 1 << 17)->Complexity();

void BM_SwapTwoRecords(benchmark::State& state) {
    const int records = int(state.range(0));
    RecordGrid g(records);
    g.main->sgRecH.SetRow(records / 2);
    for (auto _ : state) {
        g.main->spbOneDownClick();
        g.main->spbOneUpClick();
    }
    state.SetComplexityN(records);
}
BENCHMARK(BM_SwapTwoRecords)->RangeMultiplier(4)->Range(1 << 10, 1 << 17)->Complexity();

// A copy of record 1 appended and deleted again from the top, which moves
// every record.
void BM_CopyAndDeleteFirstRecord(benchmark::State& state) {
    const int records = int(state.range(0));
    RecordGrid g(records);
    for (auto _ : state) {
        g.main->sgRecH.SetRow(1);
        g.main->spbCopyClick();
        g.main->sgRecH.SetRow(1);
        g.main->spbDeleteClick();
    }
    state.SetComplexityN(records);
}
BENCHMARK(BM_CopyAndDeleteFirstRecord)->RangeMultiplier(4)->Range(1 << 10, 1 << 17)->Complexity();

// A new record by double-click on command 1, deleted again from the end.
void BM_NewRecord(benchmark::State& state) {
    const int records = int(state.range(0));
    RecordGrid g(records);
    for (auto _ : state) {
        g.main->sgCmdDblClick();
        g.main->spbDeleteClick();
    }
    state.SetComplexityN(records);
}
BENCHMARK(BM_NewRecord)->RangeMultiplier(4)->Range(1 << 10, 1 << 17)->Complexity();

void BM_DeleteAllRecords(benchmark::State& state) {
    const int records = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        RecordGrid g(records);
        state.ResumeTiming();
        g.main->spbClearAllClick();
        state.PauseTiming();
        g.main.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(records);
}
BENCHMARK(BM_DeleteAllRecords)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 17)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace
