#pragma once
// A smoke run (the environment variable TAMSOLIN_BENCH_SMOKE set, with
// --benchmark_min_time=0) runs every benchmark once: it shows that each still
// runs, not how fast.

#include <cstdlib>

// How many times a benchmark with a fixed count runs: `runs`, once in a smoke run.
inline int FixedRuns(int runs) {
    return std::getenv("TAMSOLIN_BENCH_SMOKE") ? 1 : runs;
}
