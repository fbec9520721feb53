// The verbose form: the model lists as tagged, tab-indented lines.

#include "workbench/UCmdRec.h"

void TfCmdRec::SaveCommandsVerbose() {}
void TfCmdRec::SaveRecordsVerbose() {}
