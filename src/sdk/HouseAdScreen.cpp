/*
 * Runs one full-screen promotion at a time, from opening through a timed wait to closing.
 * ShowInterstitial and ShowRewarded both go through Open, which picks the card and takes the
 * callbacks, then start a coroutine that reveals the close button or counts down to Earn. Buttons,
 * keys and a chosen promotion all end in Close. token_ rises on each open and close, so a
 * coroutine left over from one advertisement cannot act on the next.
 */
#include "sdk/HouseAdScreen.h"

#include <cmath>

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "sdk/PromotionPick.h"

HouseAdScreen::HouseAdScreen(const HouseAdScreen& o)
    : Component(o),
      content(o.content),
      cards(o.cards),
      countdownGroup(o.countdownGroup),
      countdownText(o.countdownText),
      countdownBar(o.countdownBar),
      hintText(o.hintText),
      closeButton(o.closeButton),
      collectButton(o.collectButton),
      playButton(o.playButton),
      excludedGame(o.excludedGame) {}

void HouseAdScreen::Awake() {
    if (content) content->SetActive(false);
    Ref<HouseAdScreen> self(this);
    if (closeButton)
        connections_.Add(closeButton->onClick.Subscribe([self] {
            if (self) self->Close();
        }));
    if (collectButton)
        connections_.Add(collectButton->onClick.Subscribe([self] {
            if (self) self->Close();
        }));
    if (playButton)
        connections_.Add(playButton->onClick.Subscribe([self] {
            if (self) self->ChoosePromotion();
        }));
}

void HouseAdScreen::Update() {
    if (!showing_) return;
    // One key is handled per frame, and Escape wins if several go down together.
    for (KeyCode key : {KeyCode::Escape, KeyCode::Enter, KeyCode::Space})
        if (Input::GetKeyDown(key)) return OnKey(key);
}

void HouseAdScreen::SetVisible(const Ref<Button>& button, bool visible) {
    if (button) button->gameObject()->SetActive(visible);
}

// On false nothing has been opened and the callbacks are dropped uncalled, so the caller must act
// on the result.
bool HouseAdScreen::Open(double pick, Callbacks callbacks) {
    if (showing_ || !content) return false;
    const Promotion* card = ShowOnePromotion(cards, excludedGame ? excludedGame() : std::string(), pick);
    if (!card) return false;
    shownGame_ = card->gameId;
    showing_ = true;
    earned_ = false;
    ++token_;
    callbacks_ = std::move(callbacks);
    SetVisible(collectButton, false);
    SetVisible(playButton, true);
    content->SetActive(true);
    return true;
}

bool HouseAdScreen::ShowInterstitial(float closeDelay, double pick, Callbacks callbacks) {
    if (!Open(pick, std::move(callbacks))) return false;
    rewarded_ = false;
    if (countdownGroup) countdownGroup->SetActive(false);
    if (hintText) hintText->text = "Advertisement";
    // Hidden until RevealClose runs, which also keeps the keys from dismissing the advertisement
    // before then.
    SetVisible(closeButton, false);
    StartCoroutine(RevealClose(closeDelay, token_));
    return true;
}

bool HouseAdScreen::ShowRewarded(float seconds, double pick, Callbacks callbacks) {
    if (!Open(pick, std::move(callbacks))) return false;
    rewarded_ = true;
    if (countdownGroup) countdownGroup->SetActive(true);
    if (hintText) hintText->text = "Watch to the end for the reward";
    SetVisible(closeButton, true);
    // Following the card before the end would cut the reward short: it shows once earned.
    SetVisible(playButton, false);
    StartCoroutine(Countdown(seconds, token_));
    return true;
}

// Real time: an advertisement runs while the game stands still.
Routine HouseAdScreen::RevealClose(float delay, int token) {
    co_await WaitForSecondsRealtime{delay};
    // During the wait this advertisement may have closed and another opened; the token tells them
    // apart.
    if (token != token_ || !showing_) co_return;
    SetVisible(closeButton, true);
}

Routine HouseAdScreen::Countdown(float seconds, int token) {
    if (countdownBar) {
        countdownBar->filled = true;
        countdownBar->fillAmount = 1;
    }
    float left = seconds;
    // For 2.5 seconds the text shows 3 for half a second, then 2 and 1 for a second each; after
    // the first step the bar stands at 2 / 2.5 = 0.8. A zero or negative length goes straight to
    // Earn.
    while (left > 0) {
        if (countdownText) countdownText->text = "Reward in " + std::to_string(int(std::ceil(left)));
        const float step = left - std::ceil(left) + 1;  // to the next whole second
        co_await WaitForSecondsRealtime{step};
        if (token != token_ || !showing_) co_return;
        left -= step;
        if (countdownBar) countdownBar->fillAmount = std::max(0.f, left / seconds);
    }
    Earn();
}

// Marks the reward and changes the buttons before telling the caller. The advertisement stays open
// until it is closed separately.
void HouseAdScreen::Earn() {
    earned_ = true;
    if (countdownText) countdownText->text = "Reward earned!";
    if (hintText) hintText->text = "Thanks for watching";
    SetVisible(collectButton, true);
    SetVisible(playButton, true);
    if (callbacks_.onEarned) callbacks_.onEarned();
}

void HouseAdScreen::Close() {
    // A repeated call does nothing, so onClosed runs at most once per opening.
    if (!showing_) return;
    showing_ = false;
    ++token_;
    if (content) content->SetActive(false);
    // Taken out and the state cleared before the call, so onClosed may open another advertisement:
    // Open would refuse while showing_ is set, and clearing afterwards would wipe the new
    // callbacks.
    auto onClosed = std::move(callbacks_.onClosed);
    callbacks_ = {};
    if (onClosed) onClosed();
}

void HouseAdScreen::ChoosePromotion() {
    if (!showing_) return;
    // Both are copied first, because Close clears the callbacks and an onClosed that opens another
    // advertisement changes shownGame_. The caller hears of the closing before the choice.
    const std::string game = shownGame_;
    auto chosen = callbacks_.onPromotionChosen;
    Close();
    if (chosen) chosen(game);
}

void HouseAdScreen::OnKey(KeyCode key) {
    if (!showing_) return;
    // Escape follows the close button: it works from the start of a rewarded advertisement, but
    // only after the delay of an interstitial.
    const bool visibleClose = closeButton && closeButton->gameObject()->activeSelf();
    if (key == KeyCode::Escape && visibleClose) {
        Close();
    } else if (key == KeyCode::Enter || key == KeyCode::Space) {
        // The reward is collected, an interstitial dismissed; the promotion is for the pointer.
        if ((rewarded_ && earned_) || (!rewarded_ && visibleClose)) Close();
    }
}
