/*
 * Puts the faults of FaultySystem into the sys calls. Each call first names its Step and asks
 * Fails, and only when that says no does it make the real call; on a fault it returns -1 with
 * errno set and, Close excepted, makes no real call. Live FaultySystems form a chain from
 * `innermost` outward through `outer_`, pushed by the constructor and popped by the destructor, so
 * they must end in the reverse order of their making. Fails walks the whole chain, and
 * MemAvailable takes the innermost figure that was set.
 */
#include "testing/FaultySystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <new>

#include "platform/MemoryInfo.h"
#include "platform/SystemCalls.h"

namespace {

// Null while no FaultySystem lives; every call then goes through uncounted.
FaultySystem* innermost = nullptr;

} // namespace

FaultySystem::FaultySystem(Step step, int error, int nth)
    : step_(step), error_(error), nth_(nth), outer_(innermost) {
    innermost = this;
}

FaultySystem::~FaultySystem() {
    innermost = outer_;
}

// The log and the watcher come before the count, so `look` sees Calls(step) without the call now
// being made. With nth_ 2 only the second call fails. step_ None matches no call, since no sys
// function asks for it, so a default FaultySystem only counts.
bool FaultySystem::Counts(Step step) {
    log_.push_back(step);
    if (step == watchedStep_ && look_) look_();
    const int n = ++calls_[size_t(step)];
    return step == step_ && (nth_ == 0 || n == nth_);
}

// The loop goes on past the first failing level so that every outer one still logs and counts the
// call; the innermost failing level gives the error. An error_ of 0 fails nothing.
bool FaultySystem::Fails(Step step) {
    int error = 0;
    for (FaultySystem* fs = innermost; fs; fs = fs->outer_)
        if (fs->Counts(step) && error == 0) error = fs->error_;
    if (error == 0) return false;
    if (error == OutOfMemory) throw std::bad_alloc();
    errno = error;
    return true;
}

// A set figure of 0 bytes still wins, since the test is whether one was set.
std::optional<uint64_t> FaultySystem::MemAvailable() {
    for (FaultySystem* fs = innermost; fs; fs = fs->outer_)
        if (fs->memAvailable_) return fs->memAvailable_;
    return ReadMemAvailable();
}

namespace sys {

using Step = FaultySystem::Step;

int Open(const char* path, int flags, mode_t mode) {
    // O_TMPFILE carries the O_DIRECTORY bit, so it is tested whole and first; O_RDWR | O_CREAT
    // counts as Create.
    const Step step = (flags & O_TMPFILE) == O_TMPFILE  ? Step::CreateUnnamed
                      : flags & O_CREAT                 ? Step::Create
                      : flags & O_DIRECTORY             ? Step::OpenFolder
                      : (flags & O_ACCMODE) != O_RDONLY ? Step::OpenToWrite
                                                        : Step::OpenToRead;
    return FaultySystem::Fails(step) ? -1 : ::open(path, flags, mode);
}
ssize_t Read(int fd, void* buf, size_t n) {
    return FaultySystem::Fails(Step::Read) ? -1 : ::read(fd, buf, n);
}
ssize_t Write(int fd, const void* buf, size_t n) {
    return FaultySystem::Fails(Step::Write) ? -1 : ::write(fd, buf, n);
}
int Fchown(int fd, uid_t owner, gid_t group) {
    return FaultySystem::Fails(Step::Chown) ? -1 : ::fchown(fd, owner, group);
}
int Fchmod(int fd, mode_t mode) {
    return FaultySystem::Fails(Step::Chmod) ? -1 : ::fchmod(fd, mode);
}
int Fsync(int fd) {
    return FaultySystem::Fails(Step::Fsync) ? -1 : ::fsync(fd);
}
int Linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    return FaultySystem::Fails(Step::Link) ? -1 : ::linkat(fromDir, from, toDir, to, flags);
}
int Close(int fd) {
    // The descriptor is released even when close reports an error.
    const int r = ::close(fd);
    // A Close made to fail reports -1 although the descriptor is gone.
    return FaultySystem::Fails(Step::Close) ? -1 : r;
}
int Rename(const char* from, const char* to) {
    return FaultySystem::Fails(Step::Rename) ? -1 : ::rename(from, to);
}
// Unlink is never counted, logged or failed.
int Unlink(const char* path) {
    return ::unlink(path);
}

int Fstatat(int dir, const char* path, struct stat* st, int flags) {
    const Step step = flags & AT_SYMLINK_NOFOLLOW ? Step::Lstat : Step::StatPath;
    return FaultySystem::Fails(step) ? -1 : ::fstatat(dir, path, st, flags);
}
ssize_t Readlink(const char* path, char* buf, size_t n) {
    return FaultySystem::Fails(Step::Readlink) ? -1 : ::readlink(path, buf, n);
}
int Faccessat(int dir, const char* path, int mode, int flags) {
    return FaultySystem::Fails(Step::Access) ? -1 : ::faccessat(dir, path, mode, flags);
}
int Fstat(int fd, struct stat* st) {
    return FaultySystem::Fails(Step::Fstat) ? -1 : ::fstat(fd, st);
}
ssize_t Llistxattr(const char* path, char* list, size_t n) {
    return FaultySystem::Fails(Step::ListAttributes) ? -1 : ::llistxattr(path, list, n);
}
ssize_t Lgetxattr(const char* path, const char* name, void* value, size_t n) {
    return FaultySystem::Fails(Step::GetAttribute) ? -1 : ::lgetxattr(path, name, value, n);
}
ssize_t Fgetxattr(int fd, const char* name, void* value, size_t n) {
    return FaultySystem::Fails(Step::GetNewAttribute) ? -1 : ::fgetxattr(fd, name, value, n);
}
int Fsetxattr(int fd, const char* name, const void* value, size_t n, int flags) {
    return FaultySystem::Fails(Step::SetAttribute) ? -1 : ::fsetxattr(fd, name, value, n, flags);
}
int Ftruncate(int fd, off_t length) {
    return FaultySystem::Fails(Step::Truncate) ? -1 : ::ftruncate(fd, length);
}
ssize_t Pread(int fd, void* buf, size_t n, off_t at) {
    return FaultySystem::Fails(Step::Pread) ? -1 : ::pread(fd, buf, n, at);
}
ssize_t Pwrite(int fd, const void* buf, size_t n, off_t at) {
    return FaultySystem::Fails(Step::Pwrite) ? -1 : ::pwrite(fd, buf, n, at);
}
std::optional<uint64_t> MemAvailable() {
    return FaultySystem::MemAvailable();
}

} // namespace sys
