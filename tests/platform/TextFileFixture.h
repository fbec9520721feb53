#pragma once
// What the text file tests share: a fresh folder per test with an old file in
// it that a save may replace, the file's bytes, and the sentence of a failure.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Strings.h"
#include "platform/TextFile.h"
#include "testing/FileBytes.h"
#include "testing/TempFolder.h"

namespace fs = std::filesystem;

inline std::u16string U(const std::string& s) {
    return FromUtf8(s);
}

// Runs `f` and returns the message of the EInOutError it raises.
inline std::optional<std::u16string> InOutError(const std::function<void()>& f) {
    try {
        f();
    } catch (const EInOutError& e) {
        return e.Message;
    }
    return std::nullopt;
}

// A fresh folder per test, with an old file in it that a save may replace.
struct TextFileTest : ::testing::Test {
    TempFolder temp{"textfile"};
    const std::string dir = temp.Dir();
    const std::string path = temp.Path("a.cnd");
    const std::string oldBytes = "old\r\ncontent\r\n";
    TextFile f;

    void SetUp() override { PutBytes(path, oldBytes); }
    void TearDown() override { f.Discard(); }

    std::vector<std::string> Entries() const { return temp.Entries(); }
    void ExpectOldFileAlone() const {
        EXPECT_EQ(Bytes(path), oldBytes);
        EXPECT_EQ(Entries(), std::vector<std::string>{"a.cnd"});
    }

    void Save(const std::vector<std::u16string>& lines) {
        AssignFile(f, U(path));
        Rewrite(f);
        for (const auto& l : lines)
            WriteLn(f, l);
        CloseFile(f);
    }
    std::vector<std::u16string> Load() {
        AssignFile(f, U(path));
        Reset(f);
        std::vector<std::u16string> lines;
        std::u16string s;
        while (!Eof(f)) {
            ReadLn(f, s);
            lines.push_back(s);
        }
        CloseFile(f);
        return lines;
    }
    std::u16string Reason(int error) const { return U(std::strerror(error)); }
    std::u16string Quoted() const { return u" \"" + U(path) + u"\". "; }
};
