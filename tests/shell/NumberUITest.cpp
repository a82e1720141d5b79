/*
 * Checks how NumberUI counts its label towards a target and when it reports completion.
 * MakeCounter builds a lone counter, and Shown starts a count and ticks the engine while
 * collecting the texts, so a test can compare the whole sequence. The last test needs no scene and
 * checks the number formatting alone.
 */
#include <climits>
#include <vector>

#include "engine/GameObject.h"
#include "shell/NumberUI.h"
#include "support/EngineFixture.h"

namespace {
using Counting = EngineTest;

// NumberUI gets its label from the Text on the same object, so the Text is added first.
NumberUI* MakeCounter() {
    GameObject* go = GameObject::Create("Number");
    go->AddComponent<Text>();
    auto* n = go->AddComponent<NumberUI>();
    n->useAnimation = true;
    return n;
}

// Every text the label shows, in order, until the count completes (or two seconds pass).
std::vector<std::string> Shown(NumberUI* n, int target, int* completions, float* took) {
    std::vector<std::string> seen;
    const double start = Time::time;
    n->SetValue(target, [&] {
        ++*completions;
        *took = float(Time::time - start);
    });
    Text* label = n->numberText.Get();
    for (int i = 0; i < 120; ++i) {
        // The text is read before the first tick, so the first entry is what SetValue shows at
        // once. Repeats are dropped because a step lasts about two ticks.
        if (seen.empty() || seen.back() != label->text) seen.push_back(label->text);
        if (*completions) break;
        Engine::Instance().Tick(1.f / 60);
    }
    return seen;
}

TEST_F(Counting, UpByOnePerStepThenCompletes) {
    NumberUI* n = MakeCounter();
    int done = 0;
    float took = 0;
    auto seen = Shown(n, 7, &done, &took);
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(done, 1);
    // "1" appears at once and "7" after six steps, at 6/30 s; the completion follows one step
    // later, at 7/30 s or about 0.233 s.
    EXPECT_NEAR(took, 7 / 30.f, 0.04f) << "one step per 1/30 s, completing on the step after the target";
    EXPECT_EQ(n->Value(), 7);
}

TEST_F(Counting, DownInThirtyStepsRoundedAwayFromZero) {
    NumberUI* n = MakeCounter();
    n->useAnimation = false;
    n->SetValue(1000);
    n->useAnimation = true;
    int done = 0;
    float took = 0;
    auto seen = Shown(n, 0, &done, &took);
    std::vector<std::string> expected;
    // 1000 / 30 is 33.3, rounded up to 34. The 29 values run from 966 to 14; the thirtieth step
    // would reach -20 and stops at 0 instead.
    for (int v = 966; v > 0; v -= 34) expected.push_back(std::to_string(v));
    expected.push_back("0");
    EXPECT_EQ(seen.front(), "966");
    EXPECT_EQ(seen.back(), "0");
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(done, 1);
}

TEST_F(Counting, ANewValueDropsTheRunningCompletionAndPlainSetCompletesAtOnce) {
    NumberUI* n = MakeCounter();
    EXPECT_EQ(n->Value(), 0);
    int first = 0, second = 0;
    n->SetValue(500, [&] { ++first; });
    EXPECT_EQ(n->Value(), 500) << "the target is reported during the count";
    Frames(5);
    // Replaces the count to 500 after five frames, long before it could complete.
    n->SetValue(50, [&] { ++second; });
    Seconds(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(n->numberText->text, "50");

    n->useAnimation = false;
    int plain = 0;
    n->SetValue(1234567, [&] { ++plain; });
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(n->numberText->text, "1,234,567");
}

// Covers both sides of the first separator, 999 and 1000, and INT64_MIN, whose magnitude does not
// fit in int64_t and so cannot be found by plain negation.
TEST(NumberFormat, GroupsThousandsUnderN0) {
    const struct {
        int64_t value;
        const char* format;
        const char* text;
    } cases[] = {{0, "N0", "0"},
                 {999, "N0", "999"},
                 {1000, "N0", "1,000"},
                 {-1234, "N0", "-1,234"},
                 {1234567, "N0", "1,234,567"},
                 {1234567, "", "1234567"},
                 {INT64_MIN, "N0", "-9,223,372,036,854,775,808"}};
    for (const auto& c : cases) EXPECT_EQ(NumberUI::Format(c.value, c.format), c.text) << c.value;
}
}  // namespace
