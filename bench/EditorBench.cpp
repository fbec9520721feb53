// The editor on record files of 10,000 and 100,000 records, through the main
// window's own handlers: File > Records > Load... (the file chosen through the
// scripted Ui), the check button, the generation of the record strings and
// File > Records > Save; each without a window (bound:0) and with the main
// window bound and shown offscreen (bound:1), the repaint that follows the
// handler included. Beside them the floor: a bare program that reads the same
// file, decodes it, splits every line at the field separator, encodes it and
// writes it back as safely as the editor does.
//
// Each runs twice: "cold" evicts the processor's caches before every timed
// run, as a user's single click meets them, so that both sizes are measured
// the same way; "hot" repeats the run on whatever the last one left in the
// caches, where the data of 10,000 records fits and that of 100,000 does not.
//
// After the runs it prints the targets as ratios of cold figures of the same
// run, the hot ones beside them, the peak memory of the loaded editor and of
// the floor, each measured in a process of its own, and the bytes each loaded
// record adds to the editor's peak:
//
//   build/bench/editor_bench

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/ColdCaches.h"
#include "bench/RecordFile.h"
#include "bench/SmokeRun.h"
#include "platform/CodePage.h"
#include "platform/qt/QtBinding.h"
#include "testing/TempFolder.h"

namespace {

constexpr int Sizes[] = {10000, 100000};

// The record files, made once for the whole run, before any window of a
// benchmark: the generator has a window and a Ui of its own.
const TempFolder& Files() {
    static const TempFolder folder{"bench"};
    return folder;
}
std::string FileOf(int records) {
    const std::string path = Files().Path(std::to_string(records) + ".rcd");
    if (!std::filesystem::exists(path)) record_file::Write(path, records);
    return path;
}
std::string OutOf(int records) {
    return Files().Path("out-" + std::to_string(records) + ".rcd");
}

// ---------------------------------------------------------------- the floor

// The floor stores what the editor stores: an unstorable character becomes "?".
char Encode(char16_t c) {
    const int b = Windows1252Byte(c);
    return b < 0 ? '?' : char(b);
}

using Lines = std::vector<std::vector<std::u16string>>;

double Since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// The file read whole, every line decoded and split into its items.
Lines ReadSplit(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    std::string bytes(std::filesystem::file_size(path), '\0');
    size_t used = 0;
    while (used < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n <= 0) break;
        used += size_t(n);
    }
    ::close(fd);
    Lines lines;
    lines.reserve(size_t(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    std::u16string line;
    for (size_t start = 0; start < bytes.size();) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        const size_t stop = end > start && bytes[end - 1] == '\r' ? end - 1 : end;
        line.resize(stop - start);
        for (size_t i = start; i < stop; ++i)
            line[i - start] = Windows1252Char(static_cast<unsigned char>(bytes[i]));
        std::vector<std::u16string>& items = lines.emplace_back();
        items.reserve(size_t(std::count(line.begin(), line.end(), u'\u00FF')) + 1);
        for (size_t from = 0;;) {
            const size_t sep = line.find(u'\u00FF', from);
            items.emplace_back(line, from, sep == std::u16string::npos ? sep : sep - from);
            if (sep == std::u16string::npos) break;
            from = sep + 1;
        }
        start = end + 1;
    }
    return lines;
}

// Joins and encodes every line and writes them to a new file that replaces
// `path` once it is on disk. Returns the seconds spent waiting for the disk.
double JoinWrite(const Lines& lines, const std::string& path) {
    const std::string fresh = path + ".new";
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    std::string buffer;
    auto flush = [&] {
        if (::write(fd, buffer.data(), buffer.size()) != ssize_t(buffer.size())) std::abort();
        buffer.clear();
    };
    for (const auto& items : lines) {
        for (size_t i = 0; i < items.size(); ++i) {
            const size_t at = buffer.size() + (i ? 1 : 0);
            buffer.resize(at + items[i].size());
            if (i) buffer[at - 1] = '\xFF';
            char* out = buffer.data() + at;
            for (char16_t c : items[i])
                *out++ = Encode(c);
        }
        buffer += "\r\n";
        if (buffer.size() >= (1 << 16)) flush();
    }
    flush();
    const auto before = std::chrono::steady_clock::now();
    ::fsync(fd);
    ::close(fd);
    ::rename(fresh.c_str(), path.c_str());
    return Since(before);
}

// Each cold run costs an eviction of the caches besides, so their count is
// fixed.
const int ColdRuns = FixedRuns(12);

void BM_Floor(benchmark::State& state, bool cold) {
    const int records = int(state.range(0));
    const std::string in = FileOf(records), out = OutOf(records);
    double read = 0, write = 0, disk = 0;
    for (auto _ : state) {
        EvictIfCold(state, cold);
        auto t = std::chrono::steady_clock::now();
        const Lines lines = ReadSplit(in);
        read += Since(t);
        t = std::chrono::steady_clock::now();
        disk += JoinWrite(lines, out);
        write += Since(t);
    }
    if (std::filesystem::file_size(in) != std::filesystem::file_size(out))
        state.SkipWithError("the floor wrote other bytes");
    const double n = double(state.iterations());
    state.counters["read_ms"] = 1000 * read / n;
    state.counters["write_ms"] = 1000 * write / n;
    state.counters["fsync_ms"] = 1000 * disk / n;
    state.counters["MB"] = double(std::filesystem::file_size(in)) / 1e6;
}
void FloorArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"records"})->Arg(Sizes[0])->Arg(Sizes[1]);
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(BM_Floor, cold, true)->Apply(FloorArgs)->Iterations(ColdRuns);
BENCHMARK_CAPTURE(BM_Floor, hot, false)->Apply(FloorArgs);

