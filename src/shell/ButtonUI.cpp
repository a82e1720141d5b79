/*
 * Subscribes to the button in Awake and passes its clicks to the derived OnClick.
 */
#include "shell/ButtonUI.h"

#include "engine/GameObject.h"

void ButtonUI::Awake() {
    if (!button) button = GetComponent<Button>();
    if (!button) return;
    Ref<ButtonUI> self(this);
    click_ = button->onClick.Subscribe([self] {
        if (self) self->OnClick();
    });
}
