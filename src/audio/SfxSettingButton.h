// A stand-alone sound toggle that reads and writes the sound preference directly.
#pragma once
#include <string>

#include "engine/AudioMixer.h"
#include "engine/Component.h"
#include "engine/Image.h"

class SfxSettingButton : public Component {
    COMPONENT(SfxSettingButton)
  public:
    struct State {
        MixerSnapshot snapshot;
        std::string sprite;
        Color color;  // how the icon shows the state
    };
    Ref<Image> icon;
    State sfxOn{{"On", 1}, "sound_on", Color::White()};
    State sfxOff{{"Off", 0}, "sound_off", Color(1, 1, 1, 0.4f)};

    static bool IsOn();
    static void SetOn(bool on);
    void Start() override { Apply(); }
    void ChangeState();

  private:
    void Apply();
};
