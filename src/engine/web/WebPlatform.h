// The browser backend (WebAssembly): a canvas for the window, Web Audio for sound, IndexedDB
// behind the data folder, the page's animation frames for the loop.
#pragma once
#include "engine/Platform.h"

class WebPlatform : public IPlatform {
  public:
    // The canvas of the page, filling it at the device's pixel ratio; the size is the page's.
    std::unique_ptr<IWindow> OpenWindow(int width, int height, std::string* error) override;
    std::unique_ptr<AudioDevice> OpenAudio() override;
    // "/data": IndexedDB mounted and loaded by the page script before the program starts.
    std::string UserDataFolder(std::string* error) override;
    // Copies the data folder to IndexedDB (asynchronous; a newer request waits for the one running).
    void FileWritten(const std::string& path) override;
    // Runs frame() from requestAnimationFrame and never returns.
    void RunFrameLoop(const std::function<bool()>& frame) override;
    bool FramesOutliveCaller() const override { return true; }
    void Vibrate() override;
    bool OpenWebAddress(const std::string& url) override;
    std::string PageAddress() const override;
};
