#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "baker/score.h"

namespace roam::baker {

/// A word of a score, with the line it stands on.
struct Word {
    std::string text;
    int line = 0;

    [[noreturn]] void Fail(const std::string& why) const { throw ScoreError(line, "'" + text + "': " + why); }
};

using Words = std::vector<Word>;
using Phrases = std::map<std::string, Words>;

/// How the words of one voice become notes.
struct Notation {
    double step = 1;      ///< Beats that a plain word lasts.
    double gate = 1;      ///< Share of its time that a note is held.
    int octave = 4;       ///< Of named chords, and of notes until one gives its own.
    float shift = 0;      ///< Semitones.
    float scatter = 0;    ///< Semitones of random detuning; it also loosens timing and strength.
    std::string pattern;  ///< Breaks each bar's chords into equal slots.
    int beatsPerBar = 4;
};

/// Splits at spaces; brackets and bar lines are words of their own.
Words SplitWords(std::string_view text, int line);

/// Writes out phrases and repeats.
Words Expand(const Words& words, const Phrases& phrases);

/// Reads a decimal or a fraction such as 1/3 that stands in `word`, and checks its range.
double ReadNumber(std::string_view text, const Word& word, double least, double most);

/// Fills the notes and length of `voice` from expanded words.
void WriteNotes(const Words& words, const Notation& notation, Voice& voice);

}  // namespace roam::baker
