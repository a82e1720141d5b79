// Durable whole-file writes: a temporary file beside the target, fsync, rename over it,
// fsync of the folder. A crash at any point leaves either the old or the new content. The platform
// is told of every file replaced, so storage that is not a plain disk can persist it.
// Whole-file reads take only regular files up to a size cap, and never block on a pipe.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

// The largest file read or written whole. The longest game measured (265 000 moves, every undo
// snapshot kept) stores about 25 MB; five times that still loads in a few seconds, while a
// bigger file is not one of ours and is refused at once instead of exhausting memory.
constexpr size_t kMaxFileBytes = size_t(128) << 20;

// False with a reason (and the errno in `errorCode`: ENOSPC, EROFS, EISDIR, EFBIG over the cap)
// when the file could not be replaced; the previous file is then untouched.
bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error = nullptr,
                     int* errorCode = nullptr);
// The bytes of a regular file of at most `maxBytes`; none, with a reason, for anything else
// (missing, a folder, a pipe, a device, a link loop, too large).
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error = nullptr,
                                         size_t maxBytes = kMaxFileBytes);
// The temporary name WriteFileAtomic writes first; a crash can leave it behind, and no reader
// ever opens it. It is created afresh (never opened through a link) on every write.
std::string AtomicTempPath(const std::string& path);

// Crash simulation for tests: the write number `skipWrites` from now (0 = the next one) stops
// after `bytes` bytes of its temporary file and fails without renaming, as if the process died.
// Applies once; ClearAtomicWriteCrash cancels it.
void SimulateAtomicWriteCrash(int skipWrites, size_t bytes);
void ClearAtomicWriteCrash();
