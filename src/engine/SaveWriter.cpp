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
#include <system_error>
#include <thread>
#include <utility>

#include "engine/AtomicFile.h"
#include "engine/BackedUpFile.h"
#include "engine/BackgroundWork.h"
#include "engine/Platform.h"

namespace SaveWriter {
namespace {
// The mutex guards the lists and both flags. `wake` tells the writer there is work or a stop;
// `idle` tells WaitIdle that nothing is left.
struct State {
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::vector<Job> pending;
    std::vector<Failure> failures;
    // Every result in order: a failure, or a file written (empty error).
    std::vector<Failure> results;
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
        // Destroying a std::thread that is still joinable ends the program, so the join has to
        // happen here.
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

// A removed name is only sure to stay removed after a power loss once its folder is synced too.
// This is a best effort: the caller hears nothing of a failure. A bare file name has an empty
// parent, hence ".".
void SyncFolderOf(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Appends only to a regular file that is there already: the first write of a file replaces it whole.
// A file may not grow past what a reader accepts.
// `*at` is told where the bytes start and `*taken` what file took them.
bool AppendDurably(const std::string& path, const std::string& bytes, std::string* error, int* code,
                   uint64_t* at, struct stat* taken) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        *code = errno;
        *error = Errno("cannot append to " + path, errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *code = EISDIR;
        *error = "cannot append to " + path + ": not a regular file";
        return false;
    }
    if (uint64_t(st.st_size) + bytes.size() > kMaxFileBytes) {
        ::close(fd);
        *code = EFBIG;
        *error =
            "cannot append to " + path + ": it would grow past " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            *code = n < 0 ? errno : EIO;
            *error = Errno("cannot append to " + path, *code);
            // A record cut short is taken back, so the next one starts on a record boundary.
            if (::ftruncate(fd, st.st_size) != 0) *error += " (a partial record stays)";
            ::close(fd);
            return false;
        }
        data += n;
        left -= size_t(n);
    }
    bool ok = ::fdatasync(fd) == 0;
    int err = errno;
    ::close(fd);
    if (!ok) *code = err, *error = Errno("cannot sync " + path, err);
    *at = uint64_t(st.st_size);
    *taken = st;
    return ok;
}

bool Replace(const Job& job, const std::string& bytes, std::string* error, int* code) {
    return job.keepBackup ? BackedUpFile::Write(job.path, bytes, error, code)
                          : WriteFileAtomic(job.path, bytes, error, code);
}

// The file a job with pieces wrote, opened again: its bytes from `base` on are the job's.
std::shared_ptr<const Placement> Place(const Job& job, uint64_t base, const std::string* whole,
                                       const struct stat* appended) {
    auto file = StoredEntries::Open(job.path, kMaxFileBytes, nullptr);
    const uint64_t size = whole ? whole->size() : job.bytes.size();
    if (!file || file->Size() < base + size) return nullptr;
    if (appended && !file->Is(uint64_t(appended->st_dev), uint64_t(appended->st_ino))) return nullptr;
    auto out = std::make_shared<Placement>();
    out->path = job.path;
    out->pieces = job.pieces;
    out->base = base;
    out->file = file;
    out->whole = whole != nullptr;
    if (whole) {
        // Replayed as the file holds it, so its lists' entries are kept as places in it.
        if (file->Size() != whole->size()) return nullptr;
        auto journal = std::make_shared<PrefsDocument>();
        size_t valid = 0;
        if (PrefsDocument::Replay(*whole, *journal, &valid, file) && valid == whole->size())
            out->journal = std::move(journal);
    }
    return out;
}

bool Run(const Job& job, std::string* error, int* code, std::shared_ptr<const Placement>* placed) {
    switch (job.op) {
        case Op::Replace:
            if (!Replace(job, job.bytes, error, code)) return false;
            if (!job.pieces.empty()) *placed = Place(job, 0, &job.bytes, nullptr);
            return true;
        case Op::Append: {
            uint64_t at = 0;
            struct stat taken {};
            if (!AppendDurably(job.path, job.bytes, error, code, &at, &taken)) return false;
            Platform::Current().FileWritten(job.path);
            if (!job.pieces.empty()) *placed = Place(job, at, nullptr, &taken);
            return true;
        }
        case Op::Remove:
            if (job.keepBackup ? !BackedUpFile::Remove(job.path, error, code)
                               : ::unlink(job.path.c_str()) != 0 && errno != ENOENT) {
                if (!job.keepBackup) *code = errno, *error = Errno("cannot remove " + job.path, errno);
                return false;
            }
            SyncFolderOf(job.path);
            if (!job.keepBackup) Platform::Current().FileWritten(job.path);
            return true;
        case Op::Run:
            return job.run(error, code);
        case Op::Compact: {
            auto bytes = ReadWholeFile(job.path, error);
            if (!bytes) return false;
            const std::string compacted = job.compact(*bytes);
            if (!Replace(job, compacted, error, code)) return false;
            if (!job.pieces.empty()) *placed = Place(job, 0, &compacted, nullptr);
            return true;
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
    for (const Piece& piece : job.pieces)
        last->pieces.push_back({piece.ticket, last->bytes.size() + piece.at});
    last->bytes += job.bytes;
}

// Writes everything pending, with the lock released while writing.
void WritePending(State& s, std::unique_lock<std::mutex>& lock) {
    std::vector<Job> jobs = std::move(s.pending);
    s.pending.clear();
    s.writing = true;
    lock.unlock();
    std::vector<Failure> results;
    for (const Job& job : jobs) {
        std::string error;
        int code = 0;
        std::shared_ptr<const Placement> placed;
        if (Run(job, &error, &code, &placed))
            results.push_back({job.path, "", 0, std::move(placed)});
        else
            results.push_back({job.path, error.empty() ? "cannot write " + job.path : error, code, nullptr});
    }
    lock.lock();
    s.writing = false;
    for (auto& r : results) {
        if (!r.error.empty()) s.failures.push_back(r);
        s.results.push_back(std::move(r));
    }
    // Nobody collecting (a tool without a frame loop): the successes are not kept for ever.
    // A placement not taken only leaves its entries' texts in memory.
    if (s.results.size() > 4096) std::erase_if(s.results, [](const Failure& r) { return r.error.empty(); });
    if (s.pending.empty()) s.idle.notify_all();
}

void Loop() {
    State& s = S();
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&] { return s.stopping || !s.pending.empty(); });
        // A stop request alone does not end the loop: jobs still waiting are written first, and
        // the thread leaves once the list is empty.
        if (s.pending.empty()) break;
        WritePending(s, lock);
    }
    s.writing = false;
    s.idle.notify_all();
}
}  // namespace

