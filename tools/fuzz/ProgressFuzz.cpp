// libFuzzer target for everything that reads saved data: the progress file (decoder and the
// whole load with its rollback), the game-state parser and prefs.json. The first byte picks one.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "progress/GameState.h"
#include "progress/PlayerProgress.h"
#include "progress/SaveFileDaveHandler.h"

namespace {
using FuzzSupport::Check;
using FuzzSupport::WriteFile;
std::string g_dir;

// A record that decodes must encode to a file that decodes to the same values.
void FuzzDecode(const std::string& bytes) {
    for (bool scrambled : {true, false}) {
        auto record = SaveFileDaveHandler::Decode(bytes, scrambled, nullptr);
        if (!record) continue;
        auto again = SaveFileDaveHandler::Decode(SaveFileDaveHandler::Encode(*record, true), true, nullptr);
        Check(again && again->Diamons() == record->Diamons() &&
                  again->GameOpenCount() == record->GameOpenCount(),
              "progress record round trip");
    }
}

// The same bytes as data.dat and as its backup: Load always yields a record.
void FuzzLoad(const std::string& bytes) {
    const std::string main = g_dir + "/data.dat";
    WriteFile(main, bytes);
    WriteFile(main + ".bak", SaveFileDaveHandler::EncryptDecrypt(bytes));
    SaveFileDaveHandler handler(g_dir, "data.dat", true);
    Check(handler.Load(true) != nullptr, "Load returned none");
}

// A state that parses must write a text that parses back to the same text.
void FuzzGameState(const std::string& text) {
    GameState state;
    if (!state.FromJsonText(text, nullptr)) return;
    std::string once = state.ToJsonText();
    GameState back;
    Check(back.FromJsonText(once, nullptr), "stored game state does not parse");
    Check(back.ToJsonText() == once, "game state round trip");
}

void FuzzPrefs(const std::string& text) {
    WriteFile(g_dir + "/prefs.json", text);
    Prefs::Load(g_dir);
    Prefs::SetInt("fuzz", 1);
    Check(Prefs::Flush(), "prefs flush");
    std::string before = std::to_string(Prefs::GetInt("fuzz"));
    Prefs::Load(g_dir);
    Check(std::to_string(Prefs::GetInt("fuzz")) == before, "prefs reload");
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetQuiet(true);
    g_dir = FuzzSupport::ScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0:
            FuzzDecode(bytes);
            break;
        case 1:
            FuzzLoad(bytes);
            break;
        case 2:
            FuzzGameState(bytes);
            break;
        default:
            FuzzPrefs(bytes);
            break;
    }
    return 0;
}
