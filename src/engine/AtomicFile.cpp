#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/Platform.h"

namespace {
struct CrashPlan {
    bool armed = false;
    int skipWrites = 0;
    size_t bytes = 0;
};
CrashPlan g_crash;

bool Fail(std::string* error, const std::string& what, int err) {
    if (error) *error = what + ": " + std::strerror(err);
    return false;
}

// Returns how many bytes may be written before the simulated crash, or npos for no crash.
size_t TakeCrashLimit() {
    if (!g_crash.armed) return std::string::npos;
    if (g_crash.skipWrites-- > 0) return std::string::npos;
    g_crash.armed = false;
    return g_crash.bytes;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    return dir.empty() ? "." : dir;
}

bool SyncFolder(const std::string& dir, std::string* error) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Fail(error, "cannot open folder " + dir, errno);
    bool ok = ::fsync(fd) == 0;
    int err = errno;
    ::close(fd);
    return ok ? true : Fail(error, "cannot sync folder " + dir, err);
}
}  // namespace

std::string AtomicTempPath(const std::string& path) {
    return path + ".tmp";
}

void SimulateAtomicWriteCrash(int skipWrites, size_t bytes) {
    g_crash = {true, skipWrites, bytes};
}
void ClearAtomicWriteCrash() {
    g_crash = {};
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error) {
    const std::string tmp = AtomicTempPath(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + tmp, errno);
    const size_t limit = TakeCrashLimit();
    if (limit != std::string::npos) {
        WriteAll(fd, bytes.data(), std::min(limit, bytes.size()));
        ::close(fd);
        if (error) *error = "simulated crash while writing " + tmp;
        return false;
    }
    if (!WriteAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return Fail(error, "cannot write " + tmp, err);
    }
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return Fail(error, "cannot write " + tmp, err);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return Fail(error, "cannot replace " + path, err);
    }
    if (!SyncFolder(FolderOf(path), error)) return false;
    Platform::Current().FileWritten(path);
    return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    out.reserve(size_t(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, size_t(n));
    }
    ::close(fd);
    return out;
}
