/*
 * Fixes the order in which the engine calls components as objects are made, switched, moved and
 * destroyed and as scenes change. Tracer appends its object's name and the callback to one shared
 * string, trace; a test changes the hierarchy, steps some frames and compares the taken text. In
 * these traces the starts due in a frame come before its updates, and destroyed objects end after
 * the updates. Further tests cover searches by type, reading scenes ahead, and routines and
 * subscriptions that end with their object.
 */
#include "platform/resources/content.h"
#include "platform/scene/scenes.h"
#include "platform/scene/signal.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "support/engine_test.h"

namespace roam {
namespace {

std::string trace;

// Taking also empties the trace, so each check sees only what happened since the last one. Trim
// removes the space that Note leaves after the last entry.
std::string TakeTrace() { return Trim(std::exchange(trace, "")); }

class Tracer : public Component {
public:
    Ref<Object> missing;
    bool stumbles = false;

    void Wake() override { Note("wake"); }
    void OnEnable() override { Note("on"); }
    void Start() override { Note("start"); }
    void Update() override {
        // The reference is null when stumbles is set, so the callback ends here and "update" is
        // never noted.
        if (stumbles) missing->SetActive(true);
        Note("update");
    }
    void OnDisable() override { Note("off"); }
    void End() override { Note("end"); }

    void Note(const char* what) { trace += Concat(object->name, ".", what, " "); }
};
ROAM_COMPONENT(Tracer);

// Runs before plain Tracers wherever it stands in the hierarchy. As a derived type it is also
// found by searches for Tracer.
class EarlyTracer : public Tracer {
public:
    static void Describe(Type<EarlyTracer>& type) { type.Order(-1); }
};
ROAM_COMPONENT(EarlyTracer);

/// Switches another object on as it ends, moves one under another, and leaves a child of its own.
class Heir : public Component {
public:
    Ref<Object> heir;
    Ref<Object> mover;
    Ref<Object> host;
    bool leavesAChild = false;
    void End() override {
        if (heir) heir->SetActive(true);
        if (mover) mover->SetParent(host);
        // The parent is already ending when this child is made under it.
        if (leavesAChild) Object::Create("child", object)->Add<Tracer>();
    }
};
ROAM_COMPONENT(Heir);

class Waiter : public Component {
public:
    // The text is added before the first wait, so it appears as soon as the routine runs.
    Routine Inner() {
        trace += "inner ";
        co_await Seconds(1);
    }
    Routine Outer() {
        co_await Inner();
        trace += "outer ";
        co_await NextFrame();
        trace += "done ";
    }
};
ROAM_COMPONENT(Waiter);

class Lifecycle : public EngineTest {
protected:
    // What the last test's world did as it was torn down is not this test's.
    void SetUp() override {
        EngineTest::SetUp();
        trace.clear();
    }
};

TEST_F(Lifecycle, CallbacksFollowTypeOrderThenHierarchy) {
    const Ref<Object> root = Spawn(R"({name: a, Tracer: {}, children: [
        {name: b, EarlyTracer: {}}, {name: hidden, active: false, Tracer: {}}, {name: c, Tracer: {enabled: false}}]})");
    // b comes first by its type's order. hidden is inactive and does not wake; c wakes, being on
    // an active object, but is not enabled, so it gets no "on", "start" or "update".
    EXPECT_EQ(TakeTrace(), "b.wake b.on a.wake a.on c.wake");
    Step();
    EXPECT_EQ(TakeTrace(), "b.start a.start b.update a.update");

    root->Destroy();
    // Destroying is deferred: the object is still there, and runs one more update in the next step
    // before it ends.
    EXPECT_TRUE(root);
    Step();
    // Ending follows the hierarchy, parent first, not the type order: a before b. c was never on,
    // so it ends without "off", and hidden, which never woke, does not appear.
    EXPECT_EQ(TakeTrace(), "b.update a.update a.off a.end b.off b.end c.end");
    EXPECT_FALSE(root);
}

