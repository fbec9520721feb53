#include "platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/Strings.h"
#include "platform/SystemCalls.h"

namespace {

constexpr char16_t kFieldSep = 0x00FF;
constexpr size_t kBufferSize = 1 << 16;
// Reading asks for at most this much at a time, and reserves room for at most
// this much of a file's announced size before it has read it.
constexpr size_t kReadPiece = size_t(1) << 24;
constexpr size_t kReadReserve = size_t(1) << 30;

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

std::u16string Reason(int error) {
    return FromUtf8(std::strerror(error));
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

// The folder entry itself must reach the disk too, or a crash may bring back
// the old file; the new content is safe either way, so a failure here is not
// worth reporting.
void SyncFolder(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

TextFile::Descriptor& TextFile::Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

int TextFile::Descriptor::Close() noexcept {
    if (fd_ < 0) return 0;
    return sys::Close(std::exchange(fd_, -1));
}

TextFile::~TextFile() {
    Discard();
}

void TextFile::Assign(const std::u16string& name) {
    Discard();
    name_ = name;
}

void TextFile::Fail(const std::u16string& what, int error) {
    throw EInOutError(what + u" \"" + name_ + u"\". " + Reason(error));
}

void TextFile::FailWrite(std::u16string message) {
    RemoveNewFile();
    failure_ = message;
    throw EInOutError(std::move(message));
}

void TextFile::RemoveNewFile() noexcept {
    fd_.Close();
    if (!newPath_.empty()) sys::Unlink(newPath_.c_str());
    newPath_.clear();
    buffer_.clear();
}

void TextFile::Discard() noexcept {
    RemoveNewFile();
    mode_ = Mode::Closed;
    failure_.clear();
    data_.clear();
    data_.shrink_to_fit();
    pos_ = 0;
}

void TextFile::Rewrite() {
    Discard();
    std::string path = ToUtf8(name_);
    if (path.empty()) Fail(u"Cannot create file", ENOENT);

    // Saving through a link replaces the file it points to, not the link.
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            path = real;
            std::free(real);
        }
    }
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) Fail(u"Cannot create file", EISDIR);
    // A file the user may not change is not replaced either, though the folder
    // would allow it.
    if (exists && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 &&
        (errno == EACCES || errno == EROFS))
        Fail(u"Cannot create file", errno);

    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = path.substr(slash == std::string::npos ? 0 : slash + 1, 200);
    static unsigned counter = 0;
    for (int attempt = 0;; ++attempt) {
        newPath_ = dir + "." + base + "." + std::to_string(::getpid()) + "-" +
                   std::to_string(++counter) + ".tmp";
        fd_ =
            Descriptor(sys::Open(newPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd_.IsOpen()) break;
        const int error = errno;
        newPath_.clear();
        if (error != EEXIST || attempt == 100) Fail(u"Cannot create file", error);
    }
    if (exists && S_ISREG(st.st_mode)) {
        // Best effort: only root may hand a file to another owner.
        if (::fchown(fd_.Get(), st.st_uid, st.st_gid) != 0) {
        }
        ::fchmod(fd_.Get(), st.st_mode & 07777);
    }

    target_ = path;
    buffer_.reserve(kBufferSize + 4096);
    mode_ = Mode::Output;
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
    if (buffer_.size() >= kBufferSize) FlushBuffer();
}

void TextFile::FlushBuffer() {
    if (const int error = WriteAll(fd_.Get(), buffer_))
        FailWrite(u"Cannot write file \"" + name_ + u"\". " + Reason(error));
    buffer_.clear();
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

void TextFile::FailTooLarge(uint64_t size) {
    throw EInOutError(u"Cannot read file \"" + name_ + u"\". It holds " +
                      FromUtf8(std::to_string(size)) + u" bytes, more than the " +
                      FromUtf8(std::to_string(MaxSize)) + u" bytes a file may hold.");
}

void TextFile::Reset(size_t longestLine) {
    Discard();
    const std::string path = ToUtf8(name_);
    // Without blocking, so that a pipe chosen by mistake is refused, not waited on.
    Descriptor fd(sys::Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0));
    if (!fd.IsOpen()) Fail(u"Cannot open file", errno);

    // A device or a pipe may never end (/dev/zero); a folder fails its read below.
    struct stat st;
    const bool known = ::fstat(fd.Get(), &st) == 0;
    if (known && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
        throw EInOutError(u"Cannot read file \"" + name_ + u"\". Not a regular file");
    if (known && uint64_t(st.st_size) > MaxSize) FailTooLarge(uint64_t(st.st_size));
    const size_t expected = known && st.st_size > 0 ? size_t(st.st_size) + 1 : kBufferSize;

    // Read in pieces, each searched for the 0x1A that ends the text, so that
    // little of a binary file chosen by mistake is read, and for the line ends.
    std::string data;
    data.reserve(std::min(expected, kReadReserve));
    size_t used = 0;
    size_t lineStart = 0;
    // 0x1A ends the text, whatever follows it.
    size_t end = std::string::npos;
    for (;;) {
        if (used == data.size())
            data.resize(used + std::clamp(expected > used ? expected - used : used, kBufferSize,
                                          kReadPiece));
        const ssize_t n = sys::Read(fd.Get(), data.data() + used, data.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail(u"Cannot read file", errno);
        if (n == 0) break;
        const char* piece = data.data() + used;
        used += size_t(n);
        if (const void* sub = std::memchr(piece, '\x1A', size_t(n))) {
            end = size_t(static_cast<const char*>(sub) - data.data());
            break;
        }
        // A file that grew while it was read holds at least what was read.
        if (used > MaxSize) FailTooLarge(used);
        if (const void* lf = ::memrchr(piece, '\n', size_t(n)))
            lineStart = size_t(static_cast<const char*>(lf) - data.data()) + 1;
        if (used - lineStart > longestLine) break;
    }
    fd.Close();

    data.resize(std::min(used, end));
    data_ = std::move(data);
    pos_ = 0;
    mode_ = Mode::Input;
}

void TextFile::ReadLn(std::u16string& s) {
    if (mode_ != Mode::Input)
        throw EInOutError(u"File \"" + name_ + u"\" is not open for reading.");
    s.clear();
    if (pos_ >= data_.size()) return;
    const char* begin = data_.data() + pos_;
    const size_t left = data_.size() - pos_;
    const char* lf = static_cast<const char*>(std::memchr(begin, '\n', left));
    const size_t length = lf ? size_t(lf - begin) : left;
    // A CR before the LF ends the line; a lone one is dropped.
    s.resize(length);
    char16_t* out = s.data();
    for (size_t i = 0; i < length; ++i) {
        const unsigned char b = static_cast<unsigned char>(begin[i]);
        *out = Windows1252Char(b);
        out += b != '\r';
    }
    s.resize(size_t(out - s.data()));
    pos_ += lf ? length + 1 : length;
}

bool TextFile::Eof() const {
    if (mode_ != Mode::Input)
        throw EInOutError(u"File \"" + name_ + u"\" is not open for reading.");
    return pos_ >= data_.size();
}

TextFile::LongestLine TextFile::Longest() const {
    if (mode_ != Mode::Input)
        throw EInOutError(u"File \"" + name_ + u"\" is not open for reading.");
    LongestLine longest;
    int64_t number = 0;
    for (size_t at = pos_; at < data_.size();) {
        ++number;
        const void* lf = std::memchr(data_.data() + at, '\n', data_.size() - at);
        const size_t end = lf ? size_t(static_cast<const char*>(lf) - data_.data()) : data_.size();
        size_t length = end - at;
        if (length > 0 && lf && data_[end - 1] == '\r') --length;
        if (length > longest.length) longest = {length, number};
        at = end + 1;
    }
    return longest;
}
