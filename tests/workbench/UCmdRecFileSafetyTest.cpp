// What a failing save leaves behind: never a damaged file, and one sentence
// that names the file and the reason.

#include <fcntl.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>

#include "testing/FaultySystem.h"
#include "tests/workbench/FilesFixture.h"

namespace {

// A limit on the size of the files this process writes; writing past it
// fails with EFBIG instead of ending the process.
struct FileSizeLimit {
    rlimit old{};
    void (*oldHandler)(int);
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
};

struct Safety : FilesBench {
    const std::string oldCommands = FileOf({u"Commands", u"old", u"CommandResponses"});
    const std::string oldRecords = FileOf({u"Commands", u"old", u"CommandResponses", u"Records"});

    // Enough commands that their file outgrows any small limit.
    void ManyCommands() {
        for (int i = 0; i < 400; ++i)
            AddCommand(u"Command" + IntToStr(i), {u"field"});
    }
    void OldFiles() {
        PutBytes("a.cnd", oldCommands);
        PutBytes("a.rcd", oldRecords);
        sFNCmd = Path("a.cnd");
        sFNRec = Path("a.rcd");
    }
    void ExpectOldFilesAlone() const {
        EXPECT_EQ(Bytes("a.cnd"), oldCommands);
        EXPECT_EQ(Bytes("a.rcd"), oldRecords);
        EXPECT_EQ(Entries(), (std::vector<std::string>{"a.cnd", "a.rcd"}));
    }
};

} // namespace

TEST_F(Safety, ASaveThatFailsPartWayLeavesTheOldFileAndSaysWhy) {
    struct Case {
        const char* what;
        std::function<std::function<void()>(Safety&)> fault; // sets the fault up, returns its end
        std::u16string message;                              // with %s for the file's name
    };
    const std::vector<Case> cases = {
        {"no space left part-way",
         [](Safety&) {
             auto limit = std::make_shared<FileSizeLimit>(4096);
             return [limit]() mutable { limit.reset(); };
         },
         u"Cannot write file \"%s\". " + Reason(EFBIG)},
        {"the new file cannot be made",
         [](Safety&) {
             auto fs = std::make_shared<FaultySystem>(FaultySystem::Step::CreateUnnamed, EACCES);
             return [fs]() mutable { fs.reset(); };
         },
         u"Cannot create file \"%s\". " + Reason(EACCES)},
        {"the file cannot take the place of the old one",
         [](Safety&) {
             auto fs = std::make_shared<FaultySystem>(FaultySystem::Step::Rename, EIO);
             return [fs]() mutable { fs.reset(); };
         },
         u"Cannot write file \"%s\". " + Reason(EIO)},
    };
    for (const Case& c : cases) {
        for (TMenuItem* entry : {&main->CmdSave, &main->RecSave}) {
            const bool records = entry == &main->RecSave;
            SCOPED_TRACE(std::string(c.what) + (records ? ", records" : ", commands"));
            Fresh();
            ManyCommands();
            OldFiles();
            // The record save would ask the command prompt first.
            bDirtyCmd = !records;
            bDirtyRec = records;
            {
                const std::function<void()> end = c.fault(*this);
                Run(records ? main->RecSave : main->CmdSave);
                end();
            }
            std::u16string message = c.message;
            message.replace(message.find(u"%s"), 2, records ? sFNRec : sFNCmd);
            EXPECT_EQ(Errors(), Texts{message});
            ExpectOldFilesAlone();
            EXPECT_TRUE(records ? bDirtyRec : bDirtyCmd);
        }
    }
}

TEST_F(Safety, ASaveIntoAFolderThatIsGoneCreatesNothing) {
    PutBytes("file", "not a folder");
    const std::vector<std::pair<std::string, int>> cases = {{"gone/a.cnd", ENOENT},
                                                            {"file/a.cnd", ENOTDIR}};
    for (const auto& [name, error] : cases) {
        SCOPED_TRACE(name);
        ui.asked.clear();
        bDirtyCmd = true;
        sFNCmd = Path(name);
        Run(main->CmdSave);
        EXPECT_EQ(Errors(), Texts{u"Cannot create file \"" + Path(name) + u"\". " + Reason(error)});
        EXPECT_TRUE(bDirtyCmd);
        EXPECT_EQ(Entries(), std::vector<std::string>{"file"});
    }
}

