/*
 * Looks up the names used in scores: FindInstrument tells what plays a voice, FindDrum which key
 * of the kit a drum word strikes. Both search constant tables for the exact lower-case name and
 * give an empty result for an unknown one, which the caller has to report.
 */
#include "baker/instruments.h"

#include <map>

namespace roam::baker {
namespace {

using Table = std::map<std::string_view, int>;

// clang-format off
const Table kPrograms = {
    {"piano", 0}, {"honkytonk", 3}, {"epiano", 4}, {"harpsichord", 6}, {"celesta", 8}, {"glockenspiel", 9},
    {"musicbox", 10}, {"vibraphone", 11}, {"marimba", 12}, {"xylophone", 13}, {"bells", 14}, {"dulcimer", 15},
    {"organ", 16}, {"accordion", 21}, {"harmonica", 22}, {"guitar", 24}, {"steelguitar", 25}, {"jazzguitar", 26},
    {"eguitar", 27}, {"mutedguitar", 28}, {"rockguitar", 29}, {"bass", 32}, {"ebass", 33}, {"slapbass", 36},
    {"synthbass", 38}, {"violin", 40}, {"cello", 42}, {"pizzicato", 45}, {"harp", 46}, {"timpani", 47},
    {"strings", 48}, {"choir", 52}, {"oohs", 53}, {"trumpet", 56}, {"trombone", 57}, {"tuba", 58},
    {"mutedtrumpet", 59}, {"horn", 60}, {"brass", 61}, {"sax", 65}, {"oboe", 68}, {"bassoon", 70}, {"clarinet", 71},
    {"piccolo", 72}, {"flute", 73}, {"recorder", 74}, {"panflute", 75}, {"bottle", 76}, {"whistle", 78},
    {"ocarina", 79}, {"square", 80}, {"saw", 81}, {"calliope", 82}, {"pad", 89}, {"crystal", 98}, {"sitar", 104},
    {"banjo", 105}, {"koto", 107}, {"kalimba", 108}, {"tinkle", 112}, {"agogo", 113}, {"steeldrum", 114},
    {"woodblock", 115}, {"taiko", 116}, {"tom", 117}, {"synthdrum", 118}, {"breath", 121}, {"seashore", 122},
    {"bird", 123}, {"telephone", 124}, {"helicopter", 125}, {"applause", 126}};

// These are keys, not programs, and Reader::ReadKey uses them as they are, without octave or
// shift. A name may stand in both tables with different meanings: "whistle" is key 71 here but
// program 78 above.
const Table kDrums = {
    {"kick", 36}, {"rim", 37}, {"snare", 38}, {"clap", 39}, {"hat", 42}, {"lowtom", 45}, {"openhat", 46},
    {"crash", 49}, {"hightom", 50}, {"ride", 51}, {"tambourine", 54}, {"splash", 55}, {"cowbell", 56}, {"bongo", 60},
    {"lowbongo", 61}, {"conga", 63}, {"lowconga", 64}, {"cabasa", 69}, {"shaker", 70}, {"whistle", 71}, {"guiro", 74},
    {"claves", 75}, {"block", 76}, {"lowblock", 77}, {"cuica", 78}, {"triangle", 81}};
// clang-format on

const std::map<std::string_view, Instrument::Kind> kOthers = {{"drums", Instrument::Kind::Drums},
                                                              {"tone", Instrument::Kind::Tone},
                                                              {"noise", Instrument::Kind::Noise},
                                                              {"buzz", Instrument::Kind::Buzz},
                                                              {"throat", Instrument::Kind::Throat}};

}  // namespace

// Programs count from 0, where printed General MIDI lists often count from 1: the flute is 73 here
// and 74 there. For the names in kOthers the program stays 0. A name added to both tables would be
// found as a melodic program, since that table is searched first.
std::optional<Instrument> FindInstrument(std::string_view name) {
    if (auto it = kPrograms.find(name); it != kPrograms.end()) return Instrument{Instrument::Kind::Melodic, it->second};
    if (auto it = kOthers.find(name); it != kOthers.end()) return Instrument{it->second};
    return std::nullopt;
}

// The value is wrapped in an optional because a plain int and nullopt have no common type for the
// conditional.
std::optional<int> FindDrum(std::string_view name) {
    auto it = kDrums.find(name);
    return it == kDrums.end() ? std::nullopt : std::optional(it->second);
}

}  // namespace roam::baker
