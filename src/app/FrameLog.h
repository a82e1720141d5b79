// Per-frame timings for the benchmarks: when BRIXORA_FRAME_LOG names a file, every pass of the
// frame loop is recorded (start on the monotonic clock, main-thread time, whether it drew, the
// scene, main-thread CPU time, then the CPU time of the tick alone, the pixels redrawn and the
// screen the player saw: the top panel, else the board, else the scene) and the lines are
// written there on exit.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class FrameLog {
  public:
    FrameLog();
    ~FrameLog();
    bool Enabled() const { return !path_.empty(); }
    static int64_t NowNs();
    // CPU time of the calling thread.
    static int64_t ThreadCpuNs();
    void Record(int64_t startNs, int64_t endNs, bool presented, const std::string& scene,
                int64_t tickCpuNs = 0, long long pixels = 0, const std::string& screen = {});

  private:
    struct Entry {
        int64_t start, duration, cpu, tickCpu;
        long long pixels;
        bool presented;
        std::string scene, screen;
    };
    std::string path_;
    std::vector<Entry> entries_;
    int64_t lastCpu_ = 0;
};
