// Time spent inside each browser frame (input, update, drawing, presenting), kept for the page's
// bench and tests to read.
#pragma once

namespace FrameStats {
void Begin();
void End();
}  // namespace FrameStats
