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

void Summarize(std::vector<double> v, double* out) {
    const size_t n = v.size();
    std::sort(v.begin(), v.end());
    double sum = 0;
    for (double d : v) sum += d;
    out[0] = double(n);
    out[1] = n ? sum / double(n) : 0;
    out[2] = n ? v[n / 2] : 0;
    out[3] = n ? v[std::min(n - 1, n * 95 / 100)] : 0;
    out[4] = n ? v.back() : 0;
}
}  // namespace FrameStats

extern "C" {
EMSCRIPTEN_KEEPALIVE void brixora_web_frame_stats_reset() {
    g_count = 0;
}

// The page's own frames since the last reset, as FrameStats::Summarize writes them.
EMSCRIPTEN_KEEPALIVE const double* brixora_web_frame_stats() {
    static double out[5];
    const int n = std::min(g_count, kKept);
    FrameStats::Summarize(std::vector<double>(g_ms.begin(), g_ms.begin() + n), out);
    return out;
}
}
