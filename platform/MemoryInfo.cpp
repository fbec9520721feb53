/*
 * Finds the MemAvailable line in /proc/meminfo text and turns its kB figure into bytes, giving
 * nothing for a missing line, a malformed figure or a product that would overflow.
 */
#include "platform/MemoryInfo.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

std::optional<uint64_t> MemAvailableIn(std::string_view meminfo) {
    constexpr std::string_view Key = "MemAvailable:";
    for (size_t at = 0; at < meminfo.size();) {
        size_t end = meminfo.find('\n', at);
        if (end == std::string_view::npos) end = meminfo.size();
        std::string_view line = meminfo.substr(at, end - at);
        at = end + 1;
        if (!line.starts_with(Key)) continue;
        line.remove_prefix(Key.size());
        // The min keeps remove_prefix in range when only blanks follow the key.
        line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        uint64_t kib = 0;
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), kib);
        // The figure must be followed by exactly " kB": "MemAvailable:  123 kB" gives 125952.
        if (error != std::errc() ||
            std::string_view(rest, size_t(line.data() + line.size() - rest)) != " kB")
            return std::nullopt;
        if (kib > UINT64_MAX / 1024) return std::nullopt;
        return kib * 1024;
    }
    return std::nullopt;
}

std::optional<uint64_t> ReadMemAvailable() {
    // A file that cannot be opened reads as empty text, which gives nothing.
    std::ifstream in("/proc/meminfo");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return MemAvailableIn(text);
}
