// One registry for resources loaded by path: data assets read from the assets folder
// (JSON files, edited without recompiling) and object templates registered by content.
#pragma once
#include <optional>
#include <string>

#include "engine/JsonFwd.h"

namespace Resources {
// The folder data assets are read from: $BRIXORA_ASSETS, else "assets" beside the
// program or one level up, else the source tree's assets folder.
const std::string& AssetDir();
void SetAssetDir(const std::string& dir);
// Text of the asset at `path` (".json" is tried when the path has no extension).
std::optional<std::string> LoadText(const std::string& path);
// The asset parsed as JSON; nullopt when missing or malformed (logged).
std::optional<Json> LoadJson(const std::string& path);
}  // namespace Resources
