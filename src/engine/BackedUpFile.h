// A file kept with its last good version beside it ("<path>.bak"), for saved data that must
// survive a damaged file: a write keeps the file it replaces as the backup, and a read that finds
// the main file missing or bad falls back to the backup and puts it back in place. Whole files
// only, atomic and durable as WriteFileAtomic; safe to use from the writer thread.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/AtomicFile.h"

namespace BackedUpFile {
std::string BackupPath(const std::string& path);

// Keeps the file now at `path` as its backup (a hard link; a copy where the folder has no links),
// then replaces `path` with `bytes`. False with a reason and errno when the new file could not be
// written; whatever was on disk before stays readable.
bool Write(const std::string& path, const std::string& bytes, std::string* error = nullptr,
           int* errorCode = nullptr);
// Removes the file and its backup; a missing one is no error.
bool Remove(const std::string& path, std::string* error = nullptr, int* errorCode = nullptr);

// Whether bytes read are a usable file (a parse, say); false with a reason.
using Check = std::function<bool(const std::string& bytes, std::string* why)>;
struct Loaded {
    std::optional<std::string> bytes;  // none when neither file is there or good
    bool fromBackup = false;           // the main file was missing or bad: these are the backup's
    std::string problem;               // what was wrong with the main file (empty when it was used)
};
// The main file's bytes when it is there and passes `isGood`; else the backup's when they do, and
// then the backup is also copied over the main file (best effort: the bytes come back either way).
Loaded Read(const std::string& path, const Check& isGood, size_t maxBytes = kMaxFileBytes);
}  // namespace BackedUpFile
