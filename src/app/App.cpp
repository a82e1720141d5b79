#include "app/App.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/FrameLog.h"
#include "app/Options.h"
#include "app/RunSettings.h"
#include "app/Script.h"
#include "content/Content.h"
#include "engine/AudioMixer.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PixelCanvas.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/SettingsFile.h"
#include "engine/sdl/SdlWindow.h"
#include "progress/GameVersion.h"
#include "progress/SaveFileTool.h"
#include "services/NotificationsSender.h"
#include "services/RateGameManager.h"

namespace {
constexpr float kFrame = 1.f / 60;

int Fail(const std::string& msg) {
    std::cerr << "brixora: " << msg << "\n";
    return 2;
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream ss;
    ss << f.rdbuf();
    out = ss.str();
    return true;
}

void Shutdown() {
    Engine::Instance().SetApplicationPaused(true);
    Prefs::FlushIfDirty();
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
        if (!ReadFile(opt.script, text)) return Fail("cannot read script '" + opt.script + "'");
        if (!Script::Parse(text, script, error)) return Fail(opt.script + ": " + error);
    }
    if (!DataFolder::Init(opt.dataDir, &error)) return Fail(error);
    Prefs::Load(DataFolder::Path());
    Settings::LoadFile((std::filesystem::path(DataFolder::Path()) / Settings::kFileName).string());
    if (opt.headless) {
        // A headless run shows nothing on the desktop and opens no browser unless told to.
        if (!Settings::Has(NotificationsSender::kBusSetting))
            Settings::Set(NotificationsSender::kBusSetting, "none");
        RateGameManager::SetUrlOpener([](const std::string& url) {
            Log::Info("Would open " + url);
            return true;
        });
    }
    if (opt.seed) Random::Seed(*opt.seed);
    if (!ApplyRunSettings(opt.headless || !opt.script.empty(), error)) return Fail(error);

    std::unique_ptr<SdlWindow> window;
    if (!opt.headless) {
        window = SdlWindow::Create(opt.width, opt.height, &error);
        if (!window) return Fail("cannot open a window: " + error + " (try --headless)");
    }
    auto audio = opt.headless ? AudioDevice::OpenNull() : AudioDevice::OpenSdl();
    if (!audio) audio = AudioDevice::OpenNull();

    Engine& eng = Engine::Instance();
    int w = opt.width, h = opt.height;
    if (window) window->DrawableSize(w, h);
    eng.SetScreenSize(w, h);
    RegisterContent();
    eng.LoadScene("Welcome");

    PixelCanvas canvas(w, h);
    FrameLog frameLog;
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
    auto present = [&] {
        if (!window) return;
        eng.Render(canvas);
        window->Present(canvas);
    };
    ScriptHost host;
    host.frame = [&] {
        int64_t start = FrameLog::NowNs();
        pollWindow();
        eng.Tick(kFrame);
        present();
        frameLog.Record(start, FrameLog::NowNs(), window != nullptr, eng.ActiveScene());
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
        auto last = std::chrono::steady_clock::now();
        while (!eng.quitRequested) {
            pollWindow();
            auto now = std::chrono::steady_clock::now();
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            int64_t start = FrameLog::NowNs();
            eng.Tick(dt);
            present();
            frameLog.Record(start, FrameLog::NowNs(), true, eng.ActiveScene());
            // vsync paces the loop when available; this keeps a software renderer from spinning.
            auto spent = std::chrono::steady_clock::now() - now;
            if (spent < std::chrono::milliseconds(8))
                std::this_thread::sleep_for(std::chrono::milliseconds(8) - spent);
        }
    }
    Shutdown();
    Engine::ResetAll();
    audio.reset();
    window.reset();
    return code;
}
