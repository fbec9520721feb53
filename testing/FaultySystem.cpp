#include "testing/FaultySystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <new>

#include "platform/SystemCalls.h"

namespace {

FaultySystem* current = nullptr;

bool Fails(FaultySystem::Step step) {
    return current && current->Fails(step);
}

} // namespace

FaultySystem::FaultySystem(Step step, int error, int nth)
    : step_(step), error_(error), nth_(nth), previous_(current) {
    current = this;
}

FaultySystem::~FaultySystem() {
    current = previous_;
}

FaultySystem* FaultySystem::Current() {
    return current;
}

bool FaultySystem::Fails(Step step) {
    log_.push_back(step);
    const int n = ++calls_[size_t(step)];
    if (step != step_ || (nth_ != 0 && n != nth_)) return false;
    if (error_ == OutOfMemory) throw std::bad_alloc();
    errno = error_;
    return true;
}

namespace sys {

int Open(const char* path, int flags, mode_t mode) {
    using Step = FaultySystem::Step;
    return ::Fails(flags & O_CREAT ? Step::Create : Step::OpenToRead) ? -1
                                                                      : ::open(path, flags, mode);
}
ssize_t Read(int fd, void* buf, size_t n) {
    return ::Fails(FaultySystem::Step::Read) ? -1 : ::read(fd, buf, n);
}
ssize_t Write(int fd, const void* buf, size_t n) {
    return ::Fails(FaultySystem::Step::Write) ? -1 : ::write(fd, buf, n);
}
int Fsync(int fd) {
    return ::Fails(FaultySystem::Step::Fsync) ? -1 : ::fsync(fd);
}
int Close(int fd) {
    // The descriptor is released even when close reports an error.
    const int r = ::close(fd);
    return ::Fails(FaultySystem::Step::Close) ? -1 : r;
}
int Rename(const char* from, const char* to) {
    return ::Fails(FaultySystem::Step::Rename) ? -1 : ::rename(from, to);
}
int Unlink(const char* path) {
    return ::unlink(path);
}

} // namespace sys
