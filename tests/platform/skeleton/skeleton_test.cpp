/*
 * Poses a one-armed stick skeleton and reads the result from the position of its hand, or from the
 * drawn width where the skin matters. The hand sits one unit along the arm, so each arm angle
 * gives a position that is easy to work out.
 */
#include "platform/skeleton/skeleton.h"

#include "support/engine_test.h"

namespace roam {
namespace {

class Skeletons : public EngineTest {
public:
    Skeletons() {
        AddContent("art/stick.svg", R"(<svg><g id="short-arm"><rect width="100" height="10"/></g>
                                            <g id="long-arm"><rect width="300" height="10"/></g></svg>)");
        AddContent("skeletons/stick.yaml", R"(
bones: {root: {}, arm: {parent: root, at: [0, 0]}, hand: {parent: arm, at: [1, 0]}}
slots: {arm: arm}
art: stick/
skins: {"ARM {size}": {for: {size: [short, long]}, art: "{size}"}}
animations: {raise: {arm/angle: {0: 0, 0.5: 90}}, lower: {arm/angle: -90}}
)");
        skeleton = Spawn("{name: s, Skeleton: {data: stick}, SkeletonRenderer: {}}")->Find<Skeleton>();
    }

    // At angle 0 this is (1, 0), at 90 it is (0, 1) and at -90 it is (0, -1).
    Vec2 Hand() const { return skeleton->BoneToWorld("hand")->origin; }

    Ref<Skeleton> skeleton;
};

TEST_F(Skeletons, LaterSkinReplacesAnEqualKey) {
    Skin worn;
    worn.Add(*skeleton->Data()->FindSkin("ARM long"));
    worn.Add(*skeleton->Data()->FindSkin("ARM short"));
    skeleton->SetSkin(worn);
    // The short arm is 100 wide in the drawing and comes out as 1; had the long one stayed, it
    // would be 3.
    EXPECT_NEAR(skeleton->object->Find<SkeletonRenderer>()->Bounds().Width(), 1, 0.02f);
}

TEST_F(Skeletons, HoldsItsLastPoseAndThenPlaysWhatIsQueued) {
    skeleton->Play("raise", false);
    RunFor(1);
    EXPECT_TRUE(skeleton->IsComplete());
    EXPECT_EQ(Hand(), Vec2(0, 1));

    skeleton->Play("raise", false);
    skeleton->Queue("lower", true);
    // raise lasts 0.5 seconds: after 0.4 it still plays, and after 0.6 lower has taken over.
    RunFor(0.4f);
    EXPECT_EQ(skeleton->Animation(), "raise");
    RunFor(0.2f);
    EXPECT_EQ(Hand(), Vec2(0, -1));
}

TEST_F(Skeletons, OffsetsAddedEveryFrameDoNotDrift) {
    skeleton->localPoseReady.Subscribe(skeleton, [&] { skeleton->BoneOfSlot("arm")->position.x += 0.5f; });
    // The arm moves by 0.5 in each frame from its unchanged place, giving 0.5 + 1. Offsets that
    // piled up would reach 51.
    Step(100);
    EXPECT_EQ(Hand(), Vec2(1.5f, 0));
}

}  // namespace
}  // namespace roam
