/*
 * Turns the text of a voice into notes timed in beats. SplitWords cuts the text into words, Expand
 * writes out repeats and phrases, and WriteNotes feeds the result to a Reader, which knows neither
 * brackets nor phrases and so needs them gone. The Reader collects events while it carries time
 * and octave from word to word. BreakChords then replays the events through a pattern if there is
 * one, and Scatter may loosen the finished notes. Words keep their line throughout, so that errors
 * can point to it.
 */
#include "baker/notation.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <random>
#include <sstream>

namespace roam::baker {
namespace {

constexpr int kOctave = 12;
constexpr float kHighestKey = 127;
constexpr float kAccent = 1.3f;
constexpr float kSoft = 0.6f;
// Steps such as a third of a beat do not add up exactly, so beats are compared with this
// tolerance.
constexpr double kSameBeat = 1e-6;
constexpr size_t kMostWords = 100000;

const std::map<std::string_view, std::vector<int>> kChords = {
    {"", {0, 4, 7}},         {"m", {0, 3, 7}},    {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
    {"maj7", {0, 4, 7, 11}}, {"6", {0, 4, 7, 9}}, {"dim", {0, 3, 6}},   {"sus", {0, 5, 7}}};

using Glide = std::vector<float>;

/// What one word plays: notes that start together, or none for a rest.
struct Event {
    double start = 0;
    double length = 0;
    std::vector<Glide> notes;
    float strength = 1;
};

// Gives at least one piece, even for an empty text: "c+" becomes "c" and "", and the empty one is
// refused later as no note. The pieces point into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
        pieces.push_back(text.substr(0, end));
    }
    pieces.push_back(text);
    return pieces;
}

/// Takes a letter and its sharp or flat off the front of `text`; gives the semitones above C.
int TakePitchClass(std::string_view& text, const Word& word) {
    // The place of a letter in this string is its semitone: c is 0, e is 4, f is 5, b is 11. With
    // an accidental the result can leave the octave, from -1 for "cb" to 12 for "b#".
    constexpr std::string_view kScale = "c d ef g a b";
    size_t index = text.empty() ? kScale.npos : kScale.find(static_cast<char>(std::tolower(text[0])));
    if (index == kScale.npos) word.Fail("not a note or chord");
    text.remove_prefix(1);
    int accidental = text.starts_with('#') ? 1 : text.starts_with('b') ? -1 : 0;
    if (accidental != 0) text.remove_prefix(1);
    return static_cast<int>(index) + accidental;
}

/// Reads a voice's words one by one, keeping the time and the octave.
class Reader {
public:
    Reader(const Notation& notation, bool drums) : notation(notation), drums(drums), octave(notation.octave) {}

    void Read(const Word& word) {
        if (word.text == "|") return CheckBarLine(word);
        std::string text = word.text;
        // The marks must go before the length is read, or the "2!" of "c4*2!" would fail as a
        // number.
        const float strength = TakeStrength(text);
        Event event{time, TakeLength(text, word), {}, strength};
        time += event.length;
        // A hold lengthens the last event, be it notes or a rest, by its own length: "_*2" adds
        // two steps.
        if (text == "_") {
            if (events.empty()) word.Fail("there is nothing to hold");
            events.back().length += event.length;
            return;
        }
        if (text != ".") event.notes = ReadNotes(text, word);
        events.push_back(std::move(event));
    }

    std::vector<Event> events;
    double time = 0;

private:
    void CheckBarLine(const Word& word) {
        double beats = time - barStart;
        // A bar line may close several whole bars at once: with 4 beats to the bar, 8 pass and 3.5
        // fail. The remainder is taken to the nearest multiple, so a sum just under 4 comes out
        // near 0, not near 4.
        if (std::abs(std::remainder(beats, notation.beatsPerBar)) > kSameBeat) {
            std::ostringstream why;
            why << "bar " << std::lround(barStart / notation.beatsPerBar) + 1 << " has " << beats << " beats, not "
                << notation.beatsPerBar;
            word.Fail(why.str());
        }
        barStart = time;
    }

    double TakeLength(std::string& text, const Word& word) const {
        size_t mark = text.find_first_of("*/");
        if (mark == text.npos) return notation.step;
        // The number may itself be a fraction: "c4*3/2" lasts one and a half steps, "c4/3" a third
        // of one.
        double number = ReadNumber(text.substr(mark + 1), word, 0.01, 256);
        double steps = text[mark] == '*' ? number : 1 / number;
        text.resize(mark);
        return steps * notation.step;
    }

