// The advertising platform the app runs with: none until one registers (the house-ad network of
// the main scene, or a test's fake).
#pragma once
#include "sdk/IAdPlatform.h"

namespace AdPlatform {
IAdPlatform* Current();
// The platform unregisters itself before it dies; null clears.
void SetCurrent(IAdPlatform* platform);
}  // namespace AdPlatform
