// Files chosen in File > Commands > Load... or File > Records > Load... that
// cannot be read, are no command or record file, or would take the editor's
// time and memory: a load takes them within bounds, or refuses them with one
// sentence before anything has changed.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <memory>

#include "testing/FaultySystem.h"
#include "testing/RowTexts.h"
#include "testing/WindowState.h"
#include "tests/workbench/FilesFixture.h"
#include "workbench/UCmdRecLayout.h"
#include "workbench/UCmdRecSections.h"

#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ASAN 1
#endif
#endif

namespace {

// A 1x1 PNG image, as a user might choose by mistake.
const std::string Png =
    std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0"
                "\x1F\x15\xC4\x89\0\0\0\nIDATx\x9C"
                "c\0\x01\0\0\x05\0\x01\r\n-\xB4\0\0\0\0IEND\xAE"
                "B`\x82",
                67);

struct Hostile : FilesBench {
    WindowState State() const { return WindowState::Of(*main); }
    // Work loaded before: a record file and a command file name.
    void LoadWork() {
        LoadRecordFile(RecordFileLines, "a.rcd");
        sFNCmd = Path("a.cnd");
    }
    // `bytes` made a file of `size` bytes, the rest of it zeros, without writing them.
    void PutSparse(const std::string& name, const std::string& bytes, off_t size) const {
        PutBytes(name, bytes);
        ASSERT_EQ(::truncate((dir + "/" + name).c_str(), size), 0);
    }
    std::u16string NotOurs(const std::string& name) const {
        return u"The file \"" + Path(name) +
               u"\" is not a command or record file: none of its lines holds \"Commands\".";
    }
    std::u16string Unusable(const std::string& name, const std::u16string& why) const {
        return u"The file \"" + Path(name) + u"\" cannot be loaded: " + why + u".";
    }
    std::u16string Utf8(const std::string& name) const {
        return Unusable(name,
                        u"it is UTF-8 text, and command and record files are Windows-1252 text");
    }
};

std::string Repeat(const std::string& s, int times) {
    std::string out;
    out.reserve(s.size() * size_t(times));
    for (int i = 0; i < times; ++i)
        out += s;
    return out;
}

// Lines as an old Mac tool writes them, each ended by a CR alone.
std::string CrEnded(const Texts& lines) {
    std::string out;
    for (const auto& line : lines)
        out += Bytes1252(line) + "\r";
    return out;
}

const std::u16string CrAlone =
    u"its lines end in CR alone, and command and record files end their lines in CR LF";

// A model line of `items` items.
std::u16string LineOf(int items) {
    Texts all(size_t(items), u"v");
    all[0] = u"A";
    return Line(all);
}

} // namespace