TEST_F(Lifecycle, ComponentsSwitchedOnAndOffInPlayJoinAndLeaveTheFrameInHierarchyOrder) {
    const Ref<Object> root = Spawn(R"({name: a, Tracer: {}, children: [
        {name: b, Tracer: {enabled: false}}, {name: c, Tracer: {}}]})");
    Step();
    EXPECT_EQ(TakeTrace(), "a.wake a.on b.wake c.wake c.on a.start c.start a.update c.update");
    const Ref<Tracer> b = root->FindChild("b")->Find<Tracer>();
    const Ref<Tracer> c = root->FindChild("c")->Find<Tracer>();
    // Compared at the end to show that switching components leaves the revision alone.
    const uint64_t revision = Scenes::Revision();
    b->SetEnabled(true);
    Step();
    EXPECT_EQ(TakeTrace(), "b.on b.start a.update b.update c.update");
    c->SetEnabled(false);
    Step();
    EXPECT_EQ(TakeTrace(), "c.off a.update b.update");
    c->SetEnabled(true);
    b->SetEnabled(false);
    Step();
    // Switched on a second time, c gets "on" but no second "start".
    EXPECT_EQ(TakeTrace(), "c.on b.off a.update c.update");
    // Searches find switched-off components too, so what was derived from the hierarchy still holds.
    EXPECT_EQ(Scenes::Revision(), revision);
}

TEST_F(Lifecycle, WhatAnEndingObjectSwitchesOnRunsFromTheNextFrame) {
    const Ref<Object> root = Spawn(R"({name: a, Tracer: {}, children: [
        {name: old, Heir: {}}, {name: next, active: false, Tracer: {}}]})");
    root->FindChild("old")->Find<Heir>()->heir = root->FindChild("next");
    Step();
    EXPECT_EQ(TakeTrace(), "a.wake a.on a.start a.update");
    root->FindChild("old")->Destroy();
    Step();
    // next wakes at once, within the ending of old, but that frame's updates are over, so its
    // start and first update wait for the next step.
    EXPECT_EQ(TakeTrace(), "a.update next.wake next.on");
    Step();
    EXPECT_EQ(TakeTrace(), "next.start a.update next.update");
    root->FindChild("next")->Destroy();
    Step(2);
    EXPECT_EQ(TakeTrace(), "a.update next.update next.off next.end a.update");
}

TEST_F(Lifecycle, WhatAnEndingObjectMovesRunsInItsNewPlaceFromTheNextFrame) {
    const Ref<Object> root = Spawn(R"({name: a, Tracer: {}, children: [
        {name: old, Heir: {}}, {name: b, Tracer: {}}, {name: c, Tracer: {}}]})");
    const Ref<Heir> heir = root->FindChild("old")->Find<Heir>();
    heir->mover = root->FindChild("b");
    heir->host = root->FindChild("c");
    Step();
    TakeTrace();
    root->FindChild("old")->Destroy();
    Step(2);
    // In the first frame b still runs in its old place, before c. Then old ends and moves b under
    // c, so the second frame runs a, c, b.
    EXPECT_EQ(TakeTrace(), "a.update b.update c.update a.update c.update b.update");
}

