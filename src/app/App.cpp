#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <coroutine>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include "app/FrameLog.h"
#include "app/Options.h"
#include "app/ReplaySession.h"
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
#include "engine/SaveWriter.h"
#include "engine/Settings.h"
#include "engine/SettingsFile.h"
#include "progress/GameVersion.h"
#include "progress/PlayerProgress.h"
#include "progress/SaveFileDaveHandler.h"
#include "progress/SaveFileTool.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayListUI.h"
#include "replay/ReplayStore.h"
#include "services/NotificationsSender.h"
#include "shell/DeveloperMode.h"
#include "shell/GameManager.h"
#include "shell/GameRegistry.h"
#include "shell/WelcomePopupUI.h"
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

// The replay of --replay or --replay-link; false with why it cannot be watched.
bool ReadReplay(const Options& opt, std::optional<Replay>& out, std::string& why) {
    std::string bytes;
    if (!opt.replay.empty()) {
        std::error_code ec;
        std::string error;
        auto read = std::filesystem::is_regular_file(opt.replay, ec)
                        ? ReadWholeFile(opt.replay, &error, Replay::kMaxBytes + 1)
                        : std::nullopt;
        if (!read) {
            why = "cannot read replay '" + opt.replay + "'" + (error.empty() ? "" : ": " + error);
            return false;
        }
        bytes = std::move(*read);
    } else {
        auto decoded = Replay::FromLinkText(opt.replayLink);
        if (!decoded) {
            why = "This replay link is damaged.";
            return false;
        }
        bytes = std::move(*decoded);
    }
    out = Replay::Decode(bytes, &why);
    return out.has_value();
}

// --export-replay GAME FILE: the best round the data folder keeps of GAME.
int ExportReplay(const Options& opt, std::ostream& out, std::ostream& err) {
    std::string error;
    if (!DataFolder::Init(opt.dataDir, &error)) return Fail(error);
    for (const ReplayStore::Entry& e : ReplayStore::Instance().Of(opt.exportGame)) {
        if (!e.best) continue;
        if (!WriteFileAtomic(opt.exportFile, e.bytes, &error)) return Fail(error);
        out << "Wrote the best round of " << opt.exportGame << " (" << e.score << " points, "
            << e.bytes.size() << " bytes) to " << opt.exportFile << "\n";
        return 0;
    }
    err << "brixora: no round of " << opt.exportGame << " is kept\n";
    return 1;
}

