#pragma once
// What the save tests share: a save that tells its failure's sentence, the
// state of a name, and a folder that an unprivileged user may write.

#include <sys/stat.h>

#include "tests/platform/AsUser.h"
#include "tests/platform/TextFileFixture.h"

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
        const UserIds nobody = NobodyIds();
        ASSERT_EQ(::chown(dir.c_str(), nobody.uid, nobody.gid), 0);
        ASSERT_EQ(::chown(path.c_str(), nobody.uid, nobody.gid), 0);
    }
};
