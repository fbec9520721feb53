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

// What a save asks of the file it replaces and of the links on its way, and
// how it writes a file in place whose owner, attributes or links a new file
// could not keep.
int Fstatat(int dir, const char* path, struct stat* st, int flags); // stat, or lstat
ssize_t Readlink(const char* path, char* buf, size_t n);
int Faccessat(int dir, const char* path, int mode, int flags);
int Fstat(int fd, struct stat* st);
ssize_t Llistxattr(const char* path, char* list, size_t n);
ssize_t Lgetxattr(const char* path, const char* name, void* value, size_t n);
ssize_t Fgetxattr(int fd, const char* name, void* value, size_t n);
int Fsetxattr(int fd, const char* name, const void* value, size_t n, int flags);
int Ftruncate(int fd, off_t length);
ssize_t Pread(int fd, void* buf, size_t n, off_t at);
ssize_t Pwrite(int fd, const void* buf, size_t n, off_t at);

// The memory a load may still take (MemAvailable), in bytes; nothing when
// the system does not tell.
std::optional<uint64_t> MemAvailable();

} // namespace sys
