// The full-screen face of the house-ad network: a promotion card of one of our own games with a
// close button; a rewarded advertisement adds a countdown the player may sit out (the reward is
// earned) or cut short with the close button (no reward). Keys: Escape closes, Enter or Space
// collect an earned reward or dismiss an interstitial.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "sdk/PromotionPick.h"

class HouseAdScreen : public Component {
    COMPONENT(HouseAdScreen)
  public:
    struct Callbacks {
        std::function<void()> onEarned;
        std::function<void()> onClosed;
        std::function<void(const std::string& gameId)> onPromotionChosen;
    };

    Ref<GameObject> content;         // the overlay, active while an advertisement shows
    std::vector<Promotion> cards;    // one per promoted game
    Ref<GameObject> countdownGroup;  // rewarded only
    Ref<Text> countdownText;
    Ref<Image> countdownBar;  // filled part shrinks over the countdown
    Ref<Text> hintText;       // what closing now means
    Ref<Button> closeButton;
    Ref<Button> collectButton;  // appears when a rewarded countdown has run out
    Ref<Button> playButton;     // the card's call to action
    // The game on screen now, which is not promoted; empty promotes any.
    std::function<std::string()> excludedGame;

    HouseAdScreen() = default;
    HouseAdScreen(const HouseAdScreen& o);

    void Awake() override;
    // Keys are read here, after every key handler of the frame has run: the screen's own answer
    // never lets a key reach what lies under it in the same frame.
    void Update() override;
    bool WantsFrames() const override { return false; }  // reads key events

    bool IsShowing() const { return showing_; }
    const std::string& ShownGame() const { return shownGame_; }
    // `pick` in [0, 1) chooses among the cards that may be shown; false when there is none.
    bool ShowInterstitial(float closeDelay, double pick, Callbacks callbacks);
    bool ShowRewarded(float seconds, double pick, Callbacks callbacks);
    // Ends the advertisement now (as the close button does).
    void Close();

  private:
    bool Open(double pick, Callbacks callbacks);
    void Earn();
    void ChoosePromotion();
    void OnKey(KeyCode key);
    static void SetVisible(const Ref<Button>& button, bool visible);
    Routine Countdown(float seconds, int token);
    Routine RevealClose(float delay, int token);

    bool showing_ = false;
    bool earned_ = false;
    bool rewarded_ = false;
    int token_ = 0;
    std::string shownGame_;
    Callbacks callbacks_;
    ConnectionBag connections_;
};
