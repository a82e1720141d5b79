// The app-wide sounds and the two player switches, sound and vibration, kept in the preferences.
#pragma once
#include <string>
#include <vector>

#include "audio/SoundItem.h"
#include "engine/AudioMixer.h"
#include "engine/Event.h"
#include "engine/SingletonBehaviour.h"

class AudioManager : public SingletonBehaviour<AudioManager> {
    COMPONENT(AudioManager)
  public:
    struct SfxState {
        MixerSnapshot audioMixerSnapshot;
        std::string sprite;  // icon name
    };
    struct VibrationState {
        std::string sprite;
    };
    Event<> OnChangeState;
    SfxState sfxOn{{"On", 1}, "sound_on"};
    SfxState sfxOff{{"Off", 0}, "sound_off"};
    std::string vibrationOnSprite = "vibration_on", vibraitonOffSprite = "vibration_off";
    std::vector<SoundItem> collection;

    bool IsSfxOn() const { return isSfxOn_; }
    bool IsVibrationOn() const { return isVibrationOn_; }

    void Awake() override;
    void Start() override;
    PlaySfx* GetSfx(SoundId id) const;
    void Play(SoundId id);
    void Play(SoundId id, float pitch);
    void Vibrate();
    void ChangeSfxState();
    void ChangeVibrationState();
    void UpdateSfxState();
    // Reads the two switches from the preferences again (after they were deleted) and tells
    // the icons.
    void ReloadSettings();
    const std::string& GetSfxStateSprite() const;
    const std::string& GetVibrationSprite() const;

  private:
    bool isSfxOn_ = true;
    bool isVibrationOn_ = true;
};
