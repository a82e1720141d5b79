// The yes-or-no question of the main scene (quit, restart).
#include "content/Palette.h"
#include "content/ShellContent.h"
#include "content/ShellUi.h"
#include "shell/ConfirmPopupUI.h"

namespace ShellContent {
GameObject* BuildConfirmPopup() {
    // Above every panel that asks it something (the terms' Escape asks before quitting), under the
    // status panel.
    ShellUi::Panel p = ShellUi::BuildPanel("ConfirmPopup", nullptr, 340, {820, 640}, "Quit?");
    auto* popup = p.root->AddComponent<ConfirmPopupUI>();
    ShellUi::Bind(*popup, p);
    popup->titleText = p.frame->Find("Title")->GetComponent<Text>();
    popup->messageText =
        Ui::Label("Message", p.frame, "", 46, Palette::TextDim, {0.5f, 0.5f}, {0, 60}, {700, 170});
    popup->cancelButton = ShellUi::WideButton("ConfirmCancelButton", p.frame, "Cancel", Palette::PanelLight,
                                              {-190, -180}, {340, 140});
    Button* confirm =
        ShellUi::WideButton("ConfirmButton", p.frame, "OK", Palette::Accent, {190, -180}, {340, 140});
    popup->confirmButton = confirm;
    popup->confirmLabel = confirm->GetComponentInChildren<Text>(true);
    return p.root;
}
}  // namespace ShellContent
