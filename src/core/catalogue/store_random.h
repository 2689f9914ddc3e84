#pragma once

#include <array>

namespace roam {

/// Knuth's subtractive generator. Every player must see the same shelves in a week, so its draws may never change.
class StoreRandom {
public:
    explicit StoreRandom(int seed = 0);

    /// From 0 up to but excluding 1.
    double Real();
    /// From 0 up to but excluding `count`.
    int Below(int count) { return static_cast<int>(Real() * count); }

private:
    static constexpr int kSize = 55;
    static constexpr int kLag = 21;

    std::array<int, kSize + 1> state{};  ///< Counted from 1.
    int next = 0;
    int lagged = kLag;
};

}  // namespace roam
