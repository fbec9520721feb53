#pragma once
// A whole file's bytes, read and written as they are.

#include <fstream>
#include <sstream>
#include <string>

// The bytes of the file at `path`; empty when there is none.
inline std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes `bytes` the whole of the file at `path`.
inline void PutBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
