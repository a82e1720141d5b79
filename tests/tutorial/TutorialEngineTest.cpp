/*
 * Drives the tutorial manager and its step types through whole lessons and checks which step runs,
 * what is logged and what is stored. Most tests assemble an inactive object tree, fill in the
 * manager's fields and step list, and activate it last, so that the manager starts with everything
 * in place. `BeginTutorial` then runs the first step, and each finished step hands over to the
 * next. Progress passes between managers through `Prefs` under the manager's key, so tests that
 * run several cases on it clear it between them.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "support/EngineFixture.h"
#include "tutorial/BaseTutorialManager.h"
#include "tutorial/DialogueStep.h"
#include "tutorial/HandCursor.h"
#include "tutorial/RepeatStep.h"
#include "tutorial/TimerStep.h"
#include "tutorial/TriggerStep.h"
#include "tutorial/UIButtonStep.h"

using namespace Vantrel;

namespace {

// A step that only records its life cycle; the test ends it.
class ProbeStep : public TutorialStepAbstract {
    COMPONENT(ProbeStep)
  public:
    // Counts of calls, so a test can tell a step that was never begun from one that ran and ended.
    int begun = 0, interrupted = 0;
    // The base call comes first, so the step goes through the real life cycle and `IsRunning`
    // reflects it; the counter is only added on top.
    void Begin(bool continuing) override {
        TutorialStepAbstract::Begin(continuing);
        ++begun;
    }
    void Interrupt() override {
        TutorialStepAbstract::Interrupt();
        ++interrupted;
    }
    // Ends this step before the manager is asked to advance, so the old step is no longer running
    // when the next one begins.
    void Finish() {
        End();
        MoveToNextStep();
    }
};

class TutorialEngineTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Many tests provoke warnings on purpose; quiet mode is switched off again in `TearDown`.
        Log::SetQuiet(true);
        // A static flag that outlives a test, so each test starts with it cleared whatever the one
        // before did.
        BaseTutorialManager::skipAll = false;
    }
    void TearDown() override {
        EngineTest::TearDown();
        Log::SetQuiet(false);
    }

    // A manager with `n` probe steps under it, built inactive so its start sees every step.
    BaseTutorialManager* Build(int n, const std::string& key = "SAVED_TUTORIAL_STEP_KEY",
                               bool testing = false) {
        GameObject* root = GameObject::Create("Board");
        root->SetActive(false);
        auto* m = root->AddComponent<BaseTutorialManager>();
        m->SAVED_TUTORIAL_STEP_KEY = key;
        m->isTesting = testing;
        for (int i = 0; i < n; ++i) {
            auto* s = GameObject::Create("Step" + std::to_string(i), root)->AddComponent<ProbeStep>();
            m->tutorialStepList.emplace_back(s);
        }
        // Activation comes after the key, `isTesting` and the list are set; activated earlier, the
        // manager would start without them.
        root->SetActive(true);
        return m;
    }
    // The unchecked cast holds only for managers made by `Build`, whose steps are all `ProbeStep`;
    // `i` must be within the list.
    static ProbeStep* Step(BaseTutorialManager* m, int i) {
        return static_cast<ProbeStep*>(m->tutorialStepList[size_t(i)].Get());
    }
};

// With three steps the current step goes from -1 (not begun) through 0, 1 and 2 to 3. The stored 3
// equals the number of steps, which is what marks the lesson as completed.
TEST_F(TutorialEngineTest, LastStepEndsAndStoresTheTotalAndMovingOnAgainOnlyWarns) {
    BaseTutorialManager* m = Build(3);
    EXPECT_EQ(m->CurrentStep(), -1);
    EXPECT_FALSE(m->IsTutorialCompleted());
    m->BeginTutorial();
    Step(m, 0)->Finish();
    Step(m, 1)->Finish();
    EXPECT_EQ(Step(m, 2)->begun, 1);
    EXPECT_TRUE(m->InTutorial());
    Step(m, 2)->Finish();
    EXPECT_TRUE(m->IsTutorialCompleted());
    EXPECT_FALSE(m->InTutorial());
    EXPECT_EQ(Prefs::GetInt("SAVED_TUTORIAL_STEP_KEY", -1), 3);

    // Opened only now, so the warning found below can come only from the extra move and not from
    // the regular steps.
    Log::Capture log;
    m->MoveToNextStep();
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Attempted to move past total number of steps, Current Step set to 3"));
    EXPECT_EQ(m->CurrentStep(), 3);
    EXPECT_EQ(Prefs::GetInt("SAVED_TUTORIAL_STEP_KEY", -1), 3);
}

TEST_F(TutorialEngineTest, OutOfRangeMovesWarnAndBeginNothing) {
    BaseTutorialManager* m = Build(3);
    // Sets the position without beginning the step, which is why `begun` is still 0 after the
    // refused move back.
    m->SetCurrentStep(0);
    {
        Log::Capture log;
        m->MoveToPreviousStep();
        EXPECT_TRUE(
            log.Contains(LogLevel::Warning, "Attempted to Move to negative number, Current Step set to 0"));
        EXPECT_EQ(m->CurrentStep(), 0);
        EXPECT_EQ(Step(m, 0)->begun, 0);
    }
    {
        Log::Capture log;
        // Three steps make 0 to 2 the valid range, so 5 is refused with a warning.
        m->StartTutorialFromStep(5);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "step 5 is not a valid step. Total Number of steps: 3"));
        // -1 and 7 lie on either side of the range; both calls must return without touching a
        // step.
        m->BeginStep(-1);
        m->InterruptStep(7);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Step(m, i)->begun, 0);
    }
    // Back from the step past the end ends the tutorial.
    m->SetCurrentStep(4);
    // From 4 the move back lands on 3, the number of steps, which counts as completed and not as a
    // step to begin.
    m->MoveToPreviousStep();
    EXPECT_TRUE(m->IsTutorialCompleted());
    // A valid start interrupts the running step and begins the asked one.
    m->StartTutorialFromStep(1);
    m->StartTutorialFromStep(2);
    EXPECT_EQ(Step(m, 1)->interrupted, 1);
    EXPECT_TRUE(Step(m, 2)->IsRunning());
}

TEST_F(TutorialEngineTest, LeavingDuringAStepStoresItAndTheNextVisitStartsFromTheFirst) {
    BaseTutorialManager* m = Build(4);
    m->BeginTutorial();
    Step(m, 0)->Finish();
    Step(m, 1)->Finish();
    ASSERT_TRUE(Step(m, 2)->IsRunning());
    // Destroying the board at once plays the part of leaving the game in the middle of step 2;
    // that index is what must be stored.
    DestroyImmediate(m->gameObject());
    EXPECT_EQ(Prefs::GetInt("SAVED_TUTORIAL_STEP_KEY", -1), 2);

    // The new manager uses the same default key and finds 2 stored. That is less than its 4 steps,
    // so it is not completed, and it begins at step 0 instead of resuming at 2.
    BaseTutorialManager* again = Build(4);
    EXPECT_FALSE(again->IsTutorialCompleted());
    again->BeginTutorial();
    EXPECT_EQ(again->CurrentStep(), 0);
    EXPECT_TRUE(Step(again, 0)->IsRunning());
    EXPECT_EQ(Step(again, 2)->begun, 0);
}

TEST_F(TutorialEngineTest, CompletionIsSharedOnlyByManagersOfOneKey) {
    struct Case {
        std::string keyA, keyB;
        bool testing;
        bool secondCompleted;
    };
    // In each case the first manager completes both its steps, storing 2 under `keyA`;
    // `secondCompleted` says whether a later manager on `keyB` should see itself as completed.
    const Case cases[] = {
        {"SAVED_TUTORIAL_STEP_KEY", "SAVED_TUTORIAL_STEP_KEY", false, true},
        {BaseTutorialManager::KeyFor("X2Blocks"), BaseTutorialManager::KeyFor("Make10"), false, false},
        // isTesting erases the stored step, so even a shared key starts afresh.
        {"SAVED_TUTORIAL_STEP_KEY", "SAVED_TUTORIAL_STEP_KEY", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyB + (c.testing ? " testing" : ""));
        // Without this, the completion stored by the previous case would carry over into the next.
        Prefs::DeleteAll();
        BaseTutorialManager* a = Build(2, c.keyA);
        a->BeginTutorial();
        Step(a, 0)->Finish();
        Step(a, 1)->Finish();
        ASSERT_TRUE(a->IsTutorialCompleted());
        // Built only after the first manager has finished, so the stored step is already there
        // when this one starts.
        BaseTutorialManager* b = Build(2, c.keyB, c.testing);
        EXPECT_EQ(b->IsTutorialCompleted(), c.secondCompleted);
    }
}

TEST_F(TutorialEngineTest, SkippingMarksEveryManagerCompletedWithoutStoringIt) {
    // Set before `Build`, so the manager is already skipping when it is activated. The missing key
    // afterwards shows that a skipped run does not count as a played lesson.
    BaseTutorialManager::skipAll = true;
    BaseTutorialManager* m = Build(3, BaseTutorialManager::KeyFor("Get11Blocks"));
    EXPECT_TRUE(m->IsTutorialCompleted());
    EXPECT_FALSE(Prefs::HasKey(BaseTutorialManager::KeyFor("Get11Blocks")));
    BaseTutorialManager::skipAll = false;
}

TEST_F(TutorialEngineTest, RepeatStepRaisesOncePerPeriodThenMovesOn) {
    struct Case {
        float maxTime, rate;
        int repeats;
    };
    // With a time of 3 and a rate of 1 there are 2 raises by 2.9 s and 3 by 3.1 s: the last raise
    // coincides with the end of the step. With 1 and 1 the counts are 0 and then 1.
    for (const Case c : {Case{3, 1, 3}, Case{1, 1, 1}}) {
        SCOPED_TRACE(c.maxTime);
        Prefs::DeleteAll();
        GameObject* root = GameObject::Create("Board");
        root->SetActive(false);
        auto* m = root->AddComponent<BaseTutorialManager>();
        auto* r = GameObject::Create("Repeat", root)->AddComponent<RepeatStep>();
        r->maxTime = c.maxTime;
        r->rate = c.rate;
        auto* after = GameObject::Create("After", root)->AddComponent<ProbeStep>();
        m->tutorialStepList = {Ref<TutorialStepAbstract>(r), Ref<TutorialStepAbstract>(after)};
        root->SetActive(true);
        int repeats = 0;
        auto sub = r->OnRepeat.Subscribe([&] { ++repeats; });
        m->BeginTutorial();
        Seconds(c.maxTime - 0.1f);
        EXPECT_EQ(repeats, c.repeats - 1);
        EXPECT_TRUE(r->IsRunning());
        Seconds(0.2f);
        EXPECT_EQ(repeats, c.repeats);
        EXPECT_FALSE(r->IsRunning());
        EXPECT_TRUE(after->IsRunning());
        // Three more seconds would show any raise that continued after the step had ended.
        Seconds(3);
        EXPECT_EQ(repeats, c.repeats);
        DestroyImmediate(root);
    }
}

TEST_F(TutorialEngineTest, TimersStopWhenInterrupted) {
    GameObject* root = GameObject::Create("Board");
    root->SetActive(false);
    auto* m = root->AddComponent<BaseTutorialManager>();
    auto* t = GameObject::Create("Timer", root)->AddComponent<TimerStep>();
    t->time = 2;
    auto* after = GameObject::Create("After", root)->AddComponent<ProbeStep>();
    m->tutorialStepList = {Ref<TutorialStepAbstract>(t), Ref<TutorialStepAbstract>(after)};
    root->SetActive(true);
    m->BeginTutorial();
    Seconds(1);
    // Interrupted halfway through the 2 seconds. The 3 seconds that follow are more than the rest
    // of the wait, so a timer still running would have begun `after`.
    m->InterruptStep(0);
    Seconds(3);
    EXPECT_FALSE(after->IsRunning());
    // An interrupted timer can be begun again, and 2.1 seconds cover its full time.
    m->BeginTutorial();
    Seconds(2.1f);
    EXPECT_TRUE(after->IsRunning());
}

TEST_F(TutorialEngineTest, ScreenStepsEndOnTheirInput) {
    GameObject* root = GameObject::Create("Board");
    // Gives the board a real size, since the button and the area are anchored to its middle. Both
    // are 200 wide and their positions are 600 apart, so the pointer cannot be over both at once.
    root->transform().sizeDelta = {1080, 1920};
    root->SetActive(false);
    auto* m = root->AddComponent<BaseTutorialManager>();
    // A dialogue that a press ends.
    auto* d = GameObject::Create("Dialogue", root)->AddComponent<DialogueStep>();
    GameObject* panel = GameObject::Create("Panel", root);
    d->panel = Ref<GameObject>(panel);
    d->dialogueObject = Ref<Text>(GameObject::Create("Label", panel)->AddComponent<Text>());
    d->stepText = "Hello";
    d->stepEndText = "Bye";
    // A button to click.
    GameObject* buttonGo = GameObject::Create("Button", root);
    buttonGo->transform().anchorMin = buttonGo->transform().anchorMax = {0.5f, 0.5f};
    buttonGo->transform().sizeDelta = {200, 200};
    buttonGo->transform().anchoredPosition = {-300, 0};
    buttonGo->AddComponent<Image>();
    auto* button = buttonGo->AddComponent<Button>();
    auto* b = GameObject::Create("Click", root)->AddComponent<UIButtonStep>();
    b->button = Ref<Button>(button);
    // An area to enter.
    GameObject* area = GameObject::Create("Area", root);
    area->transform().anchorMin = area->transform().anchorMax = {0.5f, 0.5f};
    area->transform().sizeDelta = {200, 200};
    area->transform().anchoredPosition = {300, 0};
    auto* trig = GameObject::Create("Enter", root)->AddComponent<TriggerStep>();
    trig->mCollider = Ref<GameObject>(area);
    auto* last = GameObject::Create("Last", root)->AddComponent<ProbeStep>();
    m->tutorialStepList = {Ref<TutorialStepAbstract>(d), Ref<TutorialStepAbstract>(b),
                           Ref<TutorialStepAbstract>(trig), Ref<TutorialStepAbstract>(last)};
    root->SetActive(true);
    // One frame lets the steps start: the dialogue hides its panel and takes it over as its own
    // child, though it was created under the board.
    Frames(1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(panel->parent(), d->gameObject());

    m->BeginTutorial();
    Frames(2);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(d->dialogueObject->text, "Hello");
    // Pressing away from the button shows that the dialogue accepts any place, and that this press
    // does not also click the button of the next step.
    Tap(PixelOf(area));  // a press anywhere
    EXPECT_EQ(d->dialogueObject->text, "Bye");
    EXPECT_FALSE(panel->activeSelf());
    ASSERT_TRUE(b->IsRunning());

    Tap(PixelOf(buttonGo));
    ASSERT_TRUE(trig->IsRunning());
    // Still well outside the area, so the step keeps waiting; a move into the area then ends it
    // without a press.
    Send(PlatformEvent::Type::PointerMove, PixelOf(buttonGo) + Vec2{0, 40});
    EXPECT_TRUE(trig->IsRunning());
    Send(PlatformEvent::Type::PointerMove, PixelOf(area));
    EXPECT_FALSE(trig->IsRunning());
    EXPECT_TRUE(last->IsRunning());
}

// When both values are asked for one object, true wins in either order. Ending the step leaves
// each target at the opposite of its final restriction: `hidden` ended up with true, so it is
// inactive afterwards.
TEST_F(TutorialEngineTest, RestrictionsHoldOnlyWhileTheStepRuns) {
    BaseTutorialManager* m = Build(2);
    GameObject* shown = GameObject::Create("Shown");
    shown->SetActive(false);
    GameObject* hidden = GameObject::Create("Hidden");
    auto* image = GameObject::Create("Img")->AddComponent<Image>();
    ProbeStep* s = Step(m, 0);
    s->AddRestriction(shown, true);
    s->AddRestriction(hidden, false);
    s->AddRestriction(hidden, true);  // false may become true
    s->AddRestriction(shown, false);  // true stays true
    // For an image the restriction acts on the component's enabled flag, not on its object's
    // active state.
    s->AddRestriction(image, false);
    m->BeginTutorial();
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_FALSE(image->enabled());
    s->Finish();
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(image->enabled());
}

TEST_F(TutorialEngineTest, AStepOutsideAManagerSaysSo) {
    Log::Capture log;
    // The capture is already open here because the error is logged while the component is being
    // added, with no frame run in between.
    auto* s = GameObject::Create("Lonely")->AddComponent<ProbeStep>();
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Lonely is not child of a Tutorial Manager and does not have the field set"));
    s->Finish();  // cannot advance anything, and does not crash
    EXPECT_EQ(s->Manager(), nullptr);
}

TEST_F(TutorialEngineTest, HandRippleShowsAndHides) {
    GameObject* hand = GameObject::Create("HandCursor");
    GameObject* ripple = GameObject::Create("TouchEffect", hand);
    // Inactive while the component is added and its field is set, so the cursor starts with its
    // ripple known and can hide it.
    hand->SetActive(false);
    auto* h = hand->AddComponent<HandCursor>();
    h->touchEffectGO = Ref<GameObject>(ripple);
    hand->SetActive(true);
    EXPECT_FALSE(ripple->activeSelf());
    h->ShowAt({300, 400});
    h->ShowTouchEffect();
    EXPECT_TRUE(ripple->activeSelf());
    EXPECT_NEAR(hand->transform().WorldPosition().x, 300, 0.01);
    // Hiding must switch off the ripple itself as well as the hand; otherwise it would reappear
    // with the next showing of the hand.
    h->Hide();
    EXPECT_FALSE(ripple->activeSelf());
    EXPECT_FALSE(hand->activeSelf());
}

}  // namespace
