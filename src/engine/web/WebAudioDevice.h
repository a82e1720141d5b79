// Sound through the page's Web Audio context: a script processor pulls stereo frames from the shared
// mixer on the main thread. Browsers start the context suspended; the first touch or key resumes it.
#pragma once
#include <memory>

#include "engine/AudioDevice.h"

namespace WebAudio {
// nullptr when the browser has no Web Audio.
std::unique_ptr<AudioDevice> Open();
}  // namespace WebAudio
