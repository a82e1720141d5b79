/*
 * Checks the shipped theme files for complete, opaque and readable colours, and the theme parser
 * for its handling of bad input. Contrast is computed from relative luminance by the two helpers.
 * Loading goes by path and shares one object for each theme, while parsing can also be tried
 * directly on text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/ThemeSO.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace {
float Luminance(Color c) {
    // Undoes the sRGB curve first, because the luminance weights apply to linear light.
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float Contrast(Color a, Color b) {
    float la = Luminance(a), lb = Luminance(b);
    // Taking the larger luminance on top makes the order of the arguments irrelevant. Black on
    // white gives 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
}  // namespace

TEST(ThemeAssets, EveryGameThemeLoadsWithReadableNumbers) {
    for (const char* game : {"X2Blocks", "ColorRings", "1010Blocks", "Get11Blocks", "Make10", "HexaMerge"}) {
        const std::string path = std::string("Themes/ThemeSO_") + game;
        auto theme = ThemeSO::Load(path);
        ASSERT_NE(theme, nullptr) << path;
        ASSERT_GE(theme->blockColors.size(), 6u) << path;
        // Equal lengths are asserted because the loop below uses one index for both lists.
        ASSERT_EQ(theme->numberColors.size(), theme->blockColors.size()) << path;
        for (size_t i = 0; i < theme->blockColors.size(); ++i) {
            // Large bold numbers need at least 3:1 against their tile.
            EXPECT_GE(Contrast(theme->blockColors[i], theme->numberColors[i]), 3.f) << path << " #" << i;
            // The contrast ignores alpha, so its result only holds for an opaque tile.
            EXPECT_EQ(theme->blockColors[i].a, 1.f) << path << " #" << i;
        }
        EXPECT_EQ(ThemeSO::Load(path), theme);  // read once, shared
    }
}

TEST(ThemeAssets, UnreadableThemesFallBackToNone) {
    Log::SetQuiet(true);
    Log::Capture log;
    EXPECT_EQ(ThemeSO::Load("Themes/ThemeSO_Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Theme \"Themes/ThemeSO_Nowhere\" could not be loaded"));

    ThemeSO theme;
    theme.blockColors = {Color::Black()};
    std::string error;
    // All four texts are valid JSON, so it is the theme that rejects them: five digits, a string
    // in place of a list, digits that are not hexadecimal, and a root that is not an object.
    for (const char* text : {R"({"blockColors": ["#12345"]})", R"({"blockColors": "#123456"})",
                             R"({"numberColors": ["#GG0000"]})", R"([1, 2])"}) {
        EXPECT_FALSE(theme.FromJson(*ParseJson(text), &error)) << text;
        EXPECT_FALSE(error.empty());
        ASSERT_EQ(theme.blockColors.size(), 1u);  // unchanged
    }
    ASSERT_TRUE(theme.FromJson(*ParseJson(R"({"blockColors": ["#FF8000", "#00000080"]})"), &error));
    ASSERT_EQ(theme.blockColors.size(), 2u);
    // Hexadecimal 80 is 128, so green is 128 / 255. Six digits imply an alpha of 1, while the last
    // two of eight digits give the alpha.
    EXPECT_EQ(theme.blockColors[0], Color(1, 128 / 255.f, 0, 1));
    EXPECT_NEAR(theme.blockColors[1].a, 128 / 255.f, 1e-6);
    Log::SetQuiet(false);
}
