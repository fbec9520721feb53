// Where a save goes, what it may replace, who may read the new file, and
// what is left when a step of it fails or the program dies on the way.

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <set>

#include "testing/FaultySystem.h"
#include "tests/platform/TextFileFixture.h"

namespace {

using Step = FaultySystem::Step;

// Root's rights hide every permission case: as root, a save that must meet
// them runs in a forked child that has become `nobody`.
struct Nobody {
    uid_t uid;
    gid_t gid;
};
Nobody NobodyIds() {
    const passwd* pw = ::getpwnam("nobody");
    return pw ? Nobody{pw->pw_uid, pw->pw_gid} : Nobody{65534, 65534};
}
bool IsRoot() {
    return ::geteuid() == 0;
}

// Runs `f` as a user without privileges and returns what it returns: as
// root in a forked child that has dropped to `nobody`, otherwise right here.
std::u16string Unprivileged(const std::function<std::u16string()>& f) {
    if (!IsRoot()) return f();
    int pipe[2];
    if (::pipe(pipe) != 0) return u"no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        const Nobody nobody = NobodyIds();
        std::string out;
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody.gid) != 0 ||
            ::setuid(nobody.uid) != 0) {
            out = "cannot become nobody";
        } else {
            try {
                out = ToUtf8(f());
            } catch (...) {
                out = "an exception";
            }
        }
        for (size_t off = 0; off < out.size();) {
            const ssize_t n = ::write(pipe[1], out.data() + off, out.size() - off);
            if (n <= 0) break;
            off += size_t(n);
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string out;
    char buf[512];
    for (ssize_t n; (n = ::read(pipe[0], buf, sizeof buf)) > 0;)
        out.append(buf, size_t(n));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return FromUtf8(out);
}

struct TextFileSave : TextFileTest {
    // Saves `lines` to `name`; the message of the EInOutError that stops it,
    // or empty.
    std::u16string SaveAs(const std::string& name, const std::vector<std::u16string>& lines) {
        return InOutError([&] {
                   AssignFile(f, U(name));
                   Rewrite(f);
                   for (const auto& l : lines)
                       WriteLn(f, l);
                   CloseFile(f);
               })
            .value_or(u"");
    }
    struct stat Stat(const std::string& name) const {
        struct stat st {};
        EXPECT_EQ(::lstat(name.c_str(), &st), 0) << name;
        return st;
    }
    // As root, the folder becomes nobody's, so that a save as nobody may
    // create files in it.
    void FolderForNobody() const {
        if (!IsRoot()) return;
        const Nobody nobody = NobodyIds();
        ASSERT_EQ(::chown(dir.c_str(), nobody.uid, nobody.gid), 0);
        ASSERT_EQ(::chown(path.c_str(), nobody.uid, nobody.gid), 0);
    }
};