    static float TakeStrength(std::string& text) {
        // With both marks in a word, the "?" stays in the text and gets the word refused later.
        if (std::erase(text, '!') > 0) return kAccent;
        return std::erase(text, '?') > 0 ? kSoft : 1;
    }

    std::vector<Glide> ReadNotes(std::string_view text, const Word& word) {
        if (!drums && !text.empty() && std::isupper(static_cast<unsigned char>(text[0]))) return ReadChord(text, word);
        std::vector<Glide> notes;
        // "c4+e4>g4" is two notes, of which the second glides from e to g. Split gives at least
        // one piece, so no glide is left without a key, on which KeyAt relies.
        for (std::string_view note : Split(text, '+')) {
            Glide& glide = notes.emplace_back();
            for (std::string_view key : Split(note, '>')) glide.push_back(ReadKey(key, word));
        }
        return notes;
    }

    std::vector<Glide> ReadChord(std::string_view text, const Word& word) const {
        // Roots from G upward lie below C, so that a progression stays in one register.
        constexpr int kFirstLowRoot = 7;
        // This also takes the root off `text`, leaving the chord's kind: "Gm7" leaves "m7", a
        // plain "G" leaves "". In octave 4 without shift, G starts from key 55, below the C at 60.
        int root = TakePitchClass(text, word);
        if (root >= kFirstLowRoot) root -= kOctave;
        auto chord = kChords.find(text);
        if (chord == kChords.end()) word.Fail("unknown chord (notes are written in lower case)");
        std::vector<Glide> notes;
        for (int interval : chord->second) notes.push_back({Key(notation.octave, root + interval, word)});
        return notes;
    }

    float ReadKey(std::string_view text, const Word& word) {
        if (drums) {
            auto key = FindDrum(text);
            if (!key) word.Fail("unknown drum");
            return static_cast<float>(*key);
        }
        int pitchClass = TakePitchClass(text, word);
        if (text.size() > 1 || (!text.empty() && (text[0] < '0' || text[0] > '9'))) word.Fail("not a note or chord");
        // The octave holds for the notes that follow, also within the same word. Repeats are
        // written out beforehand, so in "(c d e5)x2" the second c is played in octave 5.
        if (!text.empty()) octave = text[0] - '0';
        return Key(octave, pitchClass, word);
    }

    float Key(int inOctave, int semitones, const Word& word) const {
        // Octave 4 starts at key 60, so a4 is 5 * 12 + 9 = 69. The range is checked with the shift
        // included.
        float key = static_cast<float>((inOctave + 1) * kOctave + semitones) + notation.shift;
        if (key < 0 || key > kHighestKey) word.Fail("out of range");
        return key;
    }

    const Notation& notation;
    bool drums;
    int octave;
    double barStart = 0;
};

/// What a pattern's slot plays of a chord. Counting past the chord's top note goes on an octave higher.
std::vector<Glide> PickFromChord(const std::vector<Glide>& chord, char slot) {
    if (slot == 'x') return chord;
    if (slot == '.' || chord.empty()) return {};
    // Slots count from 1. Of the chord 60, 64, 67, slot 5 has index 4: note 4 % 3 = 1, raised by 4
    // / 3 = 1 octave, so key 76. The division has to round down before it is multiplied.
    size_t index = static_cast<size_t>(slot - '1');
    return {{chord[index % chord.size()][0] + static_cast<float>(index / chord.size() * kOctave)}};
}

std::vector<Event> BreakChords(const std::vector<Event>& chords, const Notation& notation) {
    // The pattern fills one bar: eight symbols over 4 beats make slots of half a beat. It must not
    // be empty, which WriteNotes checks.
    double slotLength = notation.beatsPerBar / static_cast<double>(notation.pattern.size());
    std::vector<Event> events;
    // Runs on from chord to chord, so the pattern stays in step with the bars, and a chord that
    // enters in mid-bar meets it there.
    size_t slot = 0;
    for (const Event& chord : chords) {
        // Multiplying the slot number keeps rounding errors from piling up. The tolerance leaves a
        // slot that starts where the chord ends to the next chord.
        for (double start; (start = static_cast<double>(slot) * slotLength) < chord.start + chord.length - kSameBeat;) {
            char symbol = notation.pattern[slot++ % notation.pattern.size()];
            // A "_" on a chord's first slot lets the chord before ring on.
            if (symbol != '_') {
                events.push_back({start, slotLength, PickFromChord(chord.notes, symbol), chord.strength});
            } else if (!events.empty()) {
                events.back().length += slotLength;
            }
        }
    }
    return events;
}

void Scatter(std::vector<Note>& notes, float semitones) {
    // Seeded by the number of notes, so the same voice is scattered alike on every run. The order
    // of the draws below is part of the result.
    std::minstd_rand random(static_cast<unsigned>(notes.size()) + 1);
    auto draw = [&] { return static_cast<float>(random() % 1000) / 1000; };
    for (Note& note : notes) {
        // One detuning serves all keys of a note, so a glide keeps its span unless the clamp cuts
        // it.
        float detune = (draw() * 2 - 1) * semitones;
        for (float& key : note.keys) key = std::clamp(key + detune, 0.0f, kHighestKey);
        note.start += draw() * note.length / 2;
        note.strength *= 1 - draw() / 2;
    }
    // Starts have moved by up to half a note's length, so the notes are put back in order of time.
    std::ranges::stable_sort(notes, {}, &Note::start);
}

}  // namespace