// A root made in play joins the frame at the end of each order, as it would if the frame gathered the whole tree again;
// one switched off and on before it starts runs once a frame.
TEST_F(Lifecycle, RootsMadeInPlayJoinTheFrameAtTheEndOfTheirOrder) {
    Spawn(R"({name: a, Tracer: {}, children: [{name: b, EarlyTracer: {}}]})");
    Step();
    TakeTrace();
    const Ref<Object> later =
        Spawn("{name: c, Tracer: {}, children: [{name: d, EarlyTracer: {}}, {name: e, Tracer: {}}]}");
    const Ref<Object> off = Spawn("{name: f, Tracer: {}}");
    // f is switched off before any frame, so it has woken but not started; its start comes only
    // once it is on again.
    off->SetActive(false);
    Step();
    // The new root's early child d updates after b, the early component already there, and before
    // all plain ones. Within the plain order, c and e follow a.
    EXPECT_EQ(TakeTrace(),
              "d.wake d.on c.wake c.on e.wake e.on f.wake f.on f.off d.start c.start e.start b.update d.update "
              "a.update c.update e.update");
    Spawn("{name: g, Tracer: {}}")->SetActive(false);
    off->SetActive(true);
    Step();
    EXPECT_EQ(TakeTrace(), "g.wake g.on g.off f.on f.start b.update d.update a.update c.update e.update f.update");
    later->Destroy();
    Spawn("{name: h, EarlyTracer: {}}");
    Step(2);
    // The first frame still updates c, d and e before they end in hierarchy order. The second
    // holds what is left: b and h in the early order, then a and f.
    EXPECT_EQ(TakeTrace(),
              "h.wake h.on h.start b.update d.update h.update a.update c.update e.update f.update c.off c.end "
              "d.off d.end e.off e.end b.update h.update a.update f.update");
}

// What runs below a root that nothing has changed is kept, while the frame still runs everything in the order of a
// gathering of the whole tree.
TEST_F(Lifecycle, ChangesBelowOneRootRunInTheirPlaceBesideWhatOtherRootsKeep) {
    const Ref<Object> a = Spawn(R"({name: a, Tracer: {}, children: [
        {name: b, Tracer: {}}, {name: c, active: false, Tracer: {}}]})");
    const Ref<Object> d = Spawn("{name: d, Tracer: {}}");
    const Ref<Object> e = Spawn("{name: e, Tracer: {enabled: false}}");
    Step();
    TakeTrace();
    a->FindChild("b")->SetParent(d);
    Step();
    // Moving b between roots calls none of its callbacks; only its place changes, from after a to
    // after d.
    EXPECT_EQ(TakeTrace(), "a.update d.update b.update");
    a->FindChild("c")->SetActive(true);
    Step();
    // c was inactive since it was made, so this is its first wake. It runs below a, ahead of the
    // other roots.
    EXPECT_EQ(TakeTrace(), "c.wake c.on c.start a.update c.update d.update b.update");
    e->Find<Tracer>()->SetEnabled(true);
    Step();
    // e woke when it was spawned, though not enabled, so only "on" and "start" are left to come.
    EXPECT_EQ(TakeTrace(), "e.on e.start a.update c.update d.update b.update e.update");
}

TEST_F(Lifecycle, WhatAnEndingObjectMakesInItselfEndsWithIt) {
    const Ref<Object> root = Spawn("{name: old, Heir: {}, children: [{name: b, Tracer: {}}]}");
    root->Find<Heir>()->leavesAChild = true;
    Step();
    TakeTrace();
    root->Destroy();
    Step();
    // The child wakes and is switched on as it is made, but ends in the same step, with no start
    // or update.
    EXPECT_EQ(TakeTrace(), "b.update child.wake child.on b.off b.end child.off child.end");
    EXPECT_FALSE(root);
}

// A search remembers what it learnt of each type, and an object notes the types of its first few components.
TEST_F(Lifecycle, SearchesByTypeFindComponentsInTheirOrderAlsoBeyondTheFirstFew) {
    const Ref<Object> first = Spawn("{name: first, Tracer: {}, Heir: {}}");
    const Ref<Object> many = Spawn("{name: many, Heir: {}, Waiter: {}}");
    const Ref<Heir> secondHeir = many->Add<Heir>();
    many->Add<Waiter>();
    const Ref<EarlyTracer> early = many->Add<EarlyTracer>();
    const Ref<Tracer> late = many->Add<Tracer>();
    // The second round asks the same again, when the answers may come from what the first one
    // learnt.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(first->Find<Tracer>() && first->Find<Heir>() && !first->Find<Waiter>());
        // The components in order are Heir, Waiter, Heir, Waiter, EarlyTracer, Tracer. The derived
        // EarlyTracer stands before the plain Tracer, so it is the first match for both types.
        EXPECT_EQ(many->Find<Tracer>(), early);
        EXPECT_EQ(many->Find<EarlyTracer>(), early);
        EXPECT_EQ(many->FindAll<Tracer>(), (std::vector<Ref<Tracer>>{early, late}));
        EXPECT_EQ(many->FindAll<Heir>().at(1), secondHeir);
        EXPECT_EQ(many->Find<Waiter>().Get(), many->OwnedComponents().at(1).get());
        EXPECT_EQ(many->FindAll<Component>().size(), 6u);
    }
}

