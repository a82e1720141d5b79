/*
 * Connects the close button to Hide once, in Awake; the handler holds a Ref and tests it, so a
 * click that arrives after the popup is gone does nothing.
 */
#include "tutorial/TutorialPopup.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"

namespace Vantrel {

void TutorialPopup::Awake() {
    if (!closeButton) return;
    Ref<TutorialPopup> self(this);
    closeConnection = closeButton->onClick.Subscribe([self] {
        if (self) self->Hide();
    });
}

void TutorialPopup::Show() {
    if (content) content->SetActive(true);
    if (animator) animator->SetTrigger("Show");
}

void TutorialPopup::Hide() {
    if (animator) animator->SetTrigger("Hide");
    Destroy(gameObject(), 0.5f);
}

}  // namespace Vantrel
