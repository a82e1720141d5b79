// A game's colour theme: a background colour and a number colour per colour index. Read from
// the data asset at a resource path ("Themes/ThemeSO_X2Blocks", ...).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"
#include "engine/Math.h"

class ThemeSO {
  public:
    std::vector<Color> blockColors;
    std::vector<Color> numberColors;

    // The asset at `path`, read once and shared; null when missing or unreadable (logged).
    static std::shared_ptr<const ThemeSO> Load(const std::string& path);
    // Fills the lists from {"blockColors": ["#RRGGBB", ...], "numberColors": [...]};
    // "#RRGGBBAA" carries alpha. Fails with a reason and leaves this theme unchanged.
    bool FromJson(const Json& j, std::string* error);
    static bool ParseColor(const std::string& text, Color& out);
};
