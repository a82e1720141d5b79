/*
 * Holds one pointer without owning it; a later SetCurrent replaces the earlier platform.
 */
#include "sdk/AdPlatform.h"

namespace AdPlatform {
namespace {
IAdPlatform* g_current = nullptr;
}
IAdPlatform* Current() {
    return g_current;
}
void SetCurrent(IAdPlatform* platform) {
    g_current = platform;
}
}  // namespace AdPlatform
