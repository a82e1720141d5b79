/*
 * Subscribes to the button on its own object and reads the address at each click; an address the
 * platform does not open is logged as a warning.
 */
#include "shell/OpenUrlButton.h"

#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Platform.h"

void OpenUrlButton::Start() {
    Button* button = GetComponent<Button>();
    if (!button) return;
    Ref<OpenUrlButton> self(this);
    click_ = button->onClick.Subscribe([self] {
        if (!self) return;
        if (!Platform::OpenUrl(self->url)) Log::Warning("The address \"" + self->url + "\" cannot be opened");
    });
}