void Submit(std::vector<Job> jobs) {
    if (jobs.empty()) return;
    State& s = S();
    std::unique_lock lock(s.mutex);
    for (Job& job : jobs) Enqueue(s.pending, std::move(job));
    std::stable_partition(s.pending.begin(), s.pending.end(), [](const Job& j) { return !j.last; });
    if (!BackgroundWork::Allowed()) {
        // Written before Submit returns (after what a writer started earlier is still writing).
        s.idle.wait(lock, [&] { return !s.writing; });
        WritePending(s, lock);
        return;
    }
    if (!s.thread.joinable()) {
        s.stopping = false;
        try {
            s.thread = std::thread(Loop);
        } catch (const std::system_error&) {
            // No thread to be had (a platform without threads): written now as well.
            WritePending(s, lock);
            return;
        }
    }
    s.wake.notify_one();
}

void WaitIdle() {
    State& s = S();
    std::unique_lock lock(s.mutex);
    // Jobs handed over by others during the wait are waited for as well.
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
    // The failures go out through the return value, so they leave `results` too; the successes
    // stay there for DeliverFailures.
    std::erase_if(s.results, [](const Failure& r) { return !r.error.empty(); });
    return std::exchange(s.failures, {});
}

void DeliverFailures() {
    std::vector<Failure> results;
    {
        State& s = S();
        std::lock_guard lock(s.mutex);
        results = std::exchange(s.results, {});
        s.failures.clear();
    }
    for (const Failure& r : results) {
        if (!r.error.empty()) {
            Failed().Invoke(r);
            continue;
        }
        Written().Invoke(r.path);
        if (r.placement) Placed().Invoke(*r.placement);
    }
}

Event<const Failure&>& Failed() {
    static Event<const Failure&> e;
    return e;
}

Event<const std::string&>& Written() {
    static Event<const std::string&> e;
    return e;
}

Event<const Placement&>& Placed() {
    static Event<const Placement&> e;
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
    // Joined outside the lock, because Loop needs the mutex to finish. Afterwards the thread is no
    // longer joinable, which is how Submit knows to start another.
    s.thread.join();
}
}  // namespace SaveWriter
