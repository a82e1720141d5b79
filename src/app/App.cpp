#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/FrameLog.h"
#include "app/Options.h"
#include "app/RunSettings.h"
#include "app/Script.h"
#include "content/AppIconArt.h"
#include "content/Content.h"
#include "engine/AtomicFile.h"
#include "engine/AudioMixer.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PixelCanvas.h"
#include "engine/Platform.h"
#include "engine/PopupUI.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SaveStatus.h"
#include "engine/Settings.h"
#include "engine/SettingsFile.h"
#include "progress/GameVersion.h"
#include "progress/PlayerProgress.h"
#include "progress/SaveFileDaveHandler.h"
#include "progress/SaveFileTool.h"
#include "services/NotificationsSender.h"
#include "shell/DeveloperMode.h"
#include "shell/GameManager.h"
#include "tutorial/BaseTutorialManager.h"

namespace {
constexpr float kFrame = 1.f / 60;

int Fail(const std::string& msg) {
    std::cerr << "brixora: " << msg << "\n";
    return 2;
}

// Only a regular file: a pipe nobody writes, or a device, would hold the run up for ever.
bool ReadScriptFile(const std::string& path, std::string& out, std::string& error) {
    constexpr size_t kMaxScriptBytes = size_t(16) << 20;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot read script '" + path + "': it is a folder";
        return false;
    }
    std::string why;
    auto bytes = ReadWholeFile(path, &why, kMaxScriptBytes);
    if (!bytes) {
        error = "cannot read script '" + path + "': " + why;
        return false;
    }
    out = std::move(*bytes);
    return true;
}

void Shutdown() {
    // However the run ends, this is the app quitting (what waits for a choice settles now).
    Engine::Instance().quitRequested = true;
    Engine::Instance().SetApplicationPaused(true);
    // Progress whose last save failed gets one more try before the app goes (the disk may
    // have room again with nothing changed since).
    if (SaveStatus::IsFailing() && PlayerProgress::HasCurrent()) PlayerProgress::Current().SaveDataToFile();
    Prefs::FlushIfDirty();
    SaveFileDaveHandler::WaitForWrites();
}
}  // namespace

