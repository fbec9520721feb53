#pragma once
// A main window with the other three windows behind it and a scripted user,
// and helpers that put commands and records straight into its lists and grids.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "command_dialog/uCmdEdit.h"
#include "conversions/commonXE3.h"
#include "info_windows/UAbout.h"
#include "info_windows/uHelp.h"
#include "platform/Strings.h"
#include "testing/ScriptedUi.h"
#include "workbench/UCmdRec.h"

// Joins items into a model line, each followed by the field separator.
inline std::u16string Line(const std::vector<std::u16string>& items) {
    std::u16string s;
    for (const auto& i : items)
        s += i + u"\u00FF";
    return s;
}

struct Workbench : ::testing::Test {
    ScriptedUi ui;
    std::unique_ptr<TfCmdRec> main;
    std::unique_ptr<TfCmd> dlg;
    std::unique_ptr<TfHelp> help;
    std::unique_ptr<TfAbout> about;

    void SetUp() override {
        Application.SetUi(&ui);
        main = std::make_unique<TfCmdRec>();
        dlg = std::make_unique<TfCmd>();
        help = std::make_unique<TfHelp>();
        about = std::make_unique<TfAbout>();
    }
    void TearDown() override {
        about.reset();
        help.reset();
        dlg.reset();
        main.reset();
        Application.SetUi(nullptr);
    }

    // Appends a command as if it had been added through the dialog: its two
    // lines, and its row before the trailing row of the command grid.
    void AddCommandLines(const std::u16string& definition, const std::u16string& response) {
        TfCmdRec& m = *main;
        int from = 1;
        std::u16string name = GetItem(definition, from);
        std::u16string desc = GetItem(definition, from);
        int row = m.slCmd.Count() + 1;
        m.slCmd.Add(definition);
        m.slCmdResp.Add(response);
        m.sgCmd.SetCells(1, row, name);
        m.sgCmd.SetCells(2, row, desc);
        m.sgCmd.SetRowCount(row + 2);
    }

    // A command named `name` with the given field names (format Ascii, size 1)
    // and `bytes` undefined response bytes.
    void AddCommand(const std::u16string& name, const std::vector<std::u16string>& fields,
                    int bytes = 0) {
        std::vector<std::u16string> def{name, name + u" description"};
        for (const auto& f : fields)
            def.insert(def.end(), {f, u"Ascii", u"1", u"", u""});
        std::vector<std::u16string> resp{name};
        for (int b = 0; b < bytes; ++b)
            resp.insert(resp.end(), {u"Decimal", u"", u"", u""});
        AddCommandLines(Line(def), Line(resp));
    }

    // Appends a record row for `command` with its record response line.
    void AddRecord(const std::u16string& command, const std::u16string& recResponse,
                   const std::vector<std::u16string>& values = {}) {
        TfCmdRec& m = *main;
        int row = m.slRecResp.Count() + 1;
        if (row >= m.sgRecH.RowCount()) m.sgRecH.SetRowCount(row + 1);
        m.sgRecH.SetCells(1, row, command);
        for (size_t i = 0; i < values.size(); ++i)
            m.sgRecH.SetCells(int(i) + 2, row, values[i]);
        m.slRecResp.Add(recResponse);
    }

    static std::u16string GetItem(const std::u16string& line, int& from) {
        return GetNextSubString(line, from, FieldSep);
    }
};

// ---------------------------------------------------------------- a window with commands and
// records

// A command of a fixture window: its field names (Ascii, size 1, no fixed
// value) and the number of its response bytes (Decimal, no values).
struct CommandSpec {
    std::u16string name;
    std::vector<std::u16string> fields;
    int bytes = 0;
};

// A record of a fixture window: its command, its cells from column 2 on (the
// description, then one value per field) and the expected value of each
// response byte of its command.
struct RecordSpec {
    std::u16string command;
    std::vector<std::u16string> cells;
    std::vector<std::u16string> expects;
};

struct RecordsBench : Workbench {
    std::vector<CommandSpec> commands;

    // Builds the window with the given commands and records as loading them
    // leaves it: record 1 current and shown in the response pane, its fields
    // heading the record grid, nothing marked changed.
    void Build(const std::vector<CommandSpec>& cmds, const std::vector<RecordSpec>& records) {
        TfCmdRec& m = *main;
        commands = cmds;
        for (const auto& c : cmds)
            AddCommand(c.name, c.fields, c.bytes);
        int cols = m.sgRecH.ColCount();
        for (const auto& r : records) {
            AddRecord(r.command, RecordResponse(r), r.cells);
            if (int(r.cells.size()) + 2 > cols) cols = int(r.cells.size()) + 2;
        }
        m.sgRecH.SetColCount(cols);
        if (!records.empty()) {
            m.GetFieldHeaders(1);
            m.GetRecResp(1);
        }
        m.UpdateSPB();
        bDirtyRec = false;
    }

    // The record response line of a record: its command's response bytes,
    // each with the record's expected value.
    std::u16string RecordResponse(const RecordSpec& r) const {
        int bytes = int(r.expects.size());
        for (const auto& c : commands)
            if (c.name == r.command) bytes = c.bytes;
        std::vector<std::u16string> items{r.command};
        for (int b = 0; b < bytes; ++b)
            items.insert(items.end(), {u"Decimal", u"", u"", u"",
                                       size_t(b) < r.expects.size() ? r.expects[size_t(b)] : u""});
        return Line(items);
    }
};
