/*
 * Declares a test window whose controls are members built with the window as owner and a name, in
 * declaration order, before the constructor body runs. The body then sets options on both grids
 * and labels their fixed row and column.
 */
#pragma once
// A small window with a control of every kind, bound to TestForm.ui, for the
// binding's own tests.

#include "platform/Forms.h"
#include "platform/TStringGrid.h"

class TfTest : public TForm {
public:
    TfTest() : TForm(u"fTest") {
        sgData.SetOptions({.Editing = true, .AlwaysShowEditor = true, .Tabs = true});
        sgList.SetOptions({.ColSizing = true, .RowMoving = true});
        for (TStringGrid* grid : {&sgData, &sgList}) {
            // Column labels use a single digit, u'0' + c, so column 2 reads Head2; rows get the
            // bare digit.
            for (int c = 1; c < grid->ColCount(); ++c)
                grid->SetCells(c, 0, u"Head" + std::u16string(1, char16_t(u'0' + c)));
            for (int r = 1; r < grid->RowCount(); ++r)
                grid->SetCells(0, r, std::u16string(1, char16_t(u'0' + r)));
        }
    }

    TEdit edName{this, u"edName"};
    TStringGrid sgData{this, u"sgData", 4, 4, 1, 1, 60};
    TStringGrid sgList{this, u"sgList", 3, 4, 1, 1, 60};
    TEdit edNumber{this, u"edNumber"};
    // edNumber is declared just above, so it is already constructed when udNumber receives its
    // address.
    TUpDown udNumber{this, u"udNumber", &edNumber, 0, 3};
    TLabel lblInfo{this, u"lblInfo"};
    TPanel pnlStatus{this, u"pnlStatus"};
    TButton btnGo{this, u"btnGo"};
    TSpeedButton spbTool{this, u"spbTool"};
    TMemo mmNotes{this, u"mmNotes"};
    TMenuItem mnuGo{this, u"mnuGo"};
};
