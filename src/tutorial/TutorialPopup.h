// A tutorial panel that animates in whenever it becomes active and goes away with its close button.
#pragma once
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace Vantrel {

class TutorialPopup : public Component {
    COMPONENT(TutorialPopup)
  public:
    TutorialPopup() = default;
    TutorialPopup(const TutorialPopup& o)
        : Component(o), content(o.content), closeButton(o.closeButton), animator(o.animator) {}

    Ref<GameObject> content;
    Ref<Button> closeButton;
    Ref<Animator> animator;

    void Awake() override;
    void OnEnable() override { Show(); }
    void Show();
    // Plays "Hide" and destroys the popup half a second later.
    void Hide();

  private:
    ScopedConnection closeConnection;
};

}  // namespace Vantrel
