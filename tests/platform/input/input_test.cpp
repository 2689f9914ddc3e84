/*
 * Checks how raw finger, key and text events are spread over frames. Tests queue events through
 * InputFeed, start frames with BeginFrame, and read what the game would see through Input. Events
 * that would hide one another in a single frame are held for later ones, so the order of frames is
 * what is compared.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

namespace roam {
namespace {

class InputTest : public testing::Test {
protected:
    // The feed is shared by all tests, so leftover fingers or keys would leak into the next one.
    void TearDown() override { InputFeed::Reset(); }

    /// Runs frames and writes each as its fingers' ids and phases, such as "0B1S|".
    static std::string Trace(int frames) {
        std::string trace;
        for (int frame = 0; frame < frames; ++frame) {
            InputFeed::BeginFrame();
            for (const Finger& finger : Input::Fingers()) {
                // The phase's number picks the letter, so the string must follow the order of the
                // enum's values.
                trace += std::to_string(finger.id) + "BMSE"[static_cast<int>(finger.phase)];
            }
            trace += '|';
        }
        return trace;
    }
};

TEST_F(InputTest, TwoTapsBetweenFramesAreSeenAsTwoTouches) {
    for (int tap = 0; tap < 2; ++tap) {
        InputFeed::FingerDown(0, {5, 5});
        InputFeed::FingerUp(0, {5, 5});
    }
    // Each change of the same finger takes a frame, and an empty frame parts the two touches.
    EXPECT_EQ(Trace(6), "0B|0E||0B|0E||");
}

TEST_F(InputTest, AFingerBeginsWhereItLandedWithoutDelayingOthers) {
    InputFeed::FingerDown(0, {5, 5});
    InputFeed::FingerMove(0, {50, 5});
    InputFeed::FingerDown(1, {9, 9});
    EXPECT_EQ(Trace(1), "0B1B|");
    EXPECT_EQ(Input::PointerPosition(), Vec2(5, 5));
    EXPECT_EQ(Trace(1), "0M1S|");
    // The move held back from the first frame arrives whole: 50 - 5 = 45.
    EXPECT_EQ(Input::Fingers()[0].delta, Vec2(45, 0));
}

TEST_F(InputTest, ASecondFingerDoesNotInheritThePointer) {
    InputFeed::FingerDown(0, {5, 5});
    InputFeed::FingerDown(1, {9, 9});
    InputFeed::FingerUp(0, {5, 5});
    Trace(1);
    EXPECT_TRUE(Input::PointerPressed() && Input::PointerHeld());
    Trace(1);
    // Finger 1 is still down here, but the pointer belonged to finger 0 and ends with it.
    EXPECT_TRUE(Input::PointerReleased() && !Input::PointerHeld());
    Trace(1);
    EXPECT_FALSE(Input::PointerHeld() || Input::PointerReleased());
    EXPECT_EQ(Input::PointerPosition(), Vec2(5, 5));
}

TEST_F(InputTest, ReleaseAllLiftsEvenAFingerThatJustLanded) {
    InputFeed::FingerDown(0, {5, 5});
    InputFeed::KeyDown(Key::Space);
    InputFeed::ReleaseAll();
    EXPECT_EQ(Trace(3), "0B|0E||");
    // The key is up again, so the next press is a new one rather than a held key.
    InputFeed::KeyDown(Key::Space);
    Trace(1);
    EXPECT_TRUE(Input::KeyPressed(Key::Space));
}

TEST_F(InputTest, TypingKeepsItsOrderAndOnlyBackspaceRepeats) {
    InputFeed::Text("ab");
    for (Key key : {Key::Backspace, Key::Backspace, Key::Escape, Key::Escape}) InputFeed::KeyDown(key);
    InputFeed::Text("c");
    std::string seen;
    for (int frame = 0; frame < 6; ++frame) {
        InputFeed::BeginFrame();
        if (Input::KeyPressed(Key::Backspace)) seen += '<';
        if (Input::KeyPressed(Key::Escape)) seen += '!';
        seen += Input::TypedText();
    }
    // No key is released in between. The second Backspace counts as a repeat, while the second
    // Escape is swallowed, and "c" still comes after both keys.
    EXPECT_EQ(seen, "ab<<!c");
}

}  // namespace
}  // namespace roam
