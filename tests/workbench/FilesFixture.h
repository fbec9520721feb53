#pragma once
// A main window with a fresh folder for its files: files written as bytes,
// read back as bytes, chosen in the file dialogs, and the File menu run as
// the user runs it.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Strings.h"
#include "platform/SysUtils.h"
#include "testing/FileBytes.h"
#include "testing/RowTexts.h"
#include "testing/TempFolder.h"
#include "testing/Text1252.h"
#include "tests/workbench/Fixture.h"

using Texts = std::vector<std::u16string>;

// Lines as a file holds them, each ended by CR LF.
inline std::string FileOf(const Texts& lines) {
    std::string out;
    for (const auto& l : lines)
        out += Bytes1252(l) + "\r\n";
    return out;
}

inline Texts ListOf(const TStringList& l) {
    return TextsOf(l);
}

// The system's reason for an error, as the error boxes give it.
inline std::u16string Reason(int error) {
    return FromUtf8(std::strerror(error));
}

inline const std::u16string CmdQuestion = u"Command file has been changed. Do you want to save it?";
inline const std::u16string RecQuestion = u"Record file has been changed. Do you want to save it?";
inline const std::u16string CmdFilter = u"Command files (*.cnd)|*.cnd";
inline const std::u16string RecFilter = u"Command files (*.rcd)|*.rcd";

// A small record file of three commands: RGB with four fields, Ping with
// none, Pos with one hexadecimal field and two response bytes; one record of
// each, and the sections generated from them.
inline const Texts RecordFileLines = {
    u"Commands",
    Line({u"RGB",   u"Set a led", u"Command", u"Ascii", u"3",     u"RGB",   u"",  u"Led",
          u"Ascii", u"1",         u"",        u"",      u"Color", u"Ascii", u"1", u"",
          u"",      u"PWM",       u"Decimal", u"1",     u"",      u""}),
    Line({u"Ping", u""}),
    Line({u"Pos", u"Move to \u20AC \u00E9", u"X", u"Hexadecimal", u"2", u"", u"x position"}),
    u"CommandResponses",
    Line({u"RGB", u"Hexadecimal", u"$06", u"", u""}),
    Line({u"Ping"}),
    Line({u"Pos", u"Decimal", u"5", u"", u"", u"Decimal", u"", u"1", u"10"}),
    u"Records",
    Line({u"RGB", u"Led 1 red", u"RGB", u"1", u"R", u"255"}),
    Line({u"Ping", u"", u"", u"", u"", u""}),
    Line({u"Pos", u"go 1", u"$0A", u"", u"", u""}),
    u"RecordResponses",
    Line({u"RGB", u"Hexadecimal", u"$06", u"", u"", u""}),
    Line({u"Ping"}),
    Line({u"Pos", u"Decimal", u"5", u"", u"", u"", u"Decimal", u"", u"1", u"10", u""}),
    u"RecordResponseStrings",
    u"1#6###",
    u"0",
    u"2#5###;##1#10#",
    u"RecordDescriptions",
    u"RGB, Set a led: Led 1 red",
    u"Ping",
    u"Pos, Move to \u20AC \u00E9: go 1",
    u"RecordStrings",
    u"RGB1R[#255]",
    u"$0A00",
};

// The command file of the same three commands.
inline const Texts CommandFileLines = {
    RecordFileLines[0], RecordFileLines[1], RecordFileLines[2], RecordFileLines[3],
    RecordFileLines[4], RecordFileLines[5], RecordFileLines[6], RecordFileLines[7],
};

struct FilesBench : Workbench {
    TempFolder temp{"files"};
    const std::string dir = temp.Dir();

    // A fresh window and user for the next case of a table; the folder stays.
    void Fresh() {
        Workbench::TearDown();
        ui = ScriptedUi();
        Workbench::SetUp();
    }

    std::u16string Path(const std::string& name) const { return FromUtf8(temp.Path(name)); }

    std::string Bytes(const std::string& name) const { return ::Bytes(temp.Path(name)); }
    void PutBytes(const std::string& name, const std::string& bytes) const {
        ::PutBytes(temp.Path(name), bytes);
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(temp.Path(name)); }
    std::vector<std::string> Entries() const { return temp.Entries(); }

    // The next file dialog chooses `name` in the folder; CancelDialog() cancels it.
    void Choose(const std::string& name) { ui.files.push_back(Path(name)); }
    void CancelDialog() { ui.files.push_back(std::nullopt); }
    void Answer(std::initializer_list<TModalResult> answers) {
        ui.answers.insert(ui.answers.end(), answers);
    }

    // A menu entry as the user clicks it: an error ends it in the error box.
    void Run(TMenuItem& item) {
        Application.Dispatch([&item] { item.Click(); });
    }

    Texts Questions() const { return ui.Texts(ScriptedUi::Kind::YesNoCancel); }
    Texts Errors() const { return ui.Texts(ScriptedUi::Kind::Error); }

    // Loads `lines` as the record file `name` through File > Records > Load....
    void LoadRecordFile(const Texts& lines, const std::string& name = "fixture.rcd") {
        PutBytes(name, FileOf(lines));
        Choose(name);
        Run(main->RecLoad);
    }
    void LoadCommandFile(const Texts& lines, const std::string& name = "fixture.cnd") {
        PutBytes(name, FileOf(lines));
        Choose(name);
        Run(main->CmdLoad);
    }

    // Column 1 onwards of the record grid's rows 0 to RowCount-1, as the user sees them.
    std::vector<Texts> RecordGrid() const {
        std::vector<Texts> rows;
        const TStringGrid& g = main->sgRecH;
        for (int r = 0; r < g.RowCount(); ++r) {
            Texts row;
            for (int c = 1; c < g.ColCount(); ++c)
                row.push_back(g.Cells(c, r));
            rows.push_back(row);
        }
        return rows;
    }
};
