/*
 * Fills a table of 55 numbers from a seed, stirs it four times, then gives out a repeatable series
 * of fractions. A draw moves two places round the table, subtracts one entry from the other and
 * stores the result, so the order and number of draws decide what follows.
 */
#include "core/catalogue/store_random.h"

#include <cstdint>
#include <cstdlib>

namespace roam {
namespace {

constexpr int kModulus = 2147483647;
constexpr int kSeedConstant = 161803398;
constexpr int kWarmUpRounds = 4;
constexpr int kWarmUpLag = 30;

// The added modulus lifts a negative remainder back into range: 3 less 5 gives kModulus - 2.
int Difference(int64_t from, int64_t taken) {
    return static_cast<int>(((from - taken) % kModulus + kModulus) % kModulus);
}

}  // namespace

StoreRandom::StoreRandom(int seed) {
    // A seed and its negative give the same series.
    int previous = Difference(kSeedConstant, std::llabs(seed));
    int current = 1;
    state[kSize] = previous;
    for (int i = 1; i < kSize; ++i) {
        const int place = kLag * i % kSize;
        state[place] = current;
        current = Difference(previous, current);
        previous = state[place];
    }
    for (int round = 0; round < kWarmUpRounds; ++round) {
        for (int i = 1; i <= kSize; ++i) state[i] = Difference(state[i], state[1 + (i + kWarmUpLag) % kSize]);
    }
}

// The first draw takes entry 22 from entry 1.
double StoreRandom::Real() {
    next = next % kSize + 1;
    lagged = lagged % kSize + 1;
    state[next] = Difference(state[next], state[lagged]);
    return state[next] / static_cast<double>(kModulus);
}

}  // namespace roam
