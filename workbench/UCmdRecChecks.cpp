// The record check and the record strings and descriptions generated from
// the records.

#include "workbench/UCmdRec.h"

void TfCmdRec::spbCheckClick() {}
bool TfCmdRec::CheckRecords() {
    return true;
}
void TfCmdRec::Generate() {}
