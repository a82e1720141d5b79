// Every board's first-play lesson, played as a new player plays it: by pointer, following the hand
// exactly (pressing where it starts, letting go where it stops), and by keys. A wrong move first
// leaves the lesson where it was; the right one then shows what the lesson names, and the lesson
// ends with a board the player keeps every point on.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Blocks1010Traits.h"
#include "BoardContract.h"
#include "ColorRingsTraits.h"
#include "Get11Traits.h"
#include "HexaMergeTraits.h"
#include "Make10Traits.h"
#include "X2BlocksTraits.h"
#include "engine/Text.h"
#include "shell/BoardCursor.h"
#include "shell/EventManager.h"
#include "tutorial/BaseTutorialManager.h"

namespace {

// One move a lesson teaches: the cell the key cursor acts on for it, and a cell where the same move
// would be legal in the game but is not the taught one.
struct TaughtMove {
    Cell taught;
    Cell wrong;
};

// The lesson of each board: its moves in order, and what each shows on the board once played.
template <typename Traits>
struct Lesson;

template <>
struct Lesson<X2BlocksTraits> {
    static inline const std::vector<TaughtMove> kMoves = {{{2, 0}, {1, 0}}};
    // The 2 flew up to the 2 under the top rows: they are one 4.
    static bool Shows(const GameController_X2Block* c, int) {
        const int rows = c->bricksCount.y;
        const std::vector<int64_t> f = c->FieldNumbers();
        return f[size_t(2 * rows + 5)] == 4 && f[size_t(2 * rows + 4)] == 0;
    }
};

template <>
struct Lesson<Get11Traits> {
    static inline const std::vector<TaughtMove> kMoves = {{{2, 2}, {4, 4}}};
    // The three 2s became a 3 on the tapped cell, which fell into the one below.
    static bool Shows(const GameController_Get11* c, int) {
        return c->field(2, 1) && c->field(2, 1)->Number() == 3;
    }
};

template <>
struct Lesson<Blocks1010Traits> {
    // The bar's lower left block on the gap's left cell; the same bar fits lower down too.
    static inline const std::vector<TaughtMove> kMoves = {{{6, 4}, {6, 1}}};
    // The row is gone, the bricks around it stay.
    static bool Shows(const GameController_1010Blocks* c, int) {
        for (int x = 0; x < c->bricksCount.x; ++x)
            if (c->field(x, 4)) return false;
        return bool(c->field(2, 3));
    }
};

template <>
struct Lesson<Make10Traits> {
    static inline const std::vector<TaughtMove> kMoves = {{{2, 3}, {4, 1}}};
    // 1 + 2 + 3 + 4 merged and left; the 5 below stays.
    static bool Shows(const GameController_Make10* c, int) {
        for (int x = 0; x < c->bricksCount.x; ++x)
            if (c->field(x, 3)) return false;
        return bool(c->field(2, 1));
    }
};

template <>
struct Lesson<ColorRingsTraits> {
    static constexpr int E = ColorRingsRules::kEmpty;
    using Places = ColorRingsRules::Places;
    // The yellow ring completes the middle row, then the blue one the left column; each also fits
    // the cell above its target.
    static inline const std::vector<TaughtMove> kMoves = {{{2, 1}, {2, 2}}, {{0, 2}, {1, 2}}};
    static Places At(const GameController_ColorRings* c, Cell cell) { return c->CellAt(cell)->colorStates; }
    static bool Shows(const GameController_ColorRings* c, int move) {
        if (move == 0) return At(c, {0, 1}) == Places{E, 1} && At(c, {1, 1}) == Places{2, E};
        for (int y = 0; y < 3; ++y)
            if (At(c, {0, y}) != ColorRingsRules::kFree) return false;
        return At(c, {1, 1}) == Places{2, E};
    }
};

template <>
struct Lesson<HexaMergeTraits> {
    // The lone 4 picked up (not the 2 in the corner), then sent beside the pair (not past it).
    static inline const std::vector<TaughtMove> kMoves = {{{3, 4}, {0, 0}}, {{2, 3}, {4, 3}}};
    static bool Shows(const GameControllerHexagonal* c, int move) {
        if (move == 0) return c->currentBrickCoords == Cell{3, 4};
        return c->field.at({2, 3}) && c->field.at({2, 3})->Number() == 16 && !c->field.at({3, 4});
    }
};

// A board's lesson as the fixture reads it, keyed by the game id.
struct LessonRow {
    std::string id;
    std::vector<TaughtMove> moves;
    std::function<bool(const BoardShell*, int)> shows;
};

template <typename Traits>
LessonRow LessonOf() {
    using Controller = typename Traits::Controller;
    return {Traits::kId, Lesson<Traits>::kMoves, [](const BoardShell* c, int move) {
                return Lesson<Traits>::Shows(static_cast<const Controller*>(c), move);
            }};
}

const LessonRow* LessonFor(const std::string& id) {
    static const std::vector<LessonRow> rows = {
        LessonOf<X2BlocksTraits>(), LessonOf<ColorRingsTraits>(), LessonOf<Blocks1010Traits>(),
        LessonOf<Get11Traits>(),    LessonOf<Make10Traits>(),     LessonOf<HexaMergeTraits>(),
    };
    for (const LessonRow& row : rows)
        if (row.id == id) return &row;
    return nullptr;
}

class LessonContract : public BoardContract {
  protected:
    void SetUp() override {
        BoardContract::SetUp();
        Vantrel::BaseTutorialManager::skipAll = false;
        lesson = LessonFor(id);
        if (!lesson) GTEST_SKIP() << "no lesson row for " << id;
    }
    const LessonRow* lesson = nullptr;

