// libFuzzer target for replays as they arrive from outside: a file, a link's text, the store of
// kept rounds. None may crash; a replay that reads writes a file that reads back to the same
// replay, and a link made of any bytes gives those bytes back.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/Crc32.h"
#include "engine/Log.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayStore.h"

namespace {
using FuzzSupport::Check;

bool Same(const Replay& a, const Replay& b) {
    return a.gameId == b.gameId && a.seed == b.seed && a.finalScore == b.finalScore &&
           a.finalCheck == b.finalCheck && a.inputs == b.inputs;
}

// A file reads or says why it does not; what reads writes a file that reads back the same.
void CheckFile(const std::string& bytes) {
    std::string why;
    if (auto replay = Replay::Decode(bytes, &why)) {
        auto again = Replay::Decode(replay->Encode(), &why);
        Check(again && Same(*again, *replay), "a replay read back differs");
    } else {
        Check(!why.empty(), "a refused replay says why");
    }
}

// The input with its last four bytes made its checksum, so the reading gets past it.
std::string Sealed(std::string bytes) {
    if (bytes.size() < 4) return bytes;
    const uint32_t crc = Crc32(bytes.data(), bytes.size() - 4);
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + size_t(i)] = char(uint8_t(crc >> (8 * i)));
    return bytes;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    CheckFile(bytes);
    CheckFile(Sealed(bytes));
    auto linked = Replay::FromLinkText(Replay::ToLinkText(bytes));
    Check(linked && *linked == bytes, "a link does not give its bytes back");
    if (auto fromText = Replay::FromLinkText(bytes)) Replay::Decode(*fromText, &why);
    for (const ReplayStore::Entry& e : ReplayStore::Decode(bytes))
        Check(Replay::Decode(e.bytes, nullptr).has_value(), "a kept round does not read");
    return 0;
}
