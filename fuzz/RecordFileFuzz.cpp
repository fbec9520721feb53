// Record files through File > Records > Load..., the record check, Save As
// and Load... again.

#include "fuzz/FileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFile(FileKind::Records, data, size);
    return 0;
}
