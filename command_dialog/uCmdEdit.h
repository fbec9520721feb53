#pragma once
// The command definition dialog: one command's name, description, field rows
// and response bytes, validated and handed back to the main window as a
// command definition line and a command response line. It owns no model data;
// it reads and writes the hand-over strings of the window that shows it and
// asks that window whether a name is taken.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/TStringGrid.h"

// What the dialog asks of the window that shows it: where the two command
// lines come in and go out, and whether a name is taken. The main window
// provides it for as long as it lives.
struct TCmdHandOver {
    std::u16string* sTheCommand = nullptr;
    std::u16string* sTheCmdResponse = nullptr;
    std::function<bool(const std::u16string& name)> NameTaken;
};

extern TCmdHandOver CmdHandOver;

class TfCmd : public TForm {
public:
    TfCmd();
    ~TfCmd() override;

    TEdit edName{this, u"edName"};
    TEdit edDesc{this, u"edDesc"};
    TStringGrid sgFields{this, u"sgFields", 6, 2, 1, 1, 64};
    TSpeedButton spbIns{this, u"spbIns"};
    TSpeedButton spbUp{this, u"spbUp"};
    TSpeedButton spbDown{this, u"spbDown"};
    TSpeedButton spbDel{this, u"spbDel"};
    TButton btnAdd{this, u"btnAdd"};
    TButton btnCancel{this, u"btnCancel"};
    TEdit edNumBytes{this, u"edNumBytes"};
    TUpDown UpDown1{this, u"UpDown1", &edNumBytes, 0, 100};
    TStringGrid sgCResp{this, u"sgCResp", 5, 65, 1, 1, 64};
    TLabel Label4{this, u"Label4"};

    // True while the showing edits an existing command.
    bool bEdit = false;
    // The outcome of the last showing that was accepted or cancelled.
    bool bResult = false;

    // The main window's preparation of a showing for a new command: name and
    // description emptied, the field grid cut to one empty field row, the
    // caption "Add command", the name edit enabled.
    void PrepareNewCommand();

    // Window.
    void FormCreate();
    void FormShow();
    void FormKeyUp(uint16_t& Key);
    void FormClose(TCloseAction& Action);
    void FormDestroy();

    // Controls.
    void btnCancelClick();
    void btnAddClick();
    void edNameChange();
    void edNumBytesChange();
    void sgFieldsExit();
    void sgFieldsKeyUp(uint16_t& Key);
    void sgFieldsSelectCell(int ACol, int ARow, bool& CanSelect);
    void sgFieldsRowMoved(int FromIndex, int ToIndex);
    void spbInsClick();
    void spbUpClick();
    void spbDownClick();
    void spbDelClick();

    // Moves the row marker to the field grid's current row.
    void UpdateIndicator();
    // Checks what the user typed, stopping at the first failure (status line,
    // hint, focus); rewrites format and size cells into their stored form.
    bool CheckCommand();

private:
    // The hand-over; raises an error while no window provides it.
    static TCmdHandOver& HandOver();
    void MarkFieldRow(int row);
    void FixResponseHeader();
    void CopyFieldDefinition(int fromRow, int toRow);
    void SwapFieldDefinitions(int rowA, int rowB);

    // A validation failure: hint, status line, focus; always false.
    bool Refuse(TControl& hintOwner, const std::u16string& hint, const std::u16string& message,
                TControl& focus);
    bool RefuseField(int col, const std::u16string& hint, const std::u16string& message);
    bool RefuseField(int col, const std::u16string& message) {
        return RefuseField(col, message, message);
    }
    bool RefuseResponse(int col, const std::u16string& hint, const std::u16string& message);
    bool RefuseResponse(int col, const std::u16string& message) {
        return RefuseResponse(col, message, message);
    }
    bool CheckFieldRows();
    bool CheckResponseRows();
    bool TestResponseValue(char16_t letter, int col, const std::u16string& text);

    // Set while a failed validation moves the focus, so that the field grid's
    // exit does not wipe the message it has just written.
    bool keepStatusOnExit_ = false;
};

extern TfCmd* fCmd;

// The field row that carries the row marker: 0 before the first showing, -1
// when no row is marked.
extern int iPrevFieldsRow;
