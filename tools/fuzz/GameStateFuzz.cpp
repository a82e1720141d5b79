// libFuzzer target for every game's stored state: the first byte picks the game (its GameName
// value; a game whose board is not registered yet skips the input), the rest is the JSON text
// stored under its id, or, with the first byte's high bit set, the journal file it is read from. The game's
// board is built as the session manager builds it, loads the state and checks it by the game's rules, then
// taps, drags and keys play for a while. Whatever the game saved back must read as a state without a negative
// number or a score past its maximum.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "content/Content.h"
#include "content/ShellContent.h"
#include "content/ShellGames.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "progress/GameState.h"
#include "progress/PlayerProgress.h"
#include "tutorial/BaseTutorialManager.h"

namespace {
using FuzzSupport::Check;
using FuzzSupport::WriteFile;
std::string g_dir;

void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Instance().Tick(1.f / 60);
}

void Pointer(PlatformEvent::Type type, float x, float y) {
    PlatformEvent e;
    e.type = type;
    e.pos = {x, y};
    Engine::Instance().QueueEvent(e);
    Frames(1);
}

void Tap(float x, float y) {
    Pointer(PlatformEvent::Type::PointerMove, x, y);
    Pointer(PlatformEvent::Type::PointerDown, x, y);
    Pointer(PlatformEvent::Type::PointerUp, x, y);
    Frames(15);
}

void Drag(float x0, float y0, float x1, float y1) {
    Pointer(PlatformEvent::Type::PointerDown, x0, y0);
    for (int s = 1; s <= 4; ++s)
        Pointer(PlatformEvent::Type::PointerMove, x0 + (x1 - x0) * s / 4, y0 + (y1 - y0) * s / 4);
    Pointer(PlatformEvent::Type::PointerUp, x1, y1);
    Frames(30);
}

void Key(KeyCode key) {
    PlatformEvent e;
    e.type = PlatformEvent::Type::Key;
    e.key = key;
    Engine::Instance().QueueEvent(e);
    Frames(4);
}

// Taps the centre of the first active object whose path ends with `suffix`, when there is one.
void Click(const std::string& suffix) {
    Engine& e = Engine::Instance();
    GameObject* go = e.FindByPathSuffix(suffix);
    if (!go) return;
    const Vec2 p =
        e.WorldToPixel().Apply(go->transform().LocalToWorld().Apply(go->transform().LocalRect().Center()));
    Tap(p.x, p.y);
}

// Taps over the board and its menus, drags from where the trays sit up onto the board, and the
// keys a player without a pointer uses.
void Play() {
    for (auto [x, y] :
         {std::pair{102.f, 640.f}, {270.f, 450.f}, {438.f, 640.f}, {175.f, 545.f}, {365.f, 355.f}})
        Tap(x, y);
    for (float x : {140.f, 270.f}) Drag(x, 724, x + 60, 450);
    for (KeyCode k :
         {KeyCode::Left, KeyCode::Enter, KeyCode::Right, KeyCode::Space, KeyCode::Up, KeyCode::Down})
        Key(k);
    Frames(60);
}

bool InRange(int64_t v) {
    return v >= 0 && v <= GameState::kMaxScore;
}

bool NoNegative(const std::vector<int64_t>& values) {
    for (int64_t v : values)
        if (v < 0) return false;
    return true;
}

// Only what the game wrote is judged: a text it never replaced (it could not read it, and nothing
// was played over it) is the input itself.
void CheckStored(const std::string& id, const std::string& input) {
    if (!Prefs::HasKey(id) || Prefs::GetString(id) == input) return;
    GameState state;
    std::string error;
    Check(state.FromJsonText(Prefs::GetString(id), &error), "the saved state does not read back");
    Check(InRange(state.Score()) && InRange(state.TopScore()), "a score out of range was saved");
    Check(NoNegative(state.GetField()) && NoNegative(state.GetNextBricks()), "a negative cell was saved");
    for (const GameSave& save : state.FieldSaves())
        Check(InRange(save.score) && NoNegative(save.field) && NoNegative(save.nextBricks),
              "a snapshot out of range was saved");
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetQuiet(true);
    // The progress file is written on every change: a memory-backed folder keeps that cheap.
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    g_dir = FuzzSupport::ScratchFolder(base);
    std::string error;
    if (!DataFolder::Init(g_dir, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    RegisterContent();
    // The stored state is what is fuzzed: a first-play tutorial would deal its own board instead.
    Vantrel::BaseTutorialManager::skipAll = true;
    return 0;
}

namespace {
// The state as a journal in a folder (the first byte's high bit), read as a start reads it; else
// the state's JSON text as a preference.
std::string StoreState(const std::string& id, const std::string& input, bool asJournal) {
    if (!asJournal) {
        Prefs::Load("");  // in memory: only data.dat touches the disk
        Prefs::SetString(id, input);
        return input;
    }
    const std::string folder = g_dir + "/journal";
    std::error_code ec;
    Prefs::Load("");
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directory(folder, ec);
    std::ofstream(folder + "/" + id + ".journal", std::ios::binary) << input;
    Prefs::Load(folder);
    return Prefs::HasKey(id) ? Prefs::GetString(id) : std::string();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || (data[0] & 0x7f) >= ShellGames::Table().size()) return 0;
    const GameName game = GameName(data[0] & 0x7f);
    const bool asJournal = data[0] & 0x80;
    if (!ShellGames::HasBoard(game)) return 0;
    const std::string id = GameNameText(game);

    Engine::ResetAll();
    Engine::Instance().SetScreenSize(540, 960);
    PlayerProgress::ResetCurrent();
    Random::Seed(1);
    const std::string input =
        StoreState(id, std::string(reinterpret_cast<const char*>(data) + 1, size - 1), asJournal);
    Prefs::SetInt("TOS_Privacy_Brixora", 1);

    // What the session manager builds around a board: the effects layer, then the board named
    // with its game id (the key it reads its state from).
    ShellContent::BuildVfxLayer()->SetActive(true);
    GameObject* board = Templates::Instantiate(ShellGames::Get(game).boardTemplate, nullptr);
    Check(board != nullptr, "no board");
    board->name = id;
    Frames(2);
    Click("PlayButton");
    Play();
    CheckStored(id, input);
    Engine::ResetAll();
    PlayerProgress::ResetCurrent();
    Prefs::Load("");
    return 0;
}
