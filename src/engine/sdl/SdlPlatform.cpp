/*
 * Provides the desktop services behind IPlatform, which Platform::CreateDefault hands out as an
 * SdlPlatform. Window and audio creation are passed on to SdlWindow and SdlAudio, while the frame
 * loop, the data folder, web addresses and rumble are handled here. Rumble relies on Controller,
 * which remembers its device in g_controller between calls.
 */
#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlWindow.h"

namespace {
// Only the id is kept: SDL frees its controllers when the subsystem shuts down.
SDL_JoystickID g_controller = -1;

// Reuses the remembered controller while it is attached; otherwise closes it, which balances the
// open made below, and takes the first one that opens.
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
        // Index i can shift as devices come and go; the instance id stays with this connection.
        g_controller = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        return c;
    }
    return nullptr;
}
}  // namespace

std::unique_ptr<IWindow> SdlPlatform::OpenWindow(int width, int height, std::string* error) {
    return SdlWindow::Create(width, height, error);
}

std::unique_ptr<AudioDevice> SdlPlatform::OpenAudio() {
    return SdlAudio::Open();
}

std::string SdlPlatform::UserDataFolder(std::string* error) {
    // SDL would build "/Brixora/..." from an empty XDG_DATA_HOME; unset means ~/.local/share.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg) ::unsetenv("XDG_DATA_HOME");
    char* p = SDL_GetPrefPath("Brixora", "Brixora");
    if (!p) {
        if (error) *error = std::string("cannot find a folder for saved data: ") + SDL_GetError();
        return "";
    }
    std::string path = p;
    SDL_free(p);
    return path;
}

void SdlPlatform::RunFrameLoop(const std::function<bool()>& frame) {
    for (;;) {
        auto start = std::chrono::steady_clock::now();
        if (!frame()) return;
        // vsync paces the loop when available; this keeps a software renderer from spinning.
        auto spent = std::chrono::steady_clock::now() - start;
        // A frame that took 3 ms sleeps for 5 more, one of 10 ms not at all, which caps the loop
        // at 125 frames a second.
        if (spent < std::chrono::milliseconds(8))
            std::this_thread::sleep_for(std::chrono::milliseconds(8) - spent);
    }
}

void SdlPlatform::Vibrate() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    // Low-frequency motor at three quarters, high-frequency at full strength, for 200 ms.
    if (SDL_GameController* c = Controller()) SDL_GameControllerRumble(c, 0xC000, 0xFFFF, 200);
}

bool SdlPlatform::OpenWebAddress(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

std::unique_ptr<IPlatform> Platform::CreateDefault() {
    return std::make_unique<SdlPlatform>();
}
