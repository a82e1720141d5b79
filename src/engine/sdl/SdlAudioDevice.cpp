#include "engine/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <atomic>
#include <string>

#include "engine/AudioMixer.h"
#include "engine/AudioOutputKeeper.h"
#include "engine/Log.h"

namespace {
// Long enough that steady play keeps the device open; the first sound after a rest pays the reopen.
constexpr std::chrono::milliseconds kLinger{3000};

class SdlAudioDevice : public AudioDevice {
  public:
    SdlAudioDevice() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("Audio: no audio driver, sound is off: ") + SDL_GetError());
            return;
        }
        initialised_ = true;
        if (!OpenDevice()) {
            Log::Warning(std::string("Audio: no audio device, sound is off: ") + SDL_GetError());
            return;
        }
        // Closed while nothing plays, reopened (off the main thread) by the next sound.
        keeper_ = std::make_unique<AudioOutputKeeper>(
            AudioMixer::Instance(),
            AudioOutputKeeper::Output{[this] { return Reopen(); }, [this] { CloseDevice(); }}, kLinger, true);
    }
    ~SdlAudioDevice() override {
        keeper_.reset();
        CloseDevice();
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool IsOpen() const { return keeper_ != nullptr; }

  private:
    bool OpenDevice() {
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlAudioDevice::Callback;
        want.userdata = &sampleRate_;
        SDL_AudioSpec have{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device_ == 0) return false;
        // The device starts paused, so the callback cannot read the rate before it is set.
        sampleRate_ = have.freq;
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }
    bool Reopen() {
        if (OpenDevice()) {
            warned_ = false;
            return true;
        }
        // Once per loss, not for every sound while the device is away.
        if (!warned_) Log::Warning(std::string("Audio: the audio device did not reopen: ") + SDL_GetError());
        warned_ = true;
        return false;
    }
    void CloseDevice() {
        if (device_) SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    static void Callback(void* user, Uint8* stream, int bytes) {
        int rate = static_cast<std::atomic<int>*>(user)->load();
        AudioMixer::Instance().Mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)), rate);
    }
    bool initialised_ = false;
    bool warned_ = false;
    SDL_AudioDeviceID device_ = 0;
    std::atomic<int> sampleRate_{44100};
    std::unique_ptr<AudioOutputKeeper> keeper_;
};
}  // namespace

namespace SdlAudio {
std::unique_ptr<AudioDevice> Open() {
    auto device = std::make_unique<SdlAudioDevice>();
    if (!device->IsOpen()) return nullptr;
    return device;
}
}  // namespace SdlAudio
