/*
 * Keeps the data of the games in one static table and serves the rest from it: Get picks a row,
 * HasBoard asks whether that row's template is registered, and ApplyTo copies the template paths
 * to the manager.
 */
#include "content/ShellGames.h"

#include "engine/Templates.h"
#include "shell/GameManager.h"

namespace ShellGames {
const std::array<Entry, 6>& Table() {
    // Built on the first call and kept for the whole run, so references handed out by Get stay
    // valid.
    static const std::array<Entry, 6> table = {{
        {GameName::X2Blocks, "X2 Blocks", "Boards/X2Blocks", BuildMenu_X2Blocks},
        {GameName::ColorRings, "Color Rings", "Boards/ColorRings", BuildMenu_ColorRings},
        {GameName::Blocks1010, "Blocks 1010", "Boards/Blocks1010", BuildMenu_Blocks1010},
        {GameName::Get11Blocks, "Get 11", "Boards/Get11Blocks", BuildMenu_Get11},
        {GameName::Make10, "Make 10", "Boards/Make10", BuildMenu_Make10},
        {GameName::HexaMerge, "Hexa Merge", "Boards/HexaMerge", BuildMenu_HexaMerge},
    }};
    return table;
}

const Entry& Get(GameName name) {
    // The enum value is the row index, with no search and no range check, so the rows must keep
    // the order of GameName, starting at zero.
    return Table()[size_t(name)];
}

bool HasBoard(GameName name) {
    return Templates::Has(Get(name).boardTemplate);
}

void ApplyTo(GameManager& m) {
    m.x2BlocksTemplate = Get(GameName::X2Blocks).boardTemplate;
    m.colorRingsTemplate = Get(GameName::ColorRings).boardTemplate;
    m.blocks1010Template = Get(GameName::Blocks1010).boardTemplate;
    m.get11BlocksTemplate = Get(GameName::Get11Blocks).boardTemplate;
    m.make10Template = Get(GameName::Make10).boardTemplate;
    m.hexaMergeTemplate = Get(GameName::HexaMerge).boardTemplate;
}
}  // namespace ShellGames
