#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace roam {

/// One stream of chance, named: the same game seed and name give the same draws on every machine. Not for secrets.
class RandomStream {
public:
    /// Starts from the game's seed as it is now and the hash of `name`.
    explicit RandomStream(std::string_view name);

    uint64_t Next();

private:
    uint64_t state;
};

/// Chance, drawn from many streams. Each part of the game that draws has a stream of its own, seeded from the game's
/// seed and the part's name or place, so that what one part draws never depends on what another drew, or on how many
/// others there are: a new building in the town changes no draw of the buildings beside it. Draws made on no part's
/// behalf come from the game's own stream.
class Random {
public:
    /// The game's seed. Every stream starts again from it, as if none had drawn yet.
    static void Seed(uint64_t seed);
    static uint64_t GameSeed();
    /// Steps on at each `Seed`, so that a stream made before it knows to start again.
    static uint32_t Epoch();

    /// From `min` up to but excluding `max`; `min` when the range is empty.
    static int Int(int min, int max);
    /// From `min` up to and including `max`.
    static float Real(float min = 0, float max = 1);

    /// One entry of a list that must not be empty.
    template <class List>
    static auto& Pick(List& list) {
        return list.at(Int(0, static_cast<int>(list.size())));
    }

    /// While one lives, draws come from the stream that `find` gives for `drawer`, which is only looked for when
    /// something is drawn: the engine opens one around each callback of a part, and most callbacks draw nothing.
    class Drawer {
    public:
        using Find = RandomStream& (*)(const void* drawer);
        Drawer(const void* part, Find find);
        ~Drawer();
        Drawer(const Drawer&) = delete;
        Drawer& operator=(const Drawer&) = delete;

    private:
        const void* outerDrawer;
        Find outerFind;
    };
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
