// The record check and the generation of the record strings over large record
// grids: both must grow linearly with the records.

#include <benchmark/benchmark.h>

#include "bench/BenchRecords.h"

namespace {

void BM_CheckRecords(benchmark::State& state) {
    Records w(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(w.main->CheckRecords());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CheckRecords)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

void BM_Generate(benchmark::State& state) {
    Records w(int(state.range(0)));
    for (auto _ : state)
        w.main->Generate();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Generate)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// Every record in error: the message text of 100,000 records grows line by line.
void BM_CheckRecordsAllInError(benchmark::State& state) {
    Records w(int(state.range(0)));
    for (int r = 1; r <= int(state.range(0)); ++r)
        w.main->sgRecH.SetCells(5, r, u"300");
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.main->CheckRecords());
        w.ui.asked.clear();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CheckRecordsAllInError)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace
