/*
 * Awake finds the button and Start subscribes to its clicks, so Awake has to run first.
 */
#include "audio/PlayClickSfx.h"

#include "audio/AudioManager.h"
#include "engine/GameObject.h"

void PlayClickSfx::Awake() {
    button = GetComponent<Button>();
}

void PlayClickSfx::Start() {
    if (!button) return;
    SoundId id = soundId;
    click_ = button->onClick.Subscribe([id] {
        if (auto* m = AudioManager::Instance()) m->Play(id);
    });
}
