// Sound through the page's Web Audio context: our AudioWorklet processor (or, where that is missing,
// a script processor) plays stereo frames from the shared mixer, mixed on the main thread. Browsers
// start the context suspended; the first touch or key resumes it. While the mixer is silent the
// page stops feeding and suspends the context, and the next voice wakes it again.
#pragma once
#include <memory>

#include "engine/AudioDevice.h"

namespace WebAudio {
// nullptr when the browser has no Web Audio.
std::unique_ptr<AudioDevice> Open();
}  // namespace WebAudio