TEST_F(TextFileSave, TheOldFileIsReplacedOnlyWhenTheNewOneIsClosed) {
    AssignFile(f, U(path));
    Rewrite(f);
    WriteLn(f, u"new");
    EXPECT_EQ(Bytes(path), oldBytes);
    CloseFile(f);
    EXPECT_EQ(Bytes(path), "new\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"a.cnd"});
}

TEST_F(TextFileSave, ATargetThatIsNoRegularFileIsRefusedAndLeftAsItIs) {
    ASSERT_EQ(::mkfifo((dir + "/pipe.cnd").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("pipe.cnd", (dir + "/to-pipe.cnd").c_str()), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string sockPath = dir + "/socket.cnd";
    ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
    std::copy(sockPath.begin(), sockPath.end(), addr.sun_path);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    struct Case {
        std::string name;
        const char16_t* kind;
        mode_t type; // what stays there
    };
    std::vector<Case> cases = {
        {"pipe.cnd", u"a named pipe", S_IFIFO},
        {"to-pipe.cnd", u"a named pipe", S_IFLNK},
        {"socket.cnd", u"a socket", S_IFSOCK},
    };
    // Only root makes devices, and not in every container.
    if (::mknod((dir + "/null.cnd").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        cases.push_back({"null.cnd", u"a character device", S_IFCHR});
    const std::vector<std::string> entries = Entries();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = dir + "/" + c.name;
        EXPECT_EQ(SaveAs(name, {u"new"}), u"Cannot create file \"" + U(name) + u"\". It is " +
                                              c.kind + u", not a regular file.");
        EXPECT_EQ(Stat(name).st_mode & S_IFMT, c.type);
        EXPECT_EQ(Entries(), entries);
    }
    ::close(sock);
}

TEST_F(TextFileSave, ALinkIsFollowedToItsTargetDanglingOrNotAndStaysALink) {
    fs::create_directory(dir + "/sub");
    struct Case {
        std::string link;   // in the folder
        std::string points; // what it points to
        std::string target; // the file that the save writes
    };
    const std::vector<Case> cases = {
        {"absolute.cnd", path, "a.cnd"},
        {"relative.cnd", "a.cnd", "a.cnd"},
        {"chain.cnd", "relative.cnd", "a.cnd"},
        {"sub/up.cnd", "../a.cnd", "a.cnd"},
        {"dangling.cnd", "new.cnd", "new.cnd"},
        {"sub/dangling.cnd", "../chain-end.cnd", "chain-end.cnd"},
    };
    for (const Case& c : cases)
        ASSERT_EQ(::symlink(c.points.c_str(), (dir + "/" + c.link).c_str()), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const std::string link = dir + "/" + c.link;
        EXPECT_EQ(SaveAs(link, {U(c.link)}), u"");
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link).string(), c.points);
        EXPECT_EQ(Bytes(dir + "/" + c.target), c.link + "\r\n");
    }

    ASSERT_EQ(::symlink("loop2.cnd", (dir + "/loop1.cnd").c_str()), 0);
    ASSERT_EQ(::symlink("loop1.cnd", (dir + "/loop2.cnd").c_str()), 0);
    const std::string loop = dir + "/loop1.cnd";
    EXPECT_EQ(SaveAs(loop, {u"x"}), u"Cannot create file \"" + U(loop) + u"\". " + Reason(ELOOP));
    EXPECT_TRUE(fs::is_symlink(loop));
}

TEST_F(TextFileSave, TheNewFileGrantsNobodyAccessTheOldOneDidNot) {
    struct Case {
        mode_t old, kept;
        bool ownerKept; // whether the owner and the group can be kept
    };
    const std::vector<Case> cases = {
        {0640, 0640, true},  {0604, 0604, true},  {0600, 0600, true},   {04755, 0755, true},
        {02775, 0775, true}, {01666, 0666, true}, {06777, 0777, true},  {0664, 0600, false},
        {0644, 0600, false}, {0600, 0600, false}, {04755, 0700, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.old << (c.ownerKept ? "" : " not kept"));
        PutBytes(path, oldBytes);
        ASSERT_EQ(::chmod(path.c_str(), c.old), 0);
        const struct stat old = Stat(path);
        {
            FaultySystem sys(c.ownerKept ? Step::None : Step::Chown, EPERM);
            EXPECT_EQ(SaveAs(path, {u"x"}), u"");
        }
        const struct stat st = Stat(path);
        EXPECT_EQ(st.st_mode & 07777, c.kept);
        if (c.ownerKept) {
            EXPECT_EQ(st.st_uid, old.st_uid);
            EXPECT_EQ(st.st_gid, old.st_gid);
        }
    }

    // A file that never existed gets what the umask leaves.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    fs::remove(path);
    EXPECT_EQ(SaveAs(path, {u"x"}), u"");
    EXPECT_EQ(Stat(path).st_mode & 07777, 0666u & ~mask);
}

TEST_F(TextFileSave, AGroupTheUserIsNotInIsNotHandedToTheUsersOwnGroup) {
    if (!IsRoot()) GTEST_SKIP() << "only root makes a file whose group its owner is not in";
    FolderForNobody();
    const Nobody nobody = NobodyIds();
    const gid_t stranger = nobody.gid + 1000; // a group nobody is not in
    ASSERT_EQ(::chown(path.c_str(), nobody.uid, stranger), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    EXPECT_EQ(Unprivileged([&] { return SaveAs(path, {u"x"}); }), u"");
    const struct stat st = Stat(path);
    EXPECT_EQ(Bytes(path), "x\r\n");
    EXPECT_EQ(st.st_uid, nobody.uid);
    EXPECT_EQ(st.st_gid, nobody.gid);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(TextFileSave, PermissionsDecideWhatASaveMayReplace) {
    FolderForNobody();
    struct Case {
        const char* what;
        mode_t file, folder;
        std::string name;
        std::u16string (*sentence)(const TextFileSave& t, const std::u16string& name);
    };
    const std::vector<Case> cases = {
        {"a read-only file", 0444, 0755, "a.cnd",
         [](const TextFileSave& t, const std::u16string& name) {
             return u"Cannot create file \"" + name + u"\". " + t.Reason(EACCES);
         }},
        {"a writable file in a folder that is not", 0666, 0555, "a.cnd",
         [](const TextFileSave&, const std::u16string& name) {
             return u"The file \"" + name +
                    u"\" cannot be replaced safely because its folder is not writable; use "
                    u"SaveAs... to save it in another place.";
         }},
        {"a new file in a folder that is not writable", 0666, 0555, "new.cnd",
         [](const TextFileSave& t, const std::u16string& name) {
             return u"Cannot create file \"" + name + u"\". " + t.Reason(EACCES);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(::chmod(path.c_str(), c.file), 0);
        ASSERT_EQ(::chmod(dir.c_str(), c.folder), 0);
        const std::string name = dir + "/" + c.name;
        EXPECT_EQ(Unprivileged([&] { return SaveAs(name, {u"new"}); }), c.sentence(*this, U(name)));
        ::chmod(dir.c_str(), 0755);
        ExpectOldFileAlone();
    }
}

TEST_F(TextFileSave, EveryFailingStepOfASaveLeavesTheOldFileAndNoStrayFile) {
    // Whether the file system makes unnamed files or not, every call of every
    // step the save makes fails in turn, but for a lost owner, which only
    // narrows the rights.
    const std::map<Step, std::pair<int, const char16_t*>> faults = {
        {Step::CreateUnnamed, {EACCES, u"Cannot create file"}},
        {Step::Create, {EACCES, u"Cannot create file"}},
        {Step::Chmod, {EPERM, u"Cannot create file"}},
        {Step::Write, {ENOSPC, u"Cannot write file"}},
        {Step::Fsync, {EIO, u"Cannot write file"}},
        {Step::Link, {EIO, u"Cannot write file"}},
        {Step::Close, {EIO, u"Cannot write file"}},
        {Step::Rename, {EACCES, u"Cannot write file"}},
    };
    // Enough lines that the writing itself reaches the disk.
    const std::vector<std::u16string> lines(20'000, u"a record line\u00FFwith items\u00FF");
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed new files" : "named new files");
        FaultySystem named(unnamed ? Step::None : Step::CreateUnnamed, EOPNOTSUPP);
        std::vector<Step> calls;
        {
            FaultySystem counting;
            EXPECT_EQ(SaveAs(path, lines), u"");
            calls = counting.Log();
        }
        EXPECT_EQ(std::count(calls.begin(), calls.end(), Step::Link), unnamed ? 1 : 0);
        EXPECT_GE(std::count(calls.begin(), calls.end(), Step::Write), 2);
        for (const Step step : std::set<Step>(calls.begin(), calls.end())) {
            if (step == Step::Chown) continue;
            ASSERT_TRUE(faults.count(step)) << "no fault for step " << int(step);
            const auto& [error, sentence] = faults.at(step);
            const int count = int(std::count(calls.begin(), calls.end(), step));
            for (int n = 1; n <= count; ++n) {
                SCOPED_TRACE(testing::Message() << "call " << n << " of step " << int(step));
                PutBytes(path, oldBytes);
                {
                    FaultySystem fault(step, error, n);
                    EXPECT_EQ(SaveAs(path, lines), sentence + Quoted() + Reason(error));
                }
                f.Discard();
                ExpectOldFileAlone();
            }
        }
    }
}

TEST_F(TextFileSave, NoTemporaryFileOutlivesACrash) {
    const int probe = ::open(dir.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0) GTEST_SKIP() << "the file system makes no unnamed files";
    ::close(probe);
    const pid_t child = ::fork();
    if (child == 0) {
        AssignFile(f, U(path));
        Rewrite(f);
        for (int i = 0; i < 20'000; ++i)
            WriteLn(f, u"a record line\u00FFwith items\u00FF");
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ExpectOldFileAlone();
}

TEST_F(TextFileSave, FailuresNameTheFileAndTheSystemsReason) {
    PutBytes(dir + "/plain", "x");
    struct Case {
        std::string name;
        bool write;
        const char16_t* sentence;
        int error;
    };
    const std::vector<Case> cases = {
        {dir + "/none/a.cnd", true, u"Cannot create file", ENOENT},
        {dir + "/plain/a.cnd", true, u"Cannot create file", ENOTDIR},
        {dir, true, u"Cannot create file", EISDIR},
        {"", true, u"Cannot create file", ENOENT},
        {dir + "/none.cnd", false, u"Cannot open file", ENOENT},
        {dir, false, u"Cannot read file", EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssignFile(f, U(c.name));
        const auto message = InOutError([&] { c.write ? Rewrite(f) : Reset(f); });
        EXPECT_EQ(message, c.sentence + (u" \"" + U(c.name) + u"\". ") + Reason(c.error));
        EXPECT_FALSE(f.IsOpen());
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a.cnd", "plain"}));
}

} // namespace
