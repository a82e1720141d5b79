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

bool Fail(std::string* error, int* errorCode, const std::string& what, int err) {
    if (error) *error = what + ": " + std::strerror(err);
    if (errorCode) *errorCode = err;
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
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    return dir.empty() ? "." : dir;
}

bool SyncFolder(const std::string& dir, std::string* error, int* errorCode) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Fail(error, errorCode, "cannot open folder " + dir, errno);
    bool ok = ::fsync(fd) == 0;
    int err = errno;
    ::close(fd);
    return ok ? true : Fail(error, errorCode, "cannot sync folder " + dir, err);
}

// A new file only: whatever is there (a crash's leftover, or a planted link) is removed first,
// never opened, so the bytes can only land in a file this call made.
int CreateExclusive(const std::string& tmp) {
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(tmp.c_str(), flags, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
    if (::unlink(tmp.c_str()) != 0) return -1;
    return ::open(tmp.c_str(), flags, 0644);
}

std::string SizeText(size_t bytes) {
    return std::to_string(bytes) + " bytes";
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

bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error, int* errorCode) {
    // Nothing would read it back: refusing now keeps the last file that can be read.
    if (bytes.size() > kMaxFileBytes)
        return Fail(error, errorCode,
                    "cannot write " + path + " of " + SizeText(bytes.size()) + " (at most " +
                        SizeText(kMaxFileBytes) + ")",
                    EFBIG);
    const std::string tmp = AtomicTempPath(path);
    int fd = CreateExclusive(tmp);
    if (fd < 0) return Fail(error, errorCode, "cannot create " + tmp, errno);
    const size_t limit = TakeCrashLimit();
    if (limit != std::string::npos) {
        WriteAll(fd, bytes.data(), std::min(limit, bytes.size()));
        ::close(fd);
        if (error) *error = "simulated crash while writing " + tmp;
        if (errorCode) *errorCode = EIO;
        return false;
    }
    if (!WriteAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return Fail(error, errorCode, "cannot write " + tmp, err);
    }
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return Fail(error, errorCode, "cannot write " + tmp, err);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return Fail(error, errorCode, "cannot replace " + path, err);
    }
    if (!SyncFolder(FolderOf(path), error, errorCode)) return false;
    Platform::Current().FileWritten(path);
    return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error, size_t maxBytes) {
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = "cannot read " + path + ": " + why;
        return std::nullopt;
    };
    // Non-blocking, so a pipe in place of the file cannot stall the open; anything but a
    // regular file is refused before a byte is read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        return fail(std::strerror(err));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("not a regular file");
    }
    // The reported size is checked, never trusted for an allocation: a sparse file can claim
    // terabytes.
    if (st.st_size < 0 || uint64_t(st.st_size) > maxBytes) {
        ::close(fd);
        return fail("too large (" + SizeText(size_t(st.st_size)) + ", at most " + SizeText(maxBytes) + ")");
    }
    std::string out;
    out.reserve(size_t(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            return fail(std::strerror(err));
        }
        if (n == 0) break;
        // It may grow while being read.
        if (out.size() + size_t(n) > maxBytes) {
            ::close(fd);
            return fail("too large (more than " + SizeText(maxBytes) + ")");
        }
        out.append(buf, size_t(n));
    }
    ::close(fd);
    return out;
}
