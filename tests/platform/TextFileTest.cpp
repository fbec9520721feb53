/*
 * Checks TextFile, which reads and writes lines of UTF-16 text as one Windows-1252 byte per
 * character, with CR LF after every line, through AssignFile, Reset, Rewrite, ReadLn, WriteLn and
 * CloseFile. Each test works on the fixture's file f at path. FaultySystem can fail a chosen step
 * with a chosen error, and it counts how often each step is called. Reading stops at a 0x1A byte
 * and refuses anything that is not a regular file or that exceeds TextFile::MaxSize. A save that
 * fails or is abandoned must leave the earlier file as it was, which ExpectOldFileAlone checks.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Strings.h"
#include "platform/TextFile.h"
#include "testing/FaultySystem.h"
#include "tests/platform/TextFileFixture.h"

namespace {

// Each character becomes one byte: U+20AC gives 0x80, U+0178 gives 0x9F, and U+0081, which has no
// Windows-1252 meaning, passes through as 0x81. The last line, even an empty one, still gets its
// CR LF.
TEST_F(TextFileTest, WritesWindows1252WithCrLfAfterEveryLineAndNoBom) {
    Save({u"Commands", u"RGB\u00FFSet a led\u00FF", u"\u20AC\u0081\u0178 \u00E9", u""});
    EXPECT_EQ(Bytes(path), "Commands\r\nRGB\xFFSet a led\xFF\r\n\x80\x81\x9F \xE9\r\n\r\n");
    // Only the saved file is left in the folder, so nothing written on the way to it remains
    // beside it.
    EXPECT_EQ(Entries(), std::vector<std::string>{"a.cnd"});

    // Saving no lines gives an empty file, not a lone CR LF.
    Save({});
    EXPECT_EQ(Bytes(path), "");
}

TEST_F(TextFileTest, EveryStorableByteReadsBackAndWritesBackTheSame) {
    std::string all;
    // CR and LF end a line and 0x1A ends the text, so these three bytes cannot occur inside a
    // line. That leaves 253 bytes, in ascending order.
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n' && b != 0x1A) all += char(b);
    PutBytes(path, all + "\r\n");

    const std::vector<std::u16string> lines = Load();
    ASSERT_EQ(lines.size(), 1u);
    const std::u16string& s = lines[0];
    // One character per byte: no byte is dropped, joined to another or expanded.
    ASSERT_EQ(s.size(), all.size());
    // The five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the code
    // point of the same value, so every storable byte has a character.
    const std::vector<std::pair<unsigned char, char16_t>> table = {
        {0x00, 0x0000}, {0x41, u'A'},   {0x7F, 0x007F}, {0x80, 0x20AC},
        {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F},
        {0x90, 0x0090}, {0x93, 0x201C}, {0x99, 0x2122}, {0x9D, 0x009D},
        {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xBA, 0x00BA}, {0xFF, 0x00FF},
    };
    for (const auto& [byte, ch] : table) {
        SCOPED_TRACE(int(byte));
        // Because all holds the bytes in ascending order, the byte's index in all is also its
        // character's index in s.
        EXPECT_EQ(s[all.find(char(byte))], ch);
    }

    // Writing the decoded line back must give the same 253 bytes, so the mapping is reversible for
    // each of them.
    Save({s});
    EXPECT_EQ(Bytes(path), all + "\r\n");
}

TEST_F(TextFileTest, ReadsLineEndsAndTheEndOfTextAsTheRuntimeDoes) {
    // A lone LF ends a line, and so does the end of the file. A CR not followed by LF is dropped
    // from the text, so "a\rb" reads as "ab". Nothing after a 0x1A is read, and a file that starts
    // with one has no lines.
    const std::vector<std::pair<std::string, std::vector<std::u16string>>> cases = {
        {"a\r\nb\r\n", {u"a", u"b"}},
        {"a\nb\n", {u"a", u"b"}},
        {"a\r\nb", {u"a", u"b"}},
        {"a\rb\r\n", {u"ab"}},
        {"a\r", {u"a"}},
        {"a\r\r\nb", {u"a", u"b"}},
        {"\r\n\n\r\n", {u"", u"", u""}},
        {"a\r\nb\x1A"
         "c\r\nd\r\n",
         {u"a", u"b"}},
        {"\x1A"
         "abc\r\n",
         {}},
        {"", {}},
    };
    for (const auto& [bytes, lines] : cases) {
        SCOPED_TRACE(bytes);
        PutBytes(path, bytes);
        EXPECT_EQ(Load(), lines);
    }
}

TEST_F(TextFileTest, ReadsAVeryLongLineWhole) {
    // A line is not cut at any fixed length; all 3,000,000 characters come back as one line.
    const std::string line(3'000'000, 'x');
    PutBytes(path, line + "\r\nend\r\n");
    EXPECT_EQ(Load(), (std::vector<std::u16string>{std::u16string(line.size(), u'x'), u"end"}));
}

TEST_F(TextFileTest, ReadsNothingPastTheEndOfText) {
    // A binary file: its 0x1A comes early, and a read after it would fail.
    PutBytes(path, "\x89PNG\r\n\x1A\n" + std::string(100'000, 'x'));
    // The fault waits for a later read. One read already takes in the whole file, but a reader
    // that went on until the system reported the end would call read again. The single call shows
    // the reader stops at the mark.
    FaultySystem sys(FaultySystem::Step::Read, EIO, 2);
    // The first line is the signature up to CR LF; its byte 0x89 reads as U+2030, and the 0x1A
    // that follows ends the text.
    EXPECT_EQ(Load(), std::vector<std::u16string>{u"\u2030PNG"});
    EXPECT_EQ(sys.Calls(FaultySystem::Step::Read), 1);
}

TEST_F(TextFileTest, ReadingStopsWithinALineLongerThanAsked) {
    // A 40 MB line of zero bytes, sparse, after a short one.
    PutBytes(path, "short\r\n");
    // Truncating to 40 << 20 = 41,943,040 bytes appends zeros without writing them, so the second
    // line is about 40 MB long.
    ASSERT_EQ(::truncate(path.c_str(), 40 << 20), 0);
    FaultySystem sys;
    AssignFile(f, U(path));
    // With a limit of 1000, reading ends inside the second line once one 16 MB piece shows it is
    // already too long.
    Reset(f, 1000);
    EXPECT_EQ(sys.Calls(FaultySystem::Step::Read), 1); // one piece of 16 MB
    EXPECT_EQ(f.Longest().length, (16u << 20) - 7);
    EXPECT_EQ(f.Longest().number, 2);
}

TEST_F(TextFileTest, AFileLargerThanTheEditorCanUseIsRefusedBeforeItIsRead) {
    // Sparse files of zero bytes: one line, of which a reader asking for short
    // lines reads a single piece.
    const std::vector<std::pair<off_t, int>> cases = {{off_t(TextFile::MaxSize), 1},
                                                      {off_t(TextFile::MaxSize) + 1, 0}};
    for (const auto& [size, reads] : cases) {
        SCOPED_TRACE(size);
        ASSERT_EQ(::truncate(path.c_str(), size), 0);
        FaultySystem sys;
        AssignFile(f, U(path));
        // InOutError gives the message of the error the call raises, or nothing when it raises
        // none.
        const auto message = InOutError([&] { Reset(f, 1000); });
        EXPECT_EQ(sys.Calls(FaultySystem::Step::Read), reads);
        if (reads == 0) {
            EXPECT_EQ(message, u"Cannot read file" + Quoted() + u"It holds 2147483648 bytes, " +
                                   u"more than the 2147483647 bytes a file may hold.");
            EXPECT_FALSE(f.IsOpen());
        } else {
            EXPECT_EQ(message, std::nullopt);
            CloseFile(f);
        }
    }
}

// The descriptors this process has open.
size_t OpenDescriptors() {
    // The directory iterator's own descriptor is also listed, but it is counted the same way
    // before and after, so the two counts compare like with like.
    return size_t(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

TEST_F(TextFileTest, EveryDescriptorIsClosedWhateverEndsAReadOrASave) {
    using Step = FaultySystem::Step;
    // Each fault fails one step with either a system error or a lack of memory. Whichever it is,
    // the descriptor count must return to where it was.
    const std::vector<std::pair<Step, int>> faults = {
        {Step::OpenToRead, EIO},
        {Step::Read, EIO},
        {Step::Read, FaultySystem::OutOfMemory},
        {Step::CreateUnnamed, EACCES},
        {Step::Chmod, FaultySystem::OutOfMemory},
        {Step::Write, ENOSPC},
        {Step::Write, FaultySystem::OutOfMemory},
        {Step::Fsync, EIO},
        {Step::Fsync, FaultySystem::OutOfMemory},
        {Step::Link, EIO},
        {Step::Link, FaultySystem::OutOfMemory},
        {Step::Close, EIO},
        {Step::Rename, EACCES},
        {Step::Rename, FaultySystem::OutOfMemory},
    };
    for (const auto& [step, error] : faults) {
        SCOPED_TRACE(testing::Message() << int(step) << " " << error);
        const size_t before = OpenDescriptors();
        try {
            FaultySystem sys(step, error);
            // Faults at opening or reading arise only in a load; every other step is reached only
            // by a save.
            if (step == Step::OpenToRead || step == Step::Read) {
                Load();
            } else {
                Save({u"line"});
            }
            // Getting here means the armed step never failed, so the case tested nothing.
            ADD_FAILURE() << "nothing failed";
        } catch (const EInOutError&) {
        } catch (const std::bad_alloc&) {
        }
        f.Discard();
        EXPECT_EQ(OpenDescriptors(), before);
        // Whichever step failed, the file at path keeps its earlier contents.
        ExpectOldFileAlone();
    }
}

TEST_F(TextFileTest, ADeviceOrAPipeIsRefusedWithoutWaitingForIt) {
    const std::string fifo = dir + "/pipe.cnd";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Opening a named pipe to read waits for a writer, and /dev/zero never ends, so both must be
    // refused before they are read.
    const std::vector<std::pair<std::string, std::u16string>> cases = {
        {fifo, u"a named pipe"}, {"/dev/zero", u"a character device"}};
    for (const auto& [name, kind] : cases) {
        SCOPED_TRACE(name);
        AssignFile(f, U(name));
        EXPECT_EQ(InOutError([&] { Reset(f); }), u"Cannot read file \"" + U(name) + u"\". It is " +
                                                     kind + u", not a regular file.");
        EXPECT_FALSE(f.IsOpen());
    }
}

TEST_F(TextFileTest, TellsTheLongestLineNotYetRead) {
    // Length counts characters and number counts lines from the read position. Ties go to neither
    // the earlier line by rule nor the later; each case has one longest line. Lines after a 0x1A
    // are not counted.
    const std::vector<std::tuple<std::string, size_t, int>> cases = {
        {"", 0, 0},
        {"\r\n", 0, 0},
        {"ab\r\nabcd\nabc", 4, 2},
        {"ab\r\nabcd\nabcde", 5, 3},
        {"a\rb\r\n", 3, 1}, // a lone CR counts
        {"ab\r\nxyz\x1A"
         "long line",
         3, 2}, // the text ends at 0x1A
    };
    for (const auto& [bytes, length, number] : cases) {
        SCOPED_TRACE(bytes);
        PutBytes(path, bytes);
        AssignFile(f, U(path));
        Reset(f);
        const TextFile::LongestLine longest = f.Longest();
        EXPECT_EQ(longest.length, length);
        EXPECT_EQ(longest.number, number);
        CloseFile(f);
    }
    PutBytes(path, "abc\r\nab\r\na\r\n");
    AssignFile(f, U(path));
    Reset(f);
    std::u16string s;
    // After "abc" is read, the longest line left is "ab", and it is numbered 1 because counting
    // starts at the next unread line.
    ReadLn(f, s);
    EXPECT_EQ(f.Longest().length, 2u);
    EXPECT_EQ(f.Longest().number, 1);
}

TEST_F(TextFileTest, ReadingPastTheEndGivesEmptyLines) {
    PutBytes(path, "a\r\n");
    AssignFile(f, U(path));
    Reset(f);
    std::u16string s;
    ReadLn(f, s);
    EXPECT_EQ(s, u"a");
    EXPECT_TRUE(Eof(f));
    // Reading after the last line keeps giving an empty string, overwriting what s held, and Eof
    // stays true.
    for (int i = 0; i < 2; ++i) {
        s = u"left";
        ReadLn(f, s);
        EXPECT_EQ(s, u"");
        EXPECT_TRUE(Eof(f));
    }
    CloseFile(f);
}

// The text file knows lines, not items: it names the whole line and tells
// where the character stands, for a writer that knows the items.
TEST_F(TextFileTest, TextTheFileCannotStoreIsRefusedAndNothingIsWritten) {
    struct Case {
        std::u16string line;
        size_t at;
        std::u16string character;
    };
    // At is the UTF-16 index of the first character with no byte. In the first case, S, e, t,
    // U+00FF and 5 take 0 to 4, so the arrow is at 5. The emoji is a surrogate pair at 4 and 5,
    // reported whole. U+0080 is refused although byte 0x80 exists, since that byte stands for
    // U+20AC. A line feed cannot be stored inside a line.
    const std::vector<Case> cases = {
        {u"Set\u00FF5\u21926\u00FF", 5, u"\u2192"},
        {u"5\u21926", 1, u"\u2192"},
        {u"a\u00FF\u00FFb\U0001F600c", 4, u"\U0001F600"},
        {u"\u20AC\u0080\u00FFx\u00FF", 1, u"\u0080"},
        {u"a\u00FFtwo\nlines\u00FF", 5, u"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.line));
        const std::u16string message = u"The text \"" + c.line + u"\" holds the character \"" +
                                       c.character + u"\", which the file cannot store.";
        AssignFile(f, U(path));
        Rewrite(f);
        // A good line goes first, so the error comes in the middle of a save.
        WriteLn(f, u"Commands");
        try {
            WriteLn(f, c.line);
            ADD_FAILURE() << "no error";
        } catch (const EUnstorableChar& e) {
            EXPECT_EQ(e.Message, message);
            EXPECT_EQ(e.Line, c.line);
            EXPECT_EQ(e.At, c.at);
            // Naming puts the given text in place of the line, for a writer that knows which item
            // held the character.
            EXPECT_EQ(e.Naming(u"part"), u"The text \"part\" holds the character \"" + c.character +
                                             u"\", which the file cannot store.");
        }
        ExpectOldFileAlone();
        // The file stays open, but nothing can make it count as saved.
        EXPECT_TRUE(f.IsOpen());
        // The error sticks: every later write repeats the same message.
        EXPECT_EQ(InOutError([&] { WriteLn(f, u"more"); }), message);
        // Closing reports it too, so the save never counts as done, and the file ends closed.
        EXPECT_EQ(InOutError([&] { CloseFile(f); }), message);
        EXPECT_FALSE(f.IsOpen());
        ExpectOldFileAlone();
    }
}

TEST_F(TextFileTest, AFailedReadLeavesTheFileClosed) {
    for (FaultySystem::Step step : {FaultySystem::Step::OpenToRead, FaultySystem::Step::Read}) {
        FaultySystem sys(step, EIO);
        AssignFile(f, U(path));
        // A failure to open and a failure to read give different messages, yet both leave the file
        // closed.
        EXPECT_EQ(
            InOutError([&] { Reset(f); }),
            (step == FaultySystem::Step::OpenToRead ? u"Cannot open file" : u"Cannot read file") +
                Quoted() + Reason(EIO));
        EXPECT_FALSE(f.IsOpen());
    }
}

TEST_F(TextFileTest, OperationsOnAFileNotOpenForThemFail) {
    AssignFile(f, U(path));
    std::u16string s;
    const std::u16string name = U(path);
    // A file that is only assigned refuses writing, reading and closing, each with its own
    // message.
    EXPECT_EQ(InOutError([&] { WriteLn(f, u"x"); }),
              u"File \"" + name + u"\" is not open for writing.");
    EXPECT_EQ(InOutError([&] { ReadLn(f, s); }),
              u"File \"" + name + u"\" is not open for reading.");
    EXPECT_EQ(InOutError([&] { CloseFile(f); }), u"File \"" + name + u"\" is not open.");
    Reset(f);
    // After Reset the file is open for reading only, so writing is still refused.
    EXPECT_EQ(InOutError([&] { WriteLn(f, u"x"); }),
              u"File \"" + name + u"\" is not open for writing.");
    CloseFile(f);
    ExpectOldFileAlone();
}

TEST_F(TextFileTest, AnAbandonedWriteLeavesTheOldFileAndNoStrayFile) {
    // Each way ends a write before CloseFile completes it, and none of them may replace the file
    // at path.
    const std::vector<std::pair<const char*, std::function<void(TextFile&)>>> ways = {
        {"DiscardFile", [](TextFile& t) { DiscardFile(t); }},
        {"an error through a guard",
         [](TextFile& t) {
             try {
                 TextFileGuard guard(t);
                 throw std::runtime_error("stop");
             } catch (const std::runtime_error&) {
             }
         }},
        {"Rewrite again", [](TextFile& t) { Rewrite(t), DiscardFile(t); }},
        {"AssignFile again", [](TextFile& t) { AssignFile(t, u"other"); }},
        {"Reset", [](TextFile& t) { Reset(t), CloseFile(t); }},
    };
    for (const auto& [way, abandon] : ways) {
        SCOPED_TRACE(way);
        AssignFile(f, U(path));
        Rewrite(f);
        WriteLn(f, u"half a save");
        abandon(f);
        EXPECT_FALSE(f.IsOpen());
        ExpectOldFileAlone();
    }
    {
        TextFile local;
        AssignFile(local, U(path));
        Rewrite(local);
        WriteLn(local, u"half a save");
    }
    ExpectOldFileAlone();
}

TEST_F(TextFileTest, AGuardDoesNothingAfterTheFileIsClosed) {
    {
        TextFileGuard guard(f);
        // Save closes f while the guard is alive, and the guard's end after a normal close does
        // not undo the new contents.
        Save({u"new"});
    }
    EXPECT_EQ(Bytes(path), "new\r\n");
}

TEST_F(TextFileTest, RunningIntoTheFileSizeLimitLeavesTheOldFile) {
    rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of ending the process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 100'000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto message = InOutError([&] {
        AssignFile(f, U(path));
        Rewrite(f);
        // 20,000 lines of 25 characters plus CR LF make 540,000 bytes, far past the 100,000-byte
        // limit. The error may come from a WriteLn or from CloseFile, so all of it runs inside
        // InOutError.
        for (int i = 0; i < 20'000; ++i)
            WriteLn(f, u"a record line\u00FFwith items\u00FF");
        CloseFile(f);
    });
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(message, u"Cannot write file" + Quoted() + Reason(EFBIG));
    f.Discard();
    ExpectOldFileAlone();
}

} // namespace

TEST_F(TextFileTest, TellsTheLinesOfTheTextAndWhereAnEndOfFileMarkCutIt) {
    struct Case {
        std::string bytes;
        int64_t lines;
        size_t size;
        TextFile::EndMark mark;
    };
    const std::string big(100'000, 'x');
    // Size is the bytes before the mark, line ends included. Mark.line is the line the mark starts
    // or falls in, and followed tells whether any byte comes after it; a second 0x1A counts. A
    // default EndMark means no mark. Lone CRs do not end lines: "a\rb\r" is one line of 4 bytes.
    const std::vector<Case> cases = {
        {"", 0, 0, {}},
        {"a", 1, 1, {}},
        {"a\r\n", 1, 3, {}},
        {"a\r\nb", 2, 4, {}},
        {"\r\n\r\n", 2, 4, {}},
        {"a\rb\r", 1, 4, {}},
        // Nothing after the mark, as old tools end a file: nothing is lost.
        {"a\r\nb\r\n\x1A", 2, 6, {3, false}},
        {"\x1A", 0, 0, {1, false}},
        // Text after the mark, which is not read.
        {"a\r\nb\x1A"
         "c\r\nd\r\n",
         2,
         4,
         {2, true}},
        {"\x1A\r\n", 0, 0, {1, true}},
        {"a\r\n\x1A" + big, 1, 3, {2, true}},
        {big + "\r\n" + big + "\x1A\x1A", 2, 2 * big.size() + 2, {2, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 20));
        PutBytes(path, c.bytes);
        AssignFile(f, U(path));
        Reset(f);
        EXPECT_EQ(f.Lines(), c.lines);
        EXPECT_EQ(f.Size(), c.size);
        EXPECT_EQ(f.Mark().line, c.mark.line);
        EXPECT_EQ(f.Mark().followed, c.mark.followed);
        int64_t read = 0;
        // The number of ReadLn calls until Eof must equal Lines.
        for (std::u16string s; !Eof(f); ++read)
            ReadLn(f, s);
        EXPECT_EQ(read, c.lines);
        CloseFile(f);
    }
}

TEST_F(TextFileTest, AMarkThatEndsAReadPieceIsFollowedByWhatTheFileHoldsBeyondIt) {
    // A file of 16 MB and more is read in pieces of 16 MB; the mark is the
    // last byte of the first piece.
    constexpr off_t Piece = 16 << 20;
    for (const off_t size : {Piece, Piece + 1}) {
        SCOPED_TRACE(size);
        // Truncating to 0 first drops the previous case's mark, so the file is all zeros apart
        // from the new one.
        ASSERT_EQ(::truncate(path.c_str(), 0), 0);
        ASSERT_EQ(::truncate(path.c_str(), size), 0);
        const int fd = ::open(path.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "\x1A", 1, Piece - 1), 1);
        ::close(fd);
        AssignFile(f, U(path));
        Reset(f);
        EXPECT_EQ(f.Size(), size_t(Piece - 1));
        EXPECT_EQ(f.Mark().line, 1);
        // At Piece + 1 the one byte beyond the mark lies outside the piece read, yet it still
        // counts as following the mark.
        EXPECT_EQ(f.Mark().followed, size > Piece);
        CloseFile(f);
    }
}

TEST_F(TextFileTest, TellsTheFirstLineLongerThanALimit) {
    // The length must exceed the limit strictly: with a limit of 3, "abc" does not count. When no
    // line exceeds the limit, length and number are 0.
    const std::vector<std::tuple<std::string, size_t, size_t, int>> cases = {
        {"", 0, 0, 0},
        {"ab\r\nabc\r\n", 3, 0, 0},
        {"ab\r\nabcd\r\nabcdef\r\n", 3, 4, 2}, // the first, not the longest
        {"abcd\r\nab\r\nabcdef", 5, 6, 3},
        {"a\rb\r\nabc", 2, 3, 1}, // a lone CR counts
        {"ab\r\nxyz\x1A"
         "long line",
         2, 3, 2},
    };
    for (const auto& [bytes, limit, length, number] : cases) {
        SCOPED_TRACE(bytes);
        PutBytes(path, bytes);
        AssignFile(f, U(path));
        Reset(f);
        const TextFile::LongestLine first = f.FirstLongerThan(limit);
        EXPECT_EQ(first.length, length);
        EXPECT_EQ(first.number, number);
        CloseFile(f);
    }
}

TEST_F(TextFileTest, TellsWhetherTheLinesEndInCrAlone) {
    // This is true only when the text has a CR and no LF. One LF anywhere makes it false, and CRs
    // after a 0x1A are not counted.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", false},
        {"Commands", false},
        {"Commands\rCommandResponses\r", true},
        {"Commands\rCommandResponses", true},
        {"Commands\r\nCommandResponses\r\n", false},
        {"Commands\nCommandResponses\n", false},
        {"Commands\rA\r\n", false}, // one LF makes lines
        {"Commands\x1A\r\r", false},
    };
    for (const auto& [bytes, crAlone] : cases) {
        SCOPED_TRACE(bytes);
        PutBytes(path, bytes);
        AssignFile(f, U(path));
        Reset(f);
        EXPECT_EQ(f.EndsLinesInCrAlone(), crAlone);
        CloseFile(f);
    }
}

// Opening a serial port toggles its lines and resets the board behind it; a
// watchdog or a tape acts on being opened. What is no regular file or folder
// is refused by what its name stands for, never opened.
TEST_F(TextFileTest, ADeviceAPipeOrASocketIsRefusedWithoutBeingOpened) {
    const std::string fifo = dir + "/pipe.cnd", socket = dir + "/socket.cnd",
                      link = dir + "/zero.cnd";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must be shorter than sun_path, leaving room for the terminating zero that strcpy
    // writes.
    ASSERT_LT(socket.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socket.c_str());
    ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::symlink("/dev/zero", link.c_str()), 0);
    // The link to /dev/zero is reported as a character device, so the kind is taken from what the
    // link points to.
    const std::vector<std::pair<std::string, std::u16string>> cases = {
        {fifo, u"a named pipe"},
        {"/dev/zero", u"a character device"},
        {"/dev/null", u"a character device"},
        {link, u"a character device"},
        {socket, u"a socket"},
    };
    for (const auto& [name, kind] : cases) {
        SCOPED_TRACE(name);
        FaultySystem sys;
        AssignFile(f, U(name));
        EXPECT_EQ(InOutError([&] { Reset(f); }), u"Cannot read file \"" + U(name) + u"\". It is " +
                                                     kind + u", not a regular file.");
        // The kind is learned from one stat of the path and nothing is opened, so no device feels
        // an open.
        EXPECT_EQ(sys.Calls(FaultySystem::Step::StatPath), 1);
        EXPECT_EQ(sys.Calls(FaultySystem::Step::OpenToRead), 0);
        EXPECT_FALSE(f.IsOpen());
    }
    ::close(s);
}

TEST_F(TextFileTest, AFileThatCannotBeAskedForOrOpenedIsRefusedWithTheSystemsReason) {
    using Step = FaultySystem::Step;
    // A failed stat of the path happens before any open and reads as a failure to open. A failed
    // stat of the open descriptor reads as a failure to read.
    const std::vector<std::tuple<Step, int, std::u16string>> cases = {
        {Step::StatPath, EACCES, u"Cannot open file"},
        {Step::StatPath, ENOENT, u"Cannot open file"},
        {Step::Fstat, EIO, u"Cannot read file"},
    };
    for (const auto& [step, error, what] : cases) {
        SCOPED_TRACE(testing::Message() << int(step) << " " << error);
        const size_t before = OpenDescriptors();
        FaultySystem sys(step, error);
        AssignFile(f, U(path));
        EXPECT_EQ(InOutError([&] { Reset(f); }), what + Quoted() + Reason(error));
        EXPECT_EQ(sys.Calls(Step::OpenToRead), step == Step::StatPath ? 0 : 1);
        EXPECT_FALSE(f.IsOpen());
        // When fstat fails after the open, the descriptor that was opened must be closed again.
        EXPECT_EQ(OpenDescriptors(), before);
    }
}
