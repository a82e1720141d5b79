// The shipped booster offers and how a broken offer file is survived.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "boosters/BoosterPresetList.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "progress/TempDir.h"

namespace {
// Each board offers only boosters that act there: no Undo where no undo snapshots are taken,
// no figure removal without a tray, no swap outside X2Blocks.
TEST(BoosterPresetList, EveryBoardOffersOnlyWhatWorksThere) {
    // Keyed by the name passed to Load. Each set is an upper limit, not a list of what must be
    // offered: a board may leave types out as long as at least two remain.
    const std::map<std::string, std::set<BoosterType>> allowed = {
        {"X2Blocks", {BoosterType::ClearBlock, BoosterType::Swap}},
        {"ColorRings",
         {BoosterType::ClearBlock, BoosterType::ClearHorizontalLine, BoosterType::ClearVerticalLine}},
        {"Blocks1010",
         {BoosterType::ClearBlock, BoosterType::Explosion, BoosterType::RemoveFigure,
          BoosterType::ClearHorizontalLine, BoosterType::ClearVerticalLine}},
        {"Get11Blocks",
         {BoosterType::Undo, BoosterType::ClearBlock, BoosterType::ClearNumber, BoosterType::Explosion,
          BoosterType::ClearHorizontalLine, BoosterType::ClearVerticalLine}},
        {"Make10",
         {BoosterType::ClearBlock, BoosterType::ClearNumber, BoosterType::Explosion,
          BoosterType::RemoveFigure, BoosterType::ClearHorizontalLine, BoosterType::ClearVerticalLine}},
        {"HexaMerge",
         {BoosterType::Undo, BoosterType::ClearBlock, BoosterType::ClearNumber, BoosterType::Explosion}},
    };
    // Has to exist before the first Load, as the last check wants the loading of all the offers to
    // log nothing.
    Log::Capture capture;
    for (const auto& [game, types] : allowed) {
        const auto presets = BoosterPresetList::Load(game);
        // Also catches a file that cannot be read, since Load then returns an empty list and the
        // loop below would check nothing.
        EXPECT_GE(presets.size(), 2u) << game;
        std::set<BoosterType> seen;
        for (const BoosterPreset& p : presets) {
            const std::string what = game + "/" + BoosterTypeName(p.Type);
            EXPECT_TRUE(types.count(p.Type)) << what << " does nothing on that board";
            // insert gives false in `second` when the type is already in the set.
            EXPECT_TRUE(seen.insert(p.Type).second) << what << " offered twice";
            EXPECT_GT(p.Price.value, 0) << what;
            EXPECT_FALSE(p.Title.empty()) << what;
            EXPECT_NE(p.Description.find("Tap"), std::string::npos) << what << " must say what to tap";
            EXPECT_FALSE(p.Icon.Empty()) << what;
        }
    }
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front().text;
}

// Two levels of damage: a file that is missing or cannot be parsed gives an empty list and an
// error, while a bad entry is skipped with a warning and the rest of its file is kept.
TEST(BoosterPresetList, ABrokenOfferIsLoggedAndSurvived) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("Boosters"));
    // Cut off in the middle of the array. The stream is a temporary, so the file is written and
    // closed at the end of the statement, before Load reads it.
    std::ofstream(dir.File("Boosters/Broken.json")) << "{\"boosters\": [";
    // Four entries are each wrong in one way: an unknown type, a negative price, an unknown icon
    // name, a colour that is not in hex form. The fifth is sound and comes last, so it is reached
    // only if the others do not stop the loading.
    std::ofstream(dir.File("Boosters/Mixed.json")) << R"({"boosters": [
        {"Type": "Explode"},
        {"Type": "Swap", "Price": {"type": "Diamons", "value": -5}},
        {"Type": "ClearBlock", "Icon": "NoSuchIcon"},
        {"Type": "ClearBlock", "IconColor": "red"},
        {"Type": "Undo", "Title": "Back", "Price": {"type": "Diamons", "value": 40},
         "Icon": [{"shape": "Circle", "size": [50, 50], "color": "#FF000080"}]}
    ]})";
    // The asset folder is a global setting. It is put back right after the loads, before any check
    // can leave the test, so that later tests find the shipped files.
    const std::string previous = Resources::AssetDir();
    Resources::SetAssetDir(dir.path);
    Log::Capture capture;
    Log::SetQuiet(true);
    EXPECT_TRUE(BoosterPresetList::Load("Broken").empty());
    EXPECT_TRUE(BoosterPresetList::Load("Missing").empty());
    const auto mixed = BoosterPresetList::Load("Mixed");
    Resources::SetAssetDir(previous);
    Log::SetQuiet(false);

    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Cannot Load Boosters/Broken"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Cannot Load Boosters/Missing"));
    ASSERT_EQ(mixed.size(), 1u) << "only the sound entry is kept";
    EXPECT_EQ(mixed[0].Type, BoosterType::Undo);
    EXPECT_EQ(mixed[0].Price.value, 40);
    ASSERT_EQ(mixed[0].Icon.parts.size(), 1u);
    EXPECT_EQ(mixed[0].Icon.parts[0].kind, ShapeKind::Circle);
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.5.
    EXPECT_FLOAT_EQ(mixed[0].Icon.parts[0].color.a, 128.f / 255.f);
    int skipped = 0;
    // Adds one for each warning that begins with this text; find returns 0 only for a match at the
    // very start.
    for (const auto& line : capture.Lines())
        skipped += line.level == LogLevel::Warning && line.text.find("Boosters/Mixed: booster") == 0;
    EXPECT_EQ(skipped, 4);
}
}  // namespace
