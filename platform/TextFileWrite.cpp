// Writing a text file: a new file beside the one it replaces, renamed over it
// once it is whole on disk.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/Strings.h"
#include "platform/SystemCalls.h"
#include "platform/TextFile.h"

namespace {

constexpr char16_t kFieldSep = 0x00FF;

// The sentence for the first character of `line` that the file cannot store,
// naming the item (between field separators) that holds it.
std::u16string UnstorableText(const std::u16string& line, size_t at) {
    const size_t before = line.rfind(kFieldSep, at);
    const size_t start = before == std::u16string::npos ? 0 : before + 1;
    const size_t end = line.find(kFieldSep, at);
    const std::u16string item = line.substr(start, end == std::u16string::npos ? end : end - start);
    return u"The text \"" + item + u"\" holds the character \"" + UnstorableCharAt(line, at) +
           u"\", which the file cannot store.";
}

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

// Follows `path` through links to the file they point to, there or not, so
// that a save replaces that file and the link stays a link. 0 or the
// system's error.
int FollowLinks(std::string& path) {
    for (int hops = 0; hops < 40; ++hops) { // the kernel's own limit
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
        std::string target(size_t(st.st_size > 0 ? st.st_size : 0) + 1, '\0');
        ssize_t n;
        while ((n = ::readlink(path.c_str(), target.data(), target.size())) ==
               ssize_t(target.size()))
            target.resize(target.size() * 2); // the link changed since lstat
        if (n < 0) return errno;
        target.resize(size_t(n));
        path = !target.empty() && target[0] == '/' ? target : FolderOf(path) + target;
    }
    return ELOOP;
}

// The folder entry itself must reach the disk too, or a crash may bring back
// the old file; the new content is safe either way, so a failure here is not
// worth reporting.
void SyncFolder(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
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
    if (const int error = FollowLinks(path)) Fail(u"Cannot create file", error);

    struct stat st;
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists) {
        if (S_ISDIR(st.st_mode)) Fail(u"Cannot create file", EISDIR);
        if (!S_ISREG(st.st_mode)) FailNotRegular(u"Cannot create file", st.st_mode);
        // A file the user may not change is not replaced either, though the
        // folder would allow it.
        if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 &&
            (errno == EACCES || errno == EROFS))
            Fail(u"Cannot create file", errno);
        // Writing the file in place would leave it damaged if the save failed.
        if (::faccessat(AT_FDCWD, FolderOf(path).c_str(), W_OK | X_OK, AT_EACCESS) != 0 &&
            errno == EACCES)
            throw EInOutError(u"The file \"" + name_ +
                              u"\" cannot be replaced safely because its folder is not writable; "
                              u"use SaveAs... to save it in another place.");
    }

    target_ = path;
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
        fd_ = Descriptor(
            sys::Open(FolderOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
        if (fd_.IsOpen()) return;
        // The file system (EOPNOTSUPP) or the kernel (EISDIR, EINVAL) makes none.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            Fail(u"Cannot create file", errno);
    }
    NameNewFile(u"Cannot create file", [this, mode](const char* name) {
        fd_ = Descriptor(sys::Open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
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
    // The new file grants nobody access the old one did not: no set-id or
    // sticky bits, and where its owner or group cannot be kept (only root
    // hands a file to another user, or to a group its user is not in), no
    // rights beyond the owner's.
    unsigned mode = old.st_mode & 0777;
    if (sys::Fchown(fd_.Get(), old.st_uid, old.st_gid) != 0) mode &= 0700;
    if (sys::Fchmod(fd_.Get(), mode) != 0) Fail(u"Cannot create file", errno);
}

void TextFile::WriteLn(const std::u16string& s) {
    if (mode_ != Mode::Output)
        throw EInOutError(u"File \"" + name_ + u"\" is not open for writing.");
    if (!failure_.empty()) throw EInOutError(failure_);

    const size_t start = buffer_.size();
    buffer_.resize(start + s.size() + 2);
    char* out = buffer_.data() + start;
    for (size_t i = 0; i < s.size(); ++i) {
        const int b = Windows1252Byte(s[i]);
        if (b < 0) FailWrite(UnstorableText(s, i));
        out[i] = char(b);
    }
    out[s.size()] = '\r';
    out[s.size() + 1] = '\n';
    if (buffer_.size() >= BufferSize) FlushBuffer();
}

void TextFile::FlushBuffer() {
    if (const int error = WriteAll(fd_.Get(), buffer_))
        FailWrite(Failure(u"Cannot write file", error));
    buffer_.clear();
}

void TextFile::FailWrite(std::u16string message) {
    RemoveNewFile();
    failure_ = message;
    throw EInOutError(std::move(message));
}

void TextFile::Close() {
    if (mode_ == Mode::Closed) throw EInOutError(u"File \"" + name_ + u"\" is not open.");
    if (mode_ == Mode::Input) {
        Discard();
        return;
    }
    if (!failure_.empty()) {
        const std::u16string failure = failure_;
        Discard();
        throw EInOutError(failure);
    }
    try {
        FlushBuffer();
        if (sys::Fsync(fd_.Get()) != 0) Fail(u"Cannot write file", errno);
        // An unnamed file gets its name only now that it is whole; a crash
        // between this and the rename is all that could leave it behind.
        if (newPath_.empty()) {
            const std::string self = "/proc/self/fd/" + std::to_string(fd_.Get());
            NameNewFile(u"Cannot write file", [&self](const char* name) {
                return sys::Linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0;
            });
        }
        if (fd_.Close() != 0) Fail(u"Cannot write file", errno);
        if (sys::Rename(newPath_.c_str(), target_.c_str()) != 0) Fail(u"Cannot write file", errno);
    } catch (...) {
        Discard();
        throw;
    }
    newPath_.clear();
    SyncFolder(target_);
    Discard();
}
