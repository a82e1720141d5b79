// Text layout: the fitted size follows the spacing and the minimum size.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "support/EngineFixture.h"

namespace {
using TextLayout = EngineTest;

TEST_F(TextLayout, TextRefitsWhenLineSpacingOrMinimumSizeChanges) {
    GameObject* go = GameObject::Create("label");
    go->transform().Anchor({0.5f, 0.5f}, {0, 0}, {400, 100});
    auto* t = go->AddComponent<Text>();
    t->text = "one two three four five six";
    t->fontSize = 40;
    t->minFontSize = 10;
    float tight = t->EffectiveFontSize();
    // The same string, box and upper size are kept, so only the spacing can shrink the result. No
    // refit call sits between the changes, so EffectiveFontSize must reflect the fields as they
    // are now.
    t->lineSpacing = 3;
    float loose = t->EffectiveFontSize();
    EXPECT_LT(loose, tight);
    t->minFontSize = 30;
    EXPECT_GE(t->EffectiveFontSize(), 30);
}
}  // namespace
