#include "engine/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/Platform.h"

namespace fs = std::filesystem;

namespace DataFolder {
namespace {
std::string g_path;

// A disk with no room left is still a folder we save into: the game starts, and the player is
// told that saves fail until there is room again.
bool IsOnlyFull(int err) {
    return err == ENOSPC || err == EDQUOT;
}

// Being able to create a folder does not mean we can save into it (read-only mounts).
bool ProbeWritable(const std::string& dir, std::string* reason) {
    const std::string probe = dir + "/.brixora-probe-" + std::to_string(::getpid());
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        *reason = std::strerror(errno);
        return IsOnlyFull(errno);
    }
    bool ok = ::write(fd, "x", 1) == 1;
    int err = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!ok) *reason = std::strerror(err);
    return ok || IsOnlyFull(err);
}

// Only the non-throwing checks: a name too long or a link loop is a reason to report, not an abort.
bool Prepare(const std::string& dir, std::string* error) {
    std::error_code created, checked;
    fs::create_directories(dir, created);
    std::string reason;
    if (!fs::is_directory(dir, checked)) {
        reason = created ? created.message() : checked ? checked.message() : "not a folder";
    } else if (ProbeWritable(dir, &reason)) {
        return true;
    }
    if (error) *error = "cannot use the data folder '" + dir + "': " + reason;
    return false;
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}
}  // namespace

bool Init(const std::string& explicitDir, std::string* error) {
    g_path.clear();
    std::string dir = explicitDir.empty() ? Platform::Current().UserDataFolder(error) : explicitDir;
    if (dir.empty()) return false;
    dir = WithoutTrailingSlash(dir);
    if (!Prepare(dir, error)) return false;
    g_path = dir;
    return true;
}

const std::string& Path() {
    return g_path;
}

std::string File(const std::string& name) {
    return g_path.empty() ? name : g_path + "/" + name;
}
}  // namespace DataFolder
