#pragma once
// A main window with two commands and the command dialog, with a scripted Ui
// acting as the user. Open...() prepares the dialog as the main window does
// and shows it; the test then acts through the dialog's controls.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "command_dialog/uCmdEdit.h"
#include "conversions/commonXE3.h"
#include "platform/Strings.h"
#include "platform/SysUtils.h"
#include "testing/ScriptedUi.h"
#include "workbench/UCmdRec.h"

using Field = std::array<std::u16string, 5>;    // Name, Format, Size, Fixed value, Description
using Response = std::array<std::u16string, 4>; // Format, Fixed, Min, Max

// A model line written with "|" for the field separator.
inline std::u16string Line(std::u16string s) {
    for (auto& c : s)
        if (c == u'|') c = u'\u00FF';
    return s;
}

class DialogTest : public ::testing::Test {
protected:
    ScriptedUi ui;
    TfCmdRec main;
    TfCmd dlg;

    DialogTest() {
        Application.SetUi(&ui);
        main.slCmd.Add(Line(u"RGB|Set a led|Command|Ascii|3|RGB||PWM|Decimal|1|||"));
        main.slCmdResp.Add(Line(u"RGB|Decimal|6|||"));
        main.slCmd.Add(Line(u"Play||"));
        main.slCmdResp.Add(Line(u"Play|"));
    }
    ~DialogTest() override { Application.SetUi(nullptr); }

    // The main window's preparation of a new command.
    void PrepareNew() {
        main.sTheCommand.clear();
        main.sTheCmdResponse.clear();
        dlg.PrepareNewCommand();
    }
    // The main window's preparation of an edit.
    void PrepareEdit(const std::u16string& command, const std::u16string& response) {
        dlg.bEdit = true;
        main.sTheCommand = command;
        main.sTheCmdResponse = response;
        dlg.btnAdd.SetCaption(u"Save command");
    }

    // Shows the dialog and leaves it up for the test to act in.
    void Open() {
        dlg.DoShow();
        dlg.BeginModal();
    }
    void OpenNew() {
        PrepareNew();
        Open();
    }
    void OpenEdit(const std::u16string& command, const std::u16string& response) {
        PrepareEdit(command, response);
        Open();
    }

    // Types field rows into the grid, one field row per entry.
    void TypeFields(const std::vector<Field>& rows) {
        dlg.sgFields.SetRowCount(int(rows.size()) + 1);
        for (size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 5; ++c)
                dlg.sgFields.UserSetCell(c + 1, int(r) + 1, rows[r][size_t(c)]);
    }
    // Types the number of bytes and the response rows.
    void TypeResponses(const std::vector<Response>& rows) {
        dlg.edNumBytes.SetText(IntToStr(int(rows.size())));
        for (size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 4; ++c)
                dlg.sgCResp.UserSetCell(c + 1, int(r) + 1, rows[r][size_t(c)]);
    }

    std::vector<Field> Fields() const {
        std::vector<Field> rows;
        for (int r = 1; r < dlg.sgFields.RowCount(); ++r) {
            Field f;
            for (int c = 0; c < 5; ++c)
                f[size_t(c)] = dlg.sgFields.Cells(c + 1, r);
            rows.push_back(f);
        }
        return rows;
    }
    std::vector<Response> Responses() const {
        std::vector<Response> rows;
        for (int r = 1; r < dlg.sgCResp.RowCount(); ++r) {
            Response f;
            for (int c = 0; c < 4; ++c)
                f[size_t(c)] = dlg.sgCResp.Cells(c + 1, r);
            rows.push_back(f);
        }
        return rows;
    }
    // The field rows whose column 0 holds the row marker, hidden rows included.
    std::vector<int> MarkedRows() const {
        std::vector<int> rows;
        for (int r = 0; r < 80; ++r)
            if (dlg.sgFields.Cells(0, r) == RowMarker) rows.push_back(r);
        return rows;
    }
    std::u16string Focused() const { return dlg.ActiveControl() ? dlg.ActiveControl()->Name : u""; }
    std::vector<std::u16string> Errors() const { return ui.Texts(ScriptedUi::Kind::Error); }
};
