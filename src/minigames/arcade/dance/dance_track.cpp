/*
 * Composes the list of beats for a song and turns scores and combos into payouts and fill levels.
 * `Generate` walks the track from the front, picks a sequence for each stretch and lets
 * `AddSequence` write it and report how far to move on. Both work on the shared `track`, which
 * must start out blank, because the gaps between sequences are left unwritten.
 */
#include "minigames/arcade/dance/dance_track.h"

#include <array>
#include <cmath>

#include "platform/log.h"
#include "platform/math/random.h"

namespace roam::dance {
namespace {

constexpr int kIntroLength = 7;
constexpr int kOutroLength = 7;
constexpr int kRandomLength = 4;
constexpr int kSequenceLength = 4;

// The upper bound of `Random::Int` is excluded, hence the `+ 1` to reach move 8.
int RandomMove() { return Random::Int(1, kMoves + 1); }

}  // namespace

std::string_view SequenceName(sequence seq) {
    // The enum value is the index here, so the names must keep the order of `sequence`.
    static constexpr std::array<std::string_view, 7> kNames{"INTRO",  "OUTRO",  "RANDOM", "SEQ_01",
                                                            "SEQ_02", "SEQ_03", "SEQ_04"};
    return kNames[static_cast<size_t>(seq)];
}

int BeatCount(float songSeconds, float bpm) {
    // 30 seconds at 121 beats a minute make 60.5 and give 60, while 123 make 61.5 and give 62.
    return static_cast<int>(std::nearbyint(static_cast<double>(songSeconds) * bpm / 60));
}

int TrackWriter::ShortLength(int from) const {
    // Cuts a sequence off where the outro begins. On 40 beats the outro starts at 32, so a
    // sequence from 27 keeps its 4 beats and one from 30 gets 2.
    return from + kSequenceLength < OutroStart() ? kSequenceLength : OutroStart() - from;
}

int TrackWriter::AddSequence(int from, sequence seq) {
    const int size = static_cast<int>(track.size());
    // Writes past either end are dropped, so the full lengths below can be used on a short track.
    auto put = [&](int at, int value) {
        if (at >= 0 && at < size) track[at] = value;
    };
    int length = 0;
    switch (seq) {
        case sequence::INTRO:
            length = kIntroLength;
            // Only the last beat of the intro asks for a move; the six before it stay blank.
            put(from + kIntroLength - 1, RandomMove());
            break;
        case sequence::OUTRO:
            length = kOutroLength;
            for (int i = 0; i < length; ++i) put(from + i, kOutro);
            break;
        case sequence::RANDOM: {
            const int room = OutroStart() - from - 1;
            // Close to the outro the length is drawn to fit. On 60 beats the outro starts at 52:
            // from 36 the length is 4, from 37 it is 1 to 13.
            length = from + 15 < OutroStart() ? kRandomLength : (room > 1 ? Random::Int(1, room) : 1);
            for (int i = 0; i < length; ++i) {
                const int before = from + i > 0 && from + i - 1 < size ? track[from + i - 1] : kBlank;
                // A move needs a blank before it and then comes two times in three, so a random
                // stretch has no two moves in a row.
                put(from + i, before == kBlank && Random::Int(0, 3) < 2 ? RandomMove() : kBlank);
            }
            break;
        }
        case sequence::SEQ_01: {
            length = ShortLength(from);
            const int move = RandomMove();
            for (int i = 0; i < length; ++i) put(from + i, move);
            break;
        }
        case sequence::SEQ_02:
            length = ShortLength(from);
            for (int i = 0; i < length; ++i) put(from + i, 1 + i);
            break;
        case sequence::SEQ_03:
            length = ShortLength(from);
            for (int i = 0; i < length; ++i) put(from + i, kMoves - i);
            break;
        case sequence::SEQ_04:
            length = ShortLength(from);
            // Even beats are counted on the whole track, not within the sequence: from 9, beats 10
            // and 12 get moves.
            for (int i = 0; i < length; ++i) put(from + i, (from + i) % 2 == 0 ? RandomMove() : kBlank);
            break;
    }
    Log::Debug("Sequence type: ", SequenceName(seq), ", length: ", length);
    return length;
}

std::vector<int> TrackWriter::Generate() {
    const int size = static_cast<int>(track.size());
    int genPos = 0;
    while (genPos < size) {
        sequence seq = sequence::RANDOM;
        if (genPos <= 2) {
            seq = sequence::INTRO;
        } else if (genPos >= OutroStart()) {
            seq = sequence::OUTRO;
        } else {
            const int r = Random::Int(0, 10);
            seq = r < 5    ? sequence::RANDOM
                  : r == 5 ? sequence::SEQ_01
                  : r == 6 ? sequence::SEQ_02
                  : r == 7 ? sequence::SEQ_03
                           : sequence::SEQ_04;
        }
        // A sequence always moves on, so a short track still ends.
        genPos += std::max(1, AddSequence(genPos, seq));
        // Skips one beat, which stays blank. With 15 beats the intro fills 0 to 6, beat 7 is the
        // gap and the outro fills 8 to 14.
        ++genPos;
    }
    return track;
}

int TrackValue(const std::vector<int>& track, int index) {
    return index >= 0 && index < static_cast<int>(track.size()) ? track[index] : kOutro;
}

bool IsValidTrack(const std::vector<int>& track) {
    if (static_cast<int>(track.size()) < kShortestTrack) return false;
    for (const int value : track) {
        if (value < kOutro || value > kMoves) return false;
    }
    return true;
}

int CoinsForScore(int score) {
    struct Band {
        int from;
        int coins;
    };
    // The bands must run from high to low, as the first match wins: 1399 gives 14 and 149 gives
    // nothing.
    static constexpr std::array<Band, 5> kBands{{{2200, 25}, {1400, 18}, {800, 14}, {600, 10}, {150, 5}}};
    for (const Band& band : kBands) {
        if (score >= band.from) return band.coins;
    }
    return 0;
}

// The division comes first and drops the remainder, so 1250 gives 120.
int TokensForScore(int score) { return score / 100 * 10; }

float BlinkerFill(int combo) {
    static constexpr std::array<float, kMaxCombo> kFill{0, 0.15f, 0.25f, 0.42f, 0.58f, 0.75f, 0.92f, 1};
    // Combos count from 1 and the table from 0: a combo of 3 fills 0.25, and 8 or more fills it
    // whole.
    const int index = combo < 1 ? 0 : combo > kMaxCombo ? kMaxCombo - 1 : combo - 1;
    return kFill[static_cast<size_t>(index)];
}

}  // namespace roam::dance
