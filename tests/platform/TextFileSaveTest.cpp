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
#include "tests/platform/TextFileSaveFixture.h"

namespace {

using Step = FaultySystem::Step;

// The path is read between WriteLn and CloseFile and still holds the old bytes, so the new content
// goes elsewhere until close. Afterwards only a.cnd is left in the folder.
TEST_F(TextFileSave, TheOldFileIsReplacedOnlyWhenTheNewOneIsClosed) {
    AssignFile(f, U(path));
    Rewrite(f);
    WriteLn(f, u"new");
    EXPECT_EQ(Bytes(path), oldBytes);
    CloseFile(f);
    EXPECT_EQ(Bytes(path), "new\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"a.cnd"});
}

// A pipe, a link to a pipe, a socket and, where mknod succeeds, a character device are each
// refused with a sentence naming the kind. The link case is described by its target's kind while
// the link itself stays a link.
TEST_F(TextFileSave, ATargetThatIsNoRegularFileIsRefusedAndLeftAsItIs) {
    ASSERT_EQ(::mkfifo((dir + "/pipe.cnd").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("pipe.cnd", (dir + "/to-pipe.cnd").c_str()), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string sockPath = dir + "/socket.cnd";
    // sun_path must hold the path and the closing zero that the zeroed addr supplies, so a path as
    // long as the array is refused before bind.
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
    // This is taken after every special entry exists, so each case checks that its refused save
    // added or removed nothing.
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

// Each save writes the link's own name into the file the link leads to, and the link keeps its
// text. A dangling link creates its target, including one reached through ../ from sub.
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
    // All links are made before any save, so chain.cnd finds relative.cnd already there when it is
    // saved through.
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

    // Two links that point at each other never reach a file. The save fails with the system's
    // ELOOP reason and loop1.cnd stays a link.
    ASSERT_EQ(::symlink("loop2.cnd", (dir + "/loop1.cnd").c_str()), 0);
    ASSERT_EQ(::symlink("loop1.cnd", (dir + "/loop2.cnd").c_str()), 0);
    const std::string loop = dir + "/loop1.cnd";
    EXPECT_EQ(SaveAs(loop, {u"x"}), u"Cannot create file \"" + U(loop) + u"\". " + Reason(ELOOP));
    EXPECT_TRUE(fs::is_symlink(loop));
}

TEST_F(TextFileSave, TheNewFileGrantsNobodyAccessTheOldOneDidNot) {
    // The group is set first, the owner then; only root hands a file to
    // another user, or to a group its user is not in.
    enum class Lost { Nothing, Group, Owner };
    struct Case {
        mode_t old, kept;
        Lost lost;
    };
    // Even with nothing lost, the special bits are dropped: 06777 keeps 0777 and 01666 keeps 0666.
    // With the group lost, the group's rights go too, so 04755 keeps 0705.
    const std::vector<Case> cases = {
        {0640, 0640, Lost::Nothing},
        {0604, 0604, Lost::Nothing},
        {0600, 0600, Lost::Nothing},
        {04755, 0755, Lost::Nothing},
        {02775, 0775, Lost::Nothing},
        {01666, 0666, Lost::Nothing},
        {06777, 0777, Lost::Nothing},
        // The user's own group gets none of the old group's rights.
        {0664, 0604, Lost::Group},
        {0640, 0600, Lost::Group},
        {04755, 0705, Lost::Group},
        // The old file is written in place and stays what it was.
        {0664, 0664, Lost::Owner},
        {0644, 0644, Lost::Owner},
        {0600, 0600, Lost::Owner},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.old << " lost " << int(c.lost));
        PutBytes(path, oldBytes);
        ASSERT_EQ(::chmod(path.c_str(), c.old), 0);
        const struct stat old = Stat(path);
        {
            // The third argument picks which Chown call fails: the first, the group change, for
            // Lost::Group, or the second, the owner change, for Lost::Owner.
            FaultySystem sys(c.lost == Lost::Nothing ? Step::None : Step::Chown, EPERM,
                             c.lost == Lost::Owner ? 2 : 1);
            EXPECT_EQ(SaveAs(path, {u"x"}), u"");
        }
        const struct stat st = Stat(path);
        EXPECT_EQ(Bytes(path), "x\r\n");
        EXPECT_EQ(st.st_mode & 07777, c.kept);
        EXPECT_EQ(st.st_uid, old.st_uid);
        // When the group change failed, the new file's group is the saver's own, so the gid is not
        // compared.
        if (c.lost != Lost::Group) {
            EXPECT_EQ(st.st_gid, old.st_gid);
        }
        // Only a lost owner keeps the inode; in every other case a new file takes the old one's
        // name.
        EXPECT_EQ(st.st_ino == old.st_ino, c.lost == Lost::Owner);
        EXPECT_EQ(Entries(), std::vector<std::string>{"a.cnd"});
    }

    // A file that never existed gets what the umask leaves.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    // The umask was read by setting and restoring it. With the file removed, the save creates it
    // with 0666 less the mask's bits, for example 0644 under a mask of 022.
    fs::remove(path);
    EXPECT_EQ(SaveAs(path, {u"x"}), u"");
    EXPECT_EQ(Stat(path).st_mode & 07777, 0666u & ~mask);
}

// As root, the file is given to nobody but to a group nobody is not in. Saved unprivileged, the
// new file takes nobody's own group and loses the group's read right, so 0640 becomes 0600.
TEST_F(TextFileSave, AGroupTheUserIsNotInIsNotHandedToTheUsersOwnGroup) {
    if (!IsRoot()) GTEST_SKIP() << "only root makes a file whose group its owner is not in";
    FolderForNobody();
    const UserIds nobody = NobodyIds();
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

// This runs unprivileged in a folder given to nobody. A read-only file fails with EACCES. A
// writable file in a read-only folder is refused as not safely replaceable. A new name in that
// folder cannot be created.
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

TEST_F(TextFileSave, EveryFailingStepOfASaveLeavesTheOldFileOrNamesItsNewContent) {
    // Every call of every step the save makes fails in turn: with its new
    // file made unnamed or named, and with the old file written in place
    // (it has a second name).
    const std::map<Step, std::pair<int, const char16_t*>> faults = {
        {Step::Lstat, {EIO, u"Cannot create file"}},
        {Step::StatPath, {EIO, u"Cannot create file"}},
        {Step::Access, {EIO, u"Cannot create file"}},
        {Step::CreateUnnamed, {EACCES, u"Cannot create file"}},
        {Step::Create, {EACCES, u"Cannot create file"}},
        {Step::Chmod, {EPERM, u"Cannot create file"}},
        {Step::OpenToWrite, {EACCES, u"Cannot create file"}},
        {Step::Fstat, {EIO, u"Cannot create file"}},
        {Step::Write, {ENOSPC, u"Cannot write file"}},
        {Step::Fsync, {EIO, u"Cannot write file"}},
        {Step::Link, {EIO, u"Cannot write file"}},
        {Step::Close, {EIO, u"Cannot write file"}},
        {Step::OpenFolder, {EIO, u"Cannot write file"}},
        {Step::Rename, {EACCES, u"Cannot write file"}},
        {Step::Truncate, {EIO, u"Cannot write file"}},
        {Step::Pread, {EIO, u"Cannot write file"}},
        {Step::Pwrite, {ENOSPC, u"Cannot write file"}},
    };
    // Where a new file cannot keep the old one's group, owner or attributes,
    // it has fewer rights or the old file is written in place: the save goes on.
    const std::set<Step> changesTheWay = {Step::Chown, Step::ListAttributes, Step::GetAttribute,
                                          Step::GetNewAttribute, Step::SetAttribute};
    // Enough lines that the writing itself reaches the disk.
    const std::vector<std::u16string> lines(20'000, u"a record line\u00FFwith items\u00FF");
    struct Way {
        const char* what;
        bool unnamed, inPlace;
    };
    // There are four ways: new files unnamed, or named when CreateUnnamed fails with EOPNOTSUPP,
    // and each again with a second name on the old file, which makes the save write it in place.
    for (const Way way :
         {Way{"unnamed new files", true, false}, Way{"named new files", false, false},
          Way{"in place", true, true}, Way{"in place, named", false, true}}) {
        SCOPED_TRACE(way.what);
        FaultySystem named(way.unnamed ? Step::None : Step::CreateUnnamed, EOPNOTSUPP);
        if (way.inPlace) {
            ASSERT_EQ(::link(path.c_str(), (dir + "/other.cnd").c_str()), 0);
        }
        const std::vector<std::string> entries = Entries();
        std::vector<Step> calls;
        {
            // A FaultySystem with no fault only logs the steps. That log of a successful save
            // gives the full call sequence, and each later run breaks it at one point.
            FaultySystem counting;
            EXPECT_EQ(SaveAs(path, lines), u"");
            calls = counting.Log();
        }
        const std::string newBytes = Bytes(path);
        const auto count = [&calls](Step step) {
            return std::count(calls.begin(), calls.end(), step);
        };
        // Only an unnamed new file is linked into the folder, and only once. The 20,000 lines need
        // at least two writes, and writing in place takes at least two pwrites.
        EXPECT_EQ(count(Step::Link), way.unnamed ? 1 : 0);
        EXPECT_GE(count(Step::Write), 2);
        EXPECT_GE(count(Step::Pwrite), way.inPlace ? 2 : 0);
        // Past the rename only the folder's sync is left, past the truncation
        // the old file is no longer whole; the last call closes what no
        // longer matters.
        const size_t rename =
            size_t(std::find(calls.begin(), calls.end(), Step::Rename) - calls.begin());
        // When no Truncate is logged, find returns calls.size(), so no call counts as past the
        // truncation; the same holds for Rename.
        const size_t truncate =
            size_t(std::find(calls.begin(), calls.end(), Step::Truncate) - calls.begin());
        for (size_t at = 0; at < calls.size(); ++at) {
            const Step step = calls[at];
            // n counts this step's calls up to and including this one, so the fault hits that same
            // call. For example, the third Write in the log gives n 3.
            const int n = int(std::count(calls.begin(), calls.begin() + long(at) + 1, step));
            SCOPED_TRACE(testing::Message() << "call " << n << " of step " << int(step));
            // Steps in changesTheWay, and the last call, must not stop the save. Every other
            // logged step needs an entry in faults.
            const bool goesOn = changesTheWay.count(step) || at + 1 == calls.size();
            ASSERT_TRUE(goesOn || faults.count(step)) << "no fault for step " << int(step);
            const auto [error, sentence] =
                faults.count(step) ? faults.at(step) : std::pair<int, const char16_t*>{EIO, u""};
            // The old content is put back before each run, since a run that went on has replaced
            // it.
            PutBytes(path, oldBytes);
            std::u16string message;
            {
                FaultySystem fault(step, error, n);
                message = SaveAs(path, lines);
            }
            f.Discard();
            // Before the rename, a step in changesTheWay or the last call ends with the new
            // content in place and no message. Past the rename only the folder's flush is
            // reported. From the truncation on, the new content is whole in one extra entry that
            // the message names. Before either, the old file stays and the message is the step's
            // sentence plus the reason.
            if (goesOn || at > rename) {
                EXPECT_EQ(message, goesOn ? u""
                                          : u"The file \"" + U(path) +
                                                u"\" is saved, but its folder could not be "
                                                u"flushed to disk; a crash may yet bring back the "
                                                u"old file. " +
                                                Reason(error));
                EXPECT_EQ(Bytes(path), newBytes);
                EXPECT_EQ(Entries(), entries);
            } else if (at >= truncate) {
                // The extra entry is found by removing every entry that existed before the save;
                // exactly one must remain.
                std::vector<std::string> left = Entries();
                for (const std::string& name : entries)
                    left.erase(std::find(left.begin(), left.end(), name));
                ASSERT_EQ(left.size(), 1u);
                const std::string temporary = dir + "/" + left[0];
                EXPECT_EQ(message, sentence + Quoted() + Reason(error) +
                                       u" Its new content is whole in \"" + U(temporary) + u"\".");
                EXPECT_EQ(Bytes(temporary), newBytes);
                ::unlink(temporary.c_str());
            } else {
                EXPECT_EQ(message, sentence + Quoted() + Reason(error));
                EXPECT_EQ(Bytes(path), oldBytes);
                EXPECT_EQ(Entries(), entries);
            }
        }
        ::unlink((dir + "/other.cnd").c_str());
    }
}

// The test is skipped where the folder's file system refuses O_TMPFILE. Otherwise the child writes
// 20,000 lines and is killed before CloseFile.
TEST_F(TextFileSave, NoTemporaryFileOutlivesACrash) {
    const int probe = ::open(dir.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0) GTEST_SKIP() << "the file system makes no unnamed files";
    ::close(probe);
    // The child never returns: SIGKILL ends it mid-save, so neither CloseFile nor the fixture's
    // TearDown runs in it.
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
    // WIFSIGNALED confirms that the child died by the signal rather than by exiting.
    ASSERT_TRUE(WIFSIGNALED(status));
    ExpectOldFileAlone();
}

// Each message quotes the name as given, the empty one included, and ends with the system's
// reason, and the file stays closed. A folder gives EISDIR both ways, but Reset reports it as a
// read failure, not an open one.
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
    // Only a.cnd and the plain file remain, so no failed Rewrite left an entry behind.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a.cnd", "plain"}));
}

} // namespace
