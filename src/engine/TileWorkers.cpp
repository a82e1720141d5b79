/*
 * Splits a batch of numbered jobs between a small shared pool, started on first use, and the
 * calling thread. Run publishes the batch under the mutex and raises the generation; the threads
 * wake and draw indices from a shared counter until it passes the total. The caller draws too,
 * then waits for the finished count.
 */
#include "engine/TileWorkers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace TileWorkers {
namespace {
struct Pool {
    std::mutex mutex;
    std::condition_variable wake, done;
    const std::function<void(int)>* job = nullptr;
    std::atomic<int> next{0};
    int total = 0, finished = 0;
    long long generation = 0;
    bool stopping = false;
    std::vector<std::thread> threads;

    void Work() {
        for (int i; (i = next.fetch_add(1)) < total;) {
            (*job)(i);
            std::lock_guard lock(mutex);
            // Counted under the mutex, so the waiting Run cannot miss the last notification.
            if (++finished == total) done.notify_all();
        }
    }
    void Loop() {
        long long seen = 0;
        std::unique_lock lock(mutex);
        for (;;) {
            // Comparing generations lets a thread that was not waiting at the notification still
            // notice the new batch.
            wake.wait(lock, [&] { return stopping || generation != seen; });
            if (stopping) return;
            seen = generation;
            lock.unlock();
            Work();
            lock.lock();
        }
    }
    Pool() {
        // A frame is short: more threads than this cost more to wake than they save.
        int n = std::clamp(int(std::thread::hardware_concurrency()) - 1, 0, 3);
        for (int i = 0; i < n; ++i) threads.emplace_back([this] { Loop(); });
    }
    ~Pool() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (auto& t : threads) t.join();
    }
};
Pool& P() {
    static Pool p;
    return p;
}
}  // namespace

int Count() {
    return int(P().threads.size()) + 1;
}

// The pool holds one batch at a time, so a job must not call Run itself. The pointer to job stays
// valid because Run returns only after the count is full.
void Run(int n, const std::function<void(int)>& job) {
    Pool& p = P();
    if (n <= 0) return;
    if (p.threads.empty() || n == 1) {
        for (int i = 0; i < n; ++i) job(i);
        return;
    }
    {
        std::lock_guard lock(p.mutex);
        p.job = &job;
        p.total = n;
        p.finished = 0;
        p.next = 0;
        ++p.generation;
    }
    p.wake.notify_all();
    p.Work();
    std::unique_lock lock(p.mutex);
    p.done.wait(lock, [&] { return p.finished == p.total; });
    p.job = nullptr;
}
}  // namespace TileWorkers
