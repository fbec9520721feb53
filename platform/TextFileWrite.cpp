// Writing a text file: a new file beside the one it replaces, renamed over it
// once it is whole on disk, or copied into the old file where only the old
// file keeps what the user had (its owner, ACL, attributes, other names).

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/Strings.h"
#include "platform/SystemCalls.h"
#include "platform/TextFile.h"

namespace {
// The sentence for the character at `at` of `line`, naming `text`.
std::u16string UnstorableSentence(std::u16string_view text, std::u16string_view line, size_t at) {
    return u"The text \"" + std::u16string(text) + u"\" holds the character \"" +
           UnstorableCharAt(line, at) + u"\", which the file cannot store.";
}
} // namespace

EUnstorableChar::EUnstorableChar(std::u16string line, size_t at)
    : EInOutError(UnstorableSentence(line, line, at)), Line(std::move(line)), At(at) {}

std::u16string EUnstorableChar::Naming(std::u16string_view text) const {
    return UnstorableSentence(text, Line, At);
}

namespace {

// Writes all of `bytes`; 0 or the system's error.
int WriteAll(int fd, const std::string& bytes) {
    size_t off = 0;
    while (off < bytes.size()) {
        const ssize_t n = sys::Write(fd, bytes.data() + off, bytes.size() - off);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        off += size_t(n);
    }
    return 0;
}

// The folder that holds `path`, ending in a slash.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

// The name of user `uid`, or its number where it has none.
std::u16string UserName(uid_t uid) {
    passwd pw;
    passwd* found = nullptr;
    std::string buf(16384, '\0');
    if (::getpwuid_r(uid, &pw, buf.data(), buf.size(), &found) == 0 && found)
        return FromUtf8(found->pw_name);
    return FromUtf8(std::to_string(uid));
}

// A link that a save does not follow, and its owner.
struct PlantedLink {
    std::string path;
    uid_t owner = 0;
};

// Follows `path` through links to the file they point to, there or not, so
// that a save replaces that file and the link stays a link. As the kernel's
// protected_symlinks rule does for a path it opens, a link in a sticky
// folder that every user may write (/tmp) is followed only when the saver or
// the folder's owner owns it: another user could point it at any file of the
// saver's. 0 or the system's error; `planted` is set where such a link stops
// the way.
int FollowLinks(std::string& path, PlantedLink& planted) {
    for (int hops = 0; hops < 40; ++hops) { // the kernel's own limit
        struct stat st;
        if (sys::Fstatat(AT_FDCWD, path.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? 0 : errno; // a new file, or a folder not there
        if (!S_ISLNK(st.st_mode)) return 0;
        if (st.st_uid != ::geteuid()) {
            struct stat folder;
            if (sys::Fstatat(AT_FDCWD, FolderOf(path).c_str(), &folder, 0) != 0) return errno;
            if ((folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH) &&
                folder.st_uid != st.st_uid) {
                planted = {path, st.st_uid};
                return 0;
            }
        }
        std::string target(size_t(st.st_size > 0 ? st.st_size : 0) + 1, '\0');
        ssize_t n;
        while ((n = sys::Readlink(path.c_str(), target.data(), target.size())) ==
               ssize_t(target.size()))
            target.resize(target.size() * 2); // the link changed since lstat
        if (n < 0) return errno;
        target.resize(size_t(n));
        path = !target.empty() && target[0] == '/' ? target : FolderOf(path) + target;
    }
    return ELOOP;
}

// Reads a list of attribute names or an attribute's value through `get`
// (the system's call, given a buffer and its size), growing the buffer while
// the call finds it too small. False, with errno set, where it cannot.
template <class Get> bool ReadAttribute(std::string& value, Get get) {
    value.resize(1024);
    for (;;) {
        const ssize_t n = get(value.data(), value.size());
        if (n >= 0) {
            value.resize(size_t(n));
            return true;
        }
        // The kernel holds no value, nor list of names, past 64 KiB.
        if (errno != ERANGE || value.size() > (size_t(1) << 16)) return false;
        value.resize(value.size() * 4);
    }
}

// An unnamed file needs /proc to be given a name.
bool MakesUnnamedFiles() {
    static const bool proc = ::access("/proc/self/fd", X_OK) == 0;
    return proc;
}

} // namespace

void TextFile::Rewrite() {
    Discard();
    std::string path = ToUtf8(name_);
    if (path.empty()) Fail(u"Cannot create file", ENOENT);
    PlantedLink planted;
    if (const int error = FollowLinks(path, planted)) Fail(u"Cannot create file", error);
    if (!planted.path.empty())
        throw EInOutError(u"The link \"" + FromUtf8(planted.path) + u"\" belongs to the user " +
                          UserName(planted.owner) +
                          u" in a folder that every user may write, so the save does not follow "
                          u"it; use SaveAs... to save it in another place.");

    struct stat st;
    const bool exists = sys::Fstatat(AT_FDCWD, path.c_str(), &st, 0) == 0;
    // A file that cannot be looked at may still be there: it is not replaced blindly.
    if (!exists && errno != ENOENT) Fail(u"Cannot create file", errno);
    if (exists) {
        if (S_ISDIR(st.st_mode)) Fail(u"Cannot create file", EISDIR);
        if (!S_ISREG(st.st_mode)) FailNotRegular(u"Cannot create file", st.st_mode);
        // A file the user may not change is not replaced either, though the
        // folder would allow it.
        if (sys::Faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
            Fail(u"Cannot create file", errno);
        // Writing the file in place would leave it damaged if the save failed.
        if (sys::Faccessat(AT_FDCWD, FolderOf(path).c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
            if (errno != EACCES) Fail(u"Cannot create file", errno);
            throw EInOutError(u"The file \"" + name_ +
                              u"\" cannot be replaced safely because its folder is not writable; "
                              u"use SaveAs... to save it in another place.");
        }
    }

    target_ = path;
    written_ = 0;
    try {
        // Until its rights are settled, the new file is the owner's alone.
        CreateNewFile(exists ? 0600 : 0666);
        if (exists) KeepRights(st);
    } catch (...) {
        Discard();
        throw;
    }
    buffer_.reserve(BufferSize + 4096);
    mode_ = Mode::Output;
}

void TextFile::CreateNewFile(unsigned mode) {
    // Unnamed where the file system makes such files, so that nothing is left
    // behind when the program dies before the save is whole.
    if (MakesUnnamedFiles()) {
        fd_ =
            Descriptor(sys::Open(FolderOf(target_).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
        if (fd_.IsOpen()) return;
        // The file system (EOPNOTSUPP) or the kernel (EISDIR, EINVAL) makes none.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            Fail(u"Cannot create file", errno);
    }
    NameNewFile(u"Cannot create file", [this, mode](const char* name) {
        fd_ = Descriptor(sys::Open(name, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        return fd_.IsOpen();
    });
}

void TextFile::NameNewFile(const char16_t* failure,
                           const std::function<bool(const char* name)>& make) {
    const size_t slash = target_.rfind('/');
    const std::string base = target_.substr(slash == std::string::npos ? 0 : slash + 1, 200);
    static unsigned counter = 0;
    for (int attempt = 0;; ++attempt) {
        newPath_ = FolderOf(target_) + "." + base + "." + std::to_string(::getpid()) + "-" +
                   std::to_string(++counter) + ".tmp";
        if (make(newPath_.c_str())) return;
        const int error = errno;
        newPath_.clear();
        if (error != EEXIST || attempt == 100) Fail(failure, error);
    }
}

void TextFile::KeepRights(const struct stat& old) {
    // The file shares its content with its other names: only the file itself keeps them.
    if (old.st_nlink > 1) return OpenInPlace(old);
    // The new file grants nobody access the old one did not: no set-id or
    // sticky bits, and where the group cannot be kept (only root hands a file
    // to a group its user is not in), none of the group's rights for the
    // user's own group. The group is set apart from the owner, so that a
    // group kept keeps its rights.
    unsigned mode = old.st_mode & 0777;
    if (sys::Fchown(fd_.Get(), uid_t(-1), old.st_gid) != 0) mode &= 0707;
    // Only root hands a file to another user: a shared file saved by a user
    // who may write it but does not own it stays its owner's, written in place.
    if (sys::Fchown(fd_.Get(), old.st_uid, gid_t(-1)) != 0) return OpenInPlace(old);
    if (!KeepAttributes()) return OpenInPlace(old);
    if (sys::Fchmod(fd_.Get(), mode) != 0) Fail(u"Cannot create file", errno);
}

bool TextFile::KeepAttributes() {
    // The ACL is one of them (system.posix_acl_access): a new file without it
    // would open the file to its group and shut out the users it names.
    std::string names;
    if (!ReadAttribute(names, [this](char* buf, size_t n) {
            return sys::Llistxattr(target_.c_str(), buf, n);
        }))
        return errno == ENOTSUP; // the file system keeps none
    std::string value, present;
    for (size_t at = 0; at < names.size(); at += std::strlen(names.c_str() + at) + 1) {
        const char* name = names.c_str() + at;
        if (!ReadAttribute(value, [this, name](char* buf, size_t n) {
                return sys::Lgetxattr(target_.c_str(), name, buf, n);
            }))
            return false;
        // Already there, as an ACL the folder hands down or a security label may be.
        if (ReadAttribute(present,
                          [this, name](char* buf, size_t n) {
                              return sys::Fgetxattr(fd_.Get(), name, buf, n);
                          }) &&
            present == value)
            continue;
        if (sys::Fsetxattr(fd_.Get(), name, value.data(), value.size(), 0) != 0) return false;
    }
    return true;
}

void TextFile::OpenInPlace(const struct stat& old) {
    // Opened now, so that a file that cannot be written is refused before
    // anything changes; neither through a link nor waiting on a pipe put there since.
    inPlace_ =
        Descriptor(sys::Open(target_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0));
    if (!inPlace_.IsOpen()) Fail(u"Cannot create file", errno);
    struct stat st;
    if (sys::Fstat(inPlace_.Get(), &st) != 0) Fail(u"Cannot create file", errno);
    if (st.st_dev != old.st_dev || st.st_ino != old.st_ino)
        throw EInOutError(u"The file \"" + name_ +
                          u"\" was replaced by another while it was saved; nothing was written.");
}

void TextFile::WriteInPlace() {
    // The new content is whole on disk in the temporary; from the truncation
    // on, the old file is no longer whole, and a failure names the temporary.
    const int old = inPlace_.Get();
    if (sys::Ftruncate(old, 0) != 0) FailInPlace(errno);
    std::string piece(BufferSize, '\0');
    for (off_t at = 0;;) {
        const ssize_t n = sys::Pread(fd_.Get(), piece.data(), piece.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) FailInPlace(errno);
        if (n == 0) break;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = sys::Pwrite(old, piece.data() + done, size_t(n - done), at + done);
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) FailInPlace(errno);
            if (w == 0) FailInPlace(ENOSPC);
            done += w;
        }
        at += n;
    }
    if (sys::Fsync(old) != 0) FailInPlace(errno);
    if (inPlace_.Close() != 0) FailInPlace(errno);
    // The content is safe in the old file: the temporary has done its work.
    fd_.Close();
    sys::Unlink(newPath_.c_str());
    newPath_.clear();
}

void TextFile::FailInPlace(int error) {
    // The temporary stays, so that the new content is not lost with the old.
    const std::string temporary = std::exchange(newPath_, {});
    throw EInOutError(Failure(u"Cannot write file", error) + u" Its new content is whole in \"" +
                      FromUtf8(temporary) + u"\".");
}

void TextFile::WriteLn(const std::u16string& s) {
    if (mode_ != Mode::Output)
        throw EInOutError(u"File \"" + name_ + u"\" is not open for writing.");
    if (failure_) std::rethrow_exception(failure_);

    const size_t start = buffer_.size();
    buffer_.resize(start + s.size() + 2);
    char* out = buffer_.data() + start;
    for (size_t i = 0; i < s.size(); ++i) {
        const int b = Windows1252Byte(s[i]);
        if (b < 0) FailWrite(std::make_exception_ptr(EUnstorableChar(s, i)));
        out[i] = char(b);
    }
    out[s.size()] = '\r';
    out[s.size() + 1] = '\n';
    if (buffer_.size() >= BufferSize) FlushBuffer();
}

void TextFile::FlushBuffer() {
    written_ += buffer_.size();
    // A file the load would refuse: the new file goes at once, and what is
    // still to come is only counted.
    if (written_ > largestWrite_) RemoveNewFile();
    if (!fd_.IsOpen()) {
        buffer_.clear();
        return;
    }
    if (const int error = WriteAll(fd_.Get(), buffer_))
        FailWrite(std::make_exception_ptr(EInOutError(Failure(u"Cannot write file", error))));
    buffer_.clear();
}

void TextFile::FailWrite(std::exception_ptr failure) {
    RemoveNewFile();
    failure_ = failure;
    std::rethrow_exception(std::move(failure));
}

void TextFile::Close() {
    if (mode_ == Mode::Closed) throw EInOutError(u"File \"" + name_ + u"\" is not open.");
    if (mode_ == Mode::Input) {
        Discard();
        return;
    }
    if (failure_) {
        const std::exception_ptr failure = failure_;
        Discard();
        std::rethrow_exception(failure);
    }
    try {
        FlushBuffer();
        if (written_ > largestWrite_)
            throw EInOutError(u"Cannot write file \"" + name_ + u"\". It would hold " +
                              FromUtf8(std::to_string(written_)) + u" bytes, more than the " +
                              FromUtf8(std::to_string(largestWrite_)) + u" bytes a file may hold.");
        if (sys::Fsync(fd_.Get()) != 0) Fail(u"Cannot write file", errno);
        // An unnamed file gets its name only now that it is whole; a crash
        // between this and the rename is all that could leave it behind.
        if (newPath_.empty()) {
            const std::string self = "/proc/self/fd/" + std::to_string(fd_.Get());
            NameNewFile(u"Cannot write file", [&self](const char* name) {
                return sys::Linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0;
            });
        }
        if (inPlace_.IsOpen()) {
            WriteInPlace();
        } else {
            if (fd_.Close() != 0) Fail(u"Cannot write file", errno);
            ReplaceOldFile();
        }
    } catch (...) {
        Discard();
        throw;
    }
    Discard();
}

void TextFile::ReplaceOldFile() {
    // The folder entry itself must reach the disk too, or a crash may bring
    // back the old file. A folder the user may not read cannot be synced; the
    // save goes on without.
    Descriptor folder(sys::Open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (!folder.IsOpen() && errno != EACCES) Fail(u"Cannot write file", errno);
    if (sys::Rename(newPath_.c_str(), target_.c_str()) != 0) Fail(u"Cannot write file", errno);
    newPath_.clear();
    if (folder.IsOpen() && sys::Fsync(folder.Get()) != 0) {
        const int error = errno;
        throw EInOutError(u"The file \"" + name_ +
                          u"\" is saved, but its folder could not be flushed to disk; a crash may "
                          u"yet bring back the old file. " +
                          FromUtf8(std::strerror(error)));
    }
}
