#pragma once
// A fresh folder for a benchmark's files, removed with everything in it.

#include <stdlib.h>

#include <filesystem>
#include <string>

struct Folder {
    std::string dir;
    Folder() {
        std::string tmpl = std::filesystem::temp_directory_path().string() + "/bench-XXXXXX";
        dir = ::mkdtemp(tmpl.data());
    }
    ~Folder() { std::filesystem::remove_all(dir); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
};
