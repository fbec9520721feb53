/*
 * Tests how the available-memory figure is read. MemAvailableIn parses text laid out like
 * /proc/meminfo and returns bytes. ReadMemAvailable asks the running system for the same figure.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/MemoryInfo.h"

namespace {

TEST(MemoryInfo, ReadsTheAvailableMemoryOfProcMeminfoInBytes) {
    // Values are given in kB and multiplied by 1024. A missing line, a non-number, a unit other
    // than kB, a value too large for 64 bits or a key with a prefix each give nullopt.
    const std::vector<std::pair<std::string, std::optional<uint64_t>>> cases = {
        {"MemTotal:       16303460 kB\nMemFree:         9421104 kB\n"
         "MemAvailable:   12793468 kB\nBuffers:          402392 kB\n",
         uint64_t(12793468) * 1024},
        {"MemAvailable: 1 kB", 1024},
        {"MemAvailable:       0 kB\n", 0},
        {"MemTotal:       16303460 kB\nMemFree:         9421104 kB\n", std::nullopt},
        {"", std::nullopt},
        {"MemAvailable:   lots kB\n", std::nullopt},
        {"MemAvailable:   12 MB\n", std::nullopt},
        {"MemAvailable:   99999999999999999999 kB\n", std::nullopt},
        {"XMemAvailable:   12 kB\n", std::nullopt},
    };
    for (const auto& [text, bytes] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(MemAvailableIn(text), bytes);
    }
}

TEST(MemoryInfo, TheRunningSystemTellsItsAvailableMemory) {
    const std::optional<uint64_t> available = ReadMemAvailable();
    // The test fails on a system that does not report the figure at all.
    ASSERT_TRUE(available.has_value());
    EXPECT_GT(*available, 0u);
}

} // namespace
