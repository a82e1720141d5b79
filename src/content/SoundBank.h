// The game's sound effects, synthesized at start-up so no audio files ship with the app.
#pragma once
#include "audio/SoundId.h"
#include "engine/AudioMixer.h"

// Builds the clip for one sound (44100 Hz mono); the same id always gives the same samples.
AudioClipPtr SynthesizeSound(SoundId id);

// The cached clip; the first call synthesizes the whole bank. Unknown ids give an empty pointer.
const AudioClipPtr& GetSound(SoundId id);
