/*
 * Start ties Open to the click of the Button on the same object; Open asks Settings for the
 * address at each click.
 */
#include "shell/LegalLinkButton.h"

#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Settings.h"
#include "shell/LegalPanelUI.h"

void LegalLinkButton::Start() {
    Button* button = GetComponent<Button>();
    if (!button) return;
    Ref<LegalLinkButton> self(this);
    click_ = button->onClick.Subscribe([self] {
        if (self) self->Open();
    });
}

void LegalLinkButton::Open() const {
    const std::string url = urlSetting.empty() ? "" : Settings::GetString(urlSetting, "");
    if (!url.empty()) {
        if (Platform::OpenUrl(url)) return;
        Log::Warning("The address \"" + url + "\" cannot be opened; the text of the app is shown");
    }
    // Reached with no address or after a failed OpenUrl; without a panel the click shows nothing.
    if (LegalPanelUI* panel = LegalPanelUI::Instance()) panel->Open(title, textAsset);
}
