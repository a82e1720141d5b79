// Reads a board's booster offer from its data asset ("Boosters/X2Blocks"): the presets in button
// order. Icons may be written inline or named from the shared set in "Boosters/BoosterIcons".
#pragma once
#include <string>
#include <vector>

#include "boosters/BoosterPreset.h"
#include "engine/JsonFwd.h"

namespace BoosterPresetList {
inline constexpr const char* kIconsPath = "Boosters/BoosterIcons";

// The offer of the game `gameId` ("Boosters/" + gameId); empty, logged, when the asset is missing
// or unreadable. A malformed entry is skipped with a warning, the others are kept.
std::vector<BoosterPreset> Load(const std::string& gameId);
std::vector<BoosterPreset> LoadPath(const std::string& path);
// One preset; `icons` maps icon names to their parts. Fails with a reason.
bool ReadPreset(const Json& j, const Json& icons, BoosterPreset& out, std::string* error);
}  // namespace BoosterPresetList
