#pragma once
// Root's rights hide every permission case: as root, a save that must meet
// them runs in a forked child that has become an unprivileged user.

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/Strings.h"

struct UserIds {
    uid_t uid;
    gid_t gid;
};

inline bool IsRoot() {
    return ::geteuid() == 0;
}

inline UserIds NobodyIds() {
    const passwd* pw = ::getpwnam("nobody");
    return pw ? UserIds{pw->pw_uid, pw->pw_gid} : UserIds{65534, 65534};
}

// Runs `f` as `user` and returns what it returns: as root in a forked child
// that has dropped to that user, with no other group, otherwise right here.
inline std::u16string AsUser(UserIds user, const std::function<std::u16string()>& f) {
    if (!IsRoot()) return f();
    int pipe[2];
    if (::pipe(pipe) != 0) return u"no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        std::string out;
        if (::setgroups(0, nullptr) != 0 || ::setresgid(user.gid, user.gid, user.gid) != 0 ||
            ::setresuid(user.uid, user.uid, user.uid) != 0) {
            out = "cannot become user " + std::to_string(user.uid);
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

inline std::u16string Unprivileged(const std::function<std::u16string()>& f) {
    return AsUser(NobodyIds(), f);
}