    C* StartLesson(Vec2 window) {
        Engine::Instance().SetScreenSize(int(window.x), int(window.y));
        C* c = this->Start();
        EXPECT_TRUE(c && Manager(c) && Manager(c)->InTutorial());
        return c;
    }
    static Vantrel::BaseTutorialManager* Manager(const C* c) {
        return dynamic_cast<Vantrel::BaseTutorialManager*>(c->design.tutorialManager.Get());
    }
    static GameObject* Hand() { return Engine::Instance().FindByPathSuffix("HandCursor", false); }
    static Vec2 Pixel(Vec2 world) { return Engine::Instance().WorldToPixel().Apply(world); }

    // Where the hand shows the move, in window pixels: it appears on `from` and glides to `to`
    // (a tap: both the same).
    struct HandPath {
        Vec2 from, to;
        bool drags = false;
    };
    HandPath WatchHand() {
        for (int i = 0; i < 600 && !Hand()->activeInHierarchy(); ++i) this->Frames(1);
        EXPECT_TRUE(Hand()->activeInHierarchy()) << "no hand";
        std::vector<Vec2> seen;
        for (int i = 0; i < 200; ++i) {
            this->Frames(1);
            if (Hand()->activeInHierarchy()) seen.push_back(this->PixelOf(Hand()));
        }
        if (seen.empty()) return {};
        HandPath shown{seen.front(), seen.front()};
        float span = 0;
        for (Vec2 a : seen)
            for (Vec2 b : seen) span = std::max(span, (a - b).Length());
        if (span < 4) return shown;
        // The hand jumps back to where it starts, then glides; where it glides is farthest from it.
        for (size_t i = 1; i < seen.size(); ++i)
            if ((seen[i] - seen[i - 1]).Length() > span / 2) shown.from = seen[i];
        for (Vec2 p : seen)
            if ((p - shown.from).Length() > (shown.to - shown.from).Length()) shown.to = p;
        shown.drags = true;
        return shown;
    }
    // A finger presses at `from`, slides to `to` and lets go there.
    void Drag(Vec2 from, Vec2 to) {
        this->Send(PlatformEvent::Type::PointerDown, from);
        for (int i = 1; i <= 10; ++i) {
            this->Send(PlatformEvent::Type::PointerMove, from + (to - from) * (float(i) / 10));
            this->Frames(1);
        }
        this->Seconds(0.2f);
        this->Send(PlatformEvent::Type::PointerUp, to);
    }
    // From the taught cell to the wrong one, in window pixels.
    Vec2 WrongBy(const C* c, const TaughtMove& m) const {
        return Pixel(c->KeyCellRect(m.wrong).Center()) - Pixel(c->KeyCellRect(m.taught).Center());
    }
    void PlayAt(const HandPath& hand, Vec2 offset) {
        if (hand.drags)
            Drag(hand.from, hand.to + offset);
        else
            this->Tap(hand.to + offset);
    }

    // Every taught move where the hand shows it, each first tried off target when `wrongFirst`.
    void FollowTheHand(C* c, bool wrongFirst) {
        for (int move = 0; move < int(lesson->moves.size()); ++move) {
            SCOPED_TRACE(testing::Message() << "move " << move);
            const HandPath hand = WatchHand();
            auto* m = Manager(c);
            const int step = m->CurrentStep();
            const std::string line = m->dialogueText->text;
            if (wrongFirst) {
                PlayAt(hand, WrongBy(c, lesson->moves[size_t(move)]));
                ExpectRefused(c, step, line, c->State()->Score());
            }
            PlayAt(WatchHand(), {0, 0});
            ExpectTaught(c, move, line);
        }
    }

