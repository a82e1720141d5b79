/*
 * Makes the game's sound effects by calculation, with no audio files. A sound starts as a silent
 * buffer, tones and filtered noise are added into it, some sounds then pass through a low-pass
 * filter or an echo, and Finish scales the result and wraps it as a clip. Because of that scaling,
 * the amplitudes in a recipe matter only relative to each other. GetSound is the cached way in;
 * SynthesizeSound makes a new clip at each call. Noise seeds are fixed, so a sound comes out the
 * same each time.
 */
#include "content/SoundBank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;

using Samples = std::vector<float>;

// Equal-tempered note frequencies (Hz), as literals so no static initialisation order matters.
constexpr float C4 = 261.63f, Db4 = 277.18f, D4 = 293.66f, Eb4 = 311.13f, E4 = 329.63f, G4 = 392.00f;
constexpr float B4 = 493.88f, C5 = 523.25f, E5 = 659.26f, G5 = 783.99f, B5 = 987.77f, C6 = 1046.50f;
constexpr float E6 = 1318.51f, G6 = 1567.98f;

// Cuts to a whole sample and turns negative times into 0, which keeps the conversion to an
// unsigned type valid: 0.25 s gives 11025.
size_t ToIndex(float seconds) {
    return size_t(std::max(0.f, seconds) * kRate);
}

enum class Wave { Sine, Triangle, Soft, Saw };

// One note of a recipe. Recipes name the fields they set, and those names must keep the order in
// which the fields are declared here. A decay of 0.1 means the level falls to about 37% in 0.1 s.
struct Tone {
    float start = 0, length = 0.2f;  // seconds
    float freq = 440, freqEnd = 0;   // freqEnd 0 keeps the pitch steady
    float amp = 1;
    float attack = 0.003f, decay = 0.1f;  // linear rise, then exponential fall (time constant)
    Wave wave = Wave::Sine;
    float vibrato = 0;  // depth in semitones, at 6 Hz
};

enum class Filter { Low, Band };

// Noise shaped by the same kind of envelope and by a filter whose cutoff may glide. A q above the
// default makes the band narrower, so the noise sounds more like a pitch.
struct NoiseBurst {
    float start = 0, length = 0.1f;
    float amp = 1;
    float attack = 0.002f, decay = 0.05f;
    Filter filter = Filter::Low;
    float cutoff = 1000, cutoffEnd = 0;  // cutoffEnd 0 keeps it steady
    float q = 0.7f;
    float grain = 0;  // seconds per random gain step (crackle); 0 = smooth
    uint32_t seed = 1;
};

// The level gets here after about 9.2 decay times. The highest partial of a bell in Matching, with
// a decay of 0.035 s, therefore ends after about 0.32 s instead of running to the end of the 0.7 s
// buffer.
constexpr float kInaudible = 1e-4f;  // -80 dB: a decayed note stops here

// Linear rise, exponential fall, and a short release at the end of the note so it never
// stops on a step. Stepped per sample: a multiply instead of an exp.
class Envelope {
  public:
    // Attack and release are at least one sample long, so the divisions in Next are defined. The
    // release is 10 ms but at most a quarter of the note: a burst of 0.012 s has 529 samples and a
    // release of 132, not 441.
    Envelope(size_t length, float attack, float decay)
        : attack_(std::max<size_t>(1, size_t(attack * kRate))),
          release_(std::max<size_t>(1, std::min(size_t(0.01f * kRate), length / 4))),
          length_(length),
          fall_(float(std::exp(-1.0 / (double(decay) * kRate)))) {}
    float Next() {
        size_t i = i_++;
        // The level is left at 1 during the attack and starts to fall only afterwards, so a long
        // attack does not use up the decay.
        float e = i < attack_ ? float(i) / attack_ : (level_ *= fall_);
        // Call this at most length times: beyond that the unsigned subtraction would wrap. The
        // factor starts at 1 and reaches 1/release on the last sample.
        if (i + release_ >= length_) e *= float(length_ - i) / release_;
        return e;
    }
    bool Faded() const { return i_ > attack_ && level_ < kInaudible; }

