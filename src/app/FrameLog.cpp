/*
 * Keeps one entry per recorded frame in memory and writes the file only in the destructor, so no
 * file is written between frames. With the variable unset or empty, Record() and the destructor
 * return at once.
 */
#include "app/FrameLog.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace {
// One field of a line: names with spaces would shift the fields after them.
std::string Word(std::string s) {
    // A dash stands in for an empty name, so a line always has eight fields.
    if (s.empty()) return "-";
    for (char& c : s)
        if (c == ' ' || c == '\t' || c == '\n') c = '_';
    return s;
}
}  // namespace

FrameLog::FrameLog() {
    if (const char* p = std::getenv("BRIXORA_FRAME_LOG"); p && *p) path_ = p;
    // Room for 65536 entries, about 18 minutes at 60 frames a second, before the vector must grow
    // during a measured run.
    if (Enabled()) entries_.reserve(1 << 16);
}

FrameLog::~FrameLog() {
    if (!Enabled()) return;
    FILE* f = std::fopen(path_.c_str(), "w");
    if (!f) return;
    for (const Entry& e : entries_)
        std::fprintf(f, "%lld %lld %d %s %lld %lld %lld %s\n", (long long)e.start, (long long)e.duration,
                     e.presented ? 1 : 0, Word(e.scene).c_str(), (long long)e.cpu, (long long)e.tickCpu,
                     e.pixels, Word(e.screen.empty() ? e.scene : e.screen).c_str());
    std::fclose(f);
}

int64_t FrameLog::ThreadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

int64_t FrameLog::NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void FrameLog::Record(int64_t startNs, int64_t endNs, bool presented, const std::string& scene,
                      int64_t tickCpuNs, long long pixels, const std::string& screen) {
    if (!Enabled()) return;
    // CPU since the last record: the frame's own work, without what it waited for.
    int64_t cpu = ThreadCpuNs();
    // lastCpu_ starts at 0, so the first entry also carries the CPU time the thread used before
    // it.
    entries_.push_back(
        {startNs, endNs - startNs, cpu - lastCpu_, tickCpuNs, pixels, presented, scene, screen});
    lastCpu_ = cpu;
}