    // The lesson waits as it was: same step, its line up, the hand showing the way again.
    void ExpectRefused(C* c, int step, const std::string& line, int64_t score) {
        this->Seconds(1.5f);
        Vantrel::BaseTutorialManager* m = Manager(c);
        EXPECT_EQ(m->CurrentStep(), step) << "a wrong move moved the lesson on";
        EXPECT_TRUE(m->dialoguePanel->activeSelf());
        EXPECT_EQ(m->dialogueText->text, line);
        EXPECT_EQ(c->State()->Score(), score) << "a refused move scored";
        bool hand = false;
        for (int i = 0; i < 200 && !hand; ++i) {
            this->Frames(1);
            hand = Hand()->activeInHierarchy();
        }
        EXPECT_TRUE(hand) << "the hand does not show the way again";
    }
    // The move was taken: its line goes at once, and the board shows what the lesson names.
    void ExpectTaught(C* c, int move, const std::string& line) {
        this->Frames(3);
        Vantrel::BaseTutorialManager* m = Manager(c);
        EXPECT_TRUE(!m->dialoguePanel->activeSelf() || m->dialogueText->text != line)
            << "the line stays after its move: " << line;
        bool shown = false;
        for (int i = 0; i < 300 && !shown; ++i) {
            shown = lesson->shows(c, move);
            this->Frames(1);
        }
        EXPECT_TRUE(shown) << "move " << move << " did not do what the lesson teaches";
    }
    // The lesson holds the board from its last move until it ends, so that nothing the player does
    // in between is lost when it ends.
    void ExpectCompleted(C* c) {
        Vantrel::BaseTutorialManager* m = Manager(c);
        bool heldTillTheEnd = true;
        for (int i = 0; i < 900 && !m->IsTutorialCompleted(); ++i) {
            heldTillTheEnd = heldTillTheEnd && !c->lessonGate.IsOpen();
            this->Frames(1);
        }
        ASSERT_TRUE(m->IsTutorialCompleted());
        EXPECT_TRUE(heldTillTheEnd) << "the board took moves before the lesson ended";
        EXPECT_TRUE(c->lessonGate.IsOpen()) << "the lesson ended, the board still holds its moves";
        // Its last line may stay a moment, over nothing the player may want to tap.
        GameObject* boosters = c->design.boosterRow.boosterHolderTransform.Get();
        for (int i = 0; i < 240 && m->dialoguePanel->activeSelf(); ++i) {
            if (boosters && boosters->activeInHierarchy()) {
                EXPECT_TRUE(Apart(WorldRect(*m->dialoguePanel), WorldRect(*boosters)))
                    << "the closing line covers the booster row";
                break;
            }
            this->Frames(1);
        }
        EXPECT_EQ(Prefs::GetInt(m->SAVED_TUTORIAL_STEP_KEY, -1), m->TotalSteps());
        EXPECT_EQ(c->State()->Score(), 0) << "the lesson's points are no game's";
    }
    // Right after the lesson the board is the player's: a move goes through and its points stay.
    void ExpectMovesKeepTheirPoints(C* c) {
        Row().deal(c);
        const std::vector<int64_t> dealt = this->Shown(c);
        Row().move(c);
        this->WaitIdle(c);
        EXPECT_NE(this->Shown(c), dealt) << "the board refused a move after the lesson";
        const int64_t scored = c->State()->Score() + 25;
        c->State()->AddScore(25);
        this->Seconds(6);
        EXPECT_EQ(c->State()->Score(), scored) << "points earned after the lesson were taken back";
        EXPECT_GE(c->State()->TopScore(), scored);
    }
    static Rect WorldRect(const GameObject& go) {
        const auto corners = go.transform().WorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }
    static bool Apart(const Rect& a, const Rect& b) {
        return a.x >= b.x + b.w || b.x >= a.x + a.w || a.y >= b.y + b.h || b.y >= a.y + a.h;
    }
    // No line of the lesson over a cell of the board.
    void ExpectLineClearOfTheBoard(const C* c) {
        const Rect line = WorldRect(*Manager(c)->dialoguePanel);
        const Cell size = c->KeyGridSize();
        for (int x = 0; x < size.x; ++x)
            for (int y = 0; y < size.y; ++y) {
                if (!c->IsKeyCell({x, y})) continue;
                EXPECT_TRUE(Apart(c->KeyCellRect({x, y}), line))
                    << "the lesson's line covers cell " << x << "," << y;
            }
    }
};

// At three window sizes: every move refused once off target, then played where the hand shows.
TEST_P(LessonContract, FollowingTheHandTeachesTheMoveAndAWrongMoveIsRefused) {
    for (Vec2 window : {Vec2{540, 960}, Vec2{720, 1280}, Vec2{1080, 1920}}) {
        SCOPED_TRACE(testing::Message() << int(window.x) << "x" << int(window.y));
        Prefs::DeleteAll();
        auto* c = this->StartLesson(window);
        ASSERT_TRUE(c);
        this->ExpectLineClearOfTheBoard(c);
        this->FollowTheHand(c, true);
        this->ExpectCompleted(c);
        this->ExpectMovesKeepTheirPoints(c);

        // Taught once: the next visit deals a game.
        DestroyImmediate(c->gameObject());
        this->ForgetProgress();
        c = this->Start();
        EXPECT_TRUE(this->Manager(c)->IsTutorialCompleted());
        this->Seconds(1);
        EXPECT_FALSE(this->Hand()->activeInHierarchy());
        DestroyImmediate(c->gameObject());
        this->ForgetProgress();
    }
}

// By keys: the cursor is on the taught cell where the move is a tap; Enter elsewhere is refused
// like a wrong drop; arrows to the taught cell and Enter play the move.
TEST_P(LessonContract, KeysPlayTheLessonAndEnterElsewhereIsRefused) {
    auto* c = this->StartLesson({540, 960});
    ASSERT_TRUE(c);
    BoardCursor* cursor = c->Cursor();
    ASSERT_TRUE(cursor);
    auto walkTo = [&](Cell target) {
        for (int i = 0; i < 40 && cursor->Position() != target; ++i) {
            const Cell at = cursor->Position();
            this->Key(c, at.x < target.x   ? KeyCode::Right
                         : at.x > target.x ? KeyCode::Left
                         : at.y < target.y ? KeyCode::Up
                                           : KeyCode::Down);
        }
        ASSERT_EQ(cursor->Position(), target);
    };
    for (int move = 0; move < int(lesson->moves.size()); ++move) {
        SCOPED_TRACE(testing::Message() << "move " << move);
        const TaughtMove& m = lesson->moves[size_t(move)];
        const auto hand = this->WatchHand();
        if (!hand.drags) {
            EXPECT_EQ(cursor->Position(), m.taught) << "the keys start off the hand's cell";
        }
        auto* manager = this->Manager(c);
        const int step = manager->CurrentStep();
        const std::string line = manager->dialogueText->text;
        // Tab takes the piece the hand starts on, the only one in the tray.
        auto pick = [&] {
            if (hand.drags && c->KeyHeldSlot() < 0) this->Key(c, KeyCode::Tab);
        };
        pick();
        walkTo(m.wrong);
        this->Key(c, KeyCode::Enter);
        this->ExpectRefused(c, step, line, c->State()->Score());
        pick();
        walkTo(m.taught);
        this->Key(c, KeyCode::Enter);
        this->ExpectTaught(c, move, line);
    }
    this->ExpectCompleted(c);
    this->ExpectMovesKeepTheirPoints(c);
}

// A restart while the lesson shows what its last move did (the step after it) begins the lesson
// again, and it teaches as the first time.
TEST_P(LessonContract, ARestartAfterTheLastMoveBeginsTheLessonAgain) {
    auto* c = this->StartLesson({540, 960});
    ASSERT_TRUE(c);
    this->FollowTheHand(c, false);
    auto* m = this->Manager(c);
    const int taught = m->CurrentStep();
    for (int i = 0; i < 300 && m->CurrentStep() == taught; ++i) this->Frames(1);
    if (m->IsTutorialCompleted()) return;  // this lesson hands over with its last move
    EventManager::Call_RestartGame();
    this->Seconds(1);
    ASSERT_TRUE(this->Manager(c)->InTutorial());
    this->FollowTheHand(c, false);
    this->ExpectCompleted(c);
}

INSTANTIATE_TEST_SUITE_P(Registry, LessonContract, ::testing::ValuesIn(ContractGames()),
                         [](const ::testing::TestParamInfo<GameName>& info) {
                             return std::string(GameNameText(info.param));
                         });

}  // namespace
