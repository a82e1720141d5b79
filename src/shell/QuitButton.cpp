#include "shell/QuitButton.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

void QuitButton::Start() {
    Button* button = GetComponent<Button>();
    if (!button) return;
    click_ = button->onClick.Subscribe([] {
        Prefs::FlushIfDirty();
        Engine::Instance().quitRequested = true;
    });
}
