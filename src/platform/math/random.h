#pragma once

#include <cstdint>
#include <string>

namespace roam {

/// The game's one stream of chance: the same seed gives the same draws on every machine. Not for secrets.
class Random {
public:
    static void Seed(uint64_t seed);

    /// From `min` up to but excluding `max`; `min` when the range is empty.
    static int Int(int min, int max);
    /// From `min` up to and including `max`.
    static float Real(float min = 0, float max = 1);

    /// One entry of a list that must not be empty.
    template <class List>
    static auto& Pick(List& list) {
        return list.at(Int(0, static_cast<int>(list.size())));
    }
};

/// Chance from the system, for what a stranger must not guess: it differs on every run, whatever the seed.
class Entropy {
public:
    /// From `min` up to but excluding `max`; `min` when the range is empty.
    static int Int(int min, int max);
    /// That many random bytes, each as two hexadecimal digits.
    static std::string Hex(int bytes);
};

}  // namespace roam
