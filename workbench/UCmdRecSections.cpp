#include "workbench/UCmdRecSections.h"

#include <algorithm>
#include <optional>

#include "conversions/commonXE3.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/SystemCalls.h"
#include "workbench/UCmdRecSectionNames.h"

namespace {

// A line of a command or a record with more items would make the record grid
// that wide (a record needs a column per item, a command one per field) or
// the response grid that long (a row per response byte), and every whole-grid
// operation and the view with it that slow. The editor itself writes at most
// 501 items to a line (a record of 100 response bytes) and never more than it
// has read.
constexpr size_t MaxItems = 1024;

size_t ItemCount(const std::u16string& line) {
    const size_t separators = size_t(std::count(line.begin(), line.end(), FieldSep[0]));
    return separators + (!line.empty() && line.back() != FieldSep[0]);
}

// A line that holds a section's name is its header, unless it holds the
// field separator: a model line is never a header, whatever its items say.
bool IsHeader(const std::u16string& line, const char16_t* name) {
    return line.find(name) != std::u16string::npos && line.find(FieldSep) == std::u16string::npos;
}

// What a load of `lines` lines of `bytes` bytes takes in memory at most, as
// measured (build/bench/editor_bench --peak=editor) on one-item records: 88
// bytes a line of 4 with their expected responses, 176 to 186 without, as the
// load makes each one's; and on the benchmarks' records without the sections
// the load skips: 367 bytes a line of 50. The bound of both, rounded up.
uint64_t MemoryFor(int64_t lines, size_t bytes) {
    constexpr uint64_t PerLine = 176, HalvesPerByte = 13;
    return uint64_t(lines) * PerLine + uint64_t(bytes) * HalvesPerByte / 2;
}

} // namespace

// As many items as MaxItems, each of the 32767 characters the user can type
// into an edit box or a cell.
const size_t SectionReader::MaxLineLength = MaxItems * 32768;

SectionReader SectionReader::Open(TextFile& f, const std::u16string& name) {
    AssignFile(f, name);
    Reset(f, MaxLineLength);
    return SectionReader(f, name);
}

SectionReader::SectionReader(TextFile& f, const std::u16string& name)
    : f_(f), guard_(f), name_(name) {
    if (const TextFile::LongestLine tooLong = f.FirstLongerThan(MaxLineLength); tooLong.number > 0)
        Refuse(u"its line " + IntToStr(tooLong.number) + u" is longer than the " +
               IntToStr(int64_t(MaxLineLength)) + u" characters a line may hold");
    RefuseBeyondMemory();
    if (const TextFile::EndMark mark = f.Mark(); mark.followed)
        endMark_ = u"The file \"" + name_ + u"\" ends at an end-of-file mark in line " +
                   IntToStr(mark.line) + u"; the text after it was not loaded.";
}

// A load that took more than the system can give would get the editor killed
// with all unsaved work, so a file too large is refused before its lines are
// taken in. The file's bytes are held already, and the system counts them taken.
void SectionReader::RefuseBeyondMemory() const {
    const std::optional<uint64_t> available = sys::MemAvailable();
    const uint64_t needed = MemoryFor(f_.Lines(), f_.Size());
    if (!available || needed <= *available) return;
    constexpr uint64_t MB = 1'000'000;
    Refuse(u"its " + IntToStr(f_.Lines()) + u" lines would take about " +
           IntToStr(int64_t((needed + MB - 1) / MB)) + u" MB of memory, and the system has " +
           IntToStr(int64_t(*available / MB)) + u" MB available");
}

void SectionReader::SkipToCommands() {
    if (Read({SectionName::Commands}, nullptr)) return;
    if (f_.EndsLinesInCrAlone())
        Refuse(u"its lines end in CR alone, and command and record files end their lines in CR LF");
    throw EInOutError(u"The file \"" + name_ +
                      u"\" is not a command or record file: none of its lines holds "
                      u"\"Commands\".");
}

bool SectionReader::ReadUntil(std::initializer_list<const char16_t*> next, TStringList& lines) {
    return Read(next, &lines);
}

void SectionReader::RefuseUtf8() const {
    if (garbled_ || (bom_ && !separator_))
        Refuse(u"it is UTF-8 text, and command and record files are Windows-1252 text");
}

void SectionReader::Next() {
    ReadLn(f_, line_);
    ++number_;
    if (number_ == 1) bom_ = line_.starts_with(u"\u00EF\u00BB\u00BF");
}

// True when it met a line holding one of `ends`.
bool SectionReader::Read(std::initializer_list<const char16_t*> ends, TStringList* lines) {
    while (!Eof(f_)) {
        Next();
        for (const char16_t* end : ends)
            if (IsHeader(line_, end)) return true;
        if (lines && !IsBlank(line_)) Keep(*lines);
    }
    return false;
}

void SectionReader::Keep(TStringList& lines) {
    if (const size_t items = ItemCount(line_); items > MaxItems)
        Refuse(u"its line " + IntToStr(number_) + u" holds " + IntToStr(int64_t(items)) +
               u" items, and a command or record may hold at most " + IntToStr(int64_t(MaxItems)));
    if (line_.find(FieldSep) != std::u16string::npos)
        separator_ = true;
    else
        garbled_ = garbled_ || line_.find(u"\u00C3\u00BF") != std::u16string::npos;
    lines.Add(line_);
}

void SectionReader::Refuse(const std::u16string& why) const {
    throw EInOutError(u"The file \"" + name_ + u"\" cannot be loaded: " + why + u".");
}
