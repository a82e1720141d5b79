// The reader of the terms of use and the privacy notice, and the links that open it.
#include "content/LegalLinks.h"
#include "content/Palette.h"
#include "content/ShellContent.h"
#include "content/ShellUi.h"
#include "engine/RectMask.h"
#include "engine/ScrollView.h"
#include "shell/LegalLinkButton.h"
#include "shell/LegalPanelUI.h"

namespace LegalLinks {
const Document kTerms{"Terms of use", "Legal/TermsOfUse.txt", "legal.termsUrl"};
const Document kPrivacy{"Privacy notice", "Legal/PrivacyNotice.txt", "legal.privacyUrl"};

void Attach(Button* button, const Document& document) {
    auto* link = button->gameObject()->AddComponent<LegalLinkButton>();
    link->title = document.title;
    link->textAsset = document.textAsset;
    link->urlSetting = document.urlSetting;
}
}  // namespace LegalLinks

namespace ShellContent {
GameObject* BuildLegalPanel() {
    // Over the terms and the settings that open it, under the questions and the status panel.
    ShellUi::Panel p = ShellUi::BuildPanel("LegalPanel", nullptr, 330, {980, 1720}, "Terms of use");
    auto* panel = p.root->AddComponent<LegalPanelUI>();
    ShellUi::Bind(*panel, p);
    panel->titleText = p.frame->Find("Title")->GetComponent<Text>();
    auto* well = Ui::Shape("TextWell", p.frame, {0.5f, 0.5f}, {0, 10}, {900, 1340}, Palette::BackgroundDeep,
                           ShapeKind::RoundedRect, 30);
    well->raycastTarget = false;
    GameObject* view = Ui::Node("TextView", well->gameObject(), {0.5f, 0.5f}, {0, 0}, {840, 1290});
    view->AddComponent<Image>()->color = Color::Clear();  // takes the wheel and the drag
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollView>();
    auto* body = Ui::Label("LegalText", view, "", 38, Palette::Text, {0.5f, 1}, {0, 0}, {840, 100},
                           TextAnchor::UpperLeft);
    body->bestFit = false;
    body->lineSpacing = 1.15f;
    body->linkColor = Palette::Accent;
    scroll->content = body->gameObject();
    panel->bodyText = body;
    panel->scroll = scroll;
    panel->closeButton =
        ShellUi::WideButton("LegalCloseButton", p.frame, "Close", Palette::PanelLight, {0, -760}, {400, 120});
    return p.root;
}
}  // namespace ShellContent