  private:
    size_t attack_, release_, length_, i_ = 0;
    float fall_, level_ = 1;
};

// Rounds off the jump of a saw wave, which would otherwise add harsh false tones. It acts only
// within one step dt of the wrap: the value runs from -1 to 0 just after it and from 0 to 1 just
// before it. Subtracted from the saw, it makes both sides of the jump meet at 0.
double PolyBlep(double p, double dt) {
    if (p < dt) {
        double t = p / dt;
        return t + t - t * t - 1;
    }
    if (p > 1 - dt) {
        double t = (p - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Table sine with linear interpolation: far cheaper than std::sin, error below 1e-6.
constexpr int kSineSize = 4096;

float Sine(double phase) {
    static const std::vector<float> table = [] {
        // One entry more than the size, so that the neighbour at i + 1 exists for the last step of
        // the cycle.
        std::vector<float> t(kSineSize + 1);
        for (int i = 0; i <= kSineSize; ++i) t[size_t(i)] = float(std::sin(kTwoPi * i / kSineSize));
        return t;
    }();
    // The phase counts cycles, not radians. Taking off the whole part lets callers pass values
    // above 1, as the overtones of Wave::Soft do.
    double x = (phase - std::floor(phase)) * kSineSize;
    size_t i = size_t(x);
    float frac = float(x - double(i));
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// Triangle and Saw need a phase from 0 up to but not including 1; AddTone keeps it there. dt is
// the phase step per sample and is used only by Saw.
float Oscillator(Wave wave, double phase, double dt) {
    switch (wave) {
        case Wave::Sine:
            return Sine(phase);
        case Wave::Triangle:
            // Runs from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, and back down.
            return float(1 - 4 * std::fabs(phase - 0.5));
        case Wave::Soft:
            return Sine(phase) + 0.3f * Sine(3 * phase) + 0.12f * Sine(5 * phase);
        case Wave::Saw:
            return float(2 * phase - 1 - PolyBlep(phase, dt));
    }
    return 0;
}

// Adds to what the buffer already holds, so notes may overlap. A note that runs past the end is
// cut there, and one that starts past the end adds nothing.
void AddTone(Samples& out, const Tone& tone) {
    size_t begin = ToIndex(tone.start);
    // The size is compared before subtracting because the types are unsigned; a late start would
    // otherwise give a huge count.
    size_t count = std::min(ToIndex(tone.length), out.size() > begin ? out.size() - begin : 0);
    if (count == 0) return;
    double freq = tone.freq;
    // A constant factor per sample makes the glide even to the ear, and after count samples the
    // pitch has reached freqEnd. The early return above keeps count from being 0 here.
    double ratio = tone.freqEnd > 0 ? std::pow(double(tone.freqEnd) / tone.freq, 1.0 / count) : 1.0;
    double phase = 0;
    Envelope envelope(ToIndex(tone.length), tone.attack, tone.decay);
    for (size_t i = 0; i < count && !envelope.Faded(); ++i) {
        double f = freq;
        // The depth is in semitones, so it becomes a power of two: 0.12 moves the pitch by a
        // factor of up to about 1.007 each way. It changes only f, so the glide in freq is not
        // disturbed.
        if (tone.vibrato > 0) f *= std::exp2(tone.vibrato / 12.0 * Sine(6.0 * i / kRate));
        double dt = f / kRate;
        out[begin + i] += tone.amp * envelope.Next() * Oscillator(tone.wave, phase, dt);
        // The phase is summed step by step rather than worked out from time, so a changing pitch
        // leaves no jumps in the wave.
        phase += dt;
        phase -= std::floor(phase);
        freq *= ratio;
    }
}

// Two-integrator state-variable filter; stable at any cutoff, so sweeps can go high.
class Svf {
  public:
    // Must be called before Process. It changes the coefficients but not the filter's memory, so
    // it can be called in mid-sound during a sweep.
    void Tune(float cutoff, float q) {
        // The cutoff is held to 0.45 of the sample rate, 19845 Hz, because the tangent runs off to
        // infinity at half the rate.
        double g = std::tan(3.141592653589793 * std::min(cutoff, kRate * 0.45f) / kRate);
        double k = 1 / q;
        a1_ = 1 / (1 + g * (g + k));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    float Process(float x, Filter mode) {
        double v3 = x - ic2_;
        double v1 = a1_ * ic1_ + a2_ * v3;
        double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        // The two stored values carry the filter from one sample to the next, so samples have to
        // be passed in order and each sound needs its own filter.
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        return float(mode == Filter::Low ? v2 : v1);
    }

  private:
    double a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

class Random {
  public:
    // A state of 0 would stay 0 through the shifts and give no noise, so it is replaced by 1.
    explicit Random(uint32_t seed) : state_(seed ? seed : 1) {}
    float Next() {  // -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The top 24 bits divided by 2^23 give 0 to just under 2, and taking off 1 centres that on
        // zero.
        return float(state_ >> 8) / float(1 << 23) - 1.f;
    }

  private:
    uint32_t state_;
};

void AddNoise(Samples& out, const NoiseBurst& n) {
    size_t begin = ToIndex(n.start);
    size_t count = std::min(ToIndex(n.length), out.size() > begin ? out.size() - begin : 0);
    if (count == 0) return;
    Random random(n.seed);
    Svf filter;
    float cutoff = n.cutoff;
    float ratio = n.cutoffEnd > 0 ? std::pow(n.cutoffEnd / n.cutoff, 1.f / count) : 1.f;
    // At least one sample when grain is set, since it is used as a divisor below; 0 turns the
    // stepping off.
    size_t grainSamples = n.grain > 0 ? std::max<size_t>(1, ToIndex(n.grain)) : 0;
    float gain = 1;
    Envelope envelope(ToIndex(n.length), n.attack, n.decay);
    for (size_t i = 0; i < count && !envelope.Faded(); ++i) {
        if (i % 16 == 0) filter.Tune(cutoff, n.q);  // retuning every sample costs a tan each
        // Gives a gain between 0.2 and 1, held for the whole step. It draws from the same
        // generator as the noise, so changing the grain changes the noise as well.
        if (grainSamples && i % grainSamples == 0) gain = 0.6f + 0.4f * random.Next();
        out[begin + i] += n.amp * gain * envelope.Next() * filter.Process(random.Next(), n.filter);
        // The cutoff moves on with each sample even though the filter takes it up only every 16,
        // so the sweep still ends on time.
        cutoff *= ratio;
    }
}

// Works on the whole buffer, so it affects only what was added before the call.
void LowPass(Samples& s, float cutoff) {
    Svf filter;
    filter.Tune(cutoff, 0.7f);
    for (float& x : s) x = filter.Process(x, Filter::Low);
}

// Feedback echo: each repeat is `feedback` times quieter.
void Echo(Samples& s, float delay, float feedback) {
    size_t d = ToIndex(delay);
    // Runs forwards and reads samples that already hold earlier echoes, which is how one pass
    // gives many repeats: with a feedback of 0.25 they come at 0.25, 0.0625 and so on. The buffer
    // does not grow, so repeats past its end are lost.
    for (size_t i = d; i < s.size(); ++i) s[i] += s[i - d] * feedback;
}

// Scales to the sound's loudness and fades both ends so the clip starts and stops without a click.
AudioClipPtr Finish(const char* name, Samples s, float peak) {
    float max = 0;
    for (float x : s) max = std::max(max, std::fabs(x));
    // A silent buffer stays silent instead of dividing by zero.
    float scale = max > 0 ? peak / max : 0;
    // Each fade is held to a quarter of the clip, so the two never overlap, however short the
    // sound.
    size_t fadeIn = std::min(s.size() / 4, ToIndex(0.002f));
    size_t fadeOut = std::min(s.size() / 4, ToIndex(0.012f));
    for (size_t i = 0; i < s.size(); ++i) {
        float g = scale;
        if (i < fadeIn) g *= float(i) / fadeIn;
        size_t left = s.size() - 1 - i;
        if (left < fadeOut) g *= float(left) / fadeOut;
        s[i] *= g;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = kRate;
    clip->samples = std::move(s);
    return clip;
}

Samples Length(float seconds) {
    return Samples(ToIndex(seconds), 0.f);
}

// A falling tone and a weaker, higher one die away within milliseconds, with a touch of band noise
// for the attack.
AudioClipPtr Click() {
    Samples s = Length(0.05f);
    AddTone(s, {.length = 0.05f, .freq = 2200, .freqEnd = 1400, .attack = 0.001f, .decay = 0.008f});
    AddTone(s, {.length = 0.03f, .freq = 4400, .amp = 0.25f, .attack = 0.001f, .decay = 0.004f});
    AddNoise(s, {.length = 0.012f,
                 .amp = 0.3f,
                 .attack = 0.0005f,
                 .decay = 0.002f,
                 .filter = Filter::Band,
                 .cutoff = 3000,
                 .q = 1});
    return Finish("Click", std::move(s), 0.45f);
}

// The drop from 160 to 50 Hz makes the thud; the dull noise adds the contact.
AudioClipPtr Landing() {
    Samples s = Length(0.25f);
    AddTone(s, {.length = 0.25f, .freq = 160, .freqEnd = 50, .attack = 0.002f, .decay = 0.06f});
    AddTone(s,
            {.length = 0.12f, .freq = 320, .freqEnd = 110, .amp = 0.25f, .attack = 0.002f, .decay = 0.025f});
    AddNoise(s, {.length = 0.06f,
                 .amp = 0.6f,
                 .attack = 0.001f,
                 .decay = 0.012f,
                 .cutoff = 900,
                 .cutoffEnd = 250,
                 .seed = 7});
    return Finish("Landing", std::move(s), 0.8f);
}

// Here the pitch rises, from 520 to 1250 Hz, with a quieter copy an octave above it.
AudioClipPtr Merging() {
    Samples s = Length(0.16f);
    AddTone(s, {.length = 0.16f, .freq = 520, .freqEnd = 1250, .attack = 0.002f, .decay = 0.04f});
    AddTone(s,
            {.length = 0.1f, .freq = 1040, .freqEnd = 2500, .amp = 0.3f, .attack = 0.002f, .decay = 0.025f});
    AddNoise(s, {.length = 0.012f,
                 .amp = 0.2f,
                 .attack = 0.0005f,
                 .decay = 0.003f,
                 .filter = Filter::Band,
                 .cutoff = 5000,
                 .q = 1,
                 .seed = 3});
    return Finish("Merging", std::move(s), 0.7f);
}

// The stepped gain of the first burst gives the crackle, about 264 samples per step; the second
// burst and the low tone add weight beneath it.
AudioClipPtr Destroying() {
    Samples s = Length(0.35f);
    AddNoise(s, {.length = 0.35f,
                 .attack = 0.002f,
                 .decay = 0.08f,
                 .filter = Filter::Band,
                 .cutoff = 2800,
                 .cutoffEnd = 500,
                 .q = 1.2f,
                 .grain = 0.006f,
                 .seed = 11});
    AddNoise(s, {.length = 0.2f,
                 .amp = 0.6f,
                 .attack = 0.002f,
                 .decay = 0.05f,
                 .cutoff = 600,
                 .cutoffEnd = 150,
                 .seed = 12});
    AddTone(s, {.length = 0.2f, .freq = 140, .freqEnd = 60, .amp = 0.4f, .attack = 0.002f, .decay = 0.05f});
    return Finish("Destroying", std::move(s), 0.75f);
}

// Overtones at 2.76 and 5.4 times the pitch are not whole multiples, which is what makes it ring
// like metal. The higher ones are weaker and fade sooner. The note lasts to the end of the buffer,
// so start must lie inside it.
void AddBell(Samples& s, float start, float freq, float amp) {
    float length = float(s.size()) / kRate - start;
    AddTone(s,
            {.start = start, .length = length, .freq = freq, .amp = amp, .attack = 0.002f, .decay = 0.18f});
    AddTone(s, {.start = start,
                .length = length,
                .freq = freq * 2.76f,
                .amp = amp * 0.3f,
                .attack = 0.002f,
                .decay = 0.07f});
    AddTone(s, {.start = start,
                .length = length,
                .freq = freq * 5.4f,
                .amp = amp * 0.12f,
                .attack = 0.002f,
                .decay = 0.035f});
}

AudioClipPtr Matching() {
    Samples s = Length(0.7f);
    AddBell(s, 0, C6, 1);
    AddBell(s, 0.07f, G6, 0.8f);
    Echo(s, 0.11f, 0.25f);
    return Finish("Matching", std::move(s), 0.65f);
}

// Rising notes, the last one held a little longer: the praise jingles.
AudioClipPtr Jingle(const char* name, std::initializer_list<float> notes, float spacing, float total) {
    Samples s = Length(total);
    float t = 0;
    size_t i = 0;
    for (float f : notes) {
        bool last = ++i == notes.size();
        // Earlier notes last two spacings and so overlap the next one, while the last takes what
        // is left. For {C5, E5, G5} with 0.08 and 0.55, G5 starts at 0.16 s and lasts 0.39 s. The
        // total must be longer than the start of the last note.
        float length = last ? total - t : spacing * 2;
        float decay = last ? 0.12f : 0.06f;
        AddTone(s, {.start = t,
                    .length = length,
                    .freq = f,
                    .amp = 0.8f,
                    .attack = 0.004f,
                    .decay = decay,
                    .wave = Wave::Soft});
        AddTone(s,
                {.start = t, .length = length, .freq = f * 2, .amp = 0.2f, .attack = 0.004f, .decay = decay});
        t += spacing;
    }
    Echo(s, 0.09f, 0.2f);
    return Finish(name, std::move(s), 0.65f);
}

AudioClipPtr Error() {
    Samples s = Length(0.3f);
    // Two buzzes, the second lower, with 0.04 s between them. Each pairs two saws about a semitone
    // apart, 110 and 116.6 Hz, whose clash makes the sound rough. A decay of 1 keeps the level
    // nearly flat: it is still about 0.89 after 0.12 s.
    for (auto [start, f] : {std::pair{0.f, 110.f}, std::pair{0.16f, 98.f}}) {
        AddTone(
            s, {.start = start, .length = 0.12f, .freq = f, .attack = 0.004f, .decay = 1, .wave = Wave::Saw});
        AddTone(s, {.start = start,
                    .length = 0.12f,
                    .freq = f * 1.06f,
                    .amp = 0.7f,
                    .attack = 0.004f,
                    .decay = 1,
                    .wave = Wave::Saw});
    }
    LowPass(s, 1200);
    return Finish("Error", std::move(s), 0.55f);
}

// A short first note leads into a higher one that rings on; they overlap by 0.01 s so that no gap
// is heard. Four faint high tones follow from 0.1 s.
AudioClipPtr CollectDiamon() {
    Samples s = Length(0.5f);
    AddTone(s, {.length = 0.08f, .freq = B5, .attack = 0.002f, .decay = 1, .wave = Wave::Soft});
    AddTone(
        s,
        {.start = 0.07f, .length = 0.43f, .freq = E6, .attack = 0.002f, .decay = 0.11f, .wave = Wave::Soft});
    float sparkle[] = {3520, 4186, 3951, 4699};
    for (int i = 0; i < 4; ++i)
        AddTone(s, {.start = 0.1f + 0.06f * i,
                    .length = 0.08f,
                    .freq = sparkle[i],
                    .amp = 0.25f,
                    .attack = 0.001f,
                    .decay = 0.025f});
    Echo(s, 0.07f, 0.2f);
    return Finish("CollectDiamon", std::move(s), 0.6f);
}

AudioClipPtr NewHighScore() {
    Samples s = Length(1.15f);
    float steps[] = {G4, C5, E5};
    for (int i = 0; i < 3; ++i)
        AddTone(s, {.start = 0.1f * i,
                    .length = 0.12f,
                    .freq = steps[i],
                    .amp = 0.7f,
                    .attack = 0.006f,
                    .decay = 0.2f,
                    .wave = Wave::Saw});
    // The fourth rising note is slightly longer and ends at 0.44 s, just before the chord starts
    // at 0.45 s and fills the rest of the 1.15 s.
    AddTone(s, {.start = 0.3f,
                .length = 0.14f,
                .freq = G5,
                .amp = 0.7f,
                .attack = 0.006f,
                .decay = 0.2f,
                .wave = Wave::Saw});
    for (float f : {C5, E5, G5, C6})
        AddTone(s, {.start = 0.45f,
                    .length = 0.7f,
                    .freq = f,
                    .amp = 0.45f,
                    .attack = 0.01f,
                    .decay = 0.3f,
                    .wave = Wave::Saw,
                    .vibrato = 0.12f});
    // Softens the saws before the high sparkle is added. Filtering afterwards would dull those
    // tones, which lie at about 2637 and 3136 Hz.
    LowPass(s, 2800);
    for (int i = 0; i < 4; ++i)
        AddTone(s, {.start = 0.5f + 0.07f * i,
                    .length = 0.1f,
                    .freq = (i % 2 ? E6 : G6) * 2,
                    .amp = 0.12f,
                    .attack = 0.001f,
                    .decay = 0.03f});
    Echo(s, 0.12f, 0.2f);
    return Finish("NewHighScore", std::move(s), 0.8f);
}

AudioClipPtr Whoosh(const char* name, float length, float from, float to, float attack, float peak) {
    Samples s = Length(length);
    AddNoise(s, {.length = length,
                 .attack = attack,
                 .decay = 0.06f,
                 .filter = Filter::Band,
                 .cutoff = from,
                 .cutoffEnd = to,
                 .q = 2,
                 .seed = 21});
    AddTone(s, {.length = length,
                .freq = from * 0.6f,
                .freqEnd = to * 0.25f,
                .amp = 0.12f,
                .attack = attack,
                .decay = 0.06f});
    return Finish(name, std::move(s), peak);
}

AudioClipPtr OutOfMove() {
    Samples s = Length(1.0f);
    // Three steps down by semitones, each sagging 2% as it sounds; the last note then slides from
    // Db4 to C4 with a slow waver.
    float steps[] = {E4, Eb4, D4};
    for (int i = 0; i < 3; ++i)
        AddTone(s, {.start = 0.22f * i,
                    .length = 0.24f,
                    .freq = steps[i],
                    .freqEnd = steps[i] * 0.98f,
                    .attack = 0.01f,
                    .decay = 0.2f,
                    .wave = Wave::Triangle});
    AddTone(s, {.start = 0.66f,
                .length = 0.34f,
                .freq = Db4,
                .freqEnd = C4,
                .attack = 0.01f,
                .decay = 0.15f,
                .wave = Wave::Triangle,
                .vibrato = 0.3f});
    LowPass(s, 2000);
    return Finish("OutOfMove", std::move(s), 0.65f);
}

AudioClipPtr Appear() {
    Samples s = Length(0.45f);
    // Each note starts 3% flat, about half a semitone, and slides up into tune while the slow
    // attack lets the chord swell in.
    for (float f : {C5, G5, C6})
        AddTone(
            s,
            {.length = 0.45f, .freq = f * 0.97f, .freqEnd = f, .amp = 0.5f, .attack = 0.08f, .decay = 0.1f});
    AddTone(s,
            {.start = 0.05f, .length = 0.3f, .freq = B4 * 4, .amp = 0.08f, .attack = 0.05f, .decay = 0.06f});
    return Finish("Appear", std::move(s), 0.45f);
}

AudioClipPtr Bomb() {
    Samples s = Length(1.1f);
    // The long noise closes from 5000 to 150 Hz like a blast dying away. The short band burst adds
    // the crack at the start, and the tone falling to 28 Hz the rumble.
    AddNoise(s, {.length = 1.1f,
                 .attack = 0.003f,
                 .decay = 0.22f,
                 .cutoff = 5000,
                 .cutoffEnd = 150,
                 .q = 0.8f,
                 .seed = 31});
    AddNoise(s, {.length = 0.08f,
                 .amp = 0.7f,
                 .attack = 0.001f,
                 .decay = 0.02f,
                 .filter = Filter::Band,
                 .cutoff = 2000,
                 .q = 1,
                 .seed = 32});
    AddTone(s, {.length = 0.9f, .freq = 80, .freqEnd = 28, .attack = 0.003f, .decay = 0.2f});
    Echo(s, 0.09f, 0.15f);
    return Finish("Bomb", std::move(s), 0.85f);
}

}  // namespace

AudioClipPtr SynthesizeSound(SoundId id) {
    switch (id) {
        case SoundId::Click:
            return Click();
        case SoundId::Landing:
            return Landing();
        case SoundId::Merging:
            return Merging();
        case SoundId::Destroying:
            return Destroying();
        case SoundId::Matching:
            return Matching();
        case SoundId::Voice_Great:
            return Jingle("Voice_Great", {C5, E5, G5}, 0.08f, 0.55f);
        case SoundId::Voice_Good:
            return Jingle("Voice_Good", {C5, G5}, 0.09f, 0.4f);
        case SoundId::Voice_Excellent:
            return Jingle("Voice_Excellent", {C5, E5, G5, C6, E6}, 0.075f, 0.8f);
        case SoundId::Error:
            return Error();
        case SoundId::CollectDiamon:
            return CollectDiamon();
        case SoundId::NewHighScore:
            return NewHighScore();
        case SoundId::PopupOpen:
            return Whoosh("PopupOpen", 0.3f, 500, 4500, 0.18f, 0.45f);
        case SoundId::MoveBack:
            return Whoosh("MoveBack", 0.25f, 3500, 350, 0.06f, 0.4f);
        case SoundId::OutOfMove:
            return OutOfMove();
        case SoundId::Appear:
            return Appear();
        case SoundId::Bomb:
            return Bomb();
    }
    // Reached only for a value outside the listed ids; GetSound then passes on a null clip.
    return nullptr;
}

// Each sound is made the first time it is asked for (on the main thread), so that the making can
// be spread over frames.
const AudioClipPtr& GetSound(SoundId id) {
    // Clips stay here until the program ends, so the returned reference remains valid. The id is
    // used as the index, and one out of range gets the shared null pointer instead.
    static std::array<AudioClipPtr, kSoundIdCount> bank;
    static const AudioClipPtr none;
    int i = static_cast<int>(id);
    if (i < 0 || i >= kSoundIdCount) return none;
    AudioClipPtr& clip = bank[size_t(i)];
    // Filling the slot takes no lock, which is why the calls have to stay on one thread.
    if (!clip) clip = SynthesizeSound(id);
    return clip;
}
