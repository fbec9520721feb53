// The text file layer on a record file of 100,000 lines: writing (with the
// flush to disk and the rename) and reading back, in bytes per second.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/TextFile.h"
#include "testing/TempFolder.h"

namespace {

// Record-like lines: items with separators, a few characters outside ASCII.
std::vector<std::u16string> RecordLines(int count, int length) {
    // Repeats a twelve-unit chunk until the line reaches at least `length` UTF-16 units, then cuts
    // it to exactly `length`; for 60 that is five whole chunks, for 2000 it is 167 chunks (2004)
    // cut by four. All `count` lines are the same string.
    std::u16string line;
    while (int(line.size()) < length)
        line += u"Value \u00E9\u20AC 12\u00FF";
    line.resize(size_t(length));
    return std::vector<std::u16string>(size_t(count), line);
}

// One write as the benchmark times it, from AssignFile to CloseFile, so the work done on opening
// and closing is measured with the lines.
void Write(const std::u16string& name, const std::vector<std::u16string>& lines) {
    TextFile f;
    AssignFile(f, name);
    Rewrite(f);
    for (const auto& l : lines)
        WriteLn(f, l);
    CloseFile(f);
}

void BM_WriteRecordFile(benchmark::State& state) {
    TempFolder folder{"bench"};
    const auto lines = RecordLines(100'000, int(state.range(0)));
    const std::string path = folder.Path("a.rcd");
    const std::u16string name(path.begin(), path.end());
    for (auto _ : state)
        Write(name, lines);
    // Each line counts as its length plus two, the same figure as the read benchmark, so both
    // rates compare; 60-unit lines give 100,000 × 62 = 6,200,000 bytes per iteration.
    state.SetBytesProcessed(state.iterations() * int64_t(lines.size()) * (state.range(0) + 2));
}
BENCHMARK(BM_WriteRecordFile)->Arg(60)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ReadRecordFile(benchmark::State& state) {
    TempFolder folder{"bench"};
    const auto lines = RecordLines(100'000, int(state.range(0)));
    const std::string path = folder.Path("a.rcd");
    const std::u16string name(path.begin(), path.end());
    // The file is written once, before timing, so each iteration only reads.
    Write(name, lines);
    for (auto _ : state) {
        TextFile f;
        AssignFile(f, name);
        Reset(f);
        std::u16string s;
        size_t n = 0;
        // The characters read are summed and handed to DoNotOptimize, so the reads are kept.
        while (!Eof(f)) {
            ReadLn(f, s);
            n += s.size();
        }
        CloseFile(f);
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(lines.size()) * (state.range(0) + 2));
}
BENCHMARK(BM_ReadRecordFile)->Arg(60)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
