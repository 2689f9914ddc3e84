/*
 * Turns YAML text into scores, one for each entry of the root map. A sound's lines are either
 * voices or named phrases. Settings of the whole sound are picked out of the voice lines as they
 * are read, and the other words wait until the last line is in. Then each voice takes its own
 * settings, has its phrases written out and becomes notes, and the voices of a loop are repeated
 * to equal length. Mistakes are thrown as `ScoreError` with their line.
 */
#include "baker/score.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "baker/notation.h"

namespace roam::baker {
namespace {

constexpr double kLongestSeconds = 300;

// The message in `ApplyToVoice` lists these names too.
const std::map<std::string, Shape> kShapes = {
    {"flat", Shape::Flat}, {"fade", Shape::Fade}, {"swell", Shape::Swell}, {"rise", Shape::Rise}};

// The parser counts lines from 0.
int LineOf(const YAML::Node& node) { return node.Mark().line + 1; }

/// A word of the form key=value.
struct Setting {
    // Splits at the first `=`, so vol=0.5 gives vol and 0.5. It keeps a reference to `word`, which
    // must outlive the setting.
    explicit Setting(const Word& word)
        : word(word), key(word.text.substr(0, word.text.find('='))), value(word.text.substr(word.text.find('=') + 1)) {}

    template <class T>
    bool Number(std::string_view name, T& target, double least, double most) const {
        // The answer tells only whether the name matched, so a chain of these joined by || stops
        // at the setting's own entry.
        if (key == name) target = static_cast<T>(ReadNumber(value, word, least, most));
        return key == name;
    }

    const Word& word;
    std::string key, value;
};

bool IsSetting(const Word& word) { return word.text.find('=') != std::string::npos; }

// True means that the word belonged to the whole sound and is used up. An unknown setting gets
// false here and is refused later, by `ReadVoice`.
bool ApplyToScore(const Word& word, Score& score) {
    if (word.text == "loop") return score.loops = true;
    if (!IsSetting(word)) return false;
    Setting setting(word);
    return setting.Number("tempo", score.tempo, 20, 6000) || setting.Number("beats", score.beatsPerBar, 1, 16) ||
           setting.Number("gain", score.gain, -24, 6) || setting.Number("room", score.room, 0, 1);
}

bool ApplyToVoice(const Setting& setting, Voice& voice, Notation& notation) {
    if (setting.key == "shape") {
        if (!kShapes.contains(setting.value)) setting.word.Fail("a shape is flat, fade, swell or rise");
        voice.shape = kShapes.at(setting.value);
        return true;
    }
    if (setting.key == "pattern") {
        // The search finds nothing wrong with an empty pattern, so that is tested for by itself.
        if (setting.value.empty() || setting.value.find_first_not_of("123456789x._") != std::string::npos) {
            setting.word.Fail("a pattern is made of 1 to 9, x, . and _");
        }
        notation.pattern = setting.value;
        return true;
    }
    return setting.Number("vol", voice.volume, 0.01, 4) || setting.Number("wobble", voice.wobble, 0, 12) ||
           setting.Number("rate", voice.wobbleRate, 0.1, 100) || setting.Number("step", notation.step, 0.01, 64) ||
           setting.Number("gate", notation.gate, 0.01, 32) || setting.Number("octave", notation.octave, 0, 8) ||
           setting.Number("shift", notation.shift, -48, 48) || setting.Number("scatter", notation.scatter, 0, 24);
}

// Needs at least one word, which `AddVoice` sees to. Settings are gathered before any note is
// written, so step=2 at the end of a line governs the notes before it too.
Voice ReadVoice(const Words& words, const Phrases& phrases, int beatsPerBar) {
    auto instrument = FindInstrument(words[0].text);
    if (!instrument) words[0].Fail("unknown instrument");
    Voice voice;
    voice.line = words[0].line;
    voice.instrument = *instrument;
    Notation notation;
    notation.beatsPerBar = beatsPerBar;
    Words notes;
    for (auto word = words.begin() + 1; word != words.end(); ++word) {
        if (!IsSetting(*word)) {
            notes.push_back(*word);
        } else if (!ApplyToVoice(Setting(*word), voice, notation)) {
            word->Fail("unknown setting");
        }
    }
    WriteNotes(Expand(notes, phrases), notation, voice);
    if (voice.notes.empty()) words[0].Fail("plays no note");
    return voice;
}

/// Repeats a short voice, such as one bar of drums, for the whole of a loop.
void FillLoop(Voice& voice, double length) {
    double times = length / voice.length;
    // A voice of 4 beats goes into a loop of 16 four times; one of 6 goes 2.67 times and is
    // refused. The tolerance allows for lengths such as 1/3, which do not add up exactly.
    if (std::abs(times - std::round(times)) > 1e-6) {
        std::ostringstream why;
        why << "this voice's " << voice.length << " beats do not divide the loop's " << length;
        throw ScoreError(voice.line, why.str());
    }
    // A copy, since `voice.notes` grows in the loop below. For the 4 beats above, rounds 1 to 3
    // begin at beats 4, 8 and 12.
    const std::vector<Note> once = voice.notes;
    for (int round = 1; round < std::lround(times); ++round) {
        for (Note note : once) {
            note.start += round * voice.length;
            voice.notes.push_back(note);
        }
    }
    voice.length = length;
}

/// Gathers the lines of one sound. Voices are read last, since a setting of the whole sound may stand anywhere.
class ScoreReader {
public:
    void Add(const YAML::Node& node) {
        if (node.IsScalar()) {
            std::istringstream text(node.Scalar());
            for (std::string voice; std::getline(text, voice, ';');) AddVoice(SplitWords(voice, LineOf(node)));
        } else if (node.IsMap() && node.size() == 1 && node.begin()->second.IsScalar()) {
            const YAML::Node notes = node.begin()->second;
            // Expanded at once, so a phrase is given only those above it; voices, expanded in
            // `Finish`, are given them all.
            phrases[node.begin()->first.Scalar()] = Expand(SplitWords(notes.Scalar(), LineOf(notes)), phrases);
        } else {
            throw ScoreError(LineOf(node), "expected a voice, or one phrase as 'name: notes'");
        }
    }

