#pragma once
// Reading the sections of a command or record file into lists of the
// reader's own, so that the window changes only once the whole file has been
// read and found usable. A file the reader cannot use raises EInOutError with
// one sentence that says why, before anything is changed.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/TStringList.h"
#include "platform/TextFile.h"

class SectionReader {
public:
    // The longest line a file may hold: as many items as a command or record
    // may hold, each as long as the user can type one.
    static const size_t MaxLineLength;

    // Opens the file `name` through `f` and reads it whole, then looks at it
    // before any line is taken: a file with a line too long, or too large for
    // the memory the system has available, is refused here. `name` names the
    // file in a refusal. Until CloseFile, the reader's end discards `f`, so a
    // refusal on the way leaves no file open.
    static SectionReader Open(TextFile& f, const std::u16string& name);
    SectionReader(const SectionReader&) = delete;
    SectionReader& operator=(const SectionReader&) = delete;

    // When a 0x1A ended the text before the file's end, the sentence that
    // tells the user that the rest was not loaded; empty otherwise. Such a
    // file is not one that a plain save may replace.
    const std::u16string& EndMarkSentence() const { return endMark_; }

    // Up to and including the first line that holds "Commands". A file
    // without one is no command or record file, however it ends.
    void SkipToCommands();

    // Reads the section that starts here, up to the header of the section
    // after it, a line that holds one of `next`, and keeps its lines that are
    // not blank; a file that ends first ends the section there. True when it
    // met the header. The section read is named by the header before it.
    bool ReadUntil(std::initializer_list<const char16_t*> next, TStringList& lines);

    // UTF-8 text reads as garbage here: its separator as "\u00C3\u00BF" (the
    // bytes C3 BF), its byte-order mark as "\u00EF\u00BB\u00BF". A file is
    // refused when a line it gave shows the one and holds no separator, or
    // when it starts with the other and none of its lines holds a separator.
    // So the editor never holds such a line, and what it saves loads again.
    void RefuseUtf8() const;

private:
    // `f` was opened with Reset(f, MaxLineLength).
    SectionReader(TextFile& f, const std::u16string& name);
    void Next();
    bool Read(std::initializer_list<const char16_t*> ends, TStringList* lines);
    void Keep(TStringList& lines);
    void RefuseBeyondMemory() const;
    [[noreturn]] void Refuse(const std::u16string& why) const;

    TextFile& f_;
    TextFileGuard guard_; // before the refusals of the constructor
    const std::u16string name_;
    std::u16string line_;
    std::u16string endMark_;
    int64_t number_ = 0;
    bool bom_ = false, separator_ = false, garbled_ = false;
};