TEST_F(Hostile, ALoadThatCannotReadOrUseItsFileChangesNothing) {
    struct Case {
        const char* what;
        std::string file;                   // as chosen in the open dialog
        std::function<void(Hostile&)> make; // makes the file; may set a fault up
        std::function<std::u16string(Hostile&)> message;
        bool recordsOnly = false; // File > Commands > Load... reads no record
    };
    std::unique_ptr<FaultySystem> fault;
    const std::vector<Case> cases = {
        {"a file removed between the dialog and the read", "gone.rcd",
         [](Hostile& t) {
             t.PutBytes("gone.rcd", FileOf(RecordFileLines));
             t.ui.onChosen = [](const std::u16string& name) { ::unlink(ToUtf8(name).c_str()); };
         },
         [](Hostile& t) {
             return u"Cannot open file \"" + t.Path("gone.rcd") + u"\". " + Reason(ENOENT);
         }},
        {"a folder", "folder.rcd",
         [](Hostile& t) { std::filesystem::create_directory(t.dir + "/folder.rcd"); },
         [](Hostile& t) {
             return u"Cannot read file \"" + t.Path("folder.rcd") + u"\". " + Reason(EISDIR);
         }},
        {"a file made unreadable between the dialog and the read", "b.rcd",
         [&fault](Hostile& t) {
             t.PutBytes("b.rcd", FileOf(RecordFileLines));
             // Permissions do not stop root, so the system call fails instead.
             t.ui.onChosen = [&fault](const std::u16string&) {
                 fault = std::make_unique<FaultySystem>(FaultySystem::Step::OpenToRead, EACCES);
             };
         },
         [](Hostile& t) {
             return u"Cannot open file \"" + t.Path("b.rcd") + u"\". " + Reason(EACCES);
         }},
        {"a read that fails", "b.rcd",
         [&fault](Hostile& t) {
             t.PutBytes("b.rcd", FileOf(RecordFileLines));
             fault = std::make_unique<FaultySystem>(FaultySystem::Step::Read, EIO);
         },
         [](Hostile& t) {
             return u"Cannot read file \"" + t.Path("b.rcd") + u"\". " + Reason(EIO);
         }},
        {"a pipe, which would never end", "pipe.rcd",
         [](Hostile& t) { ASSERT_EQ(::mkfifo((t.dir + "/pipe.rcd").c_str(), 0644), 0); },
         [](Hostile& t) {
             return u"Cannot read file \"" + t.Path("pipe.rcd") +
                    u"\". It is a named pipe, not a regular file.";
         }},
        {"an empty file", "empty.rcd", [](Hostile& t) { t.PutBytes("empty.rcd", ""); },
         [](Hostile& t) { return t.NotOurs("empty.rcd"); }},
        {"a text of another kind", "notes.rcd",
         [](Hostile& t) {
             t.PutBytes("notes.rcd", FileOf({u"hello", u"commands"}));
         },
         [](Hostile& t) { return t.NotOurs("notes.rcd"); }},
        {"an image", "image.png", [](Hostile& t) { t.PutBytes("image.png", Png); },
         [](Hostile& t) { return t.NotOurs("image.png"); }},
        {"binary bytes without an end of text", "data.bin",
         [](Hostile& t) {
             std::string bytes;
             for (int b = 0; b < 100'000; ++b)
                 bytes += char(b * 7 % 251 == 0x1A ? 0 : b * 7 % 251);
             t.PutBytes("data.bin", bytes);
         },
         [](Hostile& t) { return t.NotOurs("data.bin"); }},
        {"a million blank lines", "blank.rcd",
         [](Hostile& t) { t.PutBytes("blank.rcd", Repeat(" \r\n\t\n\r\n", 1'000'000 / 3)); },
         [](Hostile& t) { return t.NotOurs("blank.rcd"); }},
        {"a record file saved as UTF-8", "utf8.rcd",
         [](Hostile& t) {
             std::string bytes;
             for (const auto& line : RecordFileLines)
                 bytes += ToUtf8(line) + "\r\n";
             t.PutBytes("utf8.rcd", bytes);
         },
         [](Hostile& t) { return t.Utf8("utf8.rcd"); }},
        {"UTF-8 after a separator in a line before Commands, which a save leaves out", "after.rcd",
         [](Hostile& t) {
             t.PutBytes("after.rcd", "x\xFF\r\n" + ToUtf8(u"Commands\r\n" + RecordFileLines[1] +
                                                          u"\r\nCommandResponses\r\n"));
         },
         [](Hostile& t) { return t.Utf8("after.rcd"); }},
        {"a line in UTF-8 among lines with separators", "mixed.cnd",
         [](Hostile& t) {
             t.PutBytes("mixed.cnd", FileOf({u"Commands", RecordFileLines[1]}) +
                                         ToUtf8(RecordFileLines[2]) + "\r\n");
         },
         [](Hostile& t) { return t.Utf8("mixed.cnd"); }},
        {"UTF-8 with a byte-order mark and no separator", "bom.cnd",
         [](Hostile& t) {
             t.PutBytes("bom.cnd", "\xEF\xBB\xBF" + FileOf({u"Commands", u"CommandResponses"}));
         },
         [](Hostile& t) { return t.Utf8("bom.cnd"); }},
        {"a command file whose lines end in CR alone", "mac.cnd",
         [](Hostile& t) { t.PutBytes("mac.cnd", CrEnded(CommandFileLines)); },
         [](Hostile& t) { return t.Unusable("mac.cnd", CrAlone); }},
        {"a record file whose lines end in CR alone, but for the last", "mac.rcd",
         [](Hostile& t) {
             const std::string bytes = CrEnded(RecordFileLines);
             t.PutBytes("mac.rcd", bytes.substr(0, bytes.size() - 1));
         },
         [](Hostile& t) { return t.Unusable("mac.rcd", CrAlone); }},
        {"a command of 100,000 items", "wide.cnd",
         [](Hostile& t) {
             t.PutBytes("wide.cnd", FileOf({u"Commands", Line({u"B", u""}), LineOf(100'000),
                                            u"CommandResponses"}));
         },
         [](Hostile& t) {
             return t.Unusable("wide.cnd", u"its line 3 holds 100000 items, and a command or "
                                           u"record may hold at most 1024");
         }},
        {"a record of 100,000 items", "wide.rcd",
         [](Hostile& t) {
             t.PutBytes("wide.rcd", FileOf({u"Commands", u"CommandResponses", u"Records",
                                            LineOf(100'000), u"RecordResponses"}));
         },
         [](Hostile& t) {
             return t.Unusable("wide.rcd", u"its line 4 holds 100000 items, and a command or "
                                           u"record may hold at most 1024");
         },
         true},
    };
    for (const Case& c : cases) {
        for (const bool records : {false, true}) {
            if (c.recordsOnly && !records) continue;
            SCOPED_TRACE(std::string(c.what) + (records ? ", records" : ", commands"));
            Fresh();
            LoadWork();
            const WindowState before = State();
            c.make(*this);
            Choose(c.file);
            Run(records ? main->RecLoad : main->CmdLoad);
            fault.reset();
            ui.onChosen = nullptr;
            EXPECT_EQ(Errors(), Texts{c.message(*this)});
            EXPECT_TRUE(State() == before);
            EXPECT_FALSE(fRec.IsOpen());
            std::filesystem::remove(dir + "/" + c.file);
        }
    }
}

TEST_F(Hostile, AMillionBlankLinesAnd100000HeaderLinesLoadAsTheReaderRulesSay) {
    // A million blank lines around every line of a real record file.
    std::string padded;
    const std::string blanks = Repeat("\r\n \r\n", 1'000'000 / 2 / int(RecordFileLines.size()));
    for (const auto& line : RecordFileLines)
        padded += blanks + FileOf({line});
    // 100,000 header lines.
    const std::string commands = Repeat("Commands\r\n", 100'000);
    const std::string cycle =
        Repeat(FileOf({u"Commands", u"CommandResponses", u"Records", u"RecordResponses",
                       u"RecordResponseStrings", u"RecordDescriptions", u"RecordStrings"}),
               100'000 / 7);
    struct Case {
        const char* what;
        std::string bytes;
        int commands, records; // records: of the record loader
    };
    const std::vector<Case> cases = {
        {"blank lines", padded, 3, 3},
        {"Commands over and over", commands, 99'999, 0},
        {"the seven headers over and over", cycle, 0, 0},
    };
    for (const Case& c : cases) {
        PutBytes("in.rcd", c.bytes);
        for (const bool records : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (records ? ", records" : ", commands"));
            Fresh();
            Choose("in.rcd");
            Run(records ? main->RecLoad : main->CmdLoad);
            EXPECT_EQ(Errors(), Texts{});
            EXPECT_EQ(main->slCmd.Count(), c.commands);
            EXPECT_EQ(main->sgCmd.RowCount(), c.commands + 2);
            if (records) {
                EXPECT_EQ(main->slRecResp.Count(), c.records);
                EXPECT_EQ(main->sgRecH.RowCount(), std::max(c.records + 1, 2));
            }
            // Without a Records line the file is no record file.
            EXPECT_EQ(main->Caption(),
                      records && c.bytes == commands ? u"Tamsolin" : u"Tamsolin [in.rcd]");
        }
    }
}

TEST_F(Hostile, TheSavePromptsComeBeforeTheDialogAndTheirSavesStandWhenTheFileIsRefused) {
    LoadWork();
    bDirtyCmd = true;
    bDirtyRec = true;
    sFNCmd.clear();
    PutBytes("image.png", Png);
    Answer({TModalResult::mrYes, TModalResult::mrYes});
    Choose("work");      // the command prompt's Save As
    Choose("image.png"); // File > Records > Load... of a file that has a name already
    Run(main->RecLoad);
    EXPECT_EQ(Questions(), (Texts{CmdQuestion, RecQuestion}));
    EXPECT_EQ(Errors(), Texts{NotOurs("image.png")});
    EXPECT_EQ(Bytes("work.cnd"), FileOf(CommandFileLines));
    EXPECT_EQ(Bytes("a.rcd"), FileOf(RecordFileLines));
    EXPECT_EQ(ListOf(main->slRecResp),
              Texts(RecordFileLines.begin() + 13, RecordFileLines.begin() + 16));
    EXPECT_EQ(sFNRec, Path("a.rcd"));
    EXPECT_FALSE(bDirtyCmd);
    EXPECT_FALSE(bDirtyRec);
}

namespace {

// Everything a load changes, beyond what WindowState compares: the other two
// grids, every grid's shape and current cell, the response pane's labels, the
// status line and the record buttons.
struct WholeState {
    WindowState window;
    std::vector<std::vector<TStringList>> grids;
    std::vector<std::vector<int>> shapes;
    std::vector<std::u16string> texts;
    std::vector<bool> buttons;
    uint32_t statusColor;
    bool operator==(const WholeState&) const = default;

    static WholeState Of(const TfCmdRec& w) {
        WholeState s{WindowState::Of(w),
                     {},
                     {},
                     {w.lblRRCmd.Caption(), w.lblRRNumber.Caption(), w.Panel3.Caption(),
                      w.sTheRecResponse, w.sTheCmdResponse},
                     {},
                     w.Panel3.FontColor()};
        for (const TStringGrid* g : {&w.sgCmd, &w.sgFlds, &w.sgRecH, &w.sgRecResp}) {
            std::vector<TStringList> rows;
            for (int r = 0; r < g->RowCount(); ++r)
                rows.push_back(RowTexts(*g, r));
            s.grids.push_back(rows);
            s.shapes.push_back({g->RowCount(), g->ColCount(), g->FixedRows(), g->Row(), g->Col()});
        }
        for (const TSpeedButton* b : {&w.spbCheck, &w.spbToTop, &w.spbOneUp, &w.spbOneDown,
                                      &w.spbToBottom, &w.spbCopy, &w.spbDelete, &w.spbClearAll})
            s.buttons.push_back(b->Enabled());
        return s;
    }
};

} // namespace

// Any error after the file was read, here at any one change that the load
// makes to any grid, ends the load with everything as it was before it.
TEST_F(Hostile, ALoadThatFailsAfterItsFileWasReadLeavesEverythingAsItWas) {
    const std::u16string rgb = RecordFileLines[1], rgbResponse = RecordFileLines[5];
    const Texts other = {u"Commands",
                         rgb,
                         u"CommandResponses",
                         rgbResponse,
                         u"Records",
                         Line({u"RGB", u"one", u"RGB", u"1", u"G", u"1"}),
                         Line({u"RGB", u"two", u"RGB", u"2", u"B", u"2"}),
                         u"RecordResponses",
                         RecordFileLines[13],
                         RecordFileLines[13]};
    PutBytes("b.rcd", FileOf(other));
    TfCmdRec* m = nullptr;
    const auto prepare = [this, &m] {
        Fresh();
        LoadWork();
        m = main.get();
        // The current cell, the pane and the check's result are part of the work.
        m->sgRecH.SetCol(3);
        Application.Dispatch([m] { m->spbCheck.Click(); });
    };
    TStringGrid TfCmdRec::*const grids[] = {&TfCmdRec::sgCmd, &TfCmdRec::sgFlds, &TfCmdRec::sgRecH,
                                            &TfCmdRec::sgRecResp};
    for (const bool records : {false, true}) {
        for (TStringGrid TfCmdRec::*grid : grids) {
            // How many changes a load that succeeds makes to the grid.
            prepare();
            int changes = 0;
            (m->*grid).Changed = [&changes](const TNotice&) { ++changes; };
            Choose("b.rcd");
            Run(records ? m->RecLoad : m->CmdLoad);
            ASSERT_EQ(Errors(), Texts{});
            ASSERT_GT(changes, 0);

            // Every change, but of the field grid, which the load rewrites
            // many times over, every few and the last.
            std::vector<int> failing;
            for (int n = 1; n <= changes; n += std::max(1, changes / 40))
                failing.push_back(n);
            if (failing.back() != changes) failing.push_back(changes);
            for (const int n : failing) {
                SCOPED_TRACE(testing::Message()
                             << (records ? "records" : "commands") << ", grid "
                             << ToUtf8((m->*grid).Name) << ", change " << n << " of " << changes);
                prepare();
                const WholeState before = WholeState::Of(*m);
                int seen = 0;
                (m->*grid).Changed = [&seen, n](const TNotice&) {
                    if (++seen == n) throw std::bad_alloc();
                };
                Choose("b.rcd");
                Run(records ? m->RecLoad : m->CmdLoad);
                (m->*grid).Changed = nullptr;
                EXPECT_EQ(Errors(), Texts{u"Out of memory."});
                EXPECT_TRUE(WholeState::Of(*m) == before);
                if (HasFailure()) return;
            }
        }
    }
}

// The status line is part of the work: a load that fails at its last step,
// long after it emptied the status line, shows again the check's result and
// the refusal over it, each in its colour, and the result once the refusal ends.
TEST_F(Hostile, ALoadThatFailsLeavesTheStatusLineAsItWas) {
    PutBytes("b.rcd", FileOf(RecordFileLines));
    const std::u16string why = u"The character \"\u00FF\" cannot be used";
    struct Case {
        const char* what;
        TCheckResult result;
        std::u16string refusal;
        std::u16string caption; // after the failed load
        uint32_t color;
        std::u16string behind; // once the refusal ended
        uint32_t behindColor;
    };
    const std::vector<Case> cases{
        {"errors found", TCheckResult::Errors, u"", u"Errors found", StatusRed, u"Errors found",
         StatusRed},
        {"no errors found", TCheckResult::NoErrors, u"", u"No errors found", StatusBlack,
         u"No errors found", StatusBlack},
        {"a refusal over errors found", TCheckResult::Errors, why, why, StatusRed, u"Errors found",
         StatusRed},
        {"a refusal over no errors found", TCheckResult::NoErrors, why, why, StatusRed,
         u"No errors found", StatusBlack},
        {"a refusal over no result", TCheckResult::None, why, why, StatusRed, u"", StatusBlack},
    };
    for (const Case& c : cases) {
        for (const bool records : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (records ? ", records" : ", commands"));
            Fresh();
            LoadWork();
            main->StatusLine.ShowCheckResult(c.result);
            if (!c.refusal.empty()) main->StatusLine.ShowRefusal(c.refusal);
            // The new title is the load's last step.
            bool failed = false;
            main->Changed = [&failed](const TNotice& n) {
                if (n.what != TChange::Caption || failed) return;
                failed = true;
                throw std::bad_alloc();
            };
            Choose("b.rcd");
            Run(records ? main->RecLoad : main->CmdLoad);
            main->Changed = nullptr;
            ASSERT_TRUE(failed);
            EXPECT_EQ(Errors(), Texts{u"Out of memory."});
            EXPECT_EQ(main->Panel3.Caption(), c.caption);
            EXPECT_EQ(main->Panel3.FontColor(), c.color);
            EXPECT_EQ(main->StatusLine.Refusing(), !c.refusal.empty());
            main->StatusLine.EndRefusal();
            EXPECT_EQ(main->Panel3.Caption(), c.behind);
            EXPECT_EQ(main->Panel3.FontColor(), c.behindColor);
        }
    }
}

// A load that fails at its last step has touched all it touches, and puts
// back each, whatever it held when the load began: here the flags set, the
// shown responses not those of any record and every record button the other
// way round from how the load would leave it.
TEST_F(Hostile, ALoadThatFailsAtItsLastStepPutsBackAllItTouched) {
    PutBytes("b.rcd", FileOf(RecordFileLines));
    TSpeedButton TfCmdRec::*const buttons[] = {
        &TfCmdRec::spbCheck,    &TfCmdRec::spbToTop, &TfCmdRec::spbOneUp,  &TfCmdRec::spbOneDown,
        &TfCmdRec::spbToBottom, &TfCmdRec::spbCopy,  &TfCmdRec::spbDelete, &TfCmdRec::spbClearAll};
    for (const bool records : {false, true}) {
        SCOPED_TRACE(records ? "records" : "commands");
        const auto load = [this, records] {
            Choose("b.rcd");
            Run(records ? main->RecLoad : main->CmdLoad);
        };
        Fresh();
        LoadWork();
        load();
        ASSERT_EQ(Errors(), Texts{});
        std::vector<bool> loaded;
        for (TSpeedButton TfCmdRec::*b : buttons)
            loaded.push_back((main.get()->*b).Enabled());

        Fresh();
        LoadWork();
        std::optional<WholeState> before;
        ui.onChosen = [&](const std::u16string&) {
            bDirtyCmd = bDirtyRec = true;
            main->sTheCmdResponse = main->sTheRecResponse = u"shown before";
            for (size_t i = 0; i < std::size(buttons); ++i)
                (main.get()->*buttons[i]).SetEnabled(!loaded[i]);
            before = WholeState::Of(*main);
            before->window.loading = false; // the load's own flag, which it clears
        };
        bool failed = false;
        main->Changed = [&failed](const TNotice& n) {
            if (n.what != TChange::Caption || failed) return;
            failed = true;
            throw std::bad_alloc();
        };
        load();
        main->Changed = nullptr;
        ui.onChosen = nullptr;
        ASSERT_TRUE(failed && before);
        EXPECT_EQ(Errors(), Texts{u"Out of memory."});
        EXPECT_TRUE(WholeState::Of(*main) == *before);
    }
}

namespace {

// Pages this process holds: its address space and its resident part.
std::pair<size_t, size_t> Pages() {
    size_t size = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return {size, resident};
}

// Runs `body` in a child process whose address space may grow by at most
// `extra` bytes (not under AddressSanitizer, whose shadow memory takes no
// such limit). Returns the child's exit code and how far its resident memory
// grew beyond this process's, in bytes.
std::pair<int, size_t> RunInChild([[maybe_unused]] size_t extra, const std::function<int()>& body) {
    const size_t page = size_t(::sysconf(_SC_PAGESIZE));
    const auto [size, resident] = Pages();
    const pid_t pid = ::fork();
    if (pid == 0) {
#ifndef UNDER_ASAN
        const rlimit limit{size * page + extra, RLIM_INFINITY};
        ::setrlimit(RLIMIT_AS, &limit);
#endif
        ::_exit(body());
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    const size_t peak = size_t(usage.ru_maxrss) * 1024;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
            peak > resident * page ? peak - resident * page : 0};
}

} // namespace

TEST_F(Hostile, ALineOf200MbIsRefusedHavingReadLittleOfIt) {
    // "Commands" and a 200 MB line of zero bytes, which cost no time to make.
    constexpr off_t Size = 200 << 20;
    PutSparse("huge.rcd", "Commands\r\n", Size);
    const std::u16string message =
        Unusable("huge.rcd", u"its line 2 is longer than the 33554432 characters a line may hold");
    for (const bool records : {false, true}) {
        SCOPED_TRACE(records ? "records" : "commands");
        Fresh();
        LoadWork();
        const WindowState before = State();
        // Read only until the line was too long, and none of it made into text.
        const auto [code, grown] = RunInChild(size_t(Size) + (128 << 20), [&] {
            Choose("huge.rcd");
            Run(records ? main->RecLoad : main->CmdLoad);
            return Errors() == Texts{message} && State() == before ? 0 : 1;
        });
        EXPECT_EQ(code, 0);
        EXPECT_LT(grown, size_t(100) << 20);
    }
}

TEST_F(Hostile, ALineTooLongIsNamedByTheFirstLineTooLongNotTheLongest) {
    // Lines of zero bytes, which cost no time to make: line 2 just too long,
    // line 3 longer still.
    const off_t second = off_t(SectionReader::MaxLineLength) + 1, third = 40 << 20;
    const std::string head = "Commands\r\n";
    PutSparse("long.rcd", head, off_t(head.size()) + second + 2 + third + 2);
    const int fd = ::open((dir + "/long.rcd").c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "\r\n", 2, off_t(head.size()) + second), 2);
    ASSERT_EQ(::pwrite(fd, "\r\n", 2, off_t(head.size()) + second + 2 + third), 2);
    ::close(fd);
    for (const bool records : {false, true}) {
        SCOPED_TRACE(records ? "records" : "commands");
        Fresh();
        LoadWork();
        const WindowState before = State();
        Choose("long.rcd");
        Run(records ? main->RecLoad : main->CmdLoad);
        EXPECT_EQ(Errors(), Texts{Unusable("long.rcd", u"its line 2 is longer than the 33554432 "
                                                       u"characters a line may hold")});
        EXPECT_TRUE(State() == before);
        // Refused as the reader was made: the file is not left open.
        EXPECT_FALSE(fRec.IsOpen());
    }
}

// A load that takes more memory than the system has gets the editor killed
// with all unsaved work: the file is weighed against the memory available
// first, and refused with both figures.
TEST_F(Hostile, AFileWhoseLinesWouldTakeMoreMemoryThanAvailableIsRefusedBeforeAnythingChanges) {
    // 250,001 lines of 1,000,010 bytes: 176 bytes a line and 6.5 a byte make 50,500,241.
    PutBytes("many.rcd", "Commands\r\n" + Repeat("A\xFF\r\n", 250'000));
    const std::u16string refusal =
        Unusable("many.rcd", u"its 250001 lines would take about 51 MB of memory, and the "
                             u"system has 50 MB available");
    const std::vector<std::pair<uint64_t, bool>> cases = {
        {50'000'000, false}, {50'500'240, false}, {50'500'241, true}, {8'000'000'000, true}};
    for (const auto& [available, loads] : cases) {
        for (const bool records : {false, true}) {
            SCOPED_TRACE(testing::Message() << available << (records ? ", records" : ", commands"));
            Fresh();
            LoadWork();
            const WindowState before = State();
            FaultySystem memory;
            memory.SetMemAvailable(available);
            Choose("many.rcd");
            Run(records ? main->RecLoad : main->CmdLoad);
            if (loads) {
                EXPECT_EQ(Errors(), Texts{});
                EXPECT_EQ(main->slCmd.Count(), 250'000);
            } else {
                EXPECT_EQ(Errors(), Texts{refusal});
                EXPECT_TRUE(State() == before);
            }
        }
    }
}
