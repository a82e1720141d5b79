/*
 * Drives the effects manager on a virtual clock and checks when pooled effects appear, pay out and
 * return to the pool. The fixture builds a fresh effects layer for each test that uses it, and the
 * pool's in-use count shows what is still on screen. The pitch test needs no scene, since it calls
 * a static function.
 */
#include "ShellFixture.h"
#include "content/ShellContent.h"
#include "vfx/RiseAndFade.h"
#include "vfx/VfxManager.h"

namespace {
class Effects : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        ShellContent::BuildVfxLayer()->SetActive(true);
        vfx = VfxManager::Instance();
        // A fatal failure here makes gtest skip the test body, so no test dereferences a null
        // manager.
        ASSERT_NE(vfx, nullptr);
    }
    VfxManager* vfx = nullptr;
};

TEST_F(Effects, ConfettiIsRecycledAfterSixSecondsAndReused) {
    GameObject* parent = GameObject::Create("Screen");
    parent->transform().Stretch();
    vfx->SpawnConfettiVfx(parent);
    ASSERT_EQ(parent->childCount(), 1);
    Ref<GameObject> first(parent->GetChild(0));
    EXPECT_EQ(first->transform().anchorMax, (Vec2{1, 1})) << "stretched over its parent";
    // 354 frames end just before six seconds; the next 12 reach 6.1.
    Seconds(5.9f);
    EXPECT_TRUE(first->activeInHierarchy());
    Seconds(0.2f);
    EXPECT_FALSE(first->activeInHierarchy());
    EXPECT_EQ(vfx->Pool().InUse(), 0);
    vfx->SpawnConfettiVfx(parent);
    EXPECT_EQ(parent->GetChild(0), first.Get()) << "the pooled copy comes back";
    EXPECT_TRUE(first->activeInHierarchy());
}

TEST_F(Effects, DiamondsAreCreditedAtOnceEachEffectRecycledOnItsOwnClock) {
    const int before = PlayerProgress::Current().Diamons();
    // A zero amount or an empty text must take nothing from the pool.
    vfx->SpawnDiamonsVfx(0, {0, 0}, nullptr);
    vfx->SpawnInformationVfx("", {0, 0}, nullptr);
    EXPECT_EQ(vfx->Pool().InUse(), 0);
    EXPECT_EQ(PlayerProgress::Current().Diamons(), before);

    vfx->SpawnDiamonsVfx(5, {0, 0}, nullptr);
    EXPECT_EQ(PlayerProgress::Current().Diamons(), before + 5);
    GameObject* shown = Find("DiamonVFX");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetComponentInChildren<Text>()->text, "+5");
    // Each goes when its rise ends, so nothing invisible lingers over the board.
    const float rise = shown->GetComponent<RiseAndFade>()->duration;
    Seconds(rise / 2);
    vfx->SpawnDiamonsVfx(3, {0, 0}, nullptr);
    EXPECT_EQ(vfx->Pool().InUse(), 2);
    // The first effect is now 0.1 s past its rise, the second only at half plus 0.1 s, so one
    // remains.
    Seconds(rise / 2 + 0.1f);
    EXPECT_EQ(vfx->Pool().InUse(), 1);
    Seconds(rise / 2);
    EXPECT_EQ(vfx->Pool().InUse(), 0);
    EXPECT_EQ(PlayerProgress::Current().Diamons(), before + 8);
}

TEST(CollectSound, PitchRisesWithTheAmountUpTo1Point4) {
    // The expected values follow 1 + 0.025 per unit: 16 lands exactly on 1.4, 500 stays there, and
    // -3 gives 1, not 0.925.
    const struct {
        int amount;
        float pitch;
    } cases[] = {{1, 1.025f}, {4, 1.1f}, {5, 1.125f}, {16, 1.4f}, {500, 1.4f}, {-3, 1.f}};
    for (const auto& c : cases) EXPECT_NEAR(VfxManager::CollectPitch(c.amount), c.pitch, 1e-5f) << c.amount;
}
}  // namespace
