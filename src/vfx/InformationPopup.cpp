/*
 * Puts the given text in the label, then sizes the backing from the laid-out label, so the text
 * has to come first.
 */
#include "vfx/InformationPopup.h"

#include "engine/GameObject.h"

void InformationPopup::Awake() {
    if (!contentText) contentText = GetComponentInChildren<Text>(true);
}

void InformationPopup::Initialize(const std::string& content) {
    if (!contentText) contentText = GetComponentInChildren<Text>(true);
    if (contentText) contentText->text = content;
    if (backing && contentText) backing->transform().sizeDelta = contentText->LaidSize() + backingPadding;
}