    Score Finish(const Word& name) {
        if (voices.empty()) name.Fail("has no voice");
        score.name = name.text;
        for (const Words& words : voices) {
            score.voices.push_back(ReadVoice(words, phrases, score.beatsPerBar));
            score.length = std::max(score.length, score.voices.back().length);
        }
        // Checked before loops are filled, which bounds the copying. At the default tempo, 300
        // seconds are 3000 beats.
        if (score.Seconds(score.length) > kLongestSeconds) name.Fail("is longer than five minutes");
        if (score.loops) {
            for (Voice& voice : score.voices) FillLoop(voice, score.length);
        }
        return score;
    }

private:
    void AddVoice(const Words& words) {
        Words rest;
        for (const Word& word : words) {
            if (!ApplyToScore(word, score)) rest.push_back(word);
        }
        // A line of nothing but settings for the whole sound adds no voice.
        if (!rest.empty()) voices.push_back(std::move(rest));
    }

    Score score;
    Phrases phrases;
    std::vector<Words> voices;
};

Score ReadScore(const Word& name, const YAML::Node& node) {
    if (name.text.empty() || name.text.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != name.text.npos) {
        name.Fail("a name is made of a to z, digits and _");
    }
    ScoreReader reader;
    if (node.IsSequence()) {
        for (const YAML::Node& line : node) reader.Add(line);
    } else if (node.IsScalar()) {
        reader.Add(node);
    } else {
        name.Fail("expected one line or a list of lines");
    }
    return reader.Finish(name);
}

}  // namespace

std::vector<Score> ParseScores(const std::string& yaml) {
    YAML::Node root;
    try {
        root = YAML::Load(yaml);
    } catch (const YAML::Exception& error) {
        throw ScoreError(error.mark.line + 1, error.msg);
    }
    // An empty file is no map either.
    if (!root.IsMap()) throw ScoreError(1, "expected sounds, each as 'name: score'");
    std::vector<Score> scores;
    for (const auto& entry : root) {
        Word name{entry.first.Scalar(), LineOf(entry.first)};
        if (std::ranges::count(scores, name.text, &Score::name) > 0) name.Fail("is defined twice");
        scores.push_back(ReadScore(name, entry.second));
    }
    return scores;
}

}  // namespace roam::baker
