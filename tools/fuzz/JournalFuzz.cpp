// libFuzzer target for the journals the games' states are kept in: the input is a journal and,
// after the first "\n=====\n", the copy kept beside it. Replaying either, mending one from the
// other, and the whole start-up read of a folder holding both must never crash, and whatever
// they read must be a document that writes a journal reading back to the same value.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/PrefsDocument.h"

namespace {
using FuzzSupport::Check;
using FuzzSupport::WriteFile;
std::string g_dir;

// A document read from anything writes a journal that reads back whole, to the same value.
void CheckRoundTrip(const PrefsDocument& doc) {
    const std::string again = doc.Compacted();
    PrefsDocument back;
    size_t valid = 0;
    Check(PrefsDocument::Replay(again, back, &valid), "a compacted journal does not replay");
    Check(valid == again.size(), "a compacted journal is not whole");
    Check(back.Text() == doc.Text(), "journal round trip");
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetQuiet(true);
    g_dir = FuzzSupport::ScratchFolder(std::filesystem::temp_directory_path(), [] { Prefs::Load(""); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find("\n=====\n");
    const std::string main = input.substr(0, split);
    const bool hasCopy = split != std::string::npos;
    const std::string copy = hasCopy ? input.substr(split + 7) : "";

    PrefsDocument doc;
    size_t valid = 0;
    if (PrefsDocument::Replay(main, doc, &valid)) {
        Check(valid <= main.size(), "more bytes valid than read");
        CheckRoundTrip(doc);
        Check(PrefsDocument::Replay(PrefsDocument::Compact(main), doc, nullptr), "Compact gave no journal");
    }
    PrefsDocument mended;
    const std::string_view mainView = main, copyView = copy;
    if (PrefsDocument::Recover(&mainView, hasCopy ? &copyView : nullptr, mended).ok) CheckRoundTrip(mended);

    // The start-up read of a folder, then a save and a second start: the same value both times.
    Prefs::Load("");
    std::error_code ec;
    for (const char* name : {"Game.journal", "Game.journal.bak", "Game.journal.bak.tmp", "Game.journal.tmp"})
        std::filesystem::remove(g_dir + "/" + name, ec);
    WriteFile(g_dir + "/Game.journal", main);
    if (hasCopy) WriteFile(g_dir + "/Game.journal.bak", copy);
    Prefs::Load(g_dir);
    if (!Prefs::HasKey("Game")) return 0;
    const std::string value = Prefs::GetString("Game");
    Check(Prefs::Flush(), "flush");
    Prefs::Load(g_dir);
    Check(Prefs::HasKey("Game") && Prefs::GetString("Game") == value,
          "a journal read at start does not reload");
    return 0;
}
