/*
 * Finds the link under a click on the label and asks the platform to open it, logging a warning
 * when that fails.
 */
#include "shell/CIickableText.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Platform.h"

void CIickableText::Start() {
    if (!linkTextComponent) linkTextComponent = GetComponent<Text>();
}

std::string CIickableText::LinkAt(Vec2 screenPoint) const {
    Text* label = linkTextComponent.Get();
    if (!label) return "";
    Vec2 local;
    // The bounds test and the link search both need label coordinates, so a point that cannot be
    // converted counts as no link.
    if (!label->transform().ScreenPointToLocalPoint(screenPoint, local)) return "";
    if (!label->transform().LocalRect().Contains(local)) return "";
    return label->FindLinkAt(local);
}

// A click is delivered when the pointer is released, so it is the finished touch.
void CIickableText::OnPointerClick(PointerEventData& e) {
    const std::string link = LinkAt(e.position);
    if (link.empty()) return;
    if (!Platform::OpenUrl(link)) Log::Warning("The address \"" + link + "\" cannot be opened");
}
