/*
 * Turns SDL controller events into key presses. Translate is the way in: device events open and
 * close controllers, button presses are looked up in ButtonKey, and stick motion goes through
 * Stick, which remembers the held arrow per axis. Only presses come out; releases of buttons and
 * sticks produce no event.
 */
#include "engine/sdl/SdlGamepad.h"

#include <SDL.h>

#include <algorithm>

namespace {
// KeyCode::None marks a button without a key, which Translate drops.
KeyCode ButtonKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::Down;
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::Enter;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::Escape;
        case SDL_CONTROLLER_BUTTON_X:
            return KeyCode::Tab;
        default:
            return KeyCode::None;
    }
}

PlatformEvent KeyEvent(KeyCode k) {
    PlatformEvent e;
    e.type = PlatformEvent::Type::Key;
    e.key = k;
    return e;
}
}  // namespace

SdlGamepad::SdlGamepad() {
    // Controllers already plugged in arrive as added events when the subsystem starts; the ones
    // opened before we existed are picked up here.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    // Open takes positions in SDL's current device list; added events that later name the same
    // controllers are dropped by its duplicate check.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
}

SdlGamepad::~SdlGamepad() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (int32_t id : open_)
        if (SDL_GameController* c = SDL_GameControllerFromInstanceID(id)) SDL_GameControllerClose(c);
}

void SdlGamepad::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL counts opens per controller, so a second one would need a second close; a negative id is
    // SDL's failure value.
    if (id < 0 || std::find(open_.begin(), open_.end(), id) != open_.end()) return;
    if (SDL_GameControllerOpen(deviceIndex)) open_.push_back(id);
}

void SdlGamepad::Close(int32_t id) {
    auto it = std::find(open_.begin(), open_.end(), id);
    if (it == open_.end()) return;
    open_.erase(it);
    if (SDL_GameController* c = SDL_GameControllerFromInstanceID(id)) SDL_GameControllerClose(c);
}

// A lean past kPressAt presses the arrow once; the stick must come back inside kReleaseAt
// before that axis presses again, so a resting stick never drifts the cursor.
bool SdlGamepad::Stick(int axis, int value, PlatformEvent& out) {
    const int slot = axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : axis == SDL_CONTROLLER_AXIS_LEFTY ? 1 : -1;
    if (slot < 0) return false;
    KeyCode& held = stick_[slot];
    // Between the thresholds nothing changes: 21000 on x presses Right, 15000 keeps it held,
    // another 21000 is silent, and 11000 lets go so that the next 21000 presses again.
    if (std::abs(value) < kReleaseAt) {
        held = KeyCode::None;
        return false;
    }
    if (std::abs(value) < kPressAt) return false;
    // SDL's y axis grows downwards.
    const KeyCode k =
        slot == 0 ? (value < 0 ? KeyCode::Left : KeyCode::Right) : (value < 0 ? KeyCode::Up : KeyCode::Down);
    // The opposite arrow differs from the held one, so a jump from 21000 to -21000 presses Left
    // without passing the centre.
    if (k == held) return false;
    held = k;
    out = KeyEvent(k);
    return true;
}

bool SdlGamepad::Translate(const SDL_Event& e, PlatformEvent& out) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Open(e.cdevice.which);
            return false;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Unlike an added event, a removed one carries the instance id, the same value that
            // open_ stores.
            Close(e.cdevice.which);
            return false;
        case SDL_CONTROLLERBUTTONDOWN: {
            const KeyCode k = ButtonKey(e.cbutton.button);
            if (k == KeyCode::None) return false;
            out = KeyEvent(k);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            return Stick(e.caxis.axis, e.caxis.value, out);
        default:
            return false;
    }
}
