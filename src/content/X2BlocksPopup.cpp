/*
 * Assembles the popup on a ShellUi panel: a row of three bricks with arrows between them, a reward
 * pill and three buttons. The bricks come from the same builder as those on the board, so a change
 * to the brick shows here too. Build makes the parts first, then adds NewBlockUnlockedPopup to the
 * panel's root and passes it references to those it works with.
 */
#include "content/X2BlocksPopup.h"

#include "content/Palette.h"
#include "content/ShellUi.h"
#include "content/Ui.h"
#include "content/X2BlocksContent.h"
#include "games/x2blocks/NewBlockUnlockedPopup.h"

namespace {
constexpr Vec2 kFrame{900, 1080};

// Puts the brick in a holder of the same size, 170 units above the frame's centre, and returns its
// X2Block, still with the number 0 that BuildBrick gave it.
X2Block* DisplayBlock(GameObject* frame, const char* name, float x, float size) {
    GameObject* holder = Ui::Node(name, frame, {0.5f, 0.5f}, {x, 170}, {size, size});
    GameObject* brick = X2BlocksContent::BuildBrick(holder, size);
    // Overrides the placement from BuildBrick, so the holder alone decides where the brick sits.
    brick->transform().Anchor({0.5f, 0.5f}, {0, 0}, {size, size});
    auto* block = brick->GetComponent<X2Block>();
    if (block->image) block->image->raycastTarget = false;
    return block;
}

GameObject* BuildReward(GameObject* frame) {
    // The radius of 60 is half the height, which makes the ends fully round.
    auto* pill = Ui::Shape("Reward", frame, {0.5f, 0.5f}, {0, -70}, {360, 120}, Palette::BackgroundDeep,
                           ShapeKind::RoundedRect, 60);
    pill->raycastTarget = false;
    ShellUi::DiamondIcon(pill->gameObject(), 74, {-110, 0});
    return pill->gameObject();
}
}  // namespace

namespace X2BlocksPopup {
NewBlockUnlockedPopup* Build(GameObject* board) {
    ShellUi::Panel p = ShellUi::BuildPanel("NewBlockUnlockedPopup", board, 0, kFrame, "New block!");
    Ui::Label("Subtitle", p.frame, "You unlocked a new highest block", 42, Palette::TextDim, {0.5f, 1},
              {0, -175}, {800, 60});
    // The arrows sit in the gaps between bricks: the left brick ends at -270 + 70 = -200 and the
    // middle one starts at -105, so a 36 wide arrow at -150 touches neither. New brick sizes or
    // positions need new values here.
    for (float x : {-150.f, 150.f})
        Ui::Shape("Arrow", p.frame, {0.5f, 0.5f}, {x, 170}, {36, 36}, Palette::TextDim, ShapeKind::Triangle)
            ->transform()
            .localRotation = -90;
    X2Block* prev = DisplayBlock(p.frame, "PrevBlock", -270, 140);
    X2Block* unlocked = DisplayBlock(p.frame, "UnlockedBlock", 0, 210);
    X2Block* next = DisplayBlock(p.frame, "NextBlock", 270, 140);
    GameObject* reward = BuildReward(p.frame);
    Text* amount = Ui::Label("Amount", reward, "+40", 64, Palette::Accent, {0.5f, 0.5f}, {40, 2}, {200, 100});

    Button* ok = ShellUi::WideButton("OkButton", p.frame, "Claim", Palette::Positive, {0, -300}, {520, 140});
    // Overlaps OkButton, as the two are 140 high and only 50 apart, so the layout has room for
    // just one of them at a time.
    Button* watch =
        ShellUi::WideButton("WatchAdsClaimButton", p.frame, "Claim", Palette::Accent, {0, -250}, {560, 140});
    Button* noThanks = ShellUi::WideButton("NoThanksButton", p.frame, "No thanks", Palette::PanelLight,
                                           {0, -410}, {420, 110});
    // The caption is a child of the button and is found by its name; without such a child the
    // popup gets null.
    auto* claimLabel = watch->gameObject()->Find("Label")
                           ? watch->gameObject()->Find("Label")->GetComponent<Text>()
                           : nullptr;

    auto* popup = p.root->AddComponent<NewBlockUnlockedPopup>();
    ShellUi::Bind(*popup, p);
    popup->prevBlock = prev;
    popup->unlockedBlock = unlocked;
    popup->nextBlock = next;
    popup->rewardTrans = reward;
    popup->rewardAmountText = amount;
    popup->okButton = ok;
    popup->watchAdsClaimButton = watch;
    popup->noThanksButton = noThanks;
    popup->claimMultipleText = claimLabel;
    // All three start hidden, so the popup shows no button until the ones it needs are activated.
    for (Button* b : {ok, watch, noThanks}) b->gameObject()->SetActive(false);
    return popup;
}
}  // namespace X2BlocksPopup
