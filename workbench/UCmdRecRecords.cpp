// The main window's records: creating a record from a command, the record
// buttons, and the response pane that shows and stores one record's expected
// response.

#include "workbench/UCmdRec.h"

void TfCmdRec::sgCmdDblClick() {}
void TfCmdRec::NewRecord(const std::u16string&) {}
void TfCmdRec::MoveARecRow(int, int) {}
void TfCmdRec::SwapRows(int, int) {}
void TfCmdRec::CopyARecRow(int) {}
void TfCmdRec::spbRRSaveClick() {}
void TfCmdRec::sgRecHClick() {}
void TfCmdRec::sgRecHKeyUp(uint16_t&) {}
void TfCmdRec::sgRecRespClick() {}
void TfCmdRec::sgRecRespKeyUp(uint16_t&) {}
void TfCmdRec::spbToTopClick() {}
void TfCmdRec::spbOneUpClick() {}
void TfCmdRec::spbOneDownClick() {}
void TfCmdRec::spbToBottomClick() {}
void TfCmdRec::spbCopyClick() {}
void TfCmdRec::spbDeleteClick() {}
void TfCmdRec::spbClearAllClick() {}
