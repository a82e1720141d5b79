// A few worker threads that draw bands of a frame side by side with the main thread.
#pragma once
#include <functional>

namespace TileWorkers {
// Threads that take part, the calling one included (1 on a single core).
int Count();
// Calls job(0) .. job(n - 1), spread over the workers and the calling thread; returns when all
// are done. Jobs must touch disjoint data.
void Run(int n, const std::function<void(int)>& job);
}  // namespace TileWorkers
