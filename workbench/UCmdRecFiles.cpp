// The command and record files, the File menu and the save prompts that
// guard unsaved work.

#include "workbench/UCmdRec.h"

void TfCmdRec::SaveCommands() {}
bool TfCmdRec::SaveRecords() {
    return false;
}
void TfCmdRec::LoadRecords() {}
void TfCmdRec::FormCloseQuery(bool&) {}
void TfCmdRec::CmdNewFileClick() {}
void TfCmdRec::CmdLoadClick() {}
void TfCmdRec::CmdSaveClick() {}
void TfCmdRec::CmdSaveAsClick() {}
void TfCmdRec::RecNewFileClick() {}
void TfCmdRec::RecLoadClick() {}
void TfCmdRec::RecSaveClick() {}
void TfCmdRec::RecSaveAsClick() {}
