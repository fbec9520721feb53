// What a save keeps of the file it replaces: the links another user planted
// are not followed, and the owner, group, rights, ACL, extended attributes
// and other names of the file stay its own. A file the load would refuse is
// never written.

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <map>

#include "testing/FaultySystem.h"
#include "tests/platform/TextFileSaveFixture.h"

namespace {

using Step = FaultySystem::Step;

// Two users besides root, neither of them in the other's group.
const UserIds kAlice = {65534, 65534};
const UserIds kMallory = {64991, 64991};

// The sentence's name of a user: its name, or its number where it has none.
std::u16string UserName(uid_t uid) {
    const passwd* pw = ::getpwuid(uid);
    return U(pw ? pw->pw_name : std::to_string(uid));
}

// An access ACL in the kernel's own form (what setfacl would store): a
// version, then {tag, permissions, id} for each entry.
std::string AclOf(const std::vector<std::array<uint32_t, 3>>& entries) {
    std::string bytes;
    const auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(char((value >> (8 * i)) & 0xFF));
    };
    put(2, 4);
    for (const auto& [tag, perm, id] : entries) {
        put(tag, 2);
        put(perm, 2);
        put(id, 4);
    }
    return bytes;
}
enum AclTag : uint32_t { UserObj = 1, User = 2, GroupObj = 4, Mask = 0x10, Other = 0x20 };
constexpr uint32_t kNoId = 0xFFFFFFFF;

// Every extended attribute of `path`, by name.
std::map<std::string, std::string> Attributes(const std::string& path) {
    std::map<std::string, std::string> all;
    std::string names(1 << 16, '\0');
    const ssize_t n = ::llistxattr(path.c_str(), names.data(), names.size());
    for (size_t at = 0; n > 0 && at < size_t(n); at += std::strlen(names.c_str() + at) + 1) {
        const char* name = names.c_str() + at;
        std::string value(1 << 16, '\0');
        const ssize_t size = ::lgetxattr(path.c_str(), name, value.data(), value.size());
        value.resize(size_t(std::max<ssize_t>(size, 0)));
        all[name] = value;
    }
    return all;
}

struct TextFileIdentity : TextFileSave {
    const std::vector<std::u16string> newLines = {u"new", u"content"};
    const std::string newBytes = "new\r\ncontent\r\n";

    // As root, the folder is opened to every user, so that the users the
    // test becomes reach its files.
    void OpenFolder() const { ASSERT_EQ(::chmod(dir.c_str(), 0777), 0); }
};

TEST_F(TextFileIdentity, ALinkInAStickyFolderIsFollowedOnlyWhereTheKernelWouldFollowIt) {
    if (!IsRoot()) GTEST_SKIP() << "only root makes links of other users";
    // A folder such as /tmp, where alice keeps a file and anyone may plant links.
    const std::string shared = dir + "/shared";
    const std::string open = dir + "/open"; // world-writable, but not sticky
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    for (const std::string& folder : {shared, open}) {
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(folder.c_str(), folder == shared ? 01777 : 0777), 0);
    }
    const std::string important = shared + "/important.txt";
    const std::string importantBytes = "important\r\n";
    struct Link {
        std::string name;
        std::string points;
        uid_t owner;
    };
    const std::vector<Link> links = {
        {shared + "/x.rcd", "important.txt", kMallory.uid},
        {shared + "/mine.rcd", "important.txt", kAlice.uid},
        {shared + "/roots.rcd", "important.txt", 0}, // the folder's owner
        {shared + "/chain.rcd", "x.rcd", kAlice.uid},
        {open + "/x.rcd", "../shared/important.txt", kMallory.uid},
    };
    struct Case {
        std::string link;
        std::string refused; // the link the sentence names; empty when followed
        uid_t owner;
    };
    const std::vector<Case> cases = {
        {shared + "/x.rcd", shared + "/x.rcd", kMallory.uid},
        {shared + "/chain.rcd", shared + "/x.rcd", kMallory.uid},
        {shared + "/mine.rcd", "", 0},
        {shared + "/roots.rcd", "", 0},
        {open + "/x.rcd", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        PutBytes(important, importantBytes);
        ASSERT_EQ(::chown(important.c_str(), kAlice.uid, kAlice.gid), 0);
        ASSERT_EQ(::chmod(important.c_str(), 0600), 0);
        for (const Link& l : links) {
            ::unlink(l.name.c_str());
            ASSERT_EQ(::symlink(l.points.c_str(), l.name.c_str()), 0);
            ASSERT_EQ(::lchown(l.name.c_str(), l.owner, l.owner), 0);
        }
        const std::vector<std::string> entries = EntriesOf(shared);
        const std::u16string message = AsUser(kAlice, [&] { return SaveAs(c.link, newLines); });
        if (c.refused.empty()) {
            EXPECT_EQ(message, u"");
            EXPECT_EQ(Bytes(important), newBytes);
        } else {
            EXPECT_EQ(message, u"The link \"" + U(c.refused) + u"\" belongs to the user " +
                                   UserName(c.owner) +
                                   u" in a folder that every user may write, so the save does "
                                   u"not follow it; use SaveAs... to save it in another place.");
            EXPECT_EQ(Bytes(important), importantBytes);
        }
        EXPECT_TRUE(fs::is_symlink(c.link));
        EXPECT_EQ(EntriesOf(shared), entries);
    }
}

