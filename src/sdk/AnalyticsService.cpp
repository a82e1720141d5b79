#include "sdk/AnalyticsService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <set>

#include "engine/DataFolder.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace {
// UTC, ISO 8601 with milliseconds.
std::string IsoTime(long long unixMillis) {
    std::time_t seconds = std::time_t(unixMillis / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", buf, int(unixMillis % 1000));
    return out;
}
std::set<std::string>& RepairedLogs() {
    static std::set<std::string> paths;
    return paths;
}

// The file's length up to and with its last newline: what is after it is a line a kill tore.
std::optional<off_t> WholeLinesLength(int fd, off_t size) {
    char buf[4096];
    off_t end = size;
    while (end > 0) {
        const off_t start = std::max<off_t>(0, end - off_t(sizeof buf));
        const ssize_t n = ::pread(fd, buf, size_t(end - start), start);
        if (n <= 0) return std::nullopt;
        for (ssize_t i = n - 1; i >= 0; --i)
            if (buf[i] == '\n') return start + i + 1;
        end = start;
    }
    return 0;
}

// One write of a whole line. The log is appended to only as a regular file of its own (never
// through a link, never a pipe), its torn tail is cut off the first time a run writes to it, and
// a line that could not be written whole is taken back.
bool AppendLine(const std::string& path, const std::string& line) {
    int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    off_t size = ok ? st.st_size : 0;
    if (ok && RepairedLogs().insert(path).second) {
        const std::optional<off_t> whole = WholeLinesLength(fd, size);
        ok = whole && (*whole == size || ::ftruncate(fd, *whole) == 0);
        if (ok) size = *whole;
    }
    if (ok) {
        const ssize_t n = ::write(fd, line.data(), line.size());
        ok = n == ssize_t(line.size());
        if (!ok && n > 0 && ::ftruncate(fd, size) != 0) RepairedLogs().erase(path);
    }
    ::close(fd);
    return ok;
}
}  // namespace

namespace AnalyticsService {
std::string EventLine(long long unixMillis, const std::string& name, const Json& parameters) {
    Json j = Json::object();
    j["time"] = IsoTime(unixMillis);
    j["name"] = name;
    j["parameters"] = parameters.is_object() ? parameters : Json::object();
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void ForgetRepairs() {
    RepairedLogs().clear();
}

bool CustomEvent(const std::string& name, const Json& parameters) {
    if (DataFolder::Path().empty()) {
        Log::Warning("Analytics event \"" + name + "\" dropped: no data folder");
        return false;
    }
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::Now().time_since_epoch());
    if (AppendLine(DataFolder::File(kFileName), EventLine(now.count(), name, parameters) + '\n')) return true;
    Log::Warning("Analytics event \"" + name + "\" could not be written");
    return false;
}
}  // namespace AnalyticsService
