/*
 * Spawns a box with an Animator and a lid child, steps the engine frame by frame and checks what
 * the controller did to the lid, its parameters and its event log. The controllers are written as
 * text, either as states with transitions or as a switch of layers turned on by parameters of the
 * same name. Setters take effect when a later step runs, so nearly every check follows a Step or
 * RunFor.
 */
#include "platform/animation/animator.h"

#include "platform/resources/content_check.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "support/engine_test.h"

namespace roam {
namespace {

// Clip events find these methods by name and pass the rest of their text as the argument: "Number
// 7" calls Number with 7. Each entry ends in a space, so one string shows the order and the count
// of events.
class EventLog : public Component {
public:
    std::string heard;

    static void Describe(Type<EventLog>& type) {
        type.Method(
            "Ping", +[](EventLog& self) { self.heard += "ping "; });
        type.Method(
            "Number", +[](EventLog& self, int value) { self.heard += Concat(value, " "); });
        type.Method(
            "Word", +[](EventLog& self, const std::string& word) { self.heard += word + " "; });
    }
};
ROAM_COMPONENT(EventLog);

class Animators : public EngineTest {
public:
    // Pastes the controller text into the box's description as it stands. The lid rests at x 1, y
    // 2, the values that tests expect back when no clip drives it. Call it before using the three
    // references.
    void Make(const std::string& controller) {
        const Ref<Object> root = Spawn(
            "{name: box, EventLog: {}, children: [{name: lid, at: [1, 2]}], Animator: {controller: " + controller +
            "}}");
        animator = root->Find<Animator>();
        log = root->Find<EventLog>();
        lid = root->Child(0);
    }

    Ref<Animator> animator;
    Ref<EventLog> log;
    Ref<Object> lid;
};

TEST_F(Animators, TriggerWaitsForItsTransitionAndEventsFireOnceAcrossALongFrame) {
    Make(
        R"({states: {shut: {}, opening: {lid/y: {0: 2, 0.05: 3.3}, events: {0: Ping, 0.02: Number 7, end: Word all done}, set: {busy: true}}},
             transitions: [shut -> opening on poke if not locked]})");
    animator->SetBool("locked", true);
    animator->SetTrigger("poke");
    animator->SetBool("unknown", true);
    Step(3);
    // A trigger reads as true until a transition uses it up, here held back by "locked". Setting a
    // name that the controller lacks adds no parameter.
    EXPECT_TRUE(animator->GetBool("poke"));
    EXPECT_FALSE(animator->GetBool("unknown"));

    animator->SetBool("locked", false);
    engine->Step(Time::kLongestFrame);
    Step(10);
    // Word receives "all done" whole, since only the first space parts the method from its
    // argument. Ten more steps in the finished state must not fire anything again.
    EXPECT_EQ(log->heard, "ping 7 all done ");
    EXPECT_EQ(animator->StateName(), "opening");
    EXPECT_FALSE(animator->GetBool("poke"));
    EXPECT_TRUE(animator->GetBool("busy"));
    EXPECT_EQ(lid->LocalPosition().y, 3.3f);
}

// A waiting animator is stepped cheaply until a parameter changes or it is made to play; it must not miss either.
TEST_F(Animators, AWaitingOneStillCountsAndWakesForAParameterOrAPlay) {
    Make(R"({states: {idle: {}, opening: {lid/y: {0: 2, 0.05: 3.3}, events: {0: Ping}}},
             transitions: [idle -> opening on poke, opening -> idle on shut]})");
    Step(30);
    // An empty state still counts time, by seconds: 30 frames give 0.5.
    EXPECT_NEAR(animator->NormalizedTime(), 30 * kFrame, 1e-4f);
    animator->SetTrigger("poke");
    Step(10);
    EXPECT_EQ(animator->StateName(), "opening");
    EXPECT_EQ(lid->LocalPosition().y, 3.3f);

    animator->SetTrigger("shut");
    Step(10);
    // The idle state has no track for the lid, so leaving the opening gives back the resting 2.
    EXPECT_EQ(lid->LocalPosition().y, 2);
    animator->SetTrigger("shut");  // Kept until a state that reads it comes.
    Step(10);
    EXPECT_EQ(animator->StateName(), "idle");
    EXPECT_TRUE(animator->GetBool("shut"));
    animator->Play("opening");
    // The kept trigger applies in the same step as the play, so the animator is already back in
    // idle.
    Step(1);
    EXPECT_EQ(animator->StateName(), "idle");
    EXPECT_FALSE(animator->GetBool("shut"));
    Step(10);
    animator->Play("opening");
    Step(1);
    // The opening is entered three times but pings twice: the entry that the kept trigger ended at
    // once fires nothing.
    EXPECT_EQ(log->heard, "ping ping ");
}

