/*
 * Opens and closes the panel by switching only its content object, and passes both delete buttons
 * on to the game manager. Deleting does not close the panel.
 */
#include "shell/HiddenPopup.h"

#include "shell/GameManager.h"

void HiddenPopup::Awake() {
    // An instance that fails the claim leaves here without touching its content.
    if (!ClaimInstance()) return;
    Hide();
}

void HiddenPopup::Start() {
    Hide();
    Ref<HiddenPopup> self(this);
    if (closeButton)
        connections_.Add(closeButton->onClick.Subscribe([self] {
            // The Ref is tested because the click may outlive the panel.
            if (self) self->Hide();
        }));
    if (deleteAllSaveButton)
        connections_.Add(deleteAllSaveButton->onClick.Subscribe([] {
            if (GameManager* m = GameManager::Instance()) m->DeleteAllSavedData();
        }));
    if (clearDailyRewardDataButton)
        connections_.Add(clearDailyRewardDataButton->onClick.Subscribe([] {
            if (GameManager* m = GameManager::Instance()) m->DeleteDailyRewardData();
        }));
}

void HiddenPopup::Show() {
    if (content) content->SetActive(true);
}

void HiddenPopup::Hide() {
    if (content) content->SetActive(false);
}
