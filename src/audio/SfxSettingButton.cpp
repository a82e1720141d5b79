/*
 * The stored preference is the only state: ChangeState flips it, then Apply rereads it to set the
 * mixer and the icon.
 */
#include "audio/SfxSettingButton.h"

#include "engine/Prefs.h"

bool SfxSettingButton::IsOn() {
    return Prefs::GetInt("Sfx_Brixora", 1) == 1;
}
void SfxSettingButton::SetOn(bool on) {
    Prefs::SetInt("Sfx_Brixora", on ? 1 : 0);
}

void SfxSettingButton::ChangeState() {
    SetOn(!IsOn());
    Apply();
}

void SfxSettingButton::Apply() {
    const State& s = IsOn() ? sfxOn : sfxOff;
    AudioMixer::Instance().TransitionTo(s.snapshot, 0);
    if (icon) icon->color = s.color;
}