TEST_F(TextFileIdentity, ASaveKeepsTheFilesAclAndExtendedAttributes) {
    // The group may not read the file, alice may read and write it: the
    // mode's group bits hold the ACL's mask.
    const std::string acl = AclOf({{UserObj, 6, kNoId},
                                   {User, 6, kAlice.uid},
                                   {GroupObj, 0, kNoId},
                                   {Mask, 6, kNoId},
                                   {Other, 0, kNoId}});
    const std::map<std::string, std::string> attributes = {
        {"system.posix_acl_access", acl},
        {"user.origin", "bench 7"},
        {"user.empty", ""},
        {"user.binary", std::string("\0\xFF\x01", 3)},
    };
    const auto put = [&] {
        PutBytes(path, oldBytes);
        ::chmod(path.c_str(), 0660);
        for (const auto& [name, value] : attributes)
            if (::setxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0) != 0)
                return errno;
        return 0;
    };
    if (const int error = put())
        GTEST_SKIP() << "the test folder keeps no ACL: " << strerror(error);

    // Where an attribute cannot be read or set on a new file, the old file is
    // written in place and keeps them all.
    struct Case {
        Step fault;
        int error;
        bool inPlace;
    };
    const std::vector<Case> cases = {
        {Step::None, 0, false},
        {Step::SetAttribute, EPERM, true},
        {Step::GetAttribute, EACCES, true},
        {Step::ListAttributes, EIO, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.fault));
        ASSERT_EQ(put(), 0);
        const ino_t old = Stat(path).st_ino;
        {
            FaultySystem fault(c.fault, c.error);
            EXPECT_EQ(SaveAs(path, newLines), u"");
        }
        EXPECT_EQ(Bytes(path), newBytes);
        EXPECT_EQ(Attributes(path), attributes);
        EXPECT_EQ(Stat(path).st_mode & 07777, 0660u);
        EXPECT_EQ(Stat(path).st_ino == old, c.inPlace);
        EXPECT_EQ(Entries(), std::vector<std::string>{"a.cnd"});
    }
}

TEST_F(TextFileIdentity, ASharedFileSavedByAnotherUserKeepsItsOwnerGroupAndRights) {
    if (!IsRoot()) GTEST_SKIP() << "only root makes a file of another user";
    // alice's file of the group staff, which bob is in, in a folder bob may write.
    const gid_t staff = 64990;
    const UserIds bob = {64992, staff};
    OpenFolder();
    const std::string shared = dir + "/s.rcd";
    PutBytes(shared, oldBytes);
    ASSERT_EQ(::chown(shared.c_str(), kAlice.uid, staff), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0664), 0);
    const struct stat old = Stat(shared);
    EXPECT_EQ(AsUser(bob, [&] { return SaveAs(shared, newLines); }), u"");
    const struct stat st = Stat(shared);
    EXPECT_EQ(Bytes(shared), newBytes);
    EXPECT_EQ(st.st_uid, kAlice.uid);
    EXPECT_EQ(st.st_gid, staff);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(st.st_ino, old.st_ino);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a.cnd", "s.rcd"}));
}

