#include <SDL.h>

#include "engine/Platform.h"

namespace {
// Only the id is kept: SDL frees its controllers when the subsystem shuts down.
SDL_JoystickID g_controller = -1;

SDL_GameController* Controller() {
    if (g_controller >= 0) {
        SDL_GameController* c = SDL_GameControllerFromInstanceID(g_controller);
        if (c && SDL_GameControllerGetAttached(c)) return c;
        if (c) SDL_GameControllerClose(c);
        g_controller = -1;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (!c) continue;
        g_controller = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        return c;
    }
    return nullptr;
}

bool SafeUrl(const std::string& url) {
    const char* scheme = url.rfind("https://", 0) == 0  ? "https://"
                         : url.rfind("http://", 0) == 0 ? "http://"
                                                        : nullptr;
    if (!scheme || url.size() <= std::char_traits<char>::length(scheme)) return false;
    for (unsigned char ch : url)
        if (ch <= 0x20 || ch == 0x7f) return false;
    return true;
}
}  // namespace

namespace Platform {
void Vibrate() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    if (SDL_GameController* c = Controller()) SDL_GameControllerRumble(c, 0xC000, 0xFFFF, 200);
}

bool OpenUrl(const std::string& url) {
    if (!SafeUrl(url)) return false;
    return SDL_OpenURL(url.c_str()) == 0;
}
}  // namespace Platform
