#pragma once

#include <string_view>
#include <vector>

namespace roam::dance {

// A track holds one value a beat: an outro beat passes hidden, a blank asks for nothing, 1 to `kMoves` name the move
// button to press. The special move is pressed, never asked for.
constexpr int kOutro = -1;
constexpr int kBlank = 0;
constexpr int kMoves = 8;
constexpr int kSpecial = 9;
constexpr int kFailedStep = 0;  ///< The dance of a miss.
constexpr int kIdleDance = 10;
constexpr int kMaxCombo = 8;
/// The shortest track: the intro, one blank and the outro.
constexpr int kShortestTrack = 15;

enum class sequence { INTRO, OUTRO, RANDOM, SEQ_01, SEQ_02, SEQ_03, SEQ_04 };
std::string_view SequenceName(sequence seq);

/// Beats in a song of that many seconds, to the nearest, halves to even.
int BeatCount(float songSeconds, float bpm);

/// Writes sequences over a track of blanks, each followed by a blank: the intro at the start, the outro from eight
/// beats before the end, and chance in between. Draws from `Random`.
class TrackWriter {
public:
    explicit TrackWriter(int beats) : track(beats, kBlank) {}

    /// The whole track.
    std::vector<int> Generate();
    /// Writes `seq` at `from`, and returns its length.
    int AddSequence(int from, sequence seq);

    std::vector<int> track;

private:
    int OutroStart() const { return static_cast<int>(track.size()) - 8; }
    int ShortLength(int from) const;
};

/// The track value at `index`, and an outro beat past either end: a target recycled after the song asks for nothing.
int TrackValue(const std::vector<int>& track, int index);
/// Whether a received track may be danced: long enough, and each value a known one.
bool IsValidTrack(const std::vector<int>& track);

/// Coins for a solo score, by band.
int CoinsForScore(int score);
/// The pass tokens that the results screen shows for a score: whole hundreds, times ten.
int TokensForScore(int score);
/// How far the two combo blinkers are filled.
float BlinkerFill(int combo);

}  // namespace roam::dance