// ---------------------------------------------------------------- the editor

// The main window, without a window or bound to its form description and
// shown offscreen.
struct Editor {
    const bool bound;
    ScriptedUi ui;
    std::unique_ptr<TfCmdRec> main;

    explicit Editor(bool bind) : bound(bind) {
        Application.SetUi(&ui);
        main = std::make_unique<TfCmdRec>();
        if (!bound) return;
        CreateFormWindow(*main, QStringLiteral(":/forms/UCmdRec.ui"));
        Application.Dispatch([this] { main->DoShow(); });
        main->SetVisible(true);
        QCoreApplication::processEvents();
    }
    ~Editor() {
        main.reset();
        Application.SetUi(nullptr);
    }
    // One user event: its handler and, bound, the repaint of what it changed.
    void Event(const std::function<void()>& handler) {
        Application.Dispatch(handler);
        if (bound) QCoreApplication::processEvents();
    }
    void Load(const std::string& path) {
        ui.files.push_back(FromUtf8(path));
        Event([this] { main->RecLoadClick(); });
    }
    // Anything asked beyond the file to load (an error box, the check's
    // messages) spoils the figure.
    bool Quiet() const {
        return std::all_of(ui.asked.begin(), ui.asked.end(),
                           [](const auto& a) { return a.kind == ScriptedUi::Kind::Open; });
    }
};

void Args(benchmark::internal::Benchmark* b) {
    b->ArgNames({"records", "bound"});
    for (int bound : {0, 1})
        for (int n : Sizes)
            b->Args({n, bound});
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}

// Cold and hot.
#define EDITOR_BENCHMARK(f)                                                                        \
    BENCHMARK_CAPTURE(f, cold, true)->Apply(Args)->Iterations(ColdRuns);                           \
    BENCHMARK_CAPTURE(f, hot, false)->Apply(Args)

// Into an empty editor, as after File > Records > New.
void BM_Load(benchmark::State& state, bool cold) {
    const int records = int(state.range(0));
    const std::string path = FileOf(records);
    Editor e(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        e.Event([&e] { e.main->RecNewFileClick(); });
        state.ResumeTiming();
        EvictIfCold(state, cold);
        e.Load(path);
    }
    if (e.main->sgRecH.RowCount() != records + 1 || !e.Quiet()) state.SkipWithError("not loaded");
}
EDITOR_BENCHMARK(BM_Load);

void BM_Check(benchmark::State& state, bool cold) {
    const std::string path = FileOf(int(state.range(0)));
    Editor e(state.range(1));
    e.Load(path);
    for (auto _ : state) {
        EvictIfCold(state, cold);
        e.Event([&e] { e.main->spbCheck.Click(); });
    }
    if (e.main->Panel3.Caption() != u"No errors found" || !e.Quiet())
        state.SkipWithError("the check failed");
}
EDITOR_BENCHMARK(BM_Check);

// The generation and the save come after the check, as in the user's round
// of load, check, generate and save: they take its pass as their own.
void BM_Generate(benchmark::State& state, bool cold) {
    const int records = int(state.range(0));
    const std::string path = FileOf(records);
    Editor e(state.range(1));
    e.Load(path);
    e.Event([&e] { e.main->spbCheck.Click(); });
    for (auto _ : state) {
        EvictIfCold(state, cold);
        e.Event([&e] { e.main->Generate(); });
    }
    if (e.main->slGenDesc.Count() != records || !e.Quiet()) state.SkipWithError("not generated");
}
EDITOR_BENCHMARK(BM_Generate);

