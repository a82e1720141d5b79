// The two legal texts the app ships with, and the buttons that open them.
#pragma once
#include <string>

#include "engine/Button.h"

namespace LegalLinks {
struct Document {
    std::string title;
    std::string textAsset;   // under assets/
    std::string urlSetting;  // the publisher's address, when one is set
};
extern const Document kTerms;
extern const Document kPrivacy;

// Makes `button` open the document.
void Attach(Button* button, const Document& document);
}  // namespace LegalLinks
