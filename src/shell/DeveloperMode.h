// Whether this run has the developer's panels and the hidden doors that open them: only when the
// app is started with --developer or built with BRIXORA_DEVELOPER. A player's run has neither.
#pragma once

namespace DeveloperMode {
bool Enabled();
void SetEnabled(bool enabled);
}  // namespace DeveloperMode
