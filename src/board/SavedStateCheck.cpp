/*
 * Rejects a loaded state whose boards have the wrong number of cells or hold numbers the game's
 * rule refuses. Boards checks the current field first, then leaves a check with the undo stack for
 * snapshots read back later, and goes through the remaining ones itself. The first failure ends
 * the check and supplies the reason.
 */
#include "board/SavedStateCheck.h"

// Returns false so that callers can report and leave in one statement; `why` may be null.
bool SavedStateCheck::Fail(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
}

bool SavedStateCheck::Values(const std::vector<int64_t>& values, const CellRule& rule,
                             const std::string& what, std::string* why) {
    for (size_t i = 0; i < values.size(); ++i)
        if (!rule(values[i]))
            return Fail(why, what + "[" + std::to_string(i) + "] = " + std::to_string(values[i]) +
                                 " is not a number of this game");
    return true;
}

bool SavedStateCheck::Board(const std::vector<int64_t>& cells, Cell size, const CellRule& rule,
                            const std::string& what, std::string* why) {
    if (cells.empty()) return true;
    const size_t expected = size_t(size.x) * size_t(size.y);
    // Length is checked before values, so a wrong size is the reason given even if some numbers
    // are bad too.
    if (cells.size() != expected)
        return Fail(why, what + " holds " + std::to_string(cells.size()) + " cells, the board " +
                             std::to_string(expected));
    return Values(cells, rule, what, why);
}

bool SavedStateCheck::Boards(const GameState& state, Cell size, const CellRule& rule, std::string* why) {
    if (!Board(state.GetField(), size, rule, "field", why)) return false;
    const SaveStack& saves = state.FieldSaves();
    // Snapshots still in the journal file are checked as undo reads them back.
    saves.SetReadBackCheck("field", [size, rule](const GameSave& save, std::string* why) {
        return Board(save.field, size, rule, "an undo snapshot's field", why);
    });
    for (size_t i = saves.StoredCount(); i < saves.size(); ++i)
        if (!Board(saves[i].field, size, rule, "fieldSaves[" + std::to_string(i) + "].field", why))
            return false;
    return true;
}