TEST_F(Lifecycle, NullRefEndsOnlyThatCallback) {
    Spawn("{name: a, Tracer: {}}")->Find<Tracer>()->stumbles = true;
    Spawn("{name: b, Tracer: {}}");
    TakeTrace();
    Step();
    // a has started but its update ended early; b still runs as usual in the same frame.
    EXPECT_EQ(TakeTrace(), "a.start b.start b.update");
    EXPECT_THAT(TakeErrors(), testing::StartsWith("a: Tracer.Update: used a null Object"));
}

TEST_F(Lifecycle, OldSceneEndsBeforeTheNewWakesAndKeptRootsSurvive) {
    AddContent("scenes/one.yaml", "[{name: old, Tracer: {}}, {name: kept}]");
    AddContent("scenes/two.yaml", "[{name: new, Tracer: {}}]");
    LoadScene("one");
    // Compared after the scene has been left and loaded again: an object written in a scene file
    // gets the same id on each visit.
    const int authoredId = Scenes::FindByName("old")->InstanceId();
    Scenes::FindByName("kept")->KeepAcrossScenes();

    const auto load = Scenes::Load("two");
    load->allowActivation = false;
    Step(5);
    // Without permission to activate, the load waits at 0.9 however many frames pass, and the old
    // scene stays.
    EXPECT_EQ(load->progress, 0.9f);
    TakeTrace();
    load->allowActivation = true;
    Step();
    // The whole change takes one step: the old scene ends, then the new one wakes, starts and gets
    // its first update.
    EXPECT_EQ(TakeTrace(), "old.off old.end new.wake new.on new.start new.update");
    EXPECT_TRUE(Scenes::FindByName("kept"));

    LoadScene("one");
    EXPECT_EQ(Scenes::FindByName("old")->InstanceId(), authoredId);
}

// A scene's file is let go once the scene is read, and read again on the next visit, whether or not it was parsed on
// the other thread; what it says of the scene as a whole is kept, until the files are looked for again.
TEST_F(Lifecycle, ASceneIsReadWholeOnEveryVisitAndItsTraitsFollowItsFile) {
    AddContent("scenes/again.yaml", "- scene: {music: own}\n- {name: apple}");
    AddContent("scenes/between.yaml", "[{name: nothing}]");
    Content::ParseAhead();
    for (int visit = 0; visit < 3; ++visit) {
        LoadScene("again");
        EXPECT_TRUE(Scenes::FindByName("apple")) << "visit " << visit;
        EXPECT_EQ(Scenes::Traits("again")["music"].AsText(), "own");
        // Leaving for another scene makes the next round a new visit.
        LoadScene("between");
    }
    Content::StopParsingAhead();  // What it parsed is of the file as it was.
    AddContent("scenes/again.yaml", "- scene: {music: title}\n- {name: pear}");
    // Asked without loading the scene again, so the value must come from the rewritten file and
    // not from the three visits.
    EXPECT_EQ(Scenes::Traits("again")["music"].AsText(), "title");
}

