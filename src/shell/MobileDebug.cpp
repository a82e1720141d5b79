/*
 * Collects log lines in one text label, trimmed from the front, while the two buttons hide the
 * panel or empty the label. Lines are taken in even while the panel is hidden.
 */
#include "shell/MobileDebug.h"

#include <algorithm>

void MobileDebug::Start() {
    Hide();
    Ref<MobileDebug> self(this);
    if (closeButton)
        connections_.Add(closeButton->onClick.Subscribe([self] {
            if (self) self->Hide();
        }));
    if (clearButton)
        connections_.Add(clearButton->onClick.Subscribe([self] {
            if (self) self->Clear();
        }));
}

void MobileDebug::Show() {
    if (content) content->SetActive(true);
}

void MobileDebug::Hide() {
    if (content) content->SetActive(false);
}

void MobileDebug::Clear() {
    if (debugTextUI) debugTextUI->text.clear();
}

void MobileDebug::Add(const std::string& text) {
    if (!debugTextUI) return;
    std::string& log = debugTextUI->text;
    log += "\n" + text;
    if (std::count(log.begin(), log.end(), '\n') <= kMaxLines) return;
    // The search starts at 1 to pass over a newline at the very front: with 201 of them the cut
    // ends before the second, and 200 remain.
    log.erase(0, log.find('\n', 1));
}
