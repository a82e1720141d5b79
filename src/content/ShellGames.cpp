/*
 * Holds the table of games and answers lookups in it. The rows are written out in Rows() and
 * handed to the shell's registry once, by the first call of Table(). Get, HasBoard and ApplyTo go
 * through Table() before they read, so callers need no separate set-up step and see the same list
 * as the shell.
 */
#include "content/ShellGames.h"

#include <algorithm>

#include "content/Blocks1010Content.h"
#include "content/ColorRingsContent.h"
#include "content/Get11Content.h"
#include "content/HexaMergeContent.h"
#include "content/Make10Content.h"
#include "content/X2BlocksContent.h"
#include "engine/Templates.h"
#include "shell/GameManager.h"
#include "shell/Menu_Blocks1010.h"
#include "shell/Menu_ColorRings.h"
#include "shell/Menu_Get11.h"
#include "shell/Menu_HexaMerge.h"
#include "shell/Menu_Make10.h"

namespace ShellGames {
namespace {
// Values are given by position, so their order must follow GameRow's fields. The closing "Highest
// ..." text is left out for Color Rings, Blocks 1010 and Make 10, which then keep the field's
// default. Theme paths are not made from the id: Blocks1010 uses ThemeSO_1010Blocks.
std::vector<GameRow> Rows() {
    return {
        {GameName::X2Blocks, "X2Blocks", "X2 Blocks", X2BlocksContent::kBoard, X2BlocksContent::Register,
         BuildMenu_X2Blocks, DrawX2Blocks, "Shoot numbered blocks up the columns and merge them past 2048!",
         "Themes/ThemeSO_X2Blocks", "X2Blocks", X2BlocksContent::BuildTutorial, "Highest block"},
        {GameName::ColorRings, "ColorRings", "Color Rings", ColorRingsContent::kBoard,
         ColorRingsContent::Register, BuildMenu<Menu_ColorRings>, DrawColorRings,
         "Fill the rings, match the colours, clear the lines.", "Themes/ThemeSO_ColorRings", "ColorRings",
         ColorRingsContent::BuildTutorial},
        {GameName::Blocks1010, "Blocks1010", "Blocks 1010", Blocks1010Content::kBoard,
         Blocks1010Content::Register, BuildMenu<Menu_Blocks1010>, DrawBlocks1010,
         "Fit the blocks, fill the rows, clear the board.", "Themes/ThemeSO_1010Blocks", "Blocks1010",
         Blocks1010Content::BuildTutorial},
        {GameName::Get11Blocks, "Get11Blocks", "Get 11", Get11Content::kBoard, Get11Content::Register,
         BuildMenu<Menu_Get11>, DrawGet11, "Tap equal neighbours, merge them up and reach 11.",
         "Themes/ThemeSO_Get11Blocks", "Get11Blocks", Get11Content::BuildTutorial, "Highest block"},
        {GameName::Make10, "Make10", "Make 10", Make10Content::kBoard, Make10Content::Register,
         BuildMenu<Menu_Make10>, DrawMake10, "Drop the bars and make every line add up to ten.",
         "Themes/ThemeSO_Make10", "Make10", Make10Content::BuildTutorial},
        {GameName::HexaMerge, "HexaMerge", "Hexa Merge", HexaMergeContent::kBoard, HexaMergeContent::Register,
         BuildMenu<Menu_HexaMerge>, DrawHexaMerge, "Slide hexagons, merge threes, chase the highest tile.",
         "Themes/ThemeSO_HexaMerge", "HexaMerge", HexaMergeContent::BuildTutorial, "Highest tile"},
    };
}
}  // namespace

const std::vector<GameRow>& Table() {
    [[maybe_unused]] static const bool installed = [] {
        // Rows a test added before stay after the app's own.
        std::vector<GameRow> rows = Rows();
        // Works on a copy and installs it in one go, so the registry's list is not changed while
        // it is being read. If an added row has the same name as one of the app's, the app's row
        // wins and the other is dropped.
        for (const GameRow& extra : GameRegistry::Rows())
            if (std::none_of(rows.begin(), rows.end(),
                             [&](const GameRow& r) { return r.name == extra.name; }))
                rows.push_back(extra);
        GameRegistry::Install(std::move(rows));
        return true;
    }();
    return GameRegistry::Rows();
}

const GameRow& Get(GameName name) {
    // Called for its effect: the registry may not hold the app's rows until this has run.
    Table();
    return *GameRegistry::Find(name);
}

bool HasBoard(GameName name) {
    Table();
    const GameRow* row = GameRegistry::Find(name);
    // A game with no row gives false here, whereas Get needs the row to exist.
    return row && Templates::Has(row->boardTemplate);
}

void ApplyTo(GameManager& manager) {
    // TemplateField gives null for a game the manager keeps no path for, such as one from an added
    // row; that row is passed over.
    for (const GameRow& row : Table())
        if (std::string* field = manager.TemplateField(row.name)) *field = row.boardTemplate;
}
}  // namespace ShellGames