int RunApp(int argc, char** argv) {
    Options opt;
    std::string error;
    if (!ParseOptions(argc, argv, opt, error)) return Fail(error + "\n" + UsageText());
    if (!StoreRunSettings(opt.settings, error)) return Fail(error + "\n" + UsageText());
    if (opt.help) {
        std::cout << UsageText() << RunSettingsHelp();
        return 0;
    }
    if (opt.version) {
        std::cout << GameVersion::Packaged().versionString << "\n"
                  << "assets: " << Resources::AssetDir() << "\n";
        return 0;
    }
    if (!opt.decodeSave.empty()) return DecodeSaveCommand(opt.decodeSave, std::cout, std::cerr);
    if (!opt.encodeSave.empty()) return EncodeSaveCommand(opt.encodeSave, std::cin, std::cerr);

    Script script;
    if (!opt.script.empty()) {
        std::string text;
        if (!ReadScriptFile(opt.script, text, error)) return Fail(error);
        if (!Script::Parse(text, script, error)) return Fail(opt.script + ": " + error);
    }
    Platform::Install(Platform::CreateDefault());
    IPlatform& platform = Platform::Current();
    if (!DataFolder::Init(opt.dataDir, &error)) return Fail(error);
    FrameLog frameLog;
    std::unique_ptr<IWindow> window;
    // The window first: a big saved game must not keep it blank while it is read.
    if (!opt.headless) {
        window = platform.OpenWindow(opt.width, opt.height, &error);
        if (!window) return Fail("cannot open a window: " + error + " (try --headless)");
        // The window shows the launch colour at once; content and the first drawn frame follow.
        const int64_t start = FrameLog::NowNs();
        window->PresentColor(LaunchColor());
        PixelCanvas icon(64, 64);
        AppIconArt::Draw(icon);
        window->SetIcon(icon);
        frameLog.Record(start, FrameLog::NowNs(), true, "Launch");
    }
    Prefs::Load(DataFolder::Path());
    // A bad value in a file is the defaults' business, not a launch that fails until it is mended.
    const std::string settingsFile =
        (std::filesystem::path(DataFolder::Path()) / Settings::kFileName).string();
    Settings::LoadFile(settingsFile);
    DropBadFileSettings(settingsFile);
    // The shipped defaults (the connectivity probe's public addresses) only for a person playing:
    // headless and scripted runs stay on this machine unless a setting says otherwise.
    if (!opt.headless && opt.script.empty()) {
        const std::string defaults =
            (std::filesystem::path(Resources::AssetDir()) / "DefaultSettings.json").string();
        Settings::LoadFile(defaults);
        DropBadFileSettings(defaults);
    }
    if (opt.headless) {
        // A headless run shows nothing on the desktop unless told to.
        if (!Settings::Has(NotificationsSender::kBusSetting))
            Settings::Set(NotificationsSender::kBusSetting, "none");
    }
    // Headless and scripted runs start no program: what a player's run would open is logged.
    if (opt.headless || !opt.script.empty())
        Platform::SetUrlOverride([](const std::string& url) {
            Log::Info("Would open " + url);
            return true;
        });
    if (opt.seed) Random::Seed(*opt.seed);
    Vantrel::BaseTutorialManager::skipAll = opt.skipTutorials;
    if (opt.developer) DeveloperMode::SetEnabled(true);
    if (!ApplyRunSettings(opt.headless || !opt.script.empty(), error)) return Fail(error);

    auto audio = opt.headless ? AudioDevice::OpenNull() : platform.OpenAudio();
    if (!audio) audio = AudioDevice::OpenNull();

    Engine& eng = Engine::Instance();
    int w = opt.width, h = opt.height;
    if (window) window->DrawableSize(w, h);
    eng.SetScreenSize(w, h);
    RegisterContent();
    eng.LoadScene("Welcome");

    PixelCanvas canvas(w, h);
    auto pollWindow = [&] {
        if (!window) return;
        PlatformEvent e;
        float s = window->PixelScale();
        while (window->PollEvent(e)) {
            e.pos = e.pos * s;
            // Scripted runs own the pointer; the window still closes and resizes.
            if (!script.commands.empty() &&
                (e.type == PlatformEvent::Type::PointerDown || e.type == PlatformEvent::Type::PointerUp ||
                 e.type == PlatformEvent::Type::PointerMove))
                continue;
            eng.QueueEvent(e);
        }
    };
    // A frame that changed nothing is neither drawn nor presented.
    long long redrawn = 0;
    auto present = [&] {
        redrawn = 0;
        if (!window || !eng.FrameChanged()) return false;
        const std::vector<IRect> changed = eng.RenderChanges(canvas);
        for (const IRect& r : changed) redrawn += (long long)r.w * r.h;
        window->Present(canvas, changed);
        return true;
    };
    // What the player sees, for the frame log: the top panel, else the board, else the scene.
    auto screenName = [&]() -> std::string {
        if (!frameLog.Enabled()) return {};
        if (PopupUI* top = PopupUI::Top()) return top->gameObject()->name;
        if (GameManager* gm = GameManager::Instance(); gm && gm->currentGame) return gm->currentGame->name;
        return eng.ActiveScene();
    };
    ScriptHost host;
    host.frame = [&] {
        int64_t start = FrameLog::NowNs();
        const int64_t cpu0 = frameLog.Enabled() ? FrameLog::ThreadCpuNs() : 0;
        pollWindow();
        eng.Tick(kFrame);
        const int64_t tickCpu = frameLog.Enabled() ? FrameLog::ThreadCpuNs() - cpu0 : 0;
        bool drawn = present();
        frameLog.Record(start, FrameLog::NowNs(), drawn, eng.ActiveScene(), tickCpu, redrawn, screenName());
    };
    // Headless waits jump over idle frames; a frame log or a window wants every frame.
    if (!window && !frameLog.Enabled())
        host.skip = [&](long long frames) {
            const float seconds = float(double(frames) * kFrame);
            eng.Tick(seconds, seconds);
        };
    host.screenshot = [&](const std::string& path, std::string& err) {
        eng.Render(canvas);
        if (!canvas.SavePng(path)) {
            err = "cannot write '" + path + "'";
            return false;
        }
        return true;
    };

    int code = 0;
    if (!script.commands.empty()) {
        if (!RunScript(script, host, error)) {
            std::cerr << "brixora: " << opt.script << ": " << error << "\n";
            code = 1;
        }
    } else if (opt.headless) {
        for (int i = 0; i < 300 && !eng.quitRequested; ++i) host.frame();
    } else {
        using Clock = std::chrono::steady_clock;
        const auto refresh = std::chrono::microseconds(1000000 / std::max(1, window->RefreshRate()));
        auto last = Clock::now(), nextDraw = last;
        auto seconds = [](Clock::duration d) { return std::chrono::duration<float>(d).count(); };
        // One frame, called by the platform once per display frame: sleep while nothing is due,
        // then tick, and draw only when the picture changed.
        platform.RunFrameLoop([&] {
            if (eng.quitRequested) return false;
            const double due = eng.SecondsUntilNextFrame();
            if (due > 0) {
                const auto asleep = Clock::now();
                window->WaitForEvent(due > 1e6 ? -1 : int(std::ceil(due * 1000)));
                const auto woke = Clock::now();
                // The time slept passes first, as if the loop had ticked through it, so a timer
                // due meanwhile fires before the input that woke the loop is handled.
                if (woke - last > refresh) {
                    eng.Tick(seconds(woke - last), seconds(woke - asleep) + window->TakeIdleSeconds());
                    last = woke;
                }
            } else if (!window->PresentIsPaced() && Clock::now() < nextDraw) {
                // Animating: one drawn frame per display refresh.
                std::this_thread::sleep_until(nextDraw);
            }
            const auto now = Clock::now();
            const int64_t start = FrameLog::NowNs();
            const int64_t cpu0 = frameLog.Enabled() ? FrameLog::ThreadCpuNs() : 0;
            pollWindow();
            eng.Tick(seconds(now - last), window->TakeIdleSeconds());
            last = now;
            const int64_t tickCpu = frameLog.Enabled() ? FrameLog::ThreadCpuNs() - cpu0 : 0;
            const bool drawn = present();
            if (drawn) nextDraw = std::max(nextDraw + refresh, now);
            frameLog.Record(start, FrameLog::NowNs(), drawn, eng.ActiveScene(), tickCpu, redrawn,
                            screenName());
            return !eng.quitRequested;
        });
    }
    Shutdown();
    Engine::ResetAll();
    audio.reset();
    window.reset();
    Platform::Install(nullptr);
    Platform::SetUrlOverride(nullptr);
    return code;
}
