#pragma once
// The main window: the command, field, record and record response grids, the
// six model lists behind them and the state that guards unsaved work. It holds
// no toolkit code; the binding draws its controls and feeds the user's input in.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Forms.h"
#include "platform/TStringGrid.h"
#include "platform/TStringList.h"
#include "platform/TextFile.h"
#include "workbench/UCmdRecLayout.h"
#include "workbench/UCmdRecRecordResponses.h"
#include "workbench/UCmdRecStatusLine.h"

class TfCmdRec : public TForm {
public:
    TfCmdRec();
    ~TfCmdRec() override;

    // Grids.
    TStringGrid sgCmd{this, u"sgCmd", 3, 2, 1, 1, 64};
    TStringGrid sgFlds{this, u"sgFlds", 5, 2, 0, 1, 48};
    TStringGrid sgRecH{this, u"sgRecH", 4, 2, 2, 1, 56};
    TStringGrid sgRecResp{this, u"sgRecResp", RespCols, RespNumberedRows + 1, RespExpectCol, 1, 64};

    // Record buttons, top to bottom.
    TSpeedButton spbCheck{this, u"spbCheck"};
    TSpeedButton spbToTop{this, u"spbToTop"};
    TSpeedButton spbOneUp{this, u"spbOneUp"};
    TSpeedButton spbOneDown{this, u"spbOneDown"};
    TSpeedButton spbToBottom{this, u"spbToBottom"};
    TSpeedButton spbCopy{this, u"spbCopy"};
    TSpeedButton spbDelete{this, u"spbDelete"};
    TSpeedButton spbClearAll{this, u"spbClearAll"};

    // Response pane and status line.
    TLabel lblRRCmd{this, u"lblRRCmd"};
    TLabel lblRRNumber{this, u"lblRRNumber"};
    TSpeedButton spbRRSave{this, u"spbRRSave"}; // never shown; key releases store instead
    TPanel Panel3{this, u"Panel3"};
    // Panel3's only writer.
    TStatusLine StatusLine{Panel3};

    // Menu: File > Commands, File > Records, File > Exit, Commands, Help.
    TMenuItem CmdNewFile{this, u"CmdNewFile"};
    TMenuItem CmdLoad{this, u"CmdLoad"};
    TMenuItem CmdSave{this, u"CmdSave"};
    TMenuItem CmdSaveAs{this, u"CmdSaveAs"};
    TMenuItem RecNewFile{this, u"RecNewFile"};
    TMenuItem RecLoad{this, u"RecLoad"};
    TMenuItem RecSave{this, u"RecSave"};
    TMenuItem RecSaveAs{this, u"RecSaveAs"};
    TMenuItem Exit1{this, u"Exit1"};
    TMenuItem CmdNew{this, u"CmdNew"};
    TMenuItem CmdEdit{this, u"CmdEdit"};
    TMenuItem CmdDel{this, u"CmdDel"};
    TMenuItem About1{this, u"About1"};
    TMenuItem Help1{this, u"Help1"};

    TFileDialog OpenDialog1;
    TFileDialog SaveDialog1;

    // Model lists, in the order of creation.
    TStringList slCmd;
    TStringList slCmdResp;
    TStringList slRec;
    TStringList slRecResp;
    TStringList slGen;
    TStringList slGenDesc;
    // slRecResp's only editor.
    TRecordResponses RecordResponses{slRecResp};

    // Hand-over to and from the command dialog, and the shown record response line.
    std::u16string sTheCommand;
    std::u16string sTheCmdResponse;
    std::u16string sTheRecResponse;

    // Window handlers.
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void Exit1Click();

    // Model lists and grid views.
    int FindCommand(const std::u16string& s) const;
    void GetFields(const std::u16string& name);
    // The field grid with one empty field row, as GetFields starts it.
    void ShowNoFields();
    void GetFieldHeaders(int iRow);
    void GetCmdResp(int iRow);
    void GetRecResp(int iRow);
    void UpdateIndicators();
    void UpdateSPB();
    void ClearCmdFieldResp();
    // Empties commands, fields and records alike, as ClearCmdFieldResp does.
    void ClearRecResp();
    // No record is current: the field headings, the response labels and the
    // response grid show none.
    void ShowNoRecord();
    // The records were replaced or all deleted: the response labels and the
    // record check's result in the status line described records that are gone.
    void ForgetShownRecords();
    // Every change of the records, their expected responses or the commands
    // comes through one of these: it is unsaved work, and the check's result
    // no longer describes the records, nor may the generation or a save take
    // it as their own.
    void RecordsChanged();
    void CommandsChanged();

    // Command operations.
    void CmdNewClick();
    void CmdEditClick();
    void CmdDelClick();
    void DeleteACmdRow(int iRow);
    void DeleteARecRow(int iRow);
    void ShowFirstRecord();
    void sgCmdClick();
    void sgCmdKeyUp(uint16_t& Key);

