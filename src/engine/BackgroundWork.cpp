/*
 * Holds one process-wide atomic flag, readable from any thread, starting false under Emscripten
 * and true elsewhere.
 */
#include "engine/BackgroundWork.h"

#include <atomic>

namespace BackgroundWork {
namespace {
#ifdef __EMSCRIPTEN__
std::atomic<bool> g_allowed{false};
#else
std::atomic<bool> g_allowed{true};
#endif
}  // namespace

bool Allowed() {
    return g_allowed;
}

void SetAllowed(bool allowed) {
    g_allowed = allowed;
}
}  // namespace BackgroundWork
