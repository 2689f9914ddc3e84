/*
 * Checks two ways in which a bowl's detection flags are lowered: a method name that AnimObj hands
 * on to its target, and a scene reset.
 */
#include "gadgets/kitchen/mixer_bowl.h"
#include "items/hooks.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using AnimationEventsTest = EngineTest;

TEST_F(AnimationEventsTest, AnEventOfItsOwnNameCallsTheTargetsMethod) {
    const Ref<Object> relay = Spawn(
        "{name: relay, AnimObj: {targetObject: bowl}, children: [{name: bowl, mixerBowl: {detection: [true, false, "
        "true]}}]}");
    const Ref<Object> bowl = relay->Child(0);
    const Ref<Object> loose = Spawn("{name: loose, AnimObj: {}}");
    EXPECT_TRUE(CallDescribed(*loose, "ClearBowl")) << "no target does nothing, and no error";
    EXPECT_THAT(bowl->Find<mixerBowl>()->detection, testing::ElementsAre(true, false, true));
    // The call is made on relay, but the flags that change are those of its child, which
    // targetObject names.
    EXPECT_TRUE(CallDescribed(*relay, "ClearBowl"));
    EXPECT_THAT(bowl->Find<mixerBowl>()->detection, testing::ElementsAre(false, false, false));
}

TEST_F(AnimationEventsTest, ASceneResetEmptiesABowl) {
    const Ref<Object> bowl = Spawn("{name: bowl, mixerBowl: {detection: [true, true]}}");
    // If mixerBowl were no longer a SceneResetListener, this loop would find nothing and the flags
    // would stay up.
    for (const auto machine : bowl->FindAll<SceneResetListener>()) machine->OnSceneReset();
    EXPECT_THAT(bowl->Find<mixerBowl>()->detection, testing::ElementsAre(false, false));
}

}  // namespace
}  // namespace roam
