#include "engine/SaveWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/AtomicFile.h"

namespace SaveWriter {
namespace {
struct State {
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::vector<Job> pending;
    std::vector<Failure> failures;
    bool writing = false;
    bool stopping = false;
    std::thread thread;
    // At exit the last writes still finish.
    ~State() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        if (thread.joinable()) thread.join();
    }
};
State& S() {
    static State s;
    return s;
}

std::string Errno(const std::string& what, int err) {
    return what + ": " + std::strerror(err);
}

void SyncFolderOf(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Appends only to a regular file that is there already: the first write of a file replaces it whole.
bool AppendDurably(const std::string& path, const std::string& bytes, std::string* error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        *error = Errno("cannot append to " + path, errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *error = "cannot append to " + path + ": not a regular file";
        return false;
    }
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            *error = Errno("cannot append to " + path, errno);
            ::close(fd);
            return false;
        }
        data += n;
        left -= size_t(n);
    }
    bool ok = ::fdatasync(fd) == 0;
    int err = errno;
    ::close(fd);
    if (!ok) *error = Errno("cannot sync " + path, err);
    return ok;
}

bool Run(const Job& job, std::string* error) {
    switch (job.op) {
        case Op::Replace:
            return WriteFileAtomic(job.path, job.bytes, error);
        case Op::Append:
            return AppendDurably(job.path, job.bytes, error);
        case Op::Remove:
            if (::unlink(job.path.c_str()) != 0 && errno != ENOENT) {
                *error = Errno("cannot remove " + job.path, errno);
                return false;
            }
            SyncFolderOf(job.path);
            return true;
        case Op::Run:
            return job.run(error);
        case Op::Compact: {
            auto bytes = ReadWholeFile(job.path);
            if (!bytes) {
                *error = "cannot read " + job.path;
                return false;
            }
            return WriteFileAtomic(job.path, job.compact(*bytes), error);
        }
    }
    return false;
}

// Adds a job behind those still waiting: a whole new content or a removal makes the waiting jobs
// of that file moot; appended records join the last waiting write of the file.
void Enqueue(std::vector<Job>& pending, Job&& job) {
    auto samePath = [&](const Job& p) { return p.path == job.path; };
    if (job.op == Op::Replace || job.op == Op::Remove || job.op == Op::Run) {
        pending.erase(std::remove_if(pending.begin(), pending.end(), samePath), pending.end());
        pending.push_back(std::move(job));
        return;
    }
    auto last = std::find_if(pending.rbegin(), pending.rend(), samePath);
    if (job.op == Op::Compact) {
        // A file about to be replaced whole is compact already.
        if (last != pending.rend() && last->op == Op::Replace) return;
        pending.push_back(std::move(job));
        return;
    }
    if (last == pending.rend() || last->op == Op::Compact) {
        pending.push_back(std::move(job));
        return;
    }
    if (last->op == Op::Remove) last->op = Op::Replace, last->bytes.clear();
    last->bytes += job.bytes;
}

void Loop() {
    State& s = S();
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&] { return s.stopping || !s.pending.empty(); });
        if (s.pending.empty()) break;
        std::vector<Job> jobs = std::move(s.pending);
        s.pending.clear();
        s.writing = true;
        lock.unlock();
        std::vector<Failure> failed;
        for (const Job& job : jobs) {
            std::string error;
            if (!Run(job, &error)) failed.push_back({job.path, error});
        }
        lock.lock();
        s.writing = false;
        for (auto& f : failed) s.failures.push_back(std::move(f));
        if (s.pending.empty()) s.idle.notify_all();
    }
    s.writing = false;
    s.idle.notify_all();
}
}  // namespace

void Submit(std::vector<Job> jobs) {
    if (jobs.empty()) return;
    State& s = S();
    std::lock_guard lock(s.mutex);
    for (Job& job : jobs) Enqueue(s.pending, std::move(job));
    std::stable_partition(s.pending.begin(), s.pending.end(), [](const Job& j) { return !j.last; });
    if (!s.thread.joinable()) {
        s.stopping = false;
        s.thread = std::thread(Loop);
    }
    s.wake.notify_one();
}

void WaitIdle() {
    State& s = S();
    std::unique_lock lock(s.mutex);
    s.idle.wait(lock, [&] { return s.pending.empty() && !s.writing; });
}

bool Busy() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return !s.pending.empty() || s.writing;
}

std::vector<Failure> TakeFailures() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return std::exchange(s.failures, {});
}

void DeliverFailures() {
    for (const Failure& f : TakeFailures()) Failed().Invoke(f);
}

Event<const Failure&>& Failed() {
    static Event<const Failure&> e;
    return e;
}

void Shutdown() {
    State& s = S();
    {
        std::lock_guard lock(s.mutex);
        if (!s.thread.joinable()) return;
        s.stopping = true;
    }
    s.wake.notify_one();
    s.thread.join();
}
}  // namespace SaveWriter
