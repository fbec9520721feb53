// Saving and loading record files of up to 131072 records through the File
// menu's operations: each must grow linearly with the records.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/BenchRecords.h"
#include "platform/Strings.h"
#include "testing/TempFolder.h"

namespace {

// This is the one file that every save and load of a run uses.
std::u16string FileIn(const TempFolder& folder) {
    return FromUtf8(folder.Path("a.rcd"));
}

void BM_SaveRecordFile(benchmark::State& state) {
    const int records = int(state.range(0));
    TempFolder folder{"bench"};
    Records w(records);
    // RecSaveClick writes to sFNRec, so it is pointed at the folder's file.
    sFNRec = FileIn(folder);
    for (auto _ : state)
        w.main->RecSaveClick();
    state.SetComplexityN(records);
    // This is read after the last save, so it is the size of the file for `records` records.
    state.counters["bytes"] = double(std::filesystem::file_size(folder.Path("a.rcd")));
}
// The multiplier 4 gives 2048, 8192, 32768 and 131072 records.
BENCHMARK(BM_SaveRecordFile)
    ->RangeMultiplier(4)
    ->Range(1 << 11, 1 << 17)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

void BM_LoadRecordFile(benchmark::State& state) {
    const int records = int(state.range(0));
    TempFolder folder{"bench"};
    Records w(records);
    sFNRec = FileIn(folder);
    // One untimed save gives the loads a file of `records` records.
    w.main->RecSaveClick();
    for (auto _ : state) {
        // Each load takes its file from the scripted Ui's queue, so one file is pushed per run.
        w.ui.files.push_back(FileIn(folder));
        w.main->RecLoadClick();
    }
    state.SetComplexityN(records);
}
BENCHMARK(BM_LoadRecordFile)
    ->RangeMultiplier(4)
    ->Range(1 << 11, 1 << 17)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace
