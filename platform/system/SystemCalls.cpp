#include "platform/SystemCalls.h"

#include <fcntl.h>
#include <sys/stat.h>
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

int Stat(const char* path, struct stat* st) {
    return ::stat(path, st);
}
int Fstat(int fd, struct stat* st) {
    return ::fstat(fd, st);
}
std::optional<uint64_t> MemAvailable() {
    return ReadMemAvailable();
}

} // namespace sys
