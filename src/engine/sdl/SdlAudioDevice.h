// Sound output through SDL's audio device: its callback thread pulls from the shared mixer.
#pragma once
#include <memory>

#include "engine/AudioDevice.h"

namespace SdlAudio {
// nullptr (with a warning logged) when no device could be opened.
std::unique_ptr<AudioDevice> Open();
}  // namespace SdlAudio
