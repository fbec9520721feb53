/*
 * Each function in sys makes the system call of the same name with the same arguments and returns
 * its result as it is, errno included, so that the logic's file work passes through one seam.
 * testing/FaultySystem.cpp defines the same functions, counting each call and failing chosen ones.
 * MemAvailable hands on ReadMemAvailable's figure.
 */
#include "platform/SystemCalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>

#include "platform/MemoryInfo.h"

namespace sys {

int Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t Read(int fd, void* buf, size_t n) {
    return ::read(fd, buf, n);
}
ssize_t Write(int fd, const void* buf, size_t n) {
    return ::write(fd, buf, n);
}
int Fchown(int fd, uid_t owner, gid_t group) {
    return ::fchown(fd, owner, group);
}
int Fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}
int Linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    return ::linkat(fromDir, from, toDir, to, flags);
}
int Fsync(int fd) {
    return ::fsync(fd);
}
int Close(int fd) {
    return ::close(fd);
}
int Rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int Unlink(const char* path) {
    return ::unlink(path);
}

// With AT_SYMLINK_NOFOLLOW in `flags`, a symbolic link at `path` is described itself rather than
// what it points to.
int Fstatat(int dir, const char* path, struct stat* st, int flags) {
    return ::fstatat(dir, path, st, flags);
}
// readlink puts no terminating null after the `n` or fewer bytes it returns.
ssize_t Readlink(const char* path, char* buf, size_t n) {
    return ::readlink(path, buf, n);
}
int Faccessat(int dir, const char* path, int mode, int flags) {
    return ::faccessat(dir, path, mode, flags);
}
int Fstat(int fd, struct stat* st) {
    return ::fstat(fd, st);
}
// With `n` 0 the call returns only the size that the list of names needs.
ssize_t Llistxattr(const char* path, char* list, size_t n) {
    return ::llistxattr(path, list, n);
}
ssize_t Lgetxattr(const char* path, const char* name, void* value, size_t n) {
    return ::lgetxattr(path, name, value, n);
}
ssize_t Fgetxattr(int fd, const char* name, void* value, size_t n) {
    return ::fgetxattr(fd, name, value, n);
}
int Fsetxattr(int fd, const char* name, const void* value, size_t n, int flags) {
    return ::fsetxattr(fd, name, value, n, flags);
}
int Ftruncate(int fd, off_t length) {
    return ::ftruncate(fd, length);
}
ssize_t Pread(int fd, void* buf, size_t n, off_t at) {
    return ::pread(fd, buf, n, at);
}
ssize_t Pwrite(int fd, const void* buf, size_t n, off_t at) {
    return ::pwrite(fd, buf, n, at);
}
std::optional<uint64_t> MemAvailable() {
    return ReadMemAvailable();
}

} // namespace sys
