// A link to the terms of use or the privacy notice: opens the publisher's address in the system
// browser when one is set, else (or when it cannot be opened) the text shipped with the app.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

class LegalLinkButton : public Component {
    COMPONENT(LegalLinkButton)
  public:
    std::string title;
    std::string textAsset;
    // Run setting holding the publisher's address ("" or unset: none).
    std::string urlSetting;

    void Start() override;
    void Open() const;

  private:
    ScopedConnection click_;
};
