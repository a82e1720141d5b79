/*
 * Plays the mixer's output through SDL. The constructor starts the audio subsystem and opens a
 * device, SDL then calls back whenever it needs samples, and the destructor undoes the steps that
 * succeeded. Open turns a failure at either step into a null pointer.
 */
#include "engine/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <string>

#include "engine/AudioMixer.h"
#include "engine/Log.h"

namespace {
class SdlAudioDevice : public AudioDevice {
  public:
    SdlAudioDevice() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("Audio: no audio driver, sound is off: ") + SDL_GetError());
            return;
        }
        initialised_ = true;
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlAudioDevice::Callback;
        // SDL keeps this address, so the object must not move while the device is open.
        want.userdata = &sampleRate_;
        SDL_AudioSpec have{};
        // Only the frequency may differ from the request, so the callback can count on stereo
        // floats.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device_ == 0) {
            Log::Warning(std::string("Audio: no audio device, sound is off: ") + SDL_GetError());
            return;
        }
        // The device starts paused, so the callback cannot read the rate before it is set.
        sampleRate_ = have.freq;
        SDL_PauseAudioDevice(device_, 0);
    }
    ~SdlAudioDevice() override {
        if (device_) SDL_CloseAudioDevice(device_);
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool IsOpen() const { return device_ != 0; }

  private:
    static void Callback(void* user, Uint8* stream, int bytes) {
        int rate = *static_cast<int*>(user);
        // A frame is two floats, 8 bytes, so a buffer of 8192 bytes asks for 1024 frames.
        AudioMixer::Instance().Mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)), rate);
    }
    bool initialised_ = false;
    SDL_AudioDeviceID device_ = 0;
    int sampleRate_ = 44100;
};
}  // namespace

namespace SdlAudio {
std::unique_ptr<AudioDevice> Open() {
    auto device = std::make_unique<SdlAudioDevice>();
    if (!device->IsOpen()) return nullptr;
    return device;
}
}  // namespace SdlAudio
