// What a failing save leaves behind: never a damaged file, and one sentence
// that names the file and the reason.

#include <fcntl.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>

#include "tests/platform/FaultySystem.h"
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
        {"a read-only folder",
         [](Safety& t) -> std::function<void()> {
             if (::geteuid() == 0) { // permissions do not stop root; the system call fails instead
                 auto fs = std::make_shared<FaultySystem>(FaultySystem::Step::Create, EACCES);
                 return [fs]() mutable { fs.reset(); };
             }
             ::chmod(t.dir.c_str(), 0555);
             return [&t] { ::chmod(t.dir.c_str(), 0755); };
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

    // A typed record value the same way, and nothing is turned into "?".
    main->slCmd.SetStrings(0, Line({u"A", u"", u"f", u"Ascii", u"3", u"", u""}));
    AddRecord(u"A", Line({u"A"}), {u"", u"a\u2192b"});
    bDirtyRec = true;
    Answer({TModalResult::mrNo}); // the command prompt of the record save
    Run(main->RecSave);
    EXPECT_EQ(
        Errors().back(),
        u"The text \"a\u2192b\" holds the character \"\u2192\", which the file cannot store.");
    EXPECT_TRUE(bDirtyRec);
    ExpectOldFilesAlone();
}
