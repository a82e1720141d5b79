// The status panel: tells the player about a pending request, a diamond reward or a missing
// connection, and pays a pending reward exactly once when it is closed. Beside it, a notice that
// never blocks play says when progress cannot be saved, and when it is saved again.
#pragma once
#include "engine/Button.h"
#include "engine/Routine.h"
#include "engine/SingletonBehaviour.h"
#include "engine/Text.h"

class StatusUI : public SingletonBehaviour<StatusUI> {
    COMPONENT(StatusUI)
  public:
    Ref<GameObject> content;
    Ref<GameObject> titleHolder;
    Ref<GameObject> errorTitleTemplate;
    Ref<GameObject> rewardTitleTemplate;
    Ref<GameObject> contentHolder;
    Ref<GameObject> loadingContentTemplate;
    Ref<GameObject> networkErrorContentTemplate;
    Ref<GameObject> successRewardContentTemplate;  // its NumberUI shows the amount
    Ref<GameObject> failRewardContentTemplate;
    Ref<Button> closeButton;
    Ref<Button> okButton;
    // The saving notice: a strip over the screen that takes no touch, shown for a while.
    Ref<GameObject> saveNotice;
    Ref<Text> saveNoticeText;
    float saveNoticeSeconds = 6;
    bool debug = true;

    int PendingReward() const { return _diamonRewarded; }

    void Awake() override;
    void Start() override;
    void Show();
    void Hide();
    bool IsShown() const { return content && content->activeInHierarchy(); }
    // Escape / Back while shown: OK or close as they stand; a request younger than its close
    // button keeps the key. False when the panel is not shown.
    bool OnBack();
    void ShowLoadingStatus();
    void ShowRewardInfo(int diamonsRewarded);
    void ShowNoInternetConnectionInfo();
    void ClearOldContent();
    // A full-screen advertisement over the panel: its spinner stands still meanwhile, so a screen
    // that only waits for a tap does not keep the frame loop drawing.
    void SetCovered(bool covered);
    // Shows `text` on the saving notice for saveNoticeSeconds of real time.
    void ShowSaveNotice(const std::string& text);
    bool IsSaveNoticeShown() const { return saveNotice && saveNotice->activeSelf(); }

  private:
    void CloseNow();
    void CloseLater();
    void PayReward();
    GameObject* Place(const Ref<GameObject>& tmpl, const Ref<GameObject>& holder);
    static void SetRewardAmount(GameObject* body, int amount);
    static void SetVisible(const Ref<Button>& button, bool visible);

    Routine HideSaveNoticeAfter(float seconds, int version);

    int _diamonRewarded = 0;
    int contentVersion_ = 0;
    int noticeVersion_ = 0;
    ConnectionBag connections_;
};
