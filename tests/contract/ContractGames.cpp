/*
 * Gathers the traits structs into one table searched by game id, while the list of games to test
 * comes from the registry instead.
 */
#include "Blocks1010Traits.h"
#include "BoardContract.h"
#include "ColorRingsTraits.h"
#include "Get11Traits.h"
#include "HexaMergeTraits.h"
#include "Make10Traits.h"
#include "X2BlocksTraits.h"
#include "content/ShellGames.h"
#include "tinyboard/TinyTraits.h"

namespace {
const std::vector<ContractRow>& Rows() {
    // Built on the first call and never changed, so the row pointers ContractRowFor returns stay
    // valid.
    static const std::vector<ContractRow> rows = {
        RowOf<X2BlocksTraits>(), RowOf<ColorRingsTraits>(), RowOf<Blocks1010Traits>(), RowOf<Get11Traits>(),
        RowOf<Make10Traits>(),   RowOf<HexaMergeTraits>(),  RowOf<TinyTraits>(),
    };
    return rows;
}
}  // namespace

const ContractRow* ContractRowFor(const std::string& id) {
    for (const ContractRow& row : Rows())
        if (row.id == id) return &row;
    return nullptr;
}

std::vector<GameName> ContractGames() {
    ShellGames::Table();
    // Must precede the loop, which copies only names already registered.
    GameRegistry::Add(TinyContent::Row());
    std::vector<GameName> games;
    // No filter by contract row: a game for which ContractRowFor returns null is listed too.
    for (const GameRow& row : GameRegistry::Rows()) games.push_back(row.name);
    return games;
}
