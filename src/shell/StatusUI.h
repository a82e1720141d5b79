// The status panel: tells the player about a pending request, a diamond reward or a missing
// connection, and pays a pending reward exactly once when it is closed.
#pragma once
#include "engine/Button.h"
#include "engine/SingletonBehaviour.h"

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
    bool debug = true;

    int PendingReward() const { return _diamonRewarded; }

    void Awake() override;
    void Start() override;
    void Show();
    void Hide();
    void ShowLoadingStatus();
    void ShowRewardInfo(int diamonsRewarded);
    void ShowNoInternetConnectionInfo();
    void ClearOldContent();

  private:
    void CloseNow();
    void CloseLater();
    void PayReward();
    GameObject* Place(const Ref<GameObject>& tmpl, const Ref<GameObject>& holder);
    static void SetRewardAmount(GameObject* body, int amount);
    static void SetVisible(const Ref<Button>& button, bool visible);

    int _diamonRewarded = 0;
    int contentVersion_ = 0;
    ConnectionBag connections_;
};
