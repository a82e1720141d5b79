// Byte helpers for the file tests, and the shared temporary folder.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/SaveWriter.h"
#include "support/TempDir.h"

// Saves are written by the writer thread: what was handed over is on disk before it is read.
inline std::string ReadBytes(const std::string& file) {
    SaveWriter::WaitIdle();
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}
