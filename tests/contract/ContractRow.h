// What the board contract needs of a game beyond its registry row, keyed by the game id. A game
// joins with a traits struct (see X2BlocksTraits.h) turned into a row by RowOf:
//
//   Controller   the controller class;  kId  the game id
//   Deal(c)      a resting, non-empty position the game can reach, saved
//   Move(c)      starts a move that animates (through the key layer where the game has it)
//   Busy(c)      whether a move is still running
//   Stick(c)     a position with no move left, then the game's own game-over test
//   kTakesSnapshots, Snapshot(c)   whether moves take undo snapshots (default no); a move that
//                takes one
//   kOffersUndo      whether the board offers the undo booster (default no)
//   kCountsStarts    whether every start, a resume too, adds one to the stored play count (no)
//   kShowsInterstitial  whether declining the last chance shows an interstitial first (yes)
//   kRefusedPieceGoesHome  a key-carried piece Enter cannot drop goes home (else, the default, it
//                stays in hand)
//   Empty(c)     only where ClearField is not how the board empties: nothing on the board
//   AtRest(c)    the board is at rest by the game's rules (nothing left that a move would still
//                merge or clear)
//   Shown(c), Saved(c)  only for a board whose cells are no numbered bricks: the board as shown
//                and as its state holds it, cell by cell (x outer, y inner), in its own encoding
//   kPlaySeed, PlayMoves()  optional, for a game of the player's build: the seed and the script
//                lines of a game played from the main menu by taps; CheckPlayed(stored) then reads
//                the stored state, and CheckShown(dump, stored) what a resumed board shows
//   BrokenStates()  optional: stored states outside the game's rules, each with the best score it
//                holds, and FreshDeal(c) whether the board then holds a new game's deal
//
// Cases that need none of these run on every registry row without one.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "shell/BoardShell.h"

struct BrokenState {
    std::string what;
    std::string stored;  // the preference text
    int64_t topScore;    // the best score it holds, which stays
};

struct ScriptedPlay {
    int seed = 5;
    std::string moves;
    std::function<void(const std::string& stored)> checkPlayed;
    std::function<void(const std::string& dump, const std::string& stored)> checkShown;
};

struct ContractRow {
    std::string id;
    bool takesSnapshots = false;
    bool offersUndo = false;
    bool countsStarts = false;
    bool showsInterstitial = true;
    bool refusedPieceGoesHome = false;
    std::function<void(BoardShell*)> deal, move, stick, snapshot;
    std::function<void(BoardShell*)> empty;  // unset: ClearField
    std::function<bool(const BoardShell*)> busy;
    std::function<bool(const BoardShell*)> atRest;
    // Empty: the board's numbered bricks and the state's field.
    std::function<std::vector<int64_t>(const BoardShell*)> shown, saved;
    std::vector<BrokenState> brokenStates;
    std::function<bool(const BoardShell*)> freshDeal;
    std::optional<ScriptedPlay> play;
};

// The preference text of `state` with the keys of `patch` replaced.
template <typename TState>
std::string StoredWith(const TState& state, const Json& patch) {
    Json json = ParseJson(state.ToJsonText()).value_or(Json::object());
    for (const auto& [key, value] : patch.items()) json[key] = value;
    return json.dump();
}

template <typename Traits>
ContractRow RowOf() {
    using C = typename Traits::Controller;
    auto own = [](BoardShell* c) { return static_cast<C*>(c); };
    auto ownConst = [](const BoardShell* c) { return static_cast<const C*>(c); };
    ContractRow row;
    row.id = Traits::kId;
    if constexpr (requires { Traits::kTakesSnapshots; }) row.takesSnapshots = Traits::kTakesSnapshots;
    if constexpr (requires { Traits::kOffersUndo; }) row.offersUndo = Traits::kOffersUndo;
    if constexpr (requires { Traits::kCountsStarts; }) row.countsStarts = Traits::kCountsStarts;
    if constexpr (requires { Traits::kShowsInterstitial; })
        row.showsInterstitial = Traits::kShowsInterstitial;
    if constexpr (requires { Traits::kRefusedPieceGoesHome; })
        row.refusedPieceGoesHome = Traits::kRefusedPieceGoesHome;
    if constexpr (requires(C * c) { Traits::Empty(c); })
        row.empty = [own](BoardShell* c) { Traits::Empty(own(c)); };
    row.deal = [own](BoardShell* c) { Traits::Deal(own(c)); };
    row.move = [own](BoardShell* c) { Traits::Move(own(c)); };
    row.stick = [own](BoardShell* c) { Traits::Stick(own(c)); };
    if constexpr (requires(C * c) { Traits::Snapshot(c); })
        row.snapshot = [own](BoardShell* c) { Traits::Snapshot(own(c)); };
    row.busy = [ownConst](const BoardShell* c) { return Traits::Busy(ownConst(c)); };
    if constexpr (requires(const C* c) { Traits::AtRest(c); })
        row.atRest = [ownConst](const BoardShell* c) { return Traits::AtRest(ownConst(c)); };
    if constexpr (requires(const C* c) { Traits::Shown(c); }) {
        row.shown = [ownConst](const BoardShell* c) { return Traits::Shown(ownConst(c)); };
        row.saved = [ownConst](const BoardShell* c) { return Traits::Saved(ownConst(c)); };
    }
    if constexpr (requires { Traits::BrokenStates(); }) {
        row.brokenStates = Traits::BrokenStates();
        row.freshDeal = [ownConst](const BoardShell* c) { return Traits::FreshDeal(ownConst(c)); };
    }
    if constexpr (requires { Traits::PlayMoves(); }) {
        ScriptedPlay play{Traits::kPlaySeed, Traits::PlayMoves(), nullptr, nullptr};
        if constexpr (requires(const std::string& s) { Traits::CheckPlayed(s); })
            play.checkPlayed = [](const std::string& stored) { Traits::CheckPlayed(stored); };
        if constexpr (requires(const std::string& s) { Traits::CheckShown(s, s); })
            play.checkShown = [](const std::string& dump, const std::string& stored) {
                Traits::CheckShown(dump, stored);
            };
        row.play = play;
    }
    return row;
}

// The rows of every game the contract knows, by game id; null for a game without one.
const ContractRow* ContractRowFor(const std::string& id);
