#pragma once
// The system calls through which the text files reach the disk, each with the
// system call's result and errno. They live apart from the code that calls
// them: the editor links the real ones (platform/system), and the tests link a
// twin that can make any of them fail (testing/FaultySystem).

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>

struct stat;

namespace sys {

int Open(const char* path, int flags, mode_t mode);
ssize_t Read(int fd, void* buf, size_t n);
ssize_t Write(int fd, const void* buf, size_t n);
int Fchown(int fd, uid_t owner, gid_t group);
int Fchmod(int fd, mode_t mode);
int Fsync(int fd);
int Linkat(int fromDir, const char* from, int toDir, const char* to, int flags);
int Close(int fd);
int Rename(const char* from, const char* to);
int Unlink(const char* path);

// Reading: what a path names, asked before it is opened, and what the opened
// file is; and the memory a load may still take (MemAvailable), in bytes,
// nothing when the system does not tell.
int Stat(const char* path, struct stat* st);
int Fstat(int fd, struct stat* st);
std::optional<uint64_t> MemAvailable();

} // namespace sys