Words SplitWords(std::string_view text, int line) {
    std::string spaced;
    for (char c : text) {
        // "(c d)x2|e" becomes "( c d )x2 | e". A closing bracket gets no space after it, since its
        // count must stay in the same word.
        if (c == '(' || c == ')' || c == '|') spaced += ' ';
        spaced += c;
        if (c == '(' || c == '|') spaced += ' ';
    }
    Words words;
    std::istringstream stream(spaced);
    for (std::string word; stream >> word;) words.push_back({word, line});
    return words;
}

Words Expand(const Words& words, const Phrases& phrases) {
    Words out;
    // Where in `out` the body of each open repeat begins, innermost last. An inner repeat is
    // written out before the outer one closes, so "((c)x2 d)x3" gives 9 words.
    std::vector<size_t> openings;
    for (const Word& word : words) {
        if (word.text == "(") {
            openings.push_back(out.size());
        } else if (word.text.starts_with(')')) {
            if (openings.empty() || !word.text.starts_with(")x")) word.Fail("a repeat is written (c d e)x2");
            // A copy, since inserting into `out` may move the words that are being repeated.
            Words body(out.begin() + static_cast<long>(openings.back()), out.end());
            openings.pop_back();
            auto times = static_cast<size_t>(ReadNumber(word.text.substr(2), word, 1, 1000));
            // Checked before anything is added, as nested repeats multiply. The body already
            // stands in `out` once, so one copy fewer is inserted.
            if (body.size() * times > kMostWords) word.Fail("too long");
            while (--times > 0) out.insert(out.end(), body.begin(), body.end());
        } else if (word.text.starts_with('$')) {
            auto phrase = phrases.find(word.text.substr(1));
            if (phrase == phrases.end()) word.Fail("no such phrase above this line");
            // The phrase goes in as it stands, so repeats and phrases inside it must have been
            // expanded before it was stored.
            out.insert(out.end(), phrase->second.begin(), phrase->second.end());
        } else {
            out.push_back(word);
        }
    }
    if (!openings.empty()) throw ScoreError(words.back().line, "a repeat is not closed");
    return out;
}

double ReadNumber(std::string_view text, const Word& word, double least, double most) {
    auto read = [&](std::string_view digits) {
        // from_chars takes a minus sign but no plus.
        if (digits.starts_with('+')) digits.remove_prefix(1);
        double value = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error != std::errc() || end != digits.data() + digits.size()) word.Fail("expected a number");
        return value;
    };
    size_t slash = text.find('/');
    double value = slash == text.npos ? read(text) : read(text.substr(0, slash)) / read(text.substr(slash + 1));
    // Put this way round, the test also refuses the NaN that 0/0 gives.
    if (!(value >= least && value <= most)) {
        std::ostringstream why;
        why << "must be from " << least << " to " << most;
        word.Fail(why.str());
    }
    return value;
}

void WriteNotes(const Words& words, const Notation& notation, Voice& voice) {
    Reader reader(notation, voice.instrument.kind == Instrument::Kind::Drums);
    for (const Word& word : words) reader.Read(word);
    // Taken from the reader, so rests at the end count, while gate and scatter leave the length
    // alone.
    voice.length = reader.time;
    for (const Event& event : notation.pattern.empty() ? reader.events : BreakChords(reader.events, notation)) {
        for (const Glide& keys : event.notes) {
            // The gate changes how long a note sounds, not when the next one starts: at 0.5, a
            // note of one beat sounds for half a beat.
            voice.notes.push_back({event.start, event.length * notation.gate, keys, event.strength});
        }
    }
    if (notation.scatter > 0) Scatter(voice.notes, notation.scatter);
}

}  // namespace roam::baker
