// Time spent inside each browser frame (input, update, drawing, presenting), kept for the page's
// bench and tests to read.
#pragma once

#include <vector>

namespace FrameStats {
void Begin();
void End();
// out: frames, mean, median, 95th percentile and worst frame of `ms`.
void Summarize(std::vector<double> ms, double* out);
}  // namespace FrameStats