TEST_F(TextFileIdentity, AFileWithOtherNamesIsWrittenInPlaceAndKeepsThem) {
    const std::string other = dir + "/other.cnd";
    ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    const ino_t old = Stat(path).st_ino;
    EXPECT_EQ(SaveAs(path, newLines), u"");
    EXPECT_EQ(Bytes(path), newBytes);
    EXPECT_EQ(Bytes(other), newBytes);
    EXPECT_EQ(Stat(path).st_ino, old);
    EXPECT_EQ(Stat(path).st_nlink, 2u);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a.cnd", "other.cnd"}));

    // A shorter content leaves nothing of the longer one behind.
    EXPECT_EQ(SaveAs(path, {u"x"}), u"");
    EXPECT_EQ(Bytes(other), "x\r\n");
}

TEST_F(TextFileIdentity, TheNewFileIsTheSaversAloneUntilItsRightsAreSet) {
    // Seen at the step that follows the making of the new file, in a folder
    // where every new file is named: a new file beside the old one, and the
    // temporary of a file written in place.
    struct Case {
        const char* what;
        Step next;
        bool otherName;
    };
    const std::vector<Case> cases = {
        {"a new file", Step::Chown, false},
        {"the temporary of a file written in place", Step::Truncate, true}};
    const mode_t mask = ::umask(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.otherName) {
            ASSERT_EQ(::link(path.c_str(), (dir + "/other.cnd").c_str()), 0);
        }
        ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
        FaultySystem named(Step::CreateUnnamed, EOPNOTSUPP);
        std::vector<mode_t> seen;
        named.Watch(c.next, [&] {
            if (!seen.empty()) return;
            for (const std::string& name : Entries())
                if (name.size() > 4 && name.substr(name.size() - 4) == ".tmp")
                    seen.push_back(Stat(dir + "/" + name).st_mode & 07777);
        });
        EXPECT_EQ(SaveAs(path, newLines), u"");
        EXPECT_EQ(seen, std::vector<mode_t>{0600});
        EXPECT_EQ(Stat(path).st_mode & 07777, 0666u);
        ::unlink((dir + "/other.cnd").c_str());
    }
    ::umask(mask);
}

TEST_F(TextFileIdentity, AFileTheLoadWouldRefuseIsNotWritten) {
    struct Case {
        const char* what;
        uint64_t limit;
        int lines;
        bool named; // the new file has a name from the start
    };
    // Lines of 27 bytes with their line end; many of them reach the disk
    // before the limit is passed.
    const std::u16string line = u"a record line\u00FFwith items\u00FF";
    const std::vector<Case> cases = {
        {"at the limit", 3 * 27, 3, false},
        {"one byte past it", 3 * 27 - 1, 3, false},
        {"past it after many writes", 100'000, 20'000, false},
        {"past it after many writes, named", 100'000, 20'000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutBytes(path, oldBytes);
        FaultySystem named(c.named ? Step::CreateUnnamed : Step::None, EOPNOTSUPP);
        TextFile small(c.limit);
        std::vector<std::string> whileWriting;
        const auto message = InOutError([&] {
            AssignFile(small, U(path));
            Rewrite(small);
            for (int i = 0; i < c.lines; ++i)
                WriteLn(small, line);
            whileWriting = Entries();
            CloseFile(small);
        });
        const uint64_t size = uint64_t(c.lines) * 27;
        if (size <= c.limit) {
            EXPECT_EQ(message, std::nullopt);
            EXPECT_EQ(Bytes(path).size(), size);
            continue;
        }
        EXPECT_EQ(message, u"Cannot write file" + Quoted() + u"It would hold " +
                               U(std::to_string(size)) + u" bytes, more than the " +
                               U(std::to_string(c.limit)) + u" bytes a file may hold.");
        ExpectOldFileAlone();
        EXPECT_EQ(whileWriting, std::vector<std::string>{"a.cnd"});
    }
}

} // namespace
