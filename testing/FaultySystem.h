#pragma once
// The tests' twin of the text files' system calls (platform/SystemCalls.h):
// while a FaultySystem lives, one step of them fails on purpose with a given
// error, every call of that step or only its n-th. Every other call goes
// through, and the calls of each step are counted, so that a test can first
// count a save's calls and then make each of them fail in turn. FaultySystems
// nest: each counts every call, and a call fails when any of them fails it,
// with the error of the innermost.

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class FaultySystem {
public:
    enum class Step {
        None,
        CreateUnnamed, // an unnamed new file in a folder (O_TMPFILE)
        Create,        // a named new file
        OpenToRead,
        Read,
        Write,
        Chown,
        Chmod,
        Fsync,
        Link, // the unnamed file gets a name
        Close,
        Rename,

        // What a save asks of the file it replaces and of the links on its
        // way, and how it writes a file in place.
        Lstat,
        StatPath,
        Readlink,
        Access,
        OpenFolder,  // the folder, to sync it
        OpenToWrite, // the old file, to write it in place
        Fstat,
        ListAttributes,
        GetAttribute,    // of the old file
        GetNewAttribute, // of the new file
        SetAttribute,
        Truncate,
        Pread,
        Pwrite,

        Count
    };

    // An `error` that makes the call throw std::bad_alloc instead, as an
    // allocation on its way would.
    static constexpr int OutOfMemory = -1;

    // `nth` 0: every call of `step` fails; otherwise only its nth, from 1.
    explicit FaultySystem(Step step = Step::None, int error = EIO, int nth = 0);
    ~FaultySystem();
    FaultySystem(const FaultySystem&) = delete;
    FaultySystem& operator=(const FaultySystem&) = delete;

    // While it lives, the system has `bytes` of memory available (the
    // innermost figure counts); otherwise the system's own figure.
    void SetMemAvailable(uint64_t bytes) { memAvailable_ = bytes; }
    static std::optional<uint64_t> MemAvailable();

    int Calls(Step step) const { return calls_[size_t(step)]; }
    // Every call so far, in order.
    const std::vector<Step>& Log() const { return log_; }
    // Runs `look` before every call of `step`, so that a test sees the disk
    // as the save leaves it at that moment.
    void Watch(Step step, std::function<void()> look) {
        watchedStep_ = step;
        look_ = std::move(look);
    }

    // Whether the call of `step` now made fails, with errno set; throws
    // std::bad_alloc when it fails with OutOfMemory.
    static bool Fails(Step step);

private:
    // Counts the call; true when this one fails it.
    bool Counts(Step step);

    Step step_;
    int error_;
    int nth_;
    FaultySystem* outer_;
    std::array<int, size_t(Step::Count)> calls_{};
    std::vector<Step> log_;
    Step watchedStep_ = Step::None;
    std::function<void()> look_;
    std::optional<uint64_t> memAvailable_;
};
