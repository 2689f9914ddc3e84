/*
 * Checks the baker from notation to finished sound. The parsing tests compare notes, or the line
 * and reason of an error, without making any sound. The others bake a one-score text through Bake
 * and measure the samples: loudness, peaks, pitch and length.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <sstream>

#include "baker/mastering.h"

namespace roam::baker {
namespace {

using ::testing::HasSubstr;

/// The first voice's notes, each as "start:length:keys".
std::string NotesOf(const std::string& score) {
    std::ostringstream text;
    const std::vector<Score> scores = ParseScores("a: " + score);
    for (const Note& note : scores[0].voices[0].notes) {
        // tellp is still 0 before the first note, so the space goes only between notes.
        text << (text.tellp() > 0 ? " " : "") << note.start << ":" << note.length;
        for (float key : note.keys) text << ":" << key;
    }
    return text.str();
}

Samples Bake(const std::string& score) {
    Sampler sampler(ROAM_SOUND_FONT);
    return Master(ParseScores("a: " + score)[0], sampler);
}

/// From the zero crossings of a twentieth of a second.
double HertzAt(const Samples& samples, double seconds) {
    int rises = 0;
    for (size_t i = SampleCount(seconds); i < SampleCount(seconds + 0.05); ++i) {
        rises += samples.at(i) < 0 && samples.at(i + 1) >= 0;
    }
    return rises / 0.05;
}

TEST(Baker, ReadsNotation) {
    // In the first case c5 is key 72 and "_" holds it for a second beat; "." rests on beat 2; bb
    // takes half a beat at 3 and stays in octave 5, as key 82; f#4 follows at 3.5 for two beats.
    // In the second, step 1/2 times gate 0.5 gives a length of 0.25, shift 12 lifts c from 60 to
    // 72, and a slide is one note with two keys. In the loop, the two beats of drums repeat to
    // fill the piano's four, so the kick comes at 0 and 2.
    const std::pair<const char*, const char*> cases[] = {
        {"piano c5 _ . bb/2 f#4!*2", "0:2:72 3:0.5:82 3.5:2:66"},
        {"piano step=1/2 gate=0.5 shift=12 c>e+g", "0:0.25:72:76 0:0.25:79"},
        {"piano ((c)x2 d)x2", "0:1:60 1:1:60 2:1:62 3:1:60 4:1:60 5:1:62"},
        {"piano Am", "0:1:57 0:1:60 0:1:64"},
        {"piano step=2 pattern=1_4. C F", "0:2:60 2:1:77"},
        {"loop drums kick .; piano c*4", "0:1:36 2:1:36"},
        {"\n  - up: c d\n  - piano $up $up |", "0:1:60 1:1:62 2:1:60 3:1:62"}};
    for (auto [score, notes] : cases) EXPECT_EQ(NotesOf(score), notes) << score;
}

TEST(Baker, NamesTheLineOfEachMistake) {
    const std::pair<const char*, const char*> cases[] = {{"kazoo c", "unknown instrument"},
                                                         {"piano h4", "not a note"},
                                                         {"piano c>", "not a note"},
                                                         {"piano c*0", "must be from"},
                                                         {"piano speed=2 c", "unknown setting"},
                                                         {"piano (c d", "not closed"},
                                                         {"piano c)x2", "a repeat is written"},
                                                         {"piano $verse", "no such phrase"},
                                                         {"piano c*4 | c d e |", "bar 2 has 3 beats"},
                                                         {"loop piano c d e", "do not divide"},
                                                         {"drums c4", "unknown drum"},
                                                         {"piano .", "plays no note"}};
    for (auto [voice, why] : cases) {
        try {
            ParseScores(std::string("a:\n  - piano c*4\n  - ") + voice);
            ADD_FAILURE() << "accepted " << voice;
        } catch (const ScoreError& error) {
            EXPECT_EQ(error.line, 3) << voice;
            EXPECT_THAT(error.what(), HasSubstr(why));
        }
    }
}

TEST(Baker, EffectsAreEquallyLoudAndStartAtOnce) {
    for (const char* score : {"flute .*5 c5?*3 .*30", "marimba .*5 c5!*3", "noise .*5 c6*3"}) {
        const Samples clip = Bake(score);
        EXPECT_NEAR(Loudness(clip), kEffectLoudness, 0.1) << score;
        // The scores open with five rests. A first stretch of 1600 samples that comes within 25 of
        // the clip's own peak shows that this silence was cut.
        EXPECT_GT(Peak({clip.begin(), clip.begin() + 1600}), Peak(clip) - 25) << score;
        // The flute score also ends in 30 rests, which must not lengthen the clip.
        EXPECT_LT(clip.size(), SampleCount(1.5)) << score;
    }
}

// Equal loudness is as the ear hears it: a high bell is made quieter on the meter than a low marimba.
TEST(Baker, BrightSoundsAreMadeSofterThanDullOnes) {
    const auto level = [](const Samples& clip) {
        double sum = 0;
        for (size_t i = 0; i < SampleCount(0.3); ++i) sum += clip.at(i) * clip.at(i);
        // The mean square as decibels, so the comparison below asks for a bell at least 2 dB
        // weaker than the marimba.
        return 10 * std::log10(sum / static_cast<double>(SampleCount(0.3)));
    };
    EXPECT_LT(level(Bake("glockenspiel e6*5")), level(Bake("marimba c5*5")) - 2);
}

TEST(Baker, SlidesReachTheirPitch) {
    // Each end of the slide is written twice, which keeps the pitch steady around the two moments
    // measured: still a4 at 0.15 s, and already a5 at 0.75 s.
    for (const char* score : {"tone a4>a4>a5>a5*9", "room=0 ocarina a4>a4>a5>a5*9"}) {
        const Samples clip = Bake(score);
        EXPECT_NEAR(HertzAt(clip, 0.15), 440, 25) << score;
        EXPECT_NEAR(HertzAt(clip, 0.75), 880, 25) << score;
    }
}

TEST(Baker, ALoopHasItsExactLengthAndRingsOnOverItsStart) {
    // Four beats at tempo 120 last 2 seconds. The c5 starts on the last beat, and gate=2 makes it
    // sound for two, so its second half falls past the end and must be heard at the start.
    const Samples clip = Bake("loop tempo=120 vibraphone gate=2 . . . c5");
    EXPECT_EQ(clip.size(), SampleCount(2));
    // The start may be at most 3 weaker than the end, so the note carries on across the seam.
    EXPECT_GT(Peak({clip.begin(), clip.begin() + 200}), Peak({clip.end() - 200, clip.end()}) - 3);
}

}  // namespace
}  // namespace roam::baker
