// What a failing save or load leaves behind: never a damaged file, never
// emptied work, and one sentence that names the file and the reason.

#include <fcntl.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

#include "tests/workbench/FilesFixture.h"

namespace {

// Makes one kind of system call fail with `error`.
struct FailingSystem : TextFileSystem {
    enum class Call { Create, OpenToRead, Read, Rename };
    Call call;
    int error;
    FailingSystem(Call c, int e) : call(c), error(e) { previous = SetTextFileSystem(this); }
    ~FailingSystem() override { SetTextFileSystem(previous); }
    TextFileSystem* previous;

    int Open(const char* path, int flags, mode_t mode) override {
        const bool create = flags & O_CREAT;
        if ((create && call == Call::Create) || (!create && call == Call::OpenToRead))
            return Fail();
        return TextFileSystem::Open(path, flags, mode);
    }
    ssize_t Read(int fd, void* buf, size_t n) override {
        return call == Call::Read ? Fail() : TextFileSystem::Read(fd, buf, n);
    }
    int Rename(const char* from, const char* to) override {
        return call == Call::Rename ? Fail() : TextFileSystem::Rename(from, to);
    }
    int Fail() const {
        errno = error;
        return -1;
    }
};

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

std::u16string Reason(int error) {
    return FromUtf8(std::strerror(error));
}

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
                 auto fs = std::make_shared<FailingSystem>(FailingSystem::Call::Create, EACCES);
                 return [fs]() mutable { fs.reset(); };
             }
             ::chmod(t.dir.c_str(), 0555);
             return [&t] { ::chmod(t.dir.c_str(), 0755); };
         },
         u"Cannot create file \"%s\". " + Reason(EACCES)},
        {"the file cannot take the place of the old one",
         [](Safety&) {
             auto fs = std::make_shared<FailingSystem>(FailingSystem::Call::Rename, EIO);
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

TEST_F(Safety, ALoadThatCannotReadItsFileChangesNothing) {
    struct Case {
        const char* what;
        std::string file; // as chosen in the open dialog
        std::optional<FailingSystem::Call> fault;
        int error;
        std::u16string message;
    };
    std::filesystem::create_directory(dir + "/folder.rcd");
    PutBytes("b.rcd", FileOf(RecordFileLines));
    const std::vector<Case> cases = {
        {"a file that is not there", "none.rcd", std::nullopt, ENOENT, u"Cannot open file"},
        {"a folder", "folder.rcd", std::nullopt, EISDIR, u"Cannot read file"},
        {"a file the user may not read", "b.rcd", FailingSystem::Call::OpenToRead, EACCES,
         u"Cannot open file"},
        {"a read that fails", "b.rcd", FailingSystem::Call::Read, EIO, u"Cannot read file"},
    };
    for (const Case& c : cases) {
        for (TMenuItem* entry : {&main->CmdLoad, &main->RecLoad}) {
            const bool records = entry == &main->RecLoad;
            SCOPED_TRACE(std::string(c.what) + (records ? ", records" : ", commands"));
            Fresh();
            LoadRecordFile(RecordFileLines, "a.rcd");
            sFNCmd = Path("a.cnd");
            bDirtyRec = !records; // not asked about by a command load, so it must stay
            const TStringList slCmd = main->slCmd, slRecResp = main->slRecResp;
            const std::vector<Texts> grid = RecordGrid();
            const int cmdRows = main->sgCmd.RowCount();

            Choose(c.file);
            {
                std::optional<FailingSystem> fs;
                if (c.fault) fs.emplace(*c.fault, c.error);
                Run(records ? main->RecLoad : main->CmdLoad);
            }
            EXPECT_EQ(Errors(),
                      Texts{c.message + u" \"" + Path(c.file) + u"\". " + Reason(c.error)});
            EXPECT_EQ(main->slCmd, slCmd);
            EXPECT_EQ(main->slRecResp, slRecResp);
            EXPECT_EQ(RecordGrid(), grid);
            EXPECT_EQ(main->sgCmd.RowCount(), cmdRows);
            EXPECT_EQ(sFNRec, Path("a.rcd"));
            EXPECT_EQ(sFNCmd, Path("a.cnd"));
            EXPECT_EQ(main->Caption(), u"Tamsolin [a.rcd]");
            EXPECT_FALSE(bDirtyCmd);
            EXPECT_EQ(bDirtyRec, !records);
            EXPECT_FALSE(bLoading);
        }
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