    // Records and the response pane.
    void sgCmdDblClick();
    void NewRecord(const std::u16string& s);
    // Moves record iRow and its expected response to the top (iNewRow 1) or the end, nowhere else.
    void MoveARecRow(int iRow, int iNewRow);
    void SwapRows(int iRow, int iNewRow);
    void CopyARecRow(int iRow);
    void spbRRSaveClick();
    void sgRecHClick();
    void sgRecHKeyUp(uint16_t& Key);
    void sgRecHSetEditText(int ACol, int ARow, const std::u16string& Value);
    void sgRecRespClick();
    void sgRecRespKeyUp(uint16_t& Key);
    void sgRecRespSetEditText(int ACol, int ARow, const std::u16string& Value);
    void spbToTopClick();
    void spbOneUpClick();
    void spbOneDownClick();
    void spbToBottomClick();
    void spbCopyClick();
    void spbDeleteClick();
    void spbClearAllClick();

    // Record checks and record strings.
    void spbCheckClick();
    bool CheckRecords();
    void Generate();
    // Runs `work`, the check or the save, which read every record's fields
    // through the field grid, and then shows the fields pane as before: the
    // command grid's current command.
    void KeepingFieldsPane(const std::function<void()>& work);

    // Files and save prompts.
    void SaveCommands();
    // Checks the records and writes the record file; false when the check or
    // the command prompt stopped it.
    bool SaveRecords();
    // What a record load found: whether the file has a "Records" header
    // (without one it is no record file), and the sentence that says where it
    // did not pair its records with their expected responses, or empty.
    struct TRecordLoad {
        bool recordFile = false;
        std::u16string outOfStep;
        std::u16string endMark; // the text after a 0x1A was not loaded
    };
    TRecordLoad LoadRecords();
    void FormCloseQuery(bool& CanClose);
    void CmdNewFileClick();
    void CmdLoadClick();
    void CmdSaveClick();
    void CmdSaveAsClick();
    void RecNewFileClick();
    void RecLoadClick();
    void RecSaveClick();
    void RecSaveAsClick();

    // Verbose form of the model lists, written to the open text file.
    void SaveCommandsVerbose();
    void SaveRecordsVerbose();

    // Help menu.
    void About1Click();
    void Help1Click();

private:
    void BindHandlers();
    std::array<TSpeedButton*, 8> RecordButtons();
    void WriteGridHeaders();
    bool RecordsUseCommand(const std::u16string& name) const;
    void RemoveRecRows(const std::vector<int>& rows);
    void DeleteRecordsOf(const std::u16string& name);
    bool IsRecordRow(int iRow) const;
    void TakeBackExpected(int n);
    std::pair<int, int> WidenRecordGrid();
    int AppendRecordRow();
    bool WriteRecordFile();
    bool SavePrompt(bool& bDirty, const std::u16string& text, void (TfCmdRec::*save)());
    bool AskSaveCommands();
    bool AskSaveRecords();
    // The record side as File > Records > New leaves it: no records, no record file.
    void EmptyRecords();
    // Everything a load touches, kept before it starts so that a failed load
    // puts each back; whatever a load comes to touch is added here. Left out:
    // bLoading, which the load's own scope clears, and the keyboard focus.
    struct TLoadSnapshot {
        std::u16string sFNCmd, sFNRec;
        bool bDirtyCmd = false, bDirtyRec = false;
        // The window's title and the response pane's labels.
        std::u16string caption, lblRRCmd, lblRRNumber;
        TStatusLine::TState status;
        struct {
            bool spbCheck, spbToTop, spbOneUp, spbOneDown, spbToBottom, spbCopy, spbDelete,
                spbClearAll;
        } enabled{};
        // The shown command and record responses.
        std::u16string sTheCmdResponse, sTheRecResponse;
        // Taken out, not copied: a load empties them before it fills them.
        TStringList slCmd, slCmdResp, slRec, slRecResp;
        // Each grid's cells, counts and current cell, once kept.
        std::optional<TStringGrid::Contents> sgCmd, sgFlds, sgRecH, sgRecResp;
    };
    // Runs a load; whatever error ends it, the window is left as it was before.
    void AllOrNothing(const std::function<void()>& load);
    void RecordDefinitionLine(int iRow, std::u16string& line) const;
    // The check's verdict on the records as they are, for the generation and
    // the save: a passing check that no change has outlived stands, and
    // leaves the status line as a second check would; otherwise the check runs.
    bool RecordsPass();
    void FillCommandGrid();
    void FillRecordGrid();

    // FindCommand's index: the first command of every CommandKey, as slCmd
    // stood at `version`.
    struct CommandIndex {
        bool built = false;
        uint64_t version = 0;
        std::unordered_map<std::u16string, int> first;
    };
    mutable CommandIndex commandIndex_;
};

extern TfCmdRec* fCmdRec;

// Unit state shared by the main window's operations.
extern bool bDirtyCmd;
extern bool bDirtyRec;
extern bool bLoading;
extern std::u16string sFNCmd;
extern std::u16string sFNRec;
extern int iFrom;
extern std::u16string sSub;
extern TextFile fRec;

// The version text that the main window appends to the about window's title;
// the project's version in CMakeLists.txt, given to the build as TAMSOLIN_VERSION.
inline const std::u16string Version = u"" TAMSOLIN_VERSION;
