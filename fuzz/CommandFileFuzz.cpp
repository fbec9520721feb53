// Command files through File > Commands > Load..., Save As and Load... again.

#include "fuzz/FileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFile(FileKind::Commands, data, size);
    return 0;
}
