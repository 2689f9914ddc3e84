/*
 * Plays one voice through FluidSynth in blocks of 64 samples and returns it as mono. Before each
 * block, held notes are bent and swelled, those whose time is up are released, and then the notes
 * that have come due are struck. The clock is the count of samples already made, so changes land
 * on the edges of blocks. One synthesiser serves successive voices and is reset before each.
 */
#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "baker/performance.h"

namespace roam::baker {
namespace {

constexpr int kChannels = 32;  // Notes take channels in turn, so that each can bend and swell alone.
constexpr int kBlock = 64;     // Samples that the synthesiser makes at a time.
constexpr int kDrumBank = 128;
constexpr int kBendRange = 48;  // Semitones either way.
constexpr int kBendCentre = 8192;
constexpr int kExpressionControl = 11;
constexpr int kReverbControl = 91;
constexpr float kPlainVelocity = 92;
constexpr double kTailSeconds = 2.5;

int ToMidi(float value) { return std::clamp(static_cast<int>(std::lround(value)), 0, 127); }

// `note` points into the voice's own notes, which must stay put while it plays. `key` is the one
// struck, perhaps octaves from the written one, and the release must name it.
struct HeldNote {
    const Note* note;
    int channel;
    int key = 0;
};

}  // namespace

struct Sampler::Synth {
    // Declared before `fluid`, so that it is destroyed after the synthesiser that uses it.
    std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> settings{new_fluid_settings(),
                                                                                 delete_fluid_settings};
    std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> fluid{nullptr, delete_fluid_synth};
    int font = 0;

    void Prepare(const Instrument& instrument, float room) {
        fluid_synth_system_reset(fluid.get());
        int bank = instrument.kind == Instrument::Kind::Drums ? kDrumBank : 0;
        for (int channel = 0; channel < kChannels; ++channel) {
            fluid_synth_program_select(fluid.get(), channel, font, bank, instrument.program);
            fluid_synth_pitch_wheel_sens(fluid.get(), channel, kBendRange);
            fluid_synth_cc(fluid.get(), channel, kReverbControl, ToMidi(room * 127));
        }
        // The reset takes hold with the next block, and would cut off a note that began in it.
        Samples discarded;
        Render(discarded);
    }

    // The wheel runs from 0 to 16383 and rests at 8192. A note struck at key 60 that should sound
    // 72 has a bend of 12 / 48 = 0.25, which sets the wheel to 10240.
    void Steer(const HeldNote& held, const Voice& voice, float seconds, float duration) {
        float bend = (KeyAt(voice, *held.note, seconds, duration) - static_cast<float>(held.key)) / kBendRange;
        fluid_synth_pitch_bend(fluid.get(), held.channel,
                               std::clamp(static_cast<int>((1 + bend) * kBendCentre), 0, 2 * kBendCentre - 1));
        float level = LevelAt(voice.shape, std::min(seconds / duration, 1.0f));
        // MIDI expression acts on amplitude roughly as a square, so the root lets `level` come out
        // as it is: 0.25 is sent as 64, about half of 127.
        fluid_synth_cc(fluid.get(), held.channel, kExpressionControl, ToMidi(std::sqrt(level) * 127));
    }

    /// A key that the instrument has no sample for is played from another octave, and bent.
    void Strike(HeldNote& held, const Voice& voice, float duration) {
        // A key without a sample adds no sounding voice, so an unchanged count means trying the
        // next octave. If 30 and 18 are silent, 42 is struck with the wheel at 6144, which sounds
        // 30 again.
        const int sounding = fluid_synth_get_active_voice_count(fluid.get());
        for (int detour : {0, -12, 12, -24, 24}) {
            held.key = ToMidi(held.note->keys[0] + static_cast<float>(detour));
            // Steered before the strike, so that the note does not begin with the bend and level
            // of the channel's last one.
            Steer(held, voice, 0, duration);
            fluid_synth_noteon(fluid.get(), held.channel, held.key, ToMidi(kPlainVelocity * held.note->strength));
            if (fluid_synth_get_active_voice_count(fluid.get()) != sounding) return;
        }
        throw ScoreError(voice.line, "a note is out of this instrument's range");
    }

    void Render(Samples& out) {
        std::array<float, kBlock> left{}, right{};
        fluid_synth_write_float(fluid.get(), kBlock, left.data(), 0, 1, right.data(), 0, 1);
        for (size_t i = 0; i < left.size(); ++i) out.push_back(left[i] + right[i]);
    }
};

Sampler::Sampler(const std::string& soundFont) : synth(std::make_unique<Synth>()) {
    fluid_settings_t* settings = synth->settings.get();
    fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
    fluid_settings_setint(settings, "synth.midi-channels", kChannels);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "synth.polyphony", 1024);
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    synth->fluid.reset(new_fluid_synth(settings));
    synth->font = fluid_synth_sfload(synth->fluid.get(), soundFont.c_str(), 1);
    if (synth->font == FLUID_FAILED) throw std::runtime_error("cannot read the sound font " + soundFont);
}

Sampler::~Sampler() = default;

Samples Sampler::Play(const Score& score, const Voice& voice) {
    synth->Prepare(voice.instrument, score.room);
    Samples out;
    std::vector<HeldNote> held;
    size_t next = 0;
    double lastHeld = 0;
    // A block is 2 ms. When the last note is released at 4 s, blocks go on until about 6.5 s to
    // keep its dying away.
    for (double now = 0; next < voice.notes.size() || now < lastHeld + kTailSeconds;
         now = static_cast<double>(out.size()) / kSampleRate) {
        // Releases come before strikes: the other way round, the release of an old note could
        // silence a new one on the same channel and key.
        std::erase_if(held, [&](const HeldNote& playing) {
            const auto seconds = static_cast<float>(now - score.Seconds(playing.note->start));
            const auto duration = static_cast<float>(score.Seconds(playing.note->length));
            synth->Steer(playing, voice, seconds, duration);
            if (seconds < duration) return false;
            fluid_synth_noteoff(synth->fluid.get(), playing.channel, playing.key);
            return true;
        });
        for (; next < voice.notes.size() && score.Seconds(voice.notes[next].start) <= now; ++next) {
            const Note& note = voice.notes[next];
            held.push_back({&note, static_cast<int>(next % kChannels)});
            synth->Strike(held.back(), voice, static_cast<float>(score.Seconds(note.length)));
        }
        if (!held.empty()) lastHeld = now;
        synth->Render(out);
    }
    return out;
}

}  // namespace roam::baker
