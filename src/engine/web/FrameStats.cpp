#include "engine/web/FrameStats.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {
constexpr int kKept = 4096;
std::array<double, kKept> g_ms{};
int g_count = 0;  // frames since the last reset; the newest kKept are kept
double g_start = 0;
}  // namespace

namespace FrameStats {
void Begin() {
    g_start = emscripten_get_now();
}

void End() {
    g_ms[size_t(g_count % kKept)] = emscripten_get_now() - g_start;
    ++g_count;
}
}  // namespace FrameStats

extern "C" {
EMSCRIPTEN_KEEPALIVE void brixora_web_frame_stats_reset() {
    g_count = 0;
}

// out: frames, mean, median, 95th percentile and worst frame in milliseconds.
EMSCRIPTEN_KEEPALIVE void brixora_web_frame_stats(double* out) {
    const int n = std::min(g_count, kKept);
    std::vector<double> v(g_ms.begin(), g_ms.begin() + n);
    std::sort(v.begin(), v.end());
    double sum = 0;
    for (double d : v) sum += d;
    out[0] = g_count;
    out[1] = n ? sum / n : 0;
    out[2] = n ? v[size_t(n / 2)] : 0;
    out[3] = n ? v[size_t(std::min(n - 1, n * 95 / 100))] : 0;
    out[4] = n ? v.back() : 0;
}
}
