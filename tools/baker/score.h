#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "baker/instruments.h"

namespace roam::baker {

/// What is wrong with a score, and on which line of its file.
struct ScoreError : std::runtime_error {
    ScoreError(int line, const std::string& message) : std::runtime_error(message), line(line) {}
    int line;
};

/// How a note's level runs from its start to its end.
enum class Shape { Flat, Fade, Swell, Rise };

/// One note. Times are in beats.
struct Note {
    double start = 0;
    double length = 0;
    std::vector<float> keys;  ///< MIDI keys that it glides through at an even pace; one for a steady note.
    float strength = 1;
};

/// One instrument's line.
struct Voice {
    int line = 0;
    Instrument instrument;
    std::vector<Note> notes;  ///< In order of their start.
    double length = 0;        ///< Beats, with closing rests.
    float volume = 1;         ///< Against the other voices, which are first made equally loud.
    Shape shape = Shape::Flat;
    float wobble = 0;      ///< Vibrato depth in semitones.
    float wobbleRate = 7;  ///< Hertz.
};

/// Everything that one clip is made from.
struct Score {
    std::string name;
    double tempo = 600;  ///< Beats a minute. The default suits effects: a beat is a tenth of a second.
    int beatsPerBar = 4;
    bool loops = false;
    float gain = 0;     ///< Decibels against the common loudness.
    float room = 0.1f;  ///< Reverberation, 0 to 1.
    double length = 0;  ///< Beats.
    std::vector<Voice> voices;

    double Seconds(double beats) const { return beats * 60 / tempo; }
};

/// Reads the text of a score file (docs/content/sounds.md). Throws ScoreError.
std::vector<Score> ParseScores(const std::string& yaml);

}  // namespace roam::baker