// A scene is read on another thread while the cover rises before its load; a scene loaded meanwhile is read as usual.
TEST_F(Lifecycle, ASceneReadAheadLoadsAsItsFileSaysWithItsFaultsLogged) {
    AddContent("scenes/ahead.yaml", "- scene: {music: own}\n- {name: apple}\n- {name: bad, Nonsense: {}}");
    AddContent("scenes/other.yaml", "[{name: pear}]");
    Scenes::ReadAhead("ahead");
    // No scene of this name was added; asking for it must not disturb the load that follows.
    Scenes::ReadAhead("nowhere");
    LoadScene("other");
    EXPECT_TRUE(Scenes::FindByName("pear"));
    Scenes::ReadAhead("ahead");
    LoadScene("ahead");
    EXPECT_TRUE(Scenes::FindByName("apple"));
    EXPECT_EQ(Scenes::Traits("ahead")["music"].AsText(), "own");
    // The unknown component is reported although the file was read ahead, and apple, beside it, is
    // still made.
    EXPECT_THAT(TakeErrors(), testing::HasSubstr("unknown component \"Nonsense\""));

    AddContent("scenes/broken.yaml", "- {name: [");
    // The second visit must report the damaged file again, not pass over it because it failed
    // before.
    for (int visit = 0; visit < 2; ++visit) {
        Scenes::ReadAhead("broken");
        LoadScene("broken");
        EXPECT_THAT(TakeErrors(), testing::HasSubstr("broken.yaml")) << "visit " << visit;
    }
}

TEST_F(Lifecycle, RoutinesNestAndFollowTheirClock) {
    const Ref<Waiter> waiter = Object::Create("w")->Add<Waiter>();
    waiter->StartRoutine(waiter->Outer());
    EXPECT_EQ(TakeTrace(), "inner");
    // A frame is a sixtieth of a second here: after 59 the wait of one second still runs, and the
    // 60th ends it.
    Step(59);
    EXPECT_EQ(TakeTrace(), "");
    Step();
    EXPECT_EQ(TakeTrace(), "outer");

    waiter->After(0.5f, [] { trace += "late "; });
    // At scale 0 the clock of After stands still, so "late" never comes, while NextFrame counts
    // frames and lets "done" through.
    Time::SetScale(0);
    RunFor(1);
    EXPECT_EQ(TakeTrace(), "done");
}

TEST_F(Lifecycle, TasksAndSubscriptionsDieWithTheirObject) {
    const Ref<Waiter> waiter = Object::Create("w")->Add<Waiter>();
    Signal<> signal;
    signal.Subscribe(waiter, [] { trace += "signal "; });
    auto answer = waiter->WhileAlive([] { trace += "answer "; });
    waiter->StartRoutine(waiter->Outer());
    waiter->After(1, [] { trace += "late "; });
    // "inner" was traced when the routine started. All else is due later, after the object is
    // gone: RunFor(3) outlasts both waits of one second, and the signal and the answer are called
    // last.
    waiter->object->Destroy();
    RunFor(3);
    signal.Emit();
    answer();
    EXPECT_EQ(TakeTrace(), "inner");
}

TEST_F(Lifecycle, ReparentingKeepsTheWorldPoseUnderAMirroredParent) {
    const Ref<Object> parent = Spawn("{name: p, at: [3.3, 1.7], angle: 30, scale: [-0.65, 0.65]}");
    const Ref<Object> child = Spawn("{name: c, at: [0.1, 7.3], angle: -10}");
    // A point away from the child's origin shows errors of rotation or mirroring that its position
    // alone would hide.
    const Vec3 tip = child->ToWorld({1, 2});
    child->SetParent(parent);
    EXPECT_EQ(child->Position().x, 0.1f);
    // Angles read back between 0 and 360 here, so the -10 given above is 350.
    EXPECT_NEAR(child->Angle(), 350, 1e-3);
    EXPECT_LT(Distance(child->ToWorld({1, 2}), tip), 1e-4);

    // The child already hangs below this parent, so the move would close a circle; it is refused
    // with an error.
    parent->SetParent(child);
    EXPECT_THAT(TakeErrors(), testing::HasSubstr("cannot become a child"));
}

}  // namespace
}  // namespace roam
