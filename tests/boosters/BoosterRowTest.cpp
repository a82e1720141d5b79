// The booster row as the player meets it, through the real screens and taps: arming and paying,
// cancelling, the dimmer, and the last-chance panel with its reveal.
#include "BoosterFixture.h"
#include "audio/AudioManager.h"
#include "content/BoosterContent.h"
#include "content/SoundBank.h"
#include "engine/AudioSource.h"

namespace {
// Plays the booster row through taps on real screen positions, so buttons, dimmer, panels and
// raised targets all take part. A tap on a row or panel button arms the booster if it can be paid
// for and has a target; the next tap on a target spends the diamonds. SetUp builds the row for the
// board and records the three reactions in counters that the tests read back. The balance is set
// by each test that depends on it, often exactly at a price or one below it.
class BoosterRowTest : public BoosterTest {
  protected:
    void SetUp() override {
        BoosterTest::SetUp();
        MakeBoard("Get11Blocks");  // Undo 100, Hammer 100, Number Clear 250, Bomb 200
        BoosterContent::BuildBoosterRow(board->boosterRow, Root(), "Get11Blocks", {0, 40});
        board->reactions.onCancelled = [this] { ++cancelled; };
        board->reactions.onProceeded = [this](bool succeed) { proceeded.push_back(succeed); };
        // Notes whether the panel was still visible at the moment of the call, which could not be
        // told afterwards.
        board->reactions.onLastChanceClosed = [this] {
            ++closed;
            closedWhilePanelShown = LastChance()->IsShown();
        };
        // The row and the reactions are in place before the board's first frame, in which its
        // Start runs.
        Frames(2);
    }
    BoosterRow& Row() { return board->boosterRow; }
    BoosterBlockerPanelUI* Blocker() { return Row().boosterBlockerPanel.Get(); }
    LastChancePanelUI* LastChance() { return Row().lastChancePanel.Get(); }
    GameObject* RowButton(const std::string& name) { return Row().boosterHolderTransform->Find(name); }
    GameObject* PanelButton(const std::string& name) {
        return LastChance()->boosterHolderTransform->Find(name);
    }
    // The assertion leaves only this helper. A missing object is recorded as a failure, but the
    // calling test goes on.
    void TapOn(GameObject* go) {
        ASSERT_NE(go, nullptr);
        Tap(PixelOf(go));
    }
    static std::vector<std::string> Names(GameObject* holder) {
        std::vector<std::string> names;
        for (const auto& child : holder->children()) names.push_back(child->name);
        return names;
    }
    bool Armed() const { return board->isBoosterSelected; }

