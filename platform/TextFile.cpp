#include "platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/Strings.h"
#include "platform/SystemCalls.h"

namespace {

// Reading asks for at most this much at a time, and reserves room for at most
// this much of a file's announced size before it has read it.
constexpr size_t kReadPiece = size_t(1) << 24;
constexpr size_t kReadReserve = size_t(1) << 30;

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

std::u16string TextFile::Failure(const std::u16string& what, int error) const {
    return what + u" \"" + name_ + u"\". " + FromUtf8(std::strerror(error));
}

void TextFile::Fail(const std::u16string& what, int error) {
    throw EInOutError(Failure(what, error));
}

void TextFile::FailNotRegular(const std::u16string& what, unsigned mode) {
    const char16_t* kind = S_ISFIFO(mode)   ? u"a named pipe"
                           : S_ISCHR(mode)  ? u"a character device"
                           : S_ISBLK(mode)  ? u"a block device"
                           : S_ISSOCK(mode) ? u"a socket"
                                            : u"a special file";
    throw EInOutError(what + u" \"" + name_ + u"\". It is " + kind + u", not a regular file.");
}

void TextFile::RemoveNewFile() noexcept {
    fd_.Close();
    inPlace_.Close();
    if (!newPath_.empty()) sys::Unlink(newPath_.c_str());
    newPath_.clear();
    buffer_.clear();
}

void TextFile::Discard() noexcept {
    RemoveNewFile();
    mode_ = Mode::Closed;
    failure_ = nullptr;
    data_.clear();
    data_.shrink_to_fit();
    pos_ = 0;
    lines_ = 0;
    mark_ = {};
}

void TextFile::FailTooLarge(uint64_t size) {
    throw EInOutError(u"Cannot read file \"" + name_ + u"\". It holds " +
                      FromUtf8(std::to_string(size)) + u" bytes, more than the " +
                      FromUtf8(std::to_string(MaxSize)) + u" bytes a file may hold.");
}

void TextFile::RefuseSpecial(unsigned mode) {
    // A device or a pipe may never end (/dev/zero); a folder fails its read.
    if (!S_ISREG(mode) && !S_ISDIR(mode)) FailNotRegular(u"Cannot read file", mode);
}

void TextFile::Reset(size_t longestLine) {
    Discard();
    const std::string path = ToUtf8(name_);
    // Asked before it is opened, as opening a device may act on it.
    struct stat st;
    if (sys::Fstatat(AT_FDCWD, path.c_str(), &st, 0) != 0) Fail(u"Cannot open file", errno);
    RefuseSpecial(st.st_mode);
    // What the name stands for may have changed since: without blocking on a
    // pipe or taking a terminal, and asked again once open.
    Descriptor fd(sys::Open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0));
    if (!fd.IsOpen()) Fail(u"Cannot open file", errno);
    if (sys::Fstat(fd.Get(), &st) != 0) Fail(u"Cannot read file", errno);
    RefuseSpecial(st.st_mode);
    if (uint64_t(st.st_size) > MaxSize) FailTooLarge(uint64_t(st.st_size));
    const size_t expected = st.st_size > 0 ? size_t(st.st_size) + 1 : BufferSize;

    // Read in pieces, each searched for the 0x1A that ends the text, so that
    // little of a binary file chosen by mistake is read, and for the line ends.
    std::string data;
    data.reserve(std::min(expected, kReadReserve));
    size_t used = 0;
    size_t lineStart = 0;
    int64_t lineEnds = 0;
    // 0x1A ends the text, whatever follows it.
    size_t end = std::string::npos;
    for (;;) {
        if (used == data.size())
            data.resize(used + std::clamp(expected > used ? expected - used : used, BufferSize,
                                          kReadPiece));
        const ssize_t n = sys::Read(fd.Get(), data.data() + used, data.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail(u"Cannot read file", errno);
        if (n == 0) break;
        const char* piece = data.data() + used;
        used += size_t(n);
        const void* sub = std::memchr(piece, '\x1A', size_t(n));
        const char* text = sub ? static_cast<const char*>(sub) : piece + n;
        lineEnds += std::count(piece, text, '\n');
        if (sub) {
            end = size_t(text - data.data());
            break;
        }
        // A file that grew while it was read holds at least what was read.
        if (used > MaxSize) FailTooLarge(used);
        if (const void* lf = ::memrchr(piece, '\n', size_t(n)))
            lineStart = size_t(static_cast<const char*>(lf) - data.data()) + 1;
        if (used - lineStart > longestLine) break;
    }
    fd.Close();

    if (end != std::string::npos)
        mark_ = {lineEnds + 1, end + 1 < used || uint64_t(st.st_size) > end + 1};
    data.resize(std::min(used, end));
    lines_ = lineEnds + (!data.empty() && data.back() != '\n');
    data_ = std::move(data);
    pos_ = 0;
    mode_ = Mode::Input;
}

void TextFile::RequireInput() const {
    if (mode_ != Mode::Input)
        throw EInOutError(u"File \"" + name_ + u"\" is not open for reading.");
}

void TextFile::ReadLn(std::u16string& s) {
    RequireInput();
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
    RequireInput();
    return pos_ >= data_.size();
}

namespace {

// Walks the lines of `data` from `at`, giving `take` each one's length
// without its line end (lone CRs counted) and its number from 1, until
// `take` returns true; then returns that line, or 0 and 0.
template <class Take>
TextFile::LongestLine WalkLines(const std::string& data, size_t at, Take take) {
    int64_t number = 0;
    while (at < data.size()) {
        ++number;
        const void* lf = std::memchr(data.data() + at, '\n', data.size() - at);
        const size_t end = lf ? size_t(static_cast<const char*>(lf) - data.data()) : data.size();
        size_t length = end - at;
        if (length > 0 && lf && data[end - 1] == '\r') --length;
        if (take(length, number)) return {length, number};
        at = end + 1;
    }
    return {};
}

} // namespace

TextFile::LongestLine TextFile::Longest() const {
    RequireInput();
    LongestLine longest;
    WalkLines(data_, pos_, [&longest](size_t length, int64_t number) {
        if (length > longest.length) longest = {length, number};
        return false;
    });
    return longest;
}

TextFile::LongestLine TextFile::FirstLongerThan(size_t limit) const {
    RequireInput();
    return WalkLines(data_, pos_, [limit](size_t length, int64_t) { return length > limit; });
}

size_t TextFile::Size() const {
    RequireInput();
    return data_.size();
}

int64_t TextFile::Lines() const {
    RequireInput();
    return lines_;
}

TextFile::EndMark TextFile::Mark() const {
    RequireInput();
    return mark_;
}

bool TextFile::EndsLinesInCrAlone() const {
    RequireInput();
    return data_.find('\n') == std::string::npos && data_.find('\r') != std::string::npos;
}
