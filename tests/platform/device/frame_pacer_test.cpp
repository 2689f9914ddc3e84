/*
 * Checks when frames start, which of them are drawn, and how much game time a slow one counts for.
 * The two pacers are given made-up time points, so those tests neither sleep nor depend on the
 * machine's speed. The last test runs the engine itself and counts fixed steps through a
 * component.
 */
#include "platform/device/frame_pacer.h"

#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// Global because the engine creates the component from text; the test sets it to zero before each
// stretch it counts.
int fixedSteps = 0;

class FixedStepCounter : public Component {
public:
    void FixedUpdate() override { ++fixedSteps; }
};
ROAM_COMPONENT(FixedStepCounter);

TEST(FramePacerTest, AFrameThatRanLongIsNotMadeUpForByTheFramesAfterIt) {
    FramePacer pacer;
    const Clock::time_point start{};
    EXPECT_EQ(pacer.Begin(start), 0);
    // The wake time is one frame after the last Begin, less half a millisecond.
    EXPECT_EQ(pacer.WakeAt(60), start + 16666us - 500us);

    // The second frame stalls for half a second; the third begins when it ends.
    EXPECT_FLOAT_EQ(pacer.Begin(start + 16ms), 0.016f);
    EXPECT_FLOAT_EQ(pacer.Begin(start + 516ms), 0.5f);
    // Counted from 516 ms, when the late frame began, and not from the missed schedule, so no
    // short frames follow.
    EXPECT_EQ(pacer.WakeAt(60), start + 516ms + 16666us - 500us);
    EXPECT_FLOAT_EQ(pacer.Begin(start + 532ms), 0.016f);
    EXPECT_EQ(pacer.WakeAt(30), start + 532ms + 33333us - 500us);
}

/// How many of a second's frames at 60 a second are drawn, `from` after the last touch.
int DrawnInASecond(DrawPacer& pacer, Clock::time_point from) {
    int drawn = 0;
    // Sixty frames span 59 * 16667 us, about 983 ms, so a run started one second before kIdleAfter
    // ends just short of it.
    for (int frame = 0; frame < 60; ++frame) drawn += pacer.ShouldDraw(from + frame * 16667us, 60);
    return drawn;
}

TEST(DrawPacerTest, DrawsEveryFrameOfPlayAndAFewOfAnIdleOrUnwatchedGame) {
    const Clock::time_point start{};
    DrawPacer pacer(start);
    EXPECT_EQ(DrawnInASecond(pacer, start), 60);
    EXPECT_EQ(DrawnInASecond(pacer, start + DrawPacer::kIdleAfter - 1s), 60);
    EXPECT_EQ(DrawnInASecond(pacer, start + DrawPacer::kIdleAfter), DrawPacer::kIdleFramesPerSecond);

    // A touch is drawn in the frame that reads it.
    const Clock::time_point touch = start + 60s;
    pacer.NoteInput(touch);
    EXPECT_TRUE(pacer.ShouldDraw(touch, 60));
    EXPECT_EQ(DrawnInASecond(pacer, touch + 16667us), 60);

    pacer.SetWatched(false);
    // The last touch is only two seconds old, yet being unwatched outweighs it.
    EXPECT_EQ(DrawnInASecond(pacer, touch + 2s), DrawPacer::kUnwatchedFramesPerSecond);
    pacer.SetWatched(true);
    EXPECT_EQ(DrawnInASecond(pacer, touch + 3s), 60);
}

using FrameTimeTest = EngineTest;

TEST_F(FrameTimeTest, AStallCountsAsATenthOfASecondAndTheFramesAfterItKeepTheirLength) {
    Spawn("{name: counter, FixedStepCounter: {}}");
    Step();
    const double before = Time::Now();
    fixedSteps = 0;
    engine->Step(0.5f);
    EXPECT_FLOAT_EQ(Time::Delta(), Time::kLongestFrame);
    EXPECT_NEAR(Time::Now() - before, Time::kLongestFrame, 1e-6);
    // The half second counts as 0.1, which holds five fixed steps of 0.02.
    EXPECT_EQ(fixedSteps, 5);
    for (int frame = 0; frame < 3; ++frame) {
        fixedSteps = 0;
        Step();
        EXPECT_FLOAT_EQ(Time::Delta(), kFrame);
        // If the other 0.4 seconds were kept for later, twenty more fixed steps would turn up in
        // these frames.
        EXPECT_LE(fixedSteps, 1);
    }
}

}  // namespace
}  // namespace roam
