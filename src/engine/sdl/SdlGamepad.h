// Game controllers through SDL's game controller API, turned into the keys the app knows: the
// D-pad and the left stick are the arrows, A is Enter, B and Back are Escape, Start pauses (Escape),
// X is Tab (the next tray piece). Controllers are opened as they are plugged in.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/Platform.h"

union SDL_Event;

class SdlGamepad {
  public:
    SdlGamepad();
    ~SdlGamepad();
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;

    // True when the event was a controller's and became a key event in `out`.
    bool Translate(const SDL_Event& e, PlatformEvent& out);
    int OpenCount() const { return int(open_.size()); }

    // How far the stick must lean to press an arrow, and how far back to let it go.
    static constexpr int kPressAt = 20000;
    static constexpr int kReleaseAt = 12000;

  private:
    void Open(int deviceIndex);
    void Close(int32_t instanceId);
    bool Stick(int axis, int value, PlatformEvent& out);

    std::vector<int32_t> open_;  // instance ids of the controllers we opened
    // The arrow each stick axis holds (None when centred), x then y.
    KeyCode stick_[2] = {KeyCode::None, KeyCode::None};
};