void BM_Save(benchmark::State& state, bool cold) {
    const int records = int(state.range(0));
    const std::string path = FileOf(records), out = OutOf(records);
    Editor e(state.range(1));
    e.Load(path);
    e.Event([&e] { e.main->spbCheck.Click(); });
    sFNRec = FromUtf8(out);
    for (auto _ : state) {
        EvictIfCold(state, cold);
        e.Event([&e] { e.main->RecSave.Click(); });
    }
    if (std::filesystem::file_size(out) != std::filesystem::file_size(path) || !e.Quiet())
        state.SkipWithError("not saved as loaded");
}
EDITOR_BENCHMARK(BM_Save);

// ---------------------------------------------------------------- peak memory

// The peak resident memory of this process so far, in KiB. Unlike the
// rusage of a child, it starts afresh with the program, not with the
// process that started it.
long PeakKiB() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    char line[256];
    long kib = -1;
    while (f && std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
    if (f) std::fclose(f);
    return kib;
}

// Run in a process of its own: `--peak=floor|editor|bound FILE` prints the
// peak memory of the floor, or of the main window that loaded the file.
int PeakCase(const std::string& what, const std::string& file, int argc, char** argv) {
    if (what == "floor") {
        JoinWrite(ReadSplit(file), file + ".out");
    } else {
        std::unique_ptr<QApplication> app;
        if (what == "bound") app = std::make_unique<QApplication>(argc, argv);
        Editor e(what == "bound");
        e.Load(file);
        if (e.main->sgRecH.RowCount() < 2 || !e.Quiet()) return 1;
    }
    std::printf("%ld\n", PeakKiB());
    return 0;
}

// The peak memory, in MiB, of this program run as `--peak=what FILE`.
double PeakOf(const std::string& what, const std::string& file) {
    const std::string command = std::filesystem::read_symlink("/proc/self/exe").string() +
                                " --peak=" + what + " '" + file + "' 2>/dev/null";
    std::FILE* child = ::popen(command.c_str(), "r");
    long kib = -1;
    if (!child || std::fscanf(child, "%ld", &kib) != 1) kib = -1;
    if (child && ::pclose(child) != 0) kib = -1;
    return double(kib) / 1024;
}

// ---------------------------------------------------------------- the targets

// Keeps every measured time, in milliseconds, by benchmark name; with
// --benchmark_report_aggregates_only only the medians come.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Iteration)
                times_[run.run_name.str()].push_back(run.GetAdjustedRealTime());
            else if (run.aggregate_name == "median")
                medians_[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The median of the repetitions; 0 when it did not run.
    double Ms(const std::string& name) const {
        auto it = times_.find(name);
        if (it == times_.end()) {
            auto median = medians_.find(name);
            return median == medians_.end() ? 0 : median->second;
        }
        std::vector<double> t = it->second;
        std::sort(t.begin(), t.end());
        return t.size() % 2 ? t[t.size() / 2] : (t[t.size() / 2 - 1] + t[t.size() / 2]) / 2;
    }

private:
    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, double> medians_;
};

// The temperatures: the targets are judged on the cold figures.
constexpr bool Temperatures[] = {true, false};

// The end of a run's name: cold runs have their count fixed.
std::string Runs(bool cold) {
    return (cold ? "/iterations:" + std::to_string(ColdRuns) : std::string()) + "/real_time";
}

std::string Name(const char* step, bool cold, int records, int bound) {
    return std::string("BM_") + step + (cold ? "/cold" : "/hot") +
           "/records:" + std::to_string(records) + "/bound:" + std::to_string(bound) + Runs(cold);
}

void Target(const std::string& what, double value, double limit, const char* unit = "x") {
    std::printf("  %-52s %8.2f%s  (at most %.1f%s)  %s\n", what.c_str(), value, unit, limit, unit,
                value > 0 && value <= limit ? "ok" : "MISSED");
}

// A ratio judged cold, with its hot figure beside it.
void Target(const std::string& what, const std::function<double(bool cold)>& ratio, double limit) {
    std::printf("  %-52s %8.2fx  (at most %.1fx)  %-6s  hot %6.2fx\n", what.c_str(), ratio(true),
                limit, ratio(true) > 0 && ratio(true) <= limit ? "ok" : "MISSED", ratio(false));
}

