// The start panels' board pictures wear the colours their boards give the same numbers.
#include <gtest/gtest.h>

#include <functional>

#include "board/ThemeSO.h"
#include "content/ShellContent.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "games/hexamerge/HexaMergeRules.h"
#include "games/x2blocks/X2BlockRules.h"
#include "support/EngineFixture.h"

namespace {
// Builds the picture for each of four games on a bare 600 by 420 object, then reads the number on
// each labelled piece and checks both piece and label colours against that game's theme. The
// expected index comes from a per-game function, so a change to a board's colour rule shows up
// here if the picture does not follow.
class BoardPictureTest : public EngineTest {};

struct NumberedBoard {
    GameName game;
    const char* theme;
    std::function<int(long long)> colorIndex;  // as the board's rules colour a number
};

TEST_F(BoardPictureTest, NumberedPiecesWearTheirBoardsThemeColours) {
    // The first two rows call the boards' own rules. The last two restate theirs: a 3 takes index
    // 3 in Get11Blocks but index 2 in Make10.
    const NumberedBoard boards[] = {
        {GameName::X2Blocks, "ThemeSO_X2Blocks",
         [](long long n) { return X2BlockRules::ColorIndexByNumber(n); }},
        {GameName::HexaMerge, "ThemeSO_HexaMerge",
         [](long long n) { return int(HexaMergeRules::ColorIndex(n)); }},
        {GameName::Get11Blocks, "ThemeSO_Get11Blocks", [](long long n) { return int(n); }},
        {GameName::Make10, "ThemeSO_Make10", [](long long n) { return int(n - 1); }},
    };
    for (const NumberedBoard& b : boards) {
        const auto theme = ThemeSO::Load(std::string("Themes/") + b.theme);
        ASSERT_TRUE(theme) << b.theme;
        GameObject* well = GameObject::Create("Picture", nullptr);
        well->transform().sizeDelta = {600, 420};
        ShellContent::BuildBoardPicture(well, b.game);
        int numbered = 0;
        for (const auto& child : well->children()) {
            GameObject* piece = child.get();
            auto* label = piece->Find("N") ? piece->Find("N")->GetComponent<Text>() : nullptr;
            // Children without a text child named "N" carry no number, so they are neither checked
            // nor counted.
            if (!label) continue;
            ++numbered;
            const long long n = std::stoll(label->text);
            // Indexes past the palette wrap round: with 10 colours, index 12 reads colour 2. The
            // same index then reads numberColors, so that list must be as long as the part of
            // blockColors in use.
            const size_t i = size_t(b.colorIndex(n)) % theme->blockColors.size();
            EXPECT_EQ(piece->GetComponent<Image>()->color, theme->blockColors[i]) << b.theme << " " << n;
            EXPECT_EQ(label->color, theme->numberColors[i]) << b.theme << " " << n;
        }
        // Without this count, a picture with no labelled pieces would pass unchecked.
        EXPECT_GT(numbered, 4) << b.theme;
        DestroyImmediate(well);
    }
}
}  // namespace
