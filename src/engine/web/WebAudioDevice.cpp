#include "engine/web/WebAudioDevice.h"

#include <emscripten.h>

#include <vector>

#include "engine/AudioMixer.h"

namespace {
EM_JS(int, brixora_js_open_audio, (), { return Module['brixora'].openAudio(); });
EM_JS(void, brixora_js_close_audio, (), { Module['brixora'].closeAudio(); });
EM_JS(void, brixora_js_wake_audio, (), { Module['brixora'].wakeAudio(); });

bool g_open = false;
std::vector<float> g_buffer;  // stereo-interleaved frames handed to the page

class WebAudioDevice : public AudioDevice {
  public:
    // A voice started: an output resting in silence starts again (the page ignores it otherwise).
    WebAudioDevice() {
        AudioMixer::Instance().SetWakeHandler([] { brixora_js_wake_audio(); });
    }
    ~WebAudioDevice() override {
        AudioMixer::Instance().SetWakeHandler(nullptr);
        g_open = false;
        brixora_js_close_audio();
    }
};
}  // namespace

namespace WebAudio {
std::unique_ptr<AudioDevice> Open() {
    if (g_open || brixora_js_open_audio() <= 0) return nullptr;
    g_open = true;
    return std::make_unique<WebAudioDevice>();
}
}  // namespace WebAudio

// Whether the page may let its output rest: nothing to hear now.
extern "C" EMSCRIPTEN_KEEPALIVE int brixora_web_audio_silent() {
    return AudioMixer::Instance().Silent() ? 1 : 0;
}

// Called by the page's audio callback: a pointer to `frames` mixed stereo frames, or 0.
extern "C" EMSCRIPTEN_KEEPALIVE float* brixora_web_mix(int frames, int sampleRate) {
    if (!g_open || frames <= 0) return nullptr;
    g_buffer.resize(size_t(frames) * 2);
    AudioMixer::Instance().Mix(g_buffer.data(), frames, sampleRate);
    return g_buffer.data();
}
