// The desktop backend: SDL2 window, audio device, preference path and game controller rumble.
#pragma once
#include "engine/Platform.h"

class SdlPlatform : public IPlatform {
  public:
    std::unique_ptr<IWindow> OpenWindow(int width, int height, std::string* error) override;
    std::unique_ptr<AudioDevice> OpenAudio() override;
    // SDL's per-user preference path (~/.local/share/Brixora/Brixora on Linux).
    std::string UserDataFolder(std::string* error) override;
    // Paced by vsync when the renderer has it; otherwise at most about 120 frames a second.
    void RunFrameLoop(const std::function<bool()>& frame) override;
    void Vibrate() override;
    bool OpenWebAddress(const std::string& url) override;
};
