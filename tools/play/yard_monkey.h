#pragma once

#include <functional>
#include <random>
#include <string>

namespace roam::play {

class Frames;
class Hand;

/// Random play in the yard's edit mode, with a finger that goes for what is there: things, their handles, the bin and
/// the flip icon, the bar and its tabs, the edit button, empty ground; and now and then the game sent away and brought
/// back, or started again. After every gesture it checks that every thing she owns is in the yard or on the bar, once,
/// at the size it had, and that only what the gesture took hold of has moved. A broken rule throws `Failure`.
class YardMonkey {
public:
    /// `restart` starts the game again and brings it back into the yard's edit mode.
    YardMonkey(Frames& frames, Hand& hand, uint64_t seed, std::function<void()> restart)
        : frames(frames), hand(hand), dice(seed), restart(std::move(restart)) {}

    void Play(float seconds);

private:
    float Share();
    int Below(int count);

    Frames& frames;
    Hand& hand;
    std::mt19937_64 dice;  ///< Apart from the game's and the other monkey's.
    std::function<void()> restart;
};

}  // namespace roam::play
