#pragma once

#include <optional>
#include <string_view>

namespace roam::baker {

/// What plays a voice: a General MIDI program or drum kit, or one of four plain generators for the water, air and
/// animal sounds that General MIDI lacks.
struct Instrument {
    enum class Kind { Melodic, Drums, Tone, Noise, Buzz, Throat };
    Kind kind = Kind::Melodic;
    int program = 0;

    bool IsSampled() const { return kind == Kind::Melodic || kind == Kind::Drums; }
};

std::optional<Instrument> FindInstrument(std::string_view name);

/// The key of a drum in the kit.
std::optional<int> FindDrum(std::string_view name);

}  // namespace roam::baker
