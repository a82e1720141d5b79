// Per-frame timings for the benchmarks: when BRIXORA_FRAME_LOG names a file, every pass of the
// frame loop is recorded (start on the monotonic clock, main-thread time, whether it drew, the
// scene) and the lines are written there on exit.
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
    void Record(int64_t startNs, int64_t endNs, bool presented, const std::string& scene);

  private:
    struct Entry {
        int64_t start, duration;
        bool presented;
        std::string scene;
    };
    std::string path_;
    std::vector<Entry> entries_;
};
