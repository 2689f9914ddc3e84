#include "platform/device/frame_pacer.h"

#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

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
    EXPECT_EQ(pacer.WakeAt(60), start + 16666us - 500us);

    // The second frame stalls for half a second; the third begins when it ends.
    EXPECT_FLOAT_EQ(pacer.Begin(start + 16ms), 0.016f);
    EXPECT_FLOAT_EQ(pacer.Begin(start + 516ms), 0.5f);
    EXPECT_EQ(pacer.WakeAt(60), start + 516ms + 16666us - 500us);
    EXPECT_FLOAT_EQ(pacer.Begin(start + 532ms), 0.016f);
    EXPECT_EQ(pacer.WakeAt(30), start + 532ms + 33333us - 500us);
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
    EXPECT_EQ(fixedSteps, 5);
    for (int frame = 0; frame < 3; ++frame) {
        fixedSteps = 0;
        Step();
        EXPECT_FLOAT_EQ(Time::Delta(), kFrame);
        EXPECT_LE(fixedSteps, 1);
    }
}

}  // namespace
}  // namespace roam
