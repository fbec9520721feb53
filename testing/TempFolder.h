#pragma once
// A fresh folder of its own for the files of a test, a benchmark or a fuzz
// target, removed with everything in it when it goes, also after a test took
// its permissions away.

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// The names of what `folder` holds, sorted.
inline std::vector<std::string> EntriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class TempFolder {
public:
    // "<base>/<prefix>-XXXXXX"; by default under the system's temporary folder.
    explicit TempFolder(const std::string& prefix, const std::string& base = "") {
        std::string tmpl = (base.empty() ? std::filesystem::temp_directory_path().string() : base) +
                           "/" + prefix + "-XXXXXX";
        if (!::mkdtemp(tmpl.data()))
            throw std::system_error(errno, std::generic_category(), "cannot make " + tmpl);
        dir_ = tmpl;
    }
    ~TempFolder() {
        ::chmod(dir_.c_str(), 0755);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Dir() const { return dir_; }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    // The names of what the folder holds, sorted.
    std::vector<std::string> Entries() const { return EntriesOf(dir_); }

private:
    std::string dir_;
};
