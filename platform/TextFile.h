#pragma once
// The runtime's sequential text files, with the runtime's names: AssignFile,
// Rewrite, Reset, ReadLn, WriteLn, Eof, CloseFile. Text is stored in
// Windows-1252 with CR LF line ends and no byte-order mark.
//
// A save never damages the file it replaces: Rewrite creates a new file in
// the same folder, unnamed where the file system allows it so that a crash
// leaves nothing behind, and CloseFile flushes it to disk and renames it over
// the old one. A failure on the way, or a write abandoned by an error
// (DiscardFile, TextFileGuard), removes the new file and leaves the old one as
// it was. A save follows links to their target (but not a link another user
// planted in a sticky folder that every user may write, such as /tmp),
// replaces only a regular file, never gives the new file rights the old one
// did not grant, and refuses a file whose folder it may not write, as it could
// not replace it safely. Where a new file could not keep the old one's owner,
// ACL or extended attributes, or the old file has other names, the new file
// is only a temporary: once it is whole on disk, the old file is written in
// place from it, and a failure then names the temporary that holds the
// content. A file larger than the load reads (MaxSize) is never written.
// Reset reads the whole text first (up to its 0x1A and at most MaxSize bytes),
// so a failed read changes nothing. It asks what a name stands for before it
// opens it, and refuses a device, a pipe or a socket unopened: opening some
// devices acts on them (a serial port resets the board behind it).
// Every failure raises EInOutError naming the file and the system's reason.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Exceptions.h"

struct stat;

// A line holds a character that the file cannot store. The text file knows
// lines, not what a line is made of: its message names the whole line, and a
// writer that knows the line's parts names the one that holds the character
// with Naming.
class EUnstorableChar : public EInOutError {
public:
    EUnstorableChar(std::u16string line, size_t at);
    // The same sentence, naming `text` (the part of Line around At).
    std::u16string Naming(std::u16string_view text) const;

    const std::u16string Line; // as WriteLn was given it
    const size_t At;           // the character's position in Line, from 0
};

class TextFile {
public:
    // `largestWrite`: the largest file a save writes; tests make it small.
    explicit TextFile(uint64_t largestWrite = MaxSize) : largestWrite_(largestWrite) {}
    ~TextFile(); // discards an unfinished write
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // The largest file Reset reads: every count of its lines and items then
    // fits the int of the lists and grids that take them.
    static constexpr size_t MaxSize = INT32_MAX;

    void Assign(const std::u16string& name);
    void Rewrite();
    // Reading stops early, within the text's first line longer than
    // `longestLine` bytes, which Longest then tells.
    void Reset(size_t longestLine = SIZE_MAX);
    void ReadLn(std::u16string& s);
    void WriteLn(const std::u16string& s);
    bool Eof() const;
    void Close();

    // The longest of the lines not yet read, in bytes without its line end
    // (lone CRs counted), and its number among them from 1; 0 and 0 when none.
    struct LongestLine {
        size_t length = 0;
        int64_t number = 0;
    };
    LongestLine Longest() const;
    // The first of the lines not yet read that is longer than `limit` bytes,
    // counted as Longest counts; 0 and 0 when none is.
    LongestLine FirstLongerThan(size_t limit) const;

    // What Reset read: the text's bytes and its lines, a last line without a
    // line end included.
    size_t Size() const;
    int64_t Lines() const;
    // Where a 0x1A ended the text: its line, from 1, and whether any byte of
    // the file followed it; line 0 when the text ran to the file's end.
    struct EndMark {
        int64_t line = 0;
        bool followed = false;
    };
    EndMark Mark() const;
    // Whether the text's lines end in CR alone: it holds a CR without an LF
    // after it, and no LF at all, so that it reads as one line.
    bool EndsLinesInCrAlone() const;
    // Ends whatever is open without raising: an unfinished write is removed.
    void Discard() noexcept;

    const std::u16string& Name() const { return name_; }
    bool IsOpen() const { return mode_ != Mode::Closed; }

private:
    enum class Mode { Closed, Input, Output };

