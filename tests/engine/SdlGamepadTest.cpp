// Game controllers through SDL's virtual joystick: no pad is needed on the machine.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/Platform.h"
#include "engine/sdl/SdlGamepad.h"
#include "engine/sdl/SdlPlatform.h"

namespace {
// Globals, because SDL calls Rumble through a plain function pointer. A test that reads the count
// clears it first.
int g_rumbles = 0;
Uint16 g_low = 0, g_high = 0;
int SDLCALL Rumble(void*, Uint16 low, Uint16 high) {
    ++g_rumbles;
    g_low = low, g_high = high;
    return 0;
}

// A pad with every standard button and axis, which records its rumble.
int AttachPad() {
    // Zeroed, so the callbacks not set here are null. SDL checks the version field before it
    // accepts the description.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    desc.Rumble = Rumble;
    return SDL_JoystickAttachVirtualEx(&desc);
}

class SdlGamepadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
            GTEST_SKIP() << "no game controller subsystem: " << SDL_GetError();
        // Made before the pad is attached, so the pad arrives as a plug-in event, which the Pump
        // below hands to Translate.
        pad = std::make_unique<SdlGamepad>();
        device = AttachPad();
        ASSERT_GE(device, 0) << SDL_GetError();
        Pump();
        ASSERT_EQ(pad->OpenCount(), 1) << "opened as it was plugged in";
        // The device index is turned into an instance ID, and the lookup finds only controllers
        // that are already open, so it also proves that SdlGamepad opened this one. The joystick
        // belongs to that controller and is not closed here.
        SDL_GameController* controller =
            SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        ASSERT_NE(controller, nullptr);
        joystick = SDL_GameControllerGetJoystick(controller);
    }
    void TearDown() override {
        // The gamepad goes first, as it holds controllers of the subsystem that is shut down
        // below.
        pad.reset();
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    }
    // The keys the pad's events became.
    std::vector<KeyCode> Pump() {
        std::vector<KeyCode> keys;
        SDL_Event e;
        // Polling also makes SDL read the virtual pad's state and queue its events. Every event
        // goes to Translate, including plugging and unplugging, which yield no key.
        while (SDL_PollEvent(&e)) {
            PlatformEvent out;
            if (pad->Translate(e, out)) {
                EXPECT_EQ(out.type, PlatformEvent::Type::Key);
                keys.push_back(out.key);
            }
        }
        return keys;
    }
    std::vector<KeyCode> Press(SDL_GameControllerButton button) {
        // This only sets the state; the event appears at the next poll. Press and release
        // therefore each need their own Pump, or the press could be lost.
        SDL_JoystickSetVirtualButton(joystick, button, 1);
        std::vector<KeyCode> keys = Pump();
        SDL_JoystickSetVirtualButton(joystick, button, 0);
        std::vector<KeyCode> released = Pump();
        EXPECT_TRUE(released.empty()) << "a release is no key";
        return keys;
    }
    std::vector<KeyCode> Lean(SDL_GameControllerAxis axis, int value) {
        SDL_JoystickSetVirtualAxis(joystick, axis, Sint16(value));
        return Pump();
    }

    std::unique_ptr<SdlGamepad> pad;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

using Keys = std::vector<KeyCode>;

TEST_F(SdlGamepadTest, TheButtonsArriveAsTheKeysEveryScreenKnows) {
    // B, Start and Back share Escape. Y has no key, so its list is empty.
    const struct {
        SDL_GameControllerButton button;
        Keys keys;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {KeyCode::Left}},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {KeyCode::Right}},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, {KeyCode::Up}},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {KeyCode::Down}},
        {SDL_CONTROLLER_BUTTON_A, {KeyCode::Enter}},
        {SDL_CONTROLLER_BUTTON_B, {KeyCode::Escape}},
        {SDL_CONTROLLER_BUTTON_START, {KeyCode::Escape}},
        {SDL_CONTROLLER_BUTTON_BACK, {KeyCode::Escape}},
        {SDL_CONTROLLER_BUTTON_X, {KeyCode::Tab}},
        {SDL_CONTROLLER_BUTTON_Y, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Press(c.button), c.keys) << c.button;
}

TEST_F(SdlGamepadTest, TheStickPressesAnArrowOncePerLeanAndNotWhileResting) {
    // The steps build on each other, since what a reading gives depends on whether the stick was
    // already held. 30000 presses, 15000 does not release, so 25000 is no new press; 0 releases.
    // From rest 19000 is not enough, although a held stick stays held at 15000.
    EXPECT_EQ(Lean(SDL_CONTROLLER_AXIS_LEFTX, 30000), (Keys{KeyCode::Right}));
    EXPECT_EQ(Lean(SDL_CONTROLLER_AXIS_LEFTX, 32767), Keys{}) << "held over: no repeat";
    EXPECT_EQ(Lean(SDL_CONTROLLER_AXIS_LEFTX, 15000), Keys{}) << "between the thresholds it stays held";
    EXPECT_EQ(Lean(SDL_CONTROLLER_AXIS_LEFTX, 25000), Keys{});
    EXPECT_EQ(Lean(SDL_CONTROLLER_AXIS_LEFTX, 0), Keys{});
    EXPECT_EQ(Lean(SDL_CONTROLLER_AXIS_LEFTX, -30000), (Keys{KeyCode::Left}));
    // There is no reading at rest in between: the change of side alone must let go of Left and
    // press Right.
    EXPECT_EQ(Lean(SDL_CONTROLLER_AXIS_LEFTX, 30000), (Keys{KeyCode::Right})) << "straight across";
    EXPECT_EQ(Lean(SDL_CONTROLLER_AXIS_LEFTX, 0), Keys{});
    EXPECT_EQ(Lean(SDL_CONTROLLER_AXIS_LEFTY, 30000), (Keys{KeyCode::Down})) << "SDL's y grows downwards";
    EXPECT_EQ(Lean(SDL_CONTROLLER_AXIS_LEFTY, 0), Keys{});
    EXPECT_EQ(Lean(SDL_CONTROLLER_AXIS_LEFTY, -30000), (Keys{KeyCode::Up}));
    EXPECT_EQ(Lean(SDL_CONTROLLER_AXIS_LEFTY, 0), Keys{});
    EXPECT_EQ(Lean(SDL_CONTROLLER_AXIS_RIGHTX, 30000), Keys{}) << "the right stick is not used";
    EXPECT_EQ(Lean(SDL_CONTROLLER_AXIS_LEFTX, 19000), Keys{}) << "a small lean is rest";
}

TEST_F(SdlGamepadTest, AnUnpluggedPadIsLetGoAndANewOneOpened) {
    SDL_JoystickDetachVirtual(device);
    // Keeps TearDown from detaching a pad that is already gone if the next attach fails.
    device = -1;
    Pump();
    EXPECT_EQ(pad->OpenCount(), 0);
    // The joystick member is not renewed for the new pad, so Press and Lean cannot be used from
    // here on.
    device = AttachPad();
    ASSERT_GE(device, 0);
    Pump();
    EXPECT_EQ(pad->OpenCount(), 1);
}

TEST_F(SdlGamepadTest, AVibrationRumblesThePad) {
    g_rumbles = 0;
    Platform::Install(std::make_unique<SdlPlatform>());  // the program's backend; tests run on the null one
    Platform::Vibrate();
    // Takes the SDL backend out again, so later tests do not run on it.
    Platform::Install(nullptr);
    EXPECT_EQ(g_rumbles, 1);
    // Only that both motors run is checked, so their strength can be tuned freely.
    EXPECT_GT(g_low, 0);
    EXPECT_GT(g_high, 0);
}
}  // namespace
