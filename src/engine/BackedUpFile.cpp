#include "engine/BackedUpFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/Platform.h"

namespace BackedUpFile {
namespace {
bool Fail(std::string* error, int* errorCode, const std::string& what, int err) {
    if (error) *error = what + ": " + std::strerror(err);
    if (errorCode) *errorCode = err;
    return false;
}

// The current file becomes the backup without copying its bytes: a second name for it, put in
// place by rename so a crash leaves the old backup or the new one. The main file is only ever
// replaced by rename, never written in place, so the backup's bytes never change under it.
bool KeepAsBackup(const std::string& path, std::string* error, int* errorCode) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT ? true : Fail(error, errorCode, "cannot look at " + path, errno);
    // Only a file of ours is worth keeping; a link or a pipe in its place is left alone.
    if (!S_ISREG(st.st_mode)) return true;
    const std::string backup = BackupPath(path);
    const std::string staging = AtomicTempPath(backup);
    ::unlink(staging.c_str());
    if (::link(path.c_str(), staging.c_str()) == 0) {
        if (::rename(staging.c_str(), backup.c_str()) == 0) {
            Platform::Current().FileWritten(backup);
            return true;
        }
        const int err = errno;
        ::unlink(staging.c_str());
        return Fail(error, errorCode, "cannot keep the backup " + backup, err);
    }
    // A folder without hard links (some removable and network file systems): a copy.
    auto bytes = ReadWholeFile(path, error);
    return bytes && WriteFileAtomic(backup, *bytes, error, errorCode);
}
}  // namespace

std::string BackupPath(const std::string& path) {
    return path + ".bak";
}

bool Write(const std::string& path, const std::string& bytes, std::string* error, int* errorCode) {
    if (bytes.size() > kMaxFileBytes) return WriteFileAtomic(path, bytes, error, errorCode);
    if (!KeepAsBackup(path, error, errorCode)) return false;
    return WriteFileAtomic(path, bytes, error, errorCode);
}

bool Remove(const std::string& path, std::string* error, int* errorCode) {
    for (const std::string& p : {path, BackupPath(path)}) {
        if (::unlink(p.c_str()) != 0 && errno != ENOENT)
            return Fail(error, errorCode, "cannot remove " + p, errno);
        // Storage that is not a plain disk is told of the removal as of a write.
        Platform::Current().FileWritten(p);
    }
    return true;
}

Loaded Read(const std::string& path, const Check& isGood, size_t maxBytes) {
    Loaded out;
    std::string why;
    auto bytes = ReadWholeFile(path, &why, maxBytes);
    const bool mainMissing = !bytes && ::access(path.c_str(), F_OK) != 0 && errno == ENOENT;
    if (bytes && isGood(*bytes, &why)) {
        out.bytes = std::move(bytes);
        return out;
    }
    const std::string backupPath = BackupPath(path);
    std::string backupWhy;
    auto backup = ReadWholeFile(backupPath, &backupWhy, maxBytes);
    if (!backup || !isGood(*backup, &backupWhy)) {
        if (!mainMissing) out.problem = why;
        return out;
    }
    out.problem = mainMissing ? path + " is missing" : why;
    out.fromBackup = true;
    // The main file goes back to the last good one; a write that fails here (a folder in its
    // place, say) keeps the values all the same.
    WriteFileAtomic(path, *backup, nullptr);
    out.bytes = std::move(backup);
    return out;
}
}  // namespace BackedUpFile
