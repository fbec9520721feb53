#pragma once
// How much memory the system can still give a program without swapping, as
// the line "MemAvailable:" of /proc/meminfo tells it (in kB, which are KiB).
// A load weighs a file against it before it takes the file's lines in.

#include <cstdint>
#include <optional>
#include <string_view>

// In bytes; nothing when the text holds no such line.
std::optional<uint64_t> MemAvailableIn(std::string_view meminfo);
// Of the running system: nothing when it does not tell.
std::optional<uint64_t> ReadMemAvailable();
