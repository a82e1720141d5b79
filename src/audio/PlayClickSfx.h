// Plays a sound through the audio manager whenever the button on its object is clicked.
#pragma once
#include "audio/SoundId.h"
#include "engine/Button.h"
#include "engine/Component.h"

class PlayClickSfx : public Component {
    COMPONENT(PlayClickSfx)
  public:
    Ref<Button> button;
    SoundId soundId = SoundId::Click;
    void Awake() override;
    void Start() override;

  private:
    ScopedConnection click_;
};