// A folder of its own for a run that must leave no trace, removed when the run ends.
struct ScratchFolder {
    std::string path;
    bool Make(std::string& error) {
        std::error_code ec;
        std::string tmpl = (std::filesystem::temp_directory_path(ec) / "brixora-replay-XXXXXX").string();
        if (ec || !mkdtemp(tmpl.data())) {
            error = "cannot make a scratch folder for the replay";
            return false;
        }
        path = tmpl;
        return true;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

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

// The run is a coroutine so that its state lives in a frame of its own: in a browser the page
// calls the frames after main has returned, and nothing may unwind what they refer to.
struct AppRun {
    struct promise_type {
        int code = 0;
        AppRun get_return_object() {
            return AppRun{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_value(int c) { code = c; }
        void unhandled_exception() { throw; }
    };
    std::coroutine_handle<promise_type> handle;
};

AppRun Run(int argc, char** argv) {
    Options opt;
    std::string error;
    if (!ParseOptions(argc, argv, opt, error)) co_return Fail(error + "\n" + UsageText());
    if (!StoreRunSettings(opt.settings, error)) co_return Fail(error + "\n" + UsageText());
    if (opt.help) {
        std::cout << UsageText() << RunSettingsHelp();
        co_return 0;
    }
    if (opt.version) {
        std::cout << GameVersion::Packaged().versionString << "\n"
                  << "assets: " << Resources::AssetDir() << "\n";
        co_return 0;
    }
    if (!opt.decodeSave.empty()) co_return DecodeSaveCommand(opt.decodeSave, std::cout, std::cerr);
    if (!opt.encodeSave.empty()) co_return EncodeSaveCommand(opt.encodeSave, std::cin, std::cerr);

    // A replay plays on a scratch folder of its own, so nothing of the player's data changes.
    std::optional<Replay> replay;
    std::string refusal;
    ScratchFolder scratch;
    const bool watching = !opt.replay.empty() || !opt.replayLink.empty();
    if (watching) {
        if (!ReadReplay(opt, replay, refusal) && opt.headless) co_return Fail(refusal);
        if (!scratch.Make(error)) co_return Fail(error);
        opt.dataDir = scratch.path;
        opt.skipTutorials = true;
    }
    if (!opt.exportGame.empty()) co_return ExportReplay(opt, std::cout, std::cerr);

    Script script;
    if (!opt.script.empty()) {
        std::string text;
        if (!ReadScriptFile(opt.script, text, error)) co_return Fail(error);
        if (!Script::Parse(text, script, error)) co_return Fail(opt.script + ": " + error);
    }
    Platform::Install(Platform::CreateDefault());
    IPlatform& platform = Platform::Current();
    if (!DataFolder::Init(opt.dataDir, &error)) co_return Fail(error);
    FrameLog frameLog;
    std::unique_ptr<IWindow> window;
    // The window first: a big saved game must not keep it blank while it is read.
    if (!opt.headless) {
        window = platform.OpenWindow(opt.width, opt.height, &error);
        if (!window) co_return Fail("cannot open a window: " + error + " (try --headless)");
        // The window shows the launch colour at once; content and the first drawn frame follow.
        const int64_t start = FrameLog::NowNs();
        window->PresentColor(LaunchColor());
        PixelCanvas icon(64, 64);
        AppIconArt::Draw(icon);
        window->SetIcon(icon);
        frameLog.Record(start, FrameLog::NowNs(), true, "Launch");
    }
    Prefs::BeginLoad(DataFolder::Path());
    // The scratch folder of a replay asks nothing: the player agreed where the app is really used.
    if (watching) {
        Prefs::SetInt(WelcomePopupUI::kAcceptedKey, 1);
        Prefs::SetInt(WelcomePopupUI::kAgeKey, 18);
    }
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
    if (!ApplyRunSettings(opt.headless || !opt.script.empty(), error)) co_return Fail(error);

    auto audio = opt.headless ? AudioDevice::OpenNull() : platform.OpenAudio();
    if (!audio) audio = AudioDevice::OpenNull();

    Engine& eng = Engine::Instance();
    int w = opt.width, h = opt.height;
    if (window) window->DrawableSize(w, h);
    eng.SetScreenSize(w, h);
    RegisterContent();
    ReplayStore::Reset();
    ReplayStore::Attach();
    if (replay && !GameRegistry::Find(replay->gameId)) {
        refusal = "This replay is of a game this version does not have (\"" + replay->gameId + "\").";
        replay.reset();
        if (opt.headless) co_return Fail(refusal);
    }
    std::optional<ReplaySession> session;
    if (watching) session.emplace(replay, refusal, opt.headless);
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
    // Watching a kept round from the list: the app steps aside, flushed to disk, and runs on a
    // scratch folder until the viewer closes; then it comes back to the player's folder as at a
    // launch. Nothing of the player's is in memory meanwhile, so nothing of the replay can touch it.
    std::string liveFolder;
    std::optional<ScratchFolder> sandbox;
    auto relaunch = [&](const std::string& folder, bool scratch) {
        Prefs::FlushIfDirty();
        SaveFileDaveHandler::WaitForWrites();
        SaveWriter::WaitIdle();
        Engine::ResetAll();
        std::string why;
        DataFolder::Init(folder, &why);
        Prefs::BeginLoad(DataFolder::Path());
        PlayerProgress::ResetCurrent();
        ReplayStore::Reset();
        if (scratch) {
            Prefs::SetInt(WelcomePopupUI::kAcceptedKey, 1);
            Prefs::SetInt(WelcomePopupUI::kAgeKey, 18);
        }
        eng.SetScreenSize(w, h);
        RegisterContent();
        eng.LoadScene("Welcome");
    };
    auto serviceReplays = [&] {
        if (session) {
            session->Step();
            if (!session->Closed()) return;
            if (!sandbox) {
                eng.quitRequested = true;
                return;
            }
            session.reset();
            Vantrel::BaseTutorialManager::skipAll = opt.skipTutorials;
            // Back where the player was: the same run, not a new opening.
            GameManager::skipNextOpening = true;
            relaunch(liveFolder, false);
            sandbox.reset();
            return;
        }
        auto bytes = ReplayRequests::TakePending();
        if (!bytes) return;
        std::string why;
        auto chosen = Replay::Decode(*bytes, &why);
        if (!chosen || !GameRegistry::Find(chosen->gameId)) return;
        sandbox.emplace();
        if (!sandbox->Make(why)) {
            sandbox.reset();
            return;
        }
        liveFolder = DataFolder::Path();
        Vantrel::BaseTutorialManager::skipAll = true;
        relaunch(sandbox->path, true);
        session.emplace(chosen, "", false);
    };
    ScriptHost host;
    host.frame = [&] {
        int64_t start = FrameLog::NowNs();
        const int64_t cpu0 = frameLog.Enabled() ? FrameLog::ThreadCpuNs() : 0;
        pollWindow();
        eng.Tick(kFrame);
        serviceReplays();
        const int64_t tickCpu = frameLog.Enabled() ? FrameLog::ThreadCpuNs() - cpu0 : 0;
        bool drawn = present();
        frameLog.Record(start, FrameLog::NowNs(), drawn, eng.ActiveScene(), tickCpu, redrawn, screenName());
    };
    // Headless waits jump over idle frames; a frame log or a window wants every frame.
    if (!window && !frameLog.Enabled())
        host.skip = [&](long long frames) {
            // A replay being watched moves frame by frame.
            if (session) {
                for (long long i = 0; i < frames; ++i) host.frame();
                return;
            }
            const float seconds = float(double(frames) * kFrame);
            eng.Tick(seconds, seconds);
            serviceReplays();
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
    } else if (session && opt.headless) {
        // Ten minutes of play at most: a round that long is far past any recorded one.
        for (int i = 0; i < 60 * 600 && !session->Done() && !eng.quitRequested; ++i) host.frame();
        std::cout << session->Report() << "\n";
        code = session->Done() ? session->ExitCode() : 1;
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
            serviceReplays();
            last = now;
            const int64_t tickCpu = frameLog.Enabled() ? FrameLog::ThreadCpuNs() - cpu0 : 0;
            const bool drawn = present();
            if (drawn) nextDraw = std::max(nextDraw + refresh, now);
            frameLog.Record(start, FrameLog::NowNs(), drawn, eng.ActiveScene(), tickCpu, redrawn,
                            screenName());
            return !eng.quitRequested;
        });
        // The page calls the frames from here on: this run stays suspended, its state kept.
        if (platform.FramesOutliveCaller()) co_await std::suspend_always{};
    }
    Shutdown();
    Engine::ResetAll();
    audio.reset();
    window.reset();
    Platform::Install(nullptr);
    Platform::SetUrlOverride(nullptr);
    co_return code;
}
}  // namespace

int RunApp(int argc, char** argv) {
    AppRun run = Run(argc, argv);
    // Still suspended: the page runs the frames, and the run's state stays for the page's life.
    if (!run.handle.done()) return 0;
    const int code = run.handle.promise().code;
    run.handle.destroy();
    return code;
}
