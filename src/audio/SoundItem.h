// A sound id and the player that plays it.
#pragma once
#include "audio/PlaySfx.h"
#include "audio/SoundId.h"

struct SoundItem {
    SoundId soundId = SoundId::Click;
    Ref<PlaySfx> source;
};
