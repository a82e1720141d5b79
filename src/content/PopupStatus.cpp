/*
 * Builds the panel that reports loading, network errors and reward results, along with the strip
 * that tells about saving. The title and body variants are made once under an inactive node and
 * given to StatusUI as templates, together with two empty holders for the copies. Which pair is
 * shown is up to StatusUI; the code here only prepares the parts. The strip hangs beside the
 * panel's content rather than in it, so it can be seen while the content is hidden.
 */
#include "content/Palette.h"
#include "content/ShellContent.h"
#include "content/ShellUi.h"
#include "shell/NumberUI.h"
#include "shell/RewardInfo.h"
#include "shell/StatusUI.h"
#include "vfx/Rotator.h"

namespace {
constexpr Vec2 kFrame{860, 900};
constexpr Vec2 kTitle{700, 110};
// The bodies are laid out by hand for this size, so their parts must stay within 210 above and
// below the centre. The lowest one, the network error text, ends at -100 - 70 = -170.
constexpr Vec2 kBody{760, 420};

// Templates wait inactive inside the panel; the panel places copies into its holders.
GameObject* Title(GameObject* templates, const std::string& name, const std::string& text, Color color) {
    GameObject* t = Ui::Fill(name, templates);
    Ui::Label("Text", t, text, 74, color, {0.5f, 0.5f}, {0, 0}, kTitle)->shadow = true;
    return t;
}

GameObject* Body(GameObject* templates, const std::string& name) {
    return Ui::Fill(name, templates);
}

GameObject* LoadingBody(GameObject* templates) {
    GameObject* b = Body(templates, "LoadingContent");
    auto* spinner =
        Ui::Shape("Spinner", b, {0.5f, 0.5f}, {0, 60}, {150, 150}, Palette::Accent, ShapeKind::Ring);
    spinner->shape.ringWidth = 22;
    spinner->raycastTarget = false;
    // A disc in the panel's own colour covers part of the ring and reads as a gap. Without it the
    // turning ring would look still. It is a child of the ring so that it goes round with it, and
    // its colour must follow the panel's if that changes.
    auto* gap = Ui::Shape("Gap", spinner->gameObject(), {0.5f, 1}, {0, 8}, {50, 50}, Palette::Panel,
                          ShapeKind::Circle);
    gap->raycastTarget = false;
    spinner->gameObject()->AddComponent<Rotator>()->speed = -60;
    // The caption belongs to the body, not to the spinner, so it stays upright.
    Ui::Label("Text", b, "Loading…", 52, Palette::Text, {0.5f, 0.5f}, {0, -110}, {700, 80});
    return b;
}

// Success and failure share one layout and differ only in the amount's colour and the sentence
// below it.
GameObject* RewardBody(GameObject* templates, const std::string& name, bool success) {
    GameObject* b = Body(templates, name);
    ShellUi::DiamondIcon(b, 170, {-150, 40});
    auto* amount = Ui::Label("Amount", b, "0", 110, success ? Palette::Accent : Palette::TextDim,
                             {0.5f, 0.5f}, {110, 40}, {360, 140}, TextAnchor::MiddleLeft);
    auto* number = amount->gameObject()->AddComponent<NumberUI>();
    number->numberText = amount;
    number->frontSign = std::string(1, '+');
    number->useAnimation = true;
    number->duration = 0.6f;
    // Sits on the body's top object, so code that holds a copy can reach the amount without
    // knowing the tree below.
    b->AddComponent<RewardInfo>()->rewardCountText = number;
    Ui::Label("Text", b, success ? "Diamonds are on their way!" : "No reward this time.", 44, Palette::Text,
              {0.5f, 0.5f}, {0, -130}, {720, 70});
    return b;
}

GameObject* NetworkErrorBody(GameObject* templates) {
    GameObject* b = Body(templates, "NetworkErrorContent");
    auto* plug =
        Ui::Shape("Signal", b, {0.5f, 0.5f}, {0, 80}, {150, 150}, Palette::Negative, ShapeKind::Circle);
    plug->raycastTarget = false;
    Ui::Label("Mark", plug->gameObject(), "!", 110, Palette::Text, {0.5f, 0.5f}, {0, 4}, {120, 130});
    Ui::Label("Text", b, "No internet connection.\nPlease check it and try again.", 44, Palette::Text,
              {0.5f, 0.5f}, {0, -100}, {720, 140});
    return b;
}
// A strip under the top bar, above every board and panel, that never takes a touch: play goes on
// under it while it tells about saving.
void SaveNotice(StatusUI& status, GameObject* root) {
    auto* strip = Ui::Shape("SaveNotice", root, {0.5f, 1}, {0, -250}, {980, 130}, Palette::BackgroundDeep,
                            ShapeKind::RoundedRect, 40);
    strip->raycastTarget = false;
    auto* edge = Ui::Shape("Edge", strip->gameObject(), {0, 0.5f}, {24, 0}, {14, 86}, Palette::Accent,
                           ShapeKind::RoundedRect, 7);
    edge->raycastTarget = false;
    Text* text =
        Ui::Label("Text", strip->gameObject(), "", 42, Palette::Text, {0.5f, 0.5f}, {16, 0}, {880, 110});
    // Strip, edge and text all have to refuse touches; a single one left on would block the board
    // beneath it.
    text->raycastTarget = false;
    status.saveNotice = strip->gameObject();
    status.saveNoticeText = text;
    // Starts hidden, and StatusUI holds the object to switch it on and the text to fill in.
    strip->gameObject()->SetActive(false);
}
}  // namespace

namespace ShellContent {
GameObject* BuildStatusPanel() {
    // 400 places this panel above the pause, settings, confirm, welcome, developer and log panels.
    // Its title is empty because the title comes from a template.
    ShellUi::Panel p = ShellUi::BuildPanel("StatusPanel", nullptr, 400, kFrame, "");
    auto* status = p.root->AddComponent<StatusUI>();
    status->debug = false;
    status->content = p.content;
    status->titleHolder = Ui::Node("TitleHolder", p.frame, {0.5f, 1}, {0, -40}, kTitle);
    status->contentHolder = Ui::Node("ContentHolder", p.frame, {0.5f, 0.5f}, {0, 40}, kBody);

    GameObject* templates = Ui::Fill("Templates", p.root);
    // Only the parent is switched off. The templates stay active in themselves, so they are not
    // shown here, yet a copy put under an active holder appears without further switching.
    templates->SetActive(false);
    status->errorTitleTemplate = Title(templates, "ErrorTitle", "Oops!", Palette::Negative);
    status->rewardTitleTemplate = Title(templates, "RewardTitle", "Reward", Palette::Accent);
    status->loadingContentTemplate = LoadingBody(templates);
    status->networkErrorContentTemplate = NetworkErrorBody(templates);
    // Both reward bodies come from the same builder, so a change to it affects the two results
    // alike.
    status->successRewardContentTemplate = RewardBody(templates, "SuccessRewardContent", true);
    status->failRewardContentTemplate = RewardBody(templates, "FailRewardContent", false);

    Button* close = ShellUi::RoundButton("CloseButton", p.frame, {1, 1}, {30, 30}, 110, Palette::Negative);
    // Relies on RoundButton having made a child named "Icon"; the cross is drawn into that node.
    ShellUi::CloseIcon(close->gameObject()->Find("Icon"), 50, Palette::Text);
    status->closeButton = close;
    status->okButton =
        ShellUi::WideButton("OkButton", p.frame, "OK", Palette::Positive, {0, -330}, {480, 140});
    SaveNotice(*status, p.root);
    return p.root;
}
}  // namespace ShellContent
