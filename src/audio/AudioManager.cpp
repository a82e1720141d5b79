/*
 * Keeps the sound and vibration switches in memory, mirrored in the preferences, and plays sounds
 * by id. Changing a switch writes its preference and invokes OnChangeState, after which the sprite
 * getters return the icon for the new state. Muting goes through the mixer: the sound switch
 * selects a snapshot, and Play itself does not test it.
 */
#include "audio/AudioManager.h"

#include "audio/SoundCollection.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"

void AudioManager::Awake() {
    ClaimInstance();
}

void AudioManager::Start() {
    // A missing preference counts as on, and a stored number other than 1 counts as off.
    isSfxOn_ = Prefs::GetInt("Sfx_Brixora", 1) == 1;
    isVibrationOn_ = Prefs::GetInt("Vibration_Brixora", 1) == 1;
    UpdateSfxState();
}

void AudioManager::ReloadSettings() {
    Start();
    OnChangeState.Invoke();
}

PlaySfx* AudioManager::GetSfx(SoundId id) const {
    return FindSfx(collection, id);
}

void AudioManager::Play(SoundId id) {
    // An id for which no sound is found is passed over silently.
    if (auto* s = GetSfx(id)) s->Play();
}

void AudioManager::Play(SoundId id, float pitch) {
    if (auto* s = GetSfx(id)) s->Play(pitch);
}

void AudioManager::Vibrate() {
    if (isVibrationOn_) Platform::Vibrate();
}

void AudioManager::ChangeSfxState() {
    isSfxOn_ = !isSfxOn_;
    Prefs::SetInt("Sfx_Brixora", isSfxOn_ ? 1 : 0);
    // The flag is flipped before the event, so listeners read the new state, but the mixer changes
    // only after they have run.
    OnChangeState.Invoke();
    UpdateSfxState();
}

void AudioManager::ChangeVibrationState() {
    isVibrationOn_ = !isVibrationOn_;
    Prefs::SetInt("Vibration_Brixora", isVibrationOn_ ? 1 : 0);
    OnChangeState.Invoke();
}

void AudioManager::UpdateSfxState() {
    AudioMixer::Instance().TransitionTo(isSfxOn_ ? sfxOn.audioMixerSnapshot : sfxOff.audioMixerSnapshot, 0);
}

const std::string& AudioManager::GetSfxStateSprite() const {
    return isSfxOn_ ? sfxOn.sprite : sfxOff.sprite;
}
const std::string& AudioManager::GetVibrationSprite() const {
    return isVibrationOn_ ? vibrationOnSprite : vibraitonOffSprite;
}
