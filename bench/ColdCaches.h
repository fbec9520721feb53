#pragma once
// Evicts the processor's caches before a timed run, so that a run meets them
// as a user's single click after other work does: the data of 10,000 records
// would otherwise stay in the last-level cache from one repetition to the next
// while that of 100,000 records cannot, and the two sizes would be measured
// differently.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstddef>
#include <vector>

class ColdCaches {
public:
    // Writes and reads back four times the last-level cache (128 MiB where
    // the system does not tell its size).
    static void Evict() {
        static std::vector<unsigned char> buffer(Size());
        static unsigned char round = 0;
        ++round;
        for (size_t i = 0; i < buffer.size(); i += 64)
            buffer[i] = round;
        unsigned sum = 0;
        for (size_t i = 0; i < buffer.size(); i += 64)
            sum += buffer[i];
        sink_ = sum;
    }

private:
    static size_t Size() {
        const long l3 = ::sysconf(_SC_LEVEL3_CACHE_SIZE);
        return l3 > 0 ? 4 * size_t(l3) : size_t(128) << 20;
    }
    static inline volatile unsigned sink_ = 0;
};

// Cold, the caches are evicted with the timer stopped.
inline void EvictIfCold(benchmark::State& state, bool cold) {
    if (!cold) return;
    state.PauseTiming();
    ColdCaches::Evict();
    state.ResumeTiming();
}
