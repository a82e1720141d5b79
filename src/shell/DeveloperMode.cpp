/*
 * One process-wide flag: the build macro picks its starting value, SetEnabled replaces it later.
 */
#include "shell/DeveloperMode.h"

namespace {
#ifdef BRIXORA_DEVELOPER
bool enabled = true;
#else
bool enabled = false;
#endif
}  // namespace

namespace DeveloperMode {
bool Enabled() {
    return enabled;
}

void SetEnabled(bool on) {
    enabled = on;
}
}  // namespace DeveloperMode
