/*
 * Keeps the game rows in one shared vector, created on first use, in the order they were installed
 * or added. Lookups scan it from the front by enum value or id text.
 */
#include "shell/GameRegistry.h"

#include <algorithm>

namespace {
std::vector<GameRow>& Table() {
    static std::vector<GameRow> rows;
    return rows;
}
}  // namespace

namespace GameRegistry {
void Install(std::vector<GameRow> rows) {
    Table() = std::move(rows);
}

void Add(const GameRow& row) {
    auto& rows = Table();
    auto same = std::find_if(rows.begin(), rows.end(), [&](const GameRow& r) { return r.name == row.name; });
    if (same != rows.end())
        *same = row;
    else
        rows.push_back(row);
}

const std::vector<GameRow>& Rows() {
    return Table();
}

// The result points into the vector: a later Install, or an Add that grows it, can leave it
// dangling.
const GameRow* Find(GameName name) {
    for (const GameRow& row : Table())
        if (row.name == name) return &row;
    return nullptr;
}

const GameRow* Find(std::string_view id) {
    for (const GameRow& row : Table())
        if (id == row.id) return &row;
    return nullptr;
}
}  // namespace GameRegistry

const char* GameNameText(GameName name) {
    const GameRow* row = GameRegistry::Find(name);
    return row ? row->id : "";
}