// Switched on by another's clip after animators have stepped, it still shows its pose in that frame.
TEST_F(Animators, OneThatAClipSwitchesOnShowsItsPoseInTheSameFrame) {
    const Ref<Object> root = Spawn(R"({name: switcher, Animator: {controller: {switch: {on: {inner/active: true}}}},
        children: [{name: inner, active: false, Animator: {controller: {states: {shown: {lid/y: 7}}}},
                    children: [{name: lid}]}]})");
    const Ref<Object> innerLid = root->FindChild("inner/lid");
    root->Find<Animator>()->SetBool("on", true);
    Step(1);
    EXPECT_TRUE(innerLid->IsActiveInHierarchy());
    EXPECT_EQ(innerLid->LocalPosition().y, 7);
    root->Find<Animator>()->SetBool("on", false);
    Step(1);
    root->Find<Animator>()->SetBool("on", true);
    Step(1);
    EXPECT_EQ(innerLid->LocalPosition().y, 7);
}

TEST_F(Animators, LayersCombineAndGiveTheRestingValueBack) {
    Make("{switch: {up: {lid/y+: 1, lid/active: false}, far: {lid/y*: 10, fade: 0}}}");
    animator->SetBool("up", true);
    Step(6);
    // The lid rests at 2 and the layer adds 1, so 2.5 after 6 frames is halfway through the fade.
    EXPECT_NEAR(lid->LocalPosition().y, 2.5f, 0.01f);
    animator->SetBool("far", true);
    RunFor(1);
    // Layers apply in their written order: (2 + 1) * 10 = 30. The other order would give 21.
    EXPECT_EQ(lid->LocalPosition().y, 30);
    EXPECT_FALSE(lid->IsActive());

    animator->SetBool("up", false);
    animator->SetBool("far", false);
    RunFor(1);
    EXPECT_EQ(lid->LocalPosition().y, 2);
    EXPECT_TRUE(lid->IsActive());
}

TEST_F(Animators, DisablingHoldsItAndDeactivationResetsIt) {
    Make("{switch: {up: {on: {lid/y: {0: 0, 1 linear: 60}}}}}");
    animator->SetBool("up", true);
    Step(10);
    animator->SetEnabled(false);
    Step(10);
    // The track climbs 60 a second, which is 1 a frame, so ten frames reach 10 and the ten
    // disabled ones add nothing.
    EXPECT_NEAR(lid->LocalPosition().y, 10, 0.01f);

    animator->SetEnabled(true);
    animator->object->SetActive(false);
    // No step runs in between: deactivation itself restores the pose and clears the parameters.
    EXPECT_EQ(lid->LocalPosition().y, 2);
    EXPECT_FALSE(animator->GetBool("up"));
}

TEST_F(Animators, PlayWrapsANegativeTimeAndOnlyUnscaledOnesRunWhilePaused) {
    Make("{states: {idle: {}, turn: {loop: true, lid/x: {0: 0, 1 linear: 4}}}}");
    Time::SetScale(0);
    animator->Play("turn", 0, -0.25f);
    Step(5);
    // In a one-second loop -0.25 wraps to 0.75, and 0.75 * 4 = 3. With the time scale at 0 the
    // five steps show the pose without advancing it.
    EXPECT_EQ(lid->LocalPosition().x, 3);
    animator->unscaled = true;
    RunFor(0.5f);
    // Unscaled, 0.75 + 0.5 wraps to 0.25, so x is 1.
    EXPECT_NEAR(lid->LocalPosition().x, 1, 0.01f);
}

TEST_F(Animators, ContentCheckFindsTracksAndEventsThatLeadNowhere) {
    AddContent("templates/test.yaml", R"(templates:
  a: {Animator: {controller: {loop: {wheel/angle: 5}}}}
  b: {Animator: {controller: {start: {events: {end: Kill}}}}}
)");
    CheckContent();
    EXPECT_THAT(TakeErrors(), testing::AllOf(testing::HasSubstr("test.yaml:2: no \"angle\" to animate at \"wheel\""),
                                             testing::HasSubstr("test.yaml:3: nothing takes the event \"Kill\"")));
}

}  // namespace
}  // namespace roam
