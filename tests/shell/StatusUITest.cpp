/*
 * Checks when the status panel pays a reward and what cancels one. The fixture builds just the
 * panel and the effects layer, without the main scene; the tests then show content, press its
 * buttons and compare the diamond balance in PlayerProgress over virtual time.
 */
#include "ShellFixture.h"
#include "content/ShellContent.h"
#include "shell/StatusUI.h"

namespace {
class Status : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        for (GameObject* part : {ShellContent::BuildStatusPanel(), ShellContent::BuildVfxLayer()})
            part->SetActive(true);
        Frames(1);
        status = StatusUI::Instance();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use status without checking it.
        ASSERT_NE(status, nullptr);
    }
    int Diamonds() const { return PlayerProgress::Current().Diamons(); }
    StatusUI* status = nullptr;
};

TEST_F(Status, OkPaysTheRewardOnceHalfASecondLaterCloseAtOnce) {
    status->ShowRewardInfo(50);
    Frames(3);
    ASSERT_TRUE(Find("OkButton")) << "the result offers OK";
    const int before = Diamonds();
    Click("OkButton");
    EXPECT_FALSE(status->content->activeSelf());
    // The payment is still due at 0.4 s and has arrived by 0.6 s after the click.
    Seconds(0.4f);
    EXPECT_EQ(Diamonds(), before);
    Seconds(0.2f);
    EXPECT_EQ(Diamonds(), before + 50);
    Seconds(3);
    EXPECT_EQ(Diamonds(), before + 50) << "paid once";

    status->ShowLoadingStatus();
    EXPECT_FALSE(Find("CloseButton")) << "a pending request can be dismissed only after a while";
    Seconds(2.1f);
    status->ShowRewardInfo(50);
    Frames(3);
    Click("CloseButton");
    EXPECT_EQ(Diamonds(), before + 100) << "the close button pays at once";
    Seconds(1);
    EXPECT_EQ(Diamonds(), before + 100);
}

TEST_F(Status, OnlyTheLastRewardShownIsPaidAndOtherContentPaysNothing) {
    const int before = Diamonds();
    status->ShowRewardInfo(30);
    // Replacing the content drops the pending 30 without paying it, so the final gain is 70 and
    // not 100.
    status->ShowNoInternetConnectionInfo();
    EXPECT_EQ(Diamonds(), before);
    status->ShowRewardInfo(70);
    // The child count is read after a few frames, when the replaced body has left the holder.
    Frames(3);
    EXPECT_EQ(status->contentHolder->childCount(), 1) << "the old body is gone";
    EXPECT_EQ(status->contentHolder->GetChild(0)->name, "SuccessRewardContent");
    Click("OkButton");
    Seconds(1);
    EXPECT_EQ(Diamonds(), before + 70);

    // An amount of zero selects the failure body, whose OK button closes without a payment.
    status->ShowRewardInfo(0);
    Frames(3);
    EXPECT_EQ(status->contentHolder->GetChild(0)->name, "FailRewardContent");
    Click("OkButton");
    Seconds(1);
    EXPECT_EQ(Diamonds(), before + 70);
}
}  // namespace
