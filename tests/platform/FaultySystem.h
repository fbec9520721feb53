#pragma once
// Makes one step of the text files' system calls fail on purpose with a given
// error: every call of that step, or only its n-th. Every other call goes
// through, and the calls of each step are counted, so that a test can first
// count a save's calls and then make each of them fail in turn.

#include <fcntl.h>

#include <array>
#include <cerrno>
#include <vector>

#include "platform/TextFile.h"

class FaultySystem : public TextFileSystem {
public:
    enum class Step { None, Create, OpenToRead, Read, Write, Fsync, Close, Rename, Count };

    // `nth` 0: every call of `step` fails; otherwise only its nth, from 1.
    explicit FaultySystem(Step step = Step::None, int error = EIO, int nth = 0)
        : step_(step), error_(error), nth_(nth), real_(SetTextFileSystem(this)) {}
    ~FaultySystem() override { SetTextFileSystem(real_); }
    FaultySystem(const FaultySystem&) = delete;
    FaultySystem& operator=(const FaultySystem&) = delete;

    int Calls(Step step) const { return calls_[size_t(step)]; }
    // Every call so far, in order.
    const std::vector<Step>& Log() const { return log_; }

    int Open(const char* path, int flags, mode_t mode) override {
        return Fails(flags & O_CREAT ? Step::Create : Step::OpenToRead)
                   ? -1
                   : real_->Open(path, flags, mode);
    }
    ssize_t Read(int fd, void* buf, size_t n) override {
        return Fails(Step::Read) ? -1 : real_->Read(fd, buf, n);
    }
    ssize_t Write(int fd, const void* buf, size_t n) override {
        return Fails(Step::Write) ? -1 : real_->Write(fd, buf, n);
    }
    int Fsync(int fd) override { return Fails(Step::Fsync) ? -1 : real_->Fsync(fd); }
    int Close(int fd) override {
        // The descriptor is released even when close reports an error.
        const int r = real_->Close(fd);
        return Fails(Step::Close) ? -1 : r;
    }
    int Rename(const char* from, const char* to) override {
        return Fails(Step::Rename) ? -1 : real_->Rename(from, to);
    }
    int Unlink(const char* path) override { return real_->Unlink(path); }

private:
    bool Fails(Step step) {
        log_.push_back(step);
        const int n = ++calls_[size_t(step)];
        if (step != step_ || (nth_ != 0 && n != nth_)) return false;
        errno = error_;
        return true;
    }

    Step step_;
    int error_;
    int nth_;
    TextFileSystem* real_;
    std::array<int, size_t(Step::Count)> calls_{};
    std::vector<Step> log_;
};
