/*
 * Provides an output device that only inherits the base class's behaviour.
 */
#include "engine/AudioDevice.h"

namespace {
class NullAudioDevice : public AudioDevice {};
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::OpenNull() {
    return std::make_unique<NullAudioDevice>();
}