    // An open descriptor, closed when it goes.
    class Descriptor {
    public:
        Descriptor() = default;
        explicit Descriptor(int fd) : fd_(fd) {}
        ~Descriptor() { Close(); }
        Descriptor(const Descriptor&) = delete;
        Descriptor& operator=(const Descriptor&) = delete;
        Descriptor& operator=(Descriptor&& other) noexcept;

        int Get() const { return fd_; }
        bool IsOpen() const { return fd_ >= 0; }
        // The system's result of closing it; 0 when none was open.
        int Close() noexcept;

    private:
        int fd_ = -1;
    };

    // Reading (TextFile.cpp).
    [[noreturn]] void FailTooLarge(uint64_t size);
    void RefuseSpecial(unsigned mode);
    void RequireInput() const;

    // Writing (TextFileWrite.cpp): the new file beside target_, its name and its rights.
    void CreateNewFile(unsigned mode);
    // Names the new file newPath_, a name beside target_ that no other file
    // has: `make` creates or links it under the name it is given and tells
    // whether it could, errno set when not.
    void NameNewFile(const char16_t* failure, const std::function<bool(const char* name)>& make);
    // Gives the new file the old one's group, owner, attributes and rights, or
    // where it cannot keep them, prepares the writing of the old file in place.
    void KeepRights(const struct stat& old);
    bool KeepAttributes();
    void OpenInPlace(const struct stat& old);
    void WriteInPlace();
    void ReplaceOldFile();
    [[noreturn]] void FailInPlace(int error);
    void FlushBuffer();
    // Removes the new file and raises `failure`, which every later write and
    // the closing raise again.
    [[noreturn]] void FailWrite(std::exception_ptr failure);

    // The sentence of a failure: what failed, the file and the system's reason.
    std::u16string Failure(const std::u16string& what, int error) const;
    [[noreturn]] void Fail(const std::u16string& what, int error);
    // `mode` is the kind of file that stands where a regular one should.
    [[noreturn]] void FailNotRegular(const std::u16string& what, unsigned mode);
    void RemoveNewFile() noexcept;

    std::u16string name_;
    Mode mode_ = Mode::Closed;

    // Reading: the whole file up to its 0x1A, and the position of the next line.
    std::string data_;
    size_t pos_ = 0;
    int64_t lines_ = 0;
    EndMark mark_;

    // Writing: the new file that replaces target_ on closing, newPath_ its name
    // (empty while it has none), and the bytes not yet handed to the system. A failed write leaves
    // the file open, so that the caller still closes it, but remembers the failure, so that
    // closing it cannot report success.
    // A save that would pass largestWrite_ removes its new file and only counts
    // the bytes still to come, in written_, so that its refusal tells the size.
    // inPlace_ is the old file, open while it is to be written in place from
    // the new one.
    static constexpr size_t BufferSize = 1 << 16;
    uint64_t largestWrite_;
    uint64_t written_ = 0;
    std::string target_;
    std::string newPath_;
    Descriptor fd_;
    Descriptor inPlace_;
    std::string buffer_;
    std::exception_ptr failure_;
};

inline void AssignFile(TextFile& f, const std::u16string& name) {
    f.Assign(name);
}
inline void Rewrite(TextFile& f) {
    f.Rewrite();
}
inline void Reset(TextFile& f, size_t longestLine = SIZE_MAX) {
    f.Reset(longestLine);
}
// A line without its line end; past the end of the file, the empty line.
inline void ReadLn(TextFile& f, std::u16string& s) {
    f.ReadLn(s);
}
inline void WriteLn(TextFile& f, const std::u16string& s) {
    f.WriteLn(s);
}
inline bool Eof(const TextFile& f) {
    return f.Eof();
}
inline void CloseFile(TextFile& f) {
    f.Close();
}
inline void DiscardFile(TextFile& f) {
    f.Discard();
}

// Discards the file's unfinished write when a save leaves its scope by an
// error; after CloseFile it does nothing.
class TextFileGuard {
public:
    explicit TextFileGuard(TextFile& f) : f_(f) {}
    ~TextFileGuard() { f_.Discard(); }
    TextFileGuard(const TextFileGuard&) = delete;
    TextFileGuard& operator=(const TextFileGuard&) = delete;

private:
    TextFile& f_;
};
