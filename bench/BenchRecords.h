/*
 * Builds a TfCmdRec main window full of records for the benchmarks, with a ScriptedUi standing in
 * for the user. The constructor first installs that Ui in Application, then fills the command
 * lists and grid, then the record grid and the record responses. The destructor uninstalls the Ui.
 */
#pragma once
// A main window full of records for the benchmarks.

#include <memory>

#include "conversions/commonXE3.h"
#include "platform/SysUtils.h"
#include "testing/ScriptedUi.h"
#include "workbench/UCmdRec.h"

// A main window with two commands of 16 fields of every format and `records`
// records alternating between them, each with four expected response bytes.
struct Records {
    ScriptedUi ui;
    std::unique_ptr<TfCmdRec> main;

    explicit Records(int records) {
        // The Ui is installed before the window is made, so the window meets the scripted Ui from
        // its construction on.
        Application.SetUi(&ui);
        main = std::make_unique<TfCmdRec>();
        const std::u16string formats[] = {u"Ascii", u"Hexadecimal", u"Decimal", u"Binary"};
        const std::u16string values[] = {u"abcd", u"$0D0A", u"-1234", u"%1010 1111"};
        const std::u16string sizes[] = {u"4", u"3", u"2", u"1"};
        for (int c = 0; c < 2; ++c) {
            const std::u16string name = u"Cmd" + IntToStr(c);
            std::u16string line = name + FieldSep + u"desc" + FieldSep;
            std::u16string resp = name + FieldSep;
            for (int f = 0; f < 16; ++f)
                line += u"F" + IntToStr(f) + FieldSep + formats[f % 4] + FieldSep + sizes[f % 4] +
                        FieldSep + (f == 0 ? u"CMD" : u"") + FieldSep + FieldSep;
            main->slCmd.Add(line);
            main->slCmdResp.Add(resp);
            main->sgCmd.SetCells(1, c + 1, name);
            main->sgCmd.SetCells(2, c + 1, u"desc");
        }
        // Rows 1 and 2 hold the commands; row 3 stays empty.
        main->sgCmd.SetRowCount(4);
        std::u16string byte;
        for (const auto& item : {u"Decimal", u"", u"", u"", u"7"})
            byte += std::u16string(item) + FieldSep;
        // Row 0 is the header, so there are `records + 1` rows.
        main->sgRecH.SetRowCount(records + 1);
        for (int r = 1; r <= records; ++r) {
            // Odd rows use Cmd1 and even rows Cmd0; with three records, that is Cmd1, Cmd0, Cmd1.
            const std::u16string name = u"Cmd" + IntToStr(r % 2);
            main->sgRecH.SetCells(1, r, name);
            main->sgRecH.SetCells(2, r, u"record " + IntToStr(r));
            for (int f = 0; f < 16; ++f)
                main->sgRecH.SetCells(f + 3, r, values[f % 4]);
            main->slRecResp.Add(name + FieldSep + byte + byte + byte + byte);
        }
    }
    // This body runs before the members are destroyed; `main` goes before `ui`, since it is
    // declared after it.
    ~Records() { Application.SetUi(nullptr); }
};