TEST_F(Safety, TextTheFileCannotStoreStopsTheSaveWithASentence) {
    OldFiles();
    AddCommandLines(Line({u"A", u"5\u21926", u"f", u"Ascii", u"3", u"", u""}), Line({u"A"}));
    bDirtyCmd = true;
    Run(main->CmdSave);
    EXPECT_EQ(Errors(),
              Texts{u"The text \"5\u21926\" holds the character \"\u2192\", which the file cannot "
                    u"store."});
    EXPECT_TRUE(bDirtyCmd);

    // A typed record value is refused by the record check before the save.
    main->slCmd.SetStrings(0, Line({u"A", u"", u"f", u"Ascii", u"3", u"", u""}));
    AddRecord(u"A", Line({u"A"}), {u"", u"a\u2192b"});
    bDirtyRec = true;
    Run(main->RecSave);
    EXPECT_EQ(ui.Texts(ScriptedUi::Kind::Message),
              Texts{u"Record 1, Field \"f\": Value \"a\u2192b\" holds the character \"\u2192\", "
                    u"which the file cannot store\r"});
    EXPECT_TRUE(bDirtyRec);
    ExpectOldFilesAlone();
}

// The text file names the line that holds the character; the save, which
// knows the lines' items, names the item the user typed.
TEST_F(Safety, TheSaveNamesTheItemThatHoldsACharacterTheFileCannotStore) {
    const auto sentence = [](const std::u16string& item, const std::u16string& character) {
        return u"The text \"" + item + u"\" holds the character \"" + character +
               u"\", which the file cannot store.";
    };
    struct Case {
        std::u16string line;
        std::u16string item, character;
    };
    const std::vector<Case> cases = {
        {u"Set\u00FF5\u21926\u00FF", u"5\u21926", u"\u2192"},
        {u"5\u21926", u"5\u21926", u"\u2192"},
        {u"a\u00FF\u00FFb\U0001F600c", u"b\U0001F600c", u"\U0001F600"},
        {u"\u20AC\u0080\u00FFx\u00FF", u"\u20AC\u0080", u"\u0080"},
        {u"a\u00FFtwo\nlines\u00FF", u"two\nlines", u"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.line));
        Fresh();
        OldFiles();
        // A command line, as a file made elsewhere could hold none.
        main->slCmd.Add(c.line);
        main->slCmdResp.Add(Line({u"A"}));
        bDirtyCmd = true;
        Run(main->CmdSave);
        EXPECT_EQ(Errors(), Texts{sentence(c.item, c.character)});
        EXPECT_TRUE(bDirtyCmd);
        ExpectOldFilesAlone();
    }

    // A record's expected response: its byte's format is not checked.
    Fresh();
    OldFiles();
    AddCommand(u"A", {u"f"}, 1);
    AddRecord(u"A", Line({u"A", u"Dec\u2192", u"", u"", u"", u""}), {u"", u"a"});
    bDirtyRec = true;
    Run(main->RecSave);
    EXPECT_EQ(Errors(), Texts{sentence(u"Dec\u2192", u"\u2192")});
    EXPECT_TRUE(bDirtyRec);
    ExpectOldFilesAlone();
}

TEST_F(Safety, EveryStepOfASaveMayFailAndTheOldFileTheFlagsAndNamesSaySo) {
    using Step = FaultySystem::Step;
    struct Way {
        const char* what;
        TMenuItem TfCmdRec::*entry;
        bool dirtyCmd, dirtyRec, yes;      // the flags set, and a Yes to the prompt asked
        bool records;                      // the file its first save writes
        std::string saveAs;                // the name chosen in Save As, if it asks
        std::function<void(Safety&)> kept; // what else a failed save leaves as it was
    };
    const auto none = [](Safety&) {};
    const std::vector<Way> ways = {
        {"File > Commands > Save", &TfCmdRec::CmdSave, true, false, false, false, "", none},
        {"File > Commands > SaveAs...", &TfCmdRec::CmdSaveAs, true, false, false, false, "b", none},
        {"File > Records > Save", &TfCmdRec::RecSave, false, true, false, true, "", none},
        {"File > Records > SaveAs...", &TfCmdRec::RecSaveAs, false, true, false, true, "b", none},
        {"Yes to the command prompt of File > Commands > New", &TfCmdRec::CmdNewFile, true, false,
         true, false, "",
         [](Safety& t) {
             EXPECT_EQ(t.main->slCmd.Count(), 1600); // nothing emptied
             EXPECT_EQ(t.main->sgCmd.Cells(1, 1), u"Command0");
         }},
        {"Yes to the record prompt of File > Records > New", &TfCmdRec::RecNewFile, false, true,
         true, true, "", [](Safety& t) { EXPECT_EQ(t.main->slRecResp.Count(), 1); }},
        {"Yes to the command prompt of a record save", &TfCmdRec::RecSave, true, true, true, false,
         "", none},
        {"Yes to the record prompt of closing the window", &TfCmdRec::Exit1, false, true, true,
         true, "", [](Safety& t) { EXPECT_TRUE(t.main->Visible()); }},
    };
    const auto run = [this](const Way& way) {
        bDirtyCmd = way.dirtyCmd;
        bDirtyRec = way.dirtyRec;
        if (way.yes) Answer({TModalResult::mrYes});
        if (!way.saveAs.empty()) Choose(way.saveAs);
        main->SetVisible(true);
        Run((*main).*way.entry);
    };
    // A named new file is made only where the file system makes no unnamed one.
    const std::pair<Step, int> faults[] = {
        {Step::Lstat, EIO},      {Step::StatPath, EIO},
        {Step::Access, EIO},     {Step::CreateUnnamed, EACCES},
        {Step::Create, EACCES},  {Step::Chmod, EPERM},
        {Step::Write, ENOSPC},   {Step::Fsync, EIO},
        {Step::Link, EIO},       {Step::Close, EIO},
        {Step::OpenFolder, EIO}, {Step::Rename, EACCES},
    };
    // A new file that cannot keep the old one's owner, group or attributes
    // has fewer rights, or the old file is written in place: the save goes on.
    const auto goesOn = [](Step step) {
        return step == Step::Chown || step == Step::ListAttributes || step == Step::GetAttribute ||
               step == Step::GetNewAttribute || step == Step::SetAttribute;
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        const std::string name =
            (way.saveAs.empty() ? "a" : way.saveAs) + (way.records ? ".rcd" : ".cnd");
        const auto prepare = [&] {
            Fresh();
            for (int i = 0; i < 1600; ++i) // a file of several writes
                AddCommand(u"Command" + IntToStr(i), {u"field"});
            AddRecord(u"Command0", Line({u"Command0"}), {u"", u"x"});
            std::filesystem::remove(dir + "/" + name);
            OldFiles();
        };

        // Without a fault the way saves, and its first save's calls are counted.
        prepare();
        std::vector<Step> calls;
        {
            FaultySystem counting;
            run(way);
            calls = counting.Log();
        }
        ASSERT_EQ(Errors(), Texts{}) << "the way itself fails";
        ASSERT_NE(Bytes(name), way.records ? oldRecords : oldCommands);
        calls.erase(std::find(calls.begin(), calls.end(), Step::Rename) + 1, calls.end());
        // Every step the save takes fails below, but for those after which it goes on.
        for (const Step step : calls)
            ASSERT_TRUE(goesOn(step) ||
                        std::any_of(std::begin(faults), std::end(faults),
                                    [step](const auto& fault) { return fault.first == step; }))
                << "no fault for step " << int(step);
        ASSERT_GE(std::count(calls.begin(), calls.end(), Step::Write), 2);

        for (const auto& [step, error] : faults) {
            const int count = int(std::count(calls.begin(), calls.end(), step));
            for (int n = 1; n <= count; ++n) {
                SCOPED_TRACE(testing::Message() << "call " << n << " of step " << int(step));
                prepare();
                const std::u16string caption = main->Caption();
                {
                    FaultySystem fault(step, error, n);
                    run(way);
                }
                const bool creating = step == Step::Lstat || step == Step::StatPath ||
                                      step == Step::Access || step == Step::CreateUnnamed ||
                                      step == Step::Create || step == Step::Chmod;
                EXPECT_EQ(Errors(),
                          Texts{(creating ? u"Cannot create file \"" : u"Cannot write file \"") +
                                Path(name) + u"\". " + Reason(error)});
                ExpectOldFilesAlone();
                EXPECT_TRUE(way.records ? bDirtyRec : bDirtyCmd);
                EXPECT_EQ(bDirtyRec, way.dirtyRec);
                // Save As keeps the chosen name although it wrote nothing.
                EXPECT_EQ(way.records ? sFNRec : sFNCmd, Path(name));
                EXPECT_EQ(way.records ? sFNCmd : sFNRec, Path(way.records ? "a.cnd" : "a.rcd"));
                EXPECT_EQ(main->Caption(), caption);
                way.kept(*this);
            }
        }
    }
}