void PrintTargets(const Collector& c) {
    const char* steps[] = {"Load", "Check", "Generate", "Save"};
    auto ms = [&](const char* step, bool cold, int records, int bound) {
        return c.Ms(Name(step, cold, records, bound));
    };
    auto all = [&](bool cold, int records, int bound) {
        double sum = 0;
        for (const char* s : steps)
            sum += ms(s, cold, records, bound);
        return sum;
    };
    auto floor = [&](bool cold, int records) {
        return c.Ms(std::string("BM_Floor/") + (cold ? "cold" : "hot") +
                    "/records:" + std::to_string(records) + Runs(cold));
    };
    std::printf("\nTargets, from the medians of this run, judged on runs that met the caches "
                "cold:\n");
    for (bool cold : Temperatures)
        for (int records : Sizes)
            for (int bound : {0, 1})
                std::printf("  %-4s %6d records, %-8s load+check+generate+save %8.1f ms, floor "
                            "%7.1f ms\n",
                            cold ? "cold" : "hot", records, bound ? "bound" : "headless",
                            all(cold, records, bound), floor(cold, records));
    for (int bound : {0, 1})
        Target(
            std::string("100000: all four / floor, ") + (bound ? "bound" : "headless"),
            [&](bool cold) { return all(cold, Sizes[1], bound) / floor(cold, Sizes[1]); }, 1.2);
    // The floor's own growth shows what the memory of the machine gives.
    std::printf("  10000 -> 100000: the floor itself %37.2fx %30s %6.2fx\n",
                floor(true, Sizes[1]) / floor(true, Sizes[0]), "hot",
                floor(false, Sizes[1]) / floor(false, Sizes[0]));
    for (int bound : {0, 1})
        for (const char* s : steps)
            Target(
                std::string("10000 -> 100000: ") + s + (bound ? ", bound" : ", headless"),
                [&](bool cold) {
                    return ms(s, cold, Sizes[1], bound) / ms(s, cold, Sizes[0], bound);
                },
                11);
    for (int records : Sizes)
        for (const char* s : steps)
            Target(
                std::to_string(records) + ": " + s + ", bound / headless",
                [&](bool cold) { return ms(s, cold, records, 1) / ms(s, cold, records, 0); }, 1.5);

    const std::string file = FileOf(Sizes[1]), small = FileOf(Sizes[0]);
    const double floorPeak = PeakOf("floor", file), editorPeak = PeakOf("editor", file),
                 boundPeak = PeakOf("bound", file);
    std::printf("  peak memory, 100000 records: floor %.0f MiB, loaded editor %.0f MiB "
                "(bound %.0f MiB)\n",
                floorPeak, editorPeak, boundPeak);
    Target("100000: peak memory of the loaded editor / floor", editorPeak / floorPeak, 1.5);
    // What one more loaded record costs: the growth of the peak from the
    // smaller file to the larger, so that the program's own memory drops out.
    const double moreRecords = Sizes[1] - Sizes[0];
    struct Loaded {
        const char* how;
        const char* peakCase;
        double peak;
    };
    for (const Loaded& l :
         {Loaded{"headless", "editor", editorPeak}, Loaded{"bound", "bound", boundPeak}})
        Target(std::string("100000: peak bytes per loaded record, ") + l.how,
               (l.peak - PeakOf(l.peakCase, small)) * 1024 * 1024 / moreRecords, 500, " B");
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strncmp(argv[1], "--peak=", 7) == 0)
        return PeakCase(argv[1] + 7, argv[2], argc, argv);
    // `--write=N FILE` writes the record file of N records that the benchmarks load.
    if (argc == 3 && std::strncmp(argv[1], "--write=", 8) == 0) {
        record_file::Write(argv[2], std::atoi(argv[1] + 8));
        return 0;
    }
    QApplication app(argc, argv);
    // Figures of a machine shared with other work: each benchmark five times,
    // in random order among the others, so that the ratios compare figures
    // taken under the same load. Flags given on the command line come after
    // these and win.
    std::vector<char*> args{argv[0]};
    std::string defaults[] = {"--benchmark_repetitions=5",
                              "--benchmark_enable_random_interleaving=true",
                              "--benchmark_report_aggregates_only=true"};
    for (std::string& d : defaults)
        args.push_back(d.data());
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    PrintTargets(collector);
    benchmark::Shutdown();
    return 0;
}