    int cancelled = 0, closed = 0;
    // Starts as true, so the check for false also fails if the reaction is never called.
    bool closedWhilePanelShown = true;
    std::vector<bool> proceeded;
};

TEST_F(BoosterRowTest, OneNamedButtonPerPresetInTheRowAndInTheLastChancePanel) {
    // Names are "Booster" plus the type, in the order of the presets; the row and the panel are
    // built from the same list.
    const std::vector<std::string> names = {"BoosterUndo", "BoosterClearBlock", "BoosterClearNumber",
                                            "BoosterExplosion"};
    EXPECT_EQ(Names(Row().boosterHolderTransform.Get()), names);
    EXPECT_EQ(Names(LastChance()->boosterHolderTransform.Get()), names);
    std::vector<std::string> costs;
    for (const auto& button : Row().Buttons()) costs.push_back(button->costText->text);
    EXPECT_EQ(costs, (std::vector<std::string>{"100", "100", "250", "200"}));
    // Laid out side by side, left to right.
    EXPECT_LT(PixelOf(RowButton("BoosterUndo")).x, PixelOf(RowButton("BoosterClearBlock")).x);
}

TEST_F(BoosterRowTest, ExactlyEnoughDiamondsArmsAndTheTapSpendsThemAll) {
    // The price of the hammer to the diamond: a balance equal to the price has to be enough.
    SetDiamons(100);
    NumberedBrick* brick = Brick({2, 2}, 8);
    TapOn(RowButton("BoosterClearBlock"));
    ASSERT_TRUE(Armed());
    EXPECT_TRUE(Blocker()->IsShown());
    EXPECT_EQ(Blocker()->descriptionText->text, "Tap a block to smash it.");
    EXPECT_EQ(Diamons(), 100) << "arming is free";

    // The dimmer is up, but the brick is raised above it and so receives the tap.
    TapOn(brick->gameObject());
    EXPECT_EQ(Diamons(), 0);
    EXPECT_FALSE(board->field(2, 2));
    EXPECT_FALSE(Armed());
    EXPECT_FALSE(Blocker()->IsShown());
    EXPECT_EQ(proceeded, (std::vector<bool>{true}));
    // Payment and the proceeded reaction came with the tap; the completion waits for the effect to
    // end.
    Seconds(0.4f);
    EXPECT_EQ(board->completions, 1);
}

TEST_F(BoosterRowTest, OneDiamondShortDoesNotArm) {
    SetDiamons(99);
    NumberedBrick* brick = Brick({2, 2}, 8);
    TapOn(RowButton("BoosterClearBlock"));
    EXPECT_FALSE(Armed());
    EXPECT_FALSE(Blocker()->IsShown());
    // With nothing armed, a tap on a brick has no effect on the board or the balance.
    TapOn(brick->gameObject());
    EXPECT_TRUE(board->field(2, 2));
    EXPECT_EQ(Diamons(), 99);
}

TEST_F(BoosterRowTest, CancellingCostsNothing) {
    SetDiamons(500);
    NumberedBrick* brick = Brick({2, 2}, 8);
    TapOn(RowButton("BoosterExplosion"));
    ASSERT_TRUE(Armed());
    TapOn(Blocker()->closeButton->gameObject());
    EXPECT_FALSE(Armed());
    EXPECT_FALSE(Blocker()->IsShown());
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(Diamons(), 500);
    // The brick is no longer a target after the cancel, so the bomb cannot still go off.
    TapOn(brick->gameObject());
    EXPECT_TRUE(board->field(2, 2));
    EXPECT_EQ(Diamons(), 500);
}

TEST_F(BoosterRowTest, SelectingOnAnEmptyBoardDoesNothing) {
    SetDiamons(1000);
    // The hammer needs a brick to aim at and there is none. Arming it would leave the player under
    // the dimmer with nothing to tap.
    TapOn(RowButton("BoosterClearBlock"));
    EXPECT_FALSE(Armed());
    EXPECT_FALSE(Blocker()->IsShown());
    EXPECT_EQ(Diamons(), 1000);
}

TEST_F(BoosterRowTest, TheDimmerKeepsWhatIsNotATargetOutOfReach) {
    SetDiamons(1000);
    Brick({2, 2}, 8);
    TapOn(RowButton("BoosterClearBlock"));
    // The tap lands on the dimmer. It neither runs the booster nor cancels it, and nothing is
    // reported.
    TapOn(CellAt({0, 0})->gameObject());  // a background cell: not raised for the hammer
    EXPECT_TRUE(Armed());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(Diamons(), 1000);
    TapOn(RowButton("BoosterExplosion"));  // the row is under the dimmer too
    EXPECT_EQ(BoostersController::Instance().currentPreset.Type, BoosterType::ClearBlock);
}

TEST_F(BoosterRowTest, LastChanceRevealsItsButtonsOneByOneWithTheOutOfMoveSound) {
    GameObject* audioObject = GameObject::Create("Audio");
    GameObject* sound = GameObject::Create("OutOfMove", audioObject);
    auto* source = sound->AddComponent<AudioSource>();
    source->clip = GetSound(SoundId::OutOfMove);
    auto* sfx = sound->AddComponent<PlaySfx>();
    // Otherwise the source could already be playing, and the check after ShowLastChance would
    // prove nothing.
    sfx->playOnAwake = false;
    sfx->source = source;
    audioObject->AddComponent<AudioManager>()->collection.push_back({SoundId::OutOfMove, sfx});
    Frames(1);

    Row().ShowLastChance();
    ASSERT_TRUE(LastChance()->IsShown());
    EXPECT_TRUE(source->isPlaying());
    auto scale = [this](size_t i) { return LastChance()->boosterButtons[i]->transform().localScale.x; };
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(scale(i), 0.f);
    // 0.1 s in, the first button is growing and the second has not begun. At 0.3 s the second has
    // begun but not the third, and by 1.5 s all four are at full size.
    Seconds(0.1f);
    EXPECT_GT(scale(0), 0.f);
    EXPECT_EQ(scale(1), 0.f);
    Seconds(0.2f);
    EXPECT_GT(scale(1), 0.f);
    EXPECT_EQ(scale(2), 0.f);
    Seconds(1.2f);
    for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(scale(i), 1.f);
}

TEST_F(BoosterRowTest, ABoosterFromTheLastChancePanelArmsLikeTheRow) {
    // Exactly the price of Number Clear, so the balance ends at 0.
    SetDiamons(250);
    Fill({
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {4, 2, 0, 0, 0},
        {2, 4, 2, 0, 0},
    });
    Row().ShowLastChance();
    // Lets the reveal finish first: the buttons start at scale 0 and would offer nothing to tap.
    Seconds(1.5f);
    TapOn(PanelButton("BoosterClearNumber"));
    EXPECT_FALSE(LastChance()->IsShown());
    ASSERT_TRUE(Armed());
    EXPECT_TRUE(Blocker()->IsShown());
    // (1, 1) holds a 2. It goes together with the twos at (0, 0) and (2, 0), which leaves the two
    // fours.
    TapOn(board->field(1, 1)->gameObject());
    EXPECT_EQ(Diamons(), 0);
    EXPECT_EQ(Bricks(), 2);
    EXPECT_FALSE(LastChance()->IsShown());
    // Leaving the panel by choosing a booster is not closing it, so the reaction that ends the
    // game must not be called.
    EXPECT_EQ(closed, 0);
}

TEST_F(BoosterRowTest, WithoutEnoughDiamondsOnlyTheCloseButtonLeadsOn) {
    // One short of the cheapest booster. The brick makes sure that it is the price, not a missing
    // target, that refuses the choice.
    SetDiamons(99);
    Brick({2, 2}, 8);
    Row().ShowLastChance();
    Seconds(1.5f);
    for (const char* name : {"BoosterUndo", "BoosterClearBlock", "BoosterClearNumber", "BoosterExplosion"}) {
        TapOn(PanelButton(name));
        EXPECT_TRUE(LastChance()->IsShown()) << name;
        EXPECT_FALSE(Armed()) << name;
    }
    TapOn(LastChance()->closeButton->gameObject());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(closedWhilePanelShown) << "the game ends once the panel is hidden";
    EXPECT_EQ(Diamons(), 99);
}

TEST_F(BoosterRowTest, AChoiceThatCannotBeArmedBringsThePanelBack) {
    SetDiamons(1000);
    Row().ShowLastChance();  // the board is empty, so nothing can be armed
    Seconds(1.5f);
    // The balance is enough, but the hammer finds no brick. The panel has to be there again, or
    // the player would be left without a way to go on.
    TapOn(PanelButton("BoosterClearBlock"));
    EXPECT_FALSE(Armed());
    EXPECT_TRUE(LastChance()->IsShown());
}
}  // namespace
