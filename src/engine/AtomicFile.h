// Durable whole-file writes: a temporary file beside the target, fsync, rename over it,
// fsync of the folder. A crash at any point leaves either the old or the new content. The platform
// is told of every file replaced, so storage that is not a plain disk can persist it.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error = nullptr);
std::optional<std::string> ReadWholeFile(const std::string& path);
// The temporary name WriteFileAtomic writes first; a crash can leave it behind, and no reader
// ever opens it.
std::string AtomicTempPath(const std::string& path);

// Crash simulation for tests: the write number `skipWrites` from now (0 = the next one) stops
// after `bytes` bytes of its temporary file and fails without renaming, as if the process died.
// Applies once; ClearAtomicWriteCrash cancels it.
void SimulateAtomicWriteCrash(int skipWrites, size_t bytes);
void ClearAtomicWriteCrash();
