/*
 * Drives the kitchen gadgets by spawning small scenes from YAML, writing the state that hands,
 * detectors or clips would leave, stepping frames and reading the result. The fixture holds an
 * oven, two racks, a tin, a mixer bowl and an egg; batter passes from the bowl to the tin and
 * becomes muffins once the tin is on the right rack of an open oven. Detectors are set through
 * detectedObject, so a test decides what a gadget sees in a frame and must clear it by hand. The
 * stove, the grill and the cereal dispenser are spawned by their own tests beside that kitchen.
 */
#include "gadgets/kitchen/bake_tin.h"
#include "gadgets/kitchen/cereal.h"
#include "gadgets/kitchen/grill.h"
#include "gadgets/kitchen/mixer_bowl.h"
#include "gadgets/kitchen/stove.h"
#include "items/item_detector.h"
#include "platform/animation/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/text.h"
#include "player/hotspot.h"
#include "support/item_scenes_test.h"

namespace roam {
namespace {

// The links between gadgets (the tin's linkedAnimator and ovensurface, the bowl's BakeTin) are set
// in the kitchen template and not in the tin or bowl templates. A tin or bowl spawned on its own
// therefore has none of them, which the shared-room test depends on. other_rack is a table surface
// like oven/rack but belongs to no oven.
constexpr const char* kBakery = R"(
templates:
  cup: {UniqueID: {}, BoxCollider: {size: [0.5, 0.4]}, DollhouseSurface: {surfaceType: move, moveSpot: .}, children: [{name: spot}]}
  batter: {SpriteRenderer: {sprite: "emoji:red-apple"}, depthsortobject: {}, DollhouseItem: {cannotMove: true}}
  rack: {UniqueID: {}, BoxCollider: {size: [3, 0.5]}, DollhouseSurface: {surfaceType: table}}
  tin:
    use: kit/thing
    DollhouseItem: {category: baketin}
    bakeTin: {MuffinPrefab: kit/cake, spawnPositions: [c1/spot, c2/spot, c3/spot, c4/spot, c5/spot, c6/spot]}
    children:
      - {name: carrier, UniqueID: {}, BoxCollider: {size: [2, 0.5]}, DollhouseSurface: {surfaceType: move, moveSpot: .}}
      - {use: bakery/cup, name: c1, at: [-0.6, 0.5]}
      - {use: bakery/cup, name: c2, at: [0, 0.5]}
      - {use: bakery/cup, name: c3, at: [0.6, 0.5]}
      - {use: bakery/cup, name: c4, at: [-0.6, 0.3]}
      - {use: bakery/cup, name: c5, at: [0, 0.3]}
      - {use: bakery/cup, name: c6, at: [0.6, 0.3]}
  bowl:
    use: kit/thing
    DollhouseItem: {category: mixerbowl}
    mixerBowl: {preMuffinToSpawn: bakery/batter, linkedAnimator: ., linkedDetector: zone}
    Animator:
      controller: {params: {mixed: false, pour: trigger}, states: {waiting: {}, mix_ready: {}}, transitions: [waiting -> mix_ready if mixed]}
    children:
      - {name: inside, UniqueID: {}, BoxCollider: {size: [1, 0.4]}, DollhouseSurface: {surfaceType: move, moveSpot: .}}
      - {name: zone, BoxCollider: {size: [2, 1], trigger: true}, dollhouseItemDetector: {detectNonDraggedAsWell: true}}
      - {name: whisk}
  kitchen:
    children:
      - {name: oven, Animator: {controller: {params: {click: false}}}, children: [{use: bakery/rack, name: rack, at: [5, -4]}]}
      - {use: bakery/rack, name: other_rack, at: [-5, -4]}
      - {use: bakery/tin, name: tin, at: [0, -6], bakeTin: {linkedAnimator: oven, ovensurface: oven/rack}}
      - {use: bakery/bowl, name: bowl, at: [3, -6], mixerBowl: {BakeTin: tin}}
      - {use: kit/thing, name: egg, at: [-3, -6], DollhouseItem: {cookable: true, cannotReturn: true}}
)";

class KitchenTest : public ItemScenesTest {
protected:
    KitchenTest() {
        // The templates have to be added before the spawn that names them. The step then gives the
        // spawned components a first frame before a test changes their state.
        AddContent("templates/bakery.yaml", kBakery);
        kitchen = Spawn("{use: bakery/kitchen}");
        Step();
    }

    Ref<Object> Find(std::string_view path) const { return kitchen->FindChild(path); }
    mixerBowl& Bowl() const { return *Find("bowl")->Find<mixerBowl>(); }
    bakeTin& Tin() const { return *Find("tin")->Find<bakeTin>(); }
    dollhouseItemDetector& Zone() const { return *Find("bowl/zone")->Find<dollhouseItemDetector>(); }
    Animator& Oven() const { return *Find("oven")->Find<Animator>(); }
    // Counts direct children of the tin with the name that a spawned copy of the batter template
    // carries. The count falls back to 0 when baking replaces the batter.
    int Batters() const {
        int count = 0;
        for (const Ref<Object>& child : Find("tin")->Children()) count += child->name == "batter(Clone)";
        return count;
    }
    /// The tin is held to the bowl for a frame.
    void HoldTinToBowl() {
        // Clearing the detector runs no frame of its own, so two calls in a row show the bowl the
        // tin in two successive frames with no empty frame between them.
        Zone().detectedObject = Find("tin");
        Step();
        Zone().detectedObject = nullptr;
    }

    Ref<Object> kitchen;
};

TEST_F(KitchenTest, TheBowlPoursOnlyOnceMixedAndThenOnlyAfterItsWhiskHasStirred) {
    HoldTinToBowl();
    EXPECT_EQ(Batters(), 0) << "not mixed yet";
    // Setting the parameter moves nothing by itself. The frame after it lets the controller take
    // its transition from waiting to mix_ready before the tin is held up.
    Find("bowl")->Find<Animator>()->SetBool("mixed", true);
    Step();
    HoldTinToBowl();
    EXPECT_EQ(Batters(), 1);
    EXPECT_TRUE(Find("bowl")->Find<Animator>()->GetBool("pour"));
    // One batter serves the whole tin: it lies on the tin's carrier surface, not in a cup, and the
    // cup checked next is switched off meanwhile.
    EXPECT_EQ(Tin().preMuffin->Find<DollhouseItem>()->moveSurface, Tin().Carrier());
    EXPECT_FALSE(Find("tin/c1")->Find<DollhouseSurface>()->IsEnabled()) << "batter fills the cups";
    HoldTinToBowl();
    EXPECT_EQ(Batters(), 1) << "it pours once";

    // The mixed parameter stays true throughout, so it is not what allows a second pour. The whisk
    // in the zone raises triggerNeed, and the next frame with the tin pours again, on top of the
    // first batter, hence a count of 2.
    Zone().detectedObject = Find("bowl/whisk");
    Step();
    EXPECT_TRUE(Bowl().triggerNeed);
    HoldTinToBowl();
    EXPECT_EQ(Batters(), 2) << "the whisk, which is no item, arms it again";
}

TEST_F(KitchenTest, ATinWithSomethingInACupGetsNoBatter) {
    Find("bowl")->Find<Animator>()->SetBool("mixed", true);
    // The fourth cup is used so that a look at the first cup alone would not pass. The bowl is
    // mixed already, which leaves the egg as the one thing that holds the pour back.
    Find("egg")->Find<DollhouseItem>()->SetMoveSurface(Find("tin/c4")->Find<DollhouseSurface>());
    Step();
    HoldTinToBowl();
    EXPECT_TRUE(Bowl().bakeTinFull);
    EXPECT_EQ(Batters(), 0);
}

TEST_F(KitchenTest, BatterBakesOnlyInItsOwnOpenOvenIntoSixMuffinsThatGrowInASecond) {
    // Pours directly, without mixing, whisk or detector, since this test is about what the tin
    // does once batter is in it.
    Bowl().pourMuffin();
    DollhouseItem& tin = *Find("tin")->Find<DollhouseItem>();
    // Baking needs two things at once: the tin on its own ovensurface and the oven's click
    // parameter true. The first try has only the open oven, the second only the right rack, and
    // the third has both.
    tin.placedOnSurface = Find("other_rack")->Find<DollhouseSurface>();
    Oven().SetBool("click", true);
    Step();
    EXPECT_FALSE(Tin().muffinBaking) << "another oven";
    tin.placedOnSurface = Find("oven/rack")->Find<DollhouseSurface>();
    Oven().SetBool("click", false);
    Step();
    EXPECT_FALSE(Tin().muffinBaking) << "a shut oven";

    Oven().SetBool("click", true);
    Step();
    ASSERT_TRUE(Tin().muffinBaking);
    EXPECT_EQ(Batters(), 0);
    // The items are kept in a list of the test's own, so the later checks do not depend on what
    // the tin does with spawnedMuffin when baking ends.
    std::vector<Ref<DollhouseItem>> muffins;
    for (const Ref<Object>& muffin : Tin().spawnedMuffin) muffins.push_back(muffin->Find<DollhouseItem>());
    ASSERT_EQ(muffins.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        // Muffins follow the order of spawnPositions, so muffin 0 lies in c1 and muffin 5 in c6.
        EXPECT_EQ(muffins[i]->moveSurface->object, Find(Concat("tin/c", i + 1))) << i;
        EXPECT_TRUE(muffins[i]->isClone);
    }
    // Growth runs from 0 to 1 over a second, so half a second gives a scale near 0.5; the
    // tolerance leaves room for a frame or so of difference.
    RunFor(0.5f);
    EXPECT_NEAR(muffins[0]->originalScale.x, 0.5f, 0.05f);
    // The total is now 1.1 seconds. The exact comparison with 1 shows that growth stops at full
    // size and does not run on to 1.1.
    RunFor(0.6f);
    for (const Ref<DollhouseItem>& muffin : muffins) EXPECT_EQ(muffin->originalScale, Vec3(1, 1, 1));
    EXPECT_FALSE(Tin().muffinBaking);
    EXPECT_FALSE(Tin().preMuffin);
    EXPECT_TRUE(Tin().AnySpotTaken()) << "the muffins sit in it until they are taken";
}

TEST_F(KitchenTest, AnEggStaysInTheBowlUntilItIsClearedAndThenGoesHome) {
    DollhouseItem& egg = *Find("egg")->Find<DollhouseItem>();
    // The list has one entry, so detection[0] is the egg's own mark.
    Zone().itemsToDetect = {Find("egg")};
    Zone().detectedObject = Find("egg");
    egg.SetMoveSurface(Find("bowl/inside")->Find<DollhouseSurface>());
    Step();
    EXPECT_TRUE(Bowl().detection[0]);
    EXPECT_EQ(Bowl().egg, Find("egg"));
    // A second frame shows that the shrinking is not repeated: 0.8 applied twice would give 0.64.
    Step();
    EXPECT_EQ(Find("egg")->LocalScale(), Vec3(0.8f, 0.8f, 0.8f)) << "it stays small";
    EXPECT_FALSE(egg.cookable);
    Zone().detectedObject = nullptr;

    // Clearing takes effect within the call, as no frame runs before the checks. The scene marks
    // the egg cannotReturn, yet it is sent back to its original position and still bears the mark
    // afterwards, while cookable, which the bowl had switched off, is true again.
    Bowl().clearMixerBowl();
    EXPECT_FALSE(Bowl().detection[0]);
    EXPECT_FALSE(Bowl().egg);
    EXPECT_TRUE(egg.cookable);
    EXPECT_TRUE(egg.cannotReturn);
    EXPECT_FALSE(egg.moveSurface);
    EXPECT_EQ(Find("egg")->Position(), egg.originalPosition);
}

TEST_F(KitchenTest, InASharedRoomTheTwinsOfTheBowlAndTheTinBakeInTheScenesOven) {
    // Twins are made from the templates alone and carry the unique names of the scene's items, which are put away.
    const auto twinOf = [&](const char* yaml, std::string_view local) {
        // Gives the twin the scene item's unique name and then switches the scene item off, so two
        // objects share one name and just the twin is active.
        const Ref<Object> twin = Spawn(yaml);
        twin->Find<DollhouseItem>()->bNetInstantiated = true;
        twin->Find<UniqueID>()->UniqueName = UniqueID::NameOf(Find(local));
        Find(local)->SetActive(false);
        return twin;
    };
    const Ref<Object> tin = twinOf("{use: bakery/tin, name: tin_twin, at: [0, -6]}", "tin");
    const Ref<Object> bowl = twinOf("{use: bakery/bowl, name: bowl_twin, at: [3, -6]}", "bowl");
    const Ref<Object> egg = Find("egg");
    const Ref<Object> eggTwin = twinOf("{use: kit/thing, name: egg_twin, at: [-3, -6]}", "egg");
    dollhouseItemDetector& zone = *bowl->FindChild("zone")->Find<dollhouseItemDetector>();
    zone.itemsToDetect = {egg};  // As the twin's detector is given the scene's list.
    // The list holds the scene's egg while the zone sees its twin. They are different objects with
    // one unique name, so a comparison of objects would miss the match.
    zone.detectedObject = eggTwin;
    Step();
    EXPECT_TRUE(bowl->Find<mixerBowl>()->detection[0]) << "the twin of a listed egg counts";
    bowl->Find<Animator>()->SetBool("mixed", true);
    Step();
    // The twin bowl has no BakeTin link, so the tin it pours into has to come from its detector.
    zone.detectedObject = tin;
    Step();
    const Ref<bakeTin> baking = tin->Find<bakeTin>();
    ASSERT_TRUE(baking->preMuffin) << "the twin bowl pours into the twin tin";
    EXPECT_EQ(baking->preMuffin->Parent(), tin);
    // The twin tin was made without an oven or an oven surface. Baking here shows that it uses
    // those of the scene tin whose name it carries.
    tin->Find<DollhouseItem>()->placedOnSurface = Find("oven/rack")->Find<DollhouseSurface>();
    Oven().SetBool("click", true);
    Step();
    EXPECT_TRUE(baking->muffinBaking) << "in the scene's oven";
}

TEST_F(KitchenTest, TheStoveTurnsItsDishesRoundOnlyWhileShut) {
    const Ref<Object> stove =
        Spawn(R"({name: stove, DollhouseStove: {picturesOnStove: [p0, p1, p2], itemsInStove: [d0, d1, d2],
        upButton: up, downButton: down, closedDoor: door}, children: [
        {name: p0}, {name: p1}, {name: p2}, {name: d0}, {name: d1, children: [{use: kit/thing, name: roast}]}, {name: d2},
        {name: up, ActionIcon: {DoNotSave: true}}, {name: down, ActionIcon: {DoNotSave: true}}, {name: door}]})");
    DollhouseStove& oven = *stove->Find<DollhouseStove>();
    // Presses a button for one frame and returns the dish then selected. The test never resets
    // isPressed, and the results below show that one press is worth one turn.
    const auto press = [&](std::string_view button) {
        stove->FindChild(button)->Find<ActionIcon>()->isPressed = true;
        Step();
        return oven.selectedItemIndex;
    };
    EXPECT_EQ(press("up"), 2) << "up from the first goes round to the last";
    EXPECT_EQ(press("down"), 0) << "down from the last goes round to the first";
    EXPECT_EQ(press("down"), 1);
    EXPECT_TRUE(stove->FindChild("p1")->IsActive());
    EXPECT_FALSE(stove->FindChild("d0")->IsActive());

    // The roast lies in d1, the dish selected now, and lockedByOther marks it as held by another
    // player. The step lets the stove see the lock before the door is opened.
    const Ref<Object> roast = stove->FindChild("d1/roast");
    roast->Find<DollhouseItem>()->lockedByOther = true;
    Step();
    stove->FindChild("door")->SetActive(false);
    EXPECT_EQ(press("down"), 1) << "the door is open";
    stove->FindChild("door")->SetActive(true);
    EXPECT_EQ(press("down"), 2);
    // Turning on to d2 hides d1 with whatever is under it. Moving the roast up to the stove keeps
    // it visible to the one who holds it.
    EXPECT_EQ(roast->Parent(), stove) << "the held roast was taken out of its dish";
    EXPECT_TRUE(roast->IsActiveInHierarchy());
}

TEST(GrillTest, TheHotCoalsGlowUpAndDownEachTwoAndAHalfSeconds) {
    // The points are the quarters of one 2.5 second round: 0.625 is a quarter and 1.25 the half,
    // where the glow peaks. They fix the period and the peak, not the shape of the curve in
    // between.
    const std::pair<float, float> cases[] = {{0, 0}, {0.625f, 0.5f}, {1.25f, 1}, {1.875f, 0.5f}, {2.5f, 0}};
    for (const auto& [t, alpha] : cases) EXPECT_NEAR(grill_anim::Glow(t), alpha, 1e-5) << t;
}

TEST_F(KitchenTest, TheGrillsCoalsShowOnlyWhileSomethingLiesOnIt) {
    const Ref<Object> grill = Spawn(R"({name: grill, grill_anim: {detector: zone, coal_1: a, coal_2: b}, children: [
        {name: zone, BoxCollider: {trigger: true}, dollhouseItemDetector: {}},
        {name: a, SpriteRenderer: {}}, {name: b, SpriteRenderer: {}}]})");
    grill_anim& coals = *grill->Find<grill_anim>();
    Step();
    EXPECT_FALSE(coals.coal_1->IsEnabled());
    EXPECT_FALSE(coals.coal_2->IsEnabled());
    grill->FindChild("zone")->Find<dollhouseItemDetector>()->detectedObject = Find("egg");
    RunFor(0.5f);
    EXPECT_TRUE(coals.coal_1->IsEnabled());
    // The alpha is set from the timer before the frame's time is added to it, so after the frame
    // the timer is one kFrame ahead of the glow on show.
    EXPECT_NEAR(coals.coal_2->color.a, grill_anim::Glow(coals.timer - kFrame), 1e-4);
    grill->FindChild("zone")->Find<dollhouseItemDetector>()->detectedObject = nullptr;
    Step();
    EXPECT_FALSE(coals.coal_2->IsEnabled());
}

TEST_F(KitchenTest, TheCerealFillsAnEmptyBowlOnceAndNeverAFullOne) {
    // The cereal child is inactive because it serves as the pattern for copies; the copy in the
    // bowl has to be switched on, which is checked below.
    const Ref<Object> dispenser =
        Spawn(R"({name: dispenser, dollhouse_cereal: {cerealToSpawn: cereal, cerealDetector: under},
        Animator: {controller: {params: {detected: false}}}, children: [
        {name: under, BoxCollider: {trigger: true}, dollhouseItemDetector: {}},
        {use: kit/thing, name: cereal, active: false, at: [0, 0.3]}]})");
    dollhouseItemDetector& under = *dispenser->FindChild("under")->Find<dollhouseItemDetector>();
    const Ref<Object> bowl = Find("bowl");
    under.detectedObject = bowl;
    Step();
    EXPECT_TRUE(dispenser->Find<Animator>()->GetBool("detected"));
    const Ref<DollhouseSurface> inside = Find("bowl/inside")->Find<DollhouseSurface>();
    ASSERT_TRUE(inside->occupiedBy);
    EXPECT_EQ(inside->occupiedBy->Parent(), bowl);
    EXPECT_TRUE(inside->occupiedBy->IsActive());
    // The detector still holds the bowl, so a dispenser that did not look at what is inside would
    // have made six cereals by now, one for each frame.
    Step(5);
    int cereals = 0;
    for (const Ref<Object>& child : bowl->Children()) cereals += child->name == "cereal(Clone)";
    EXPECT_EQ(cereals, 1) << "the copy takes the bowl at once, so that no frame fills it again";
    EXPECT_TRUE(dispenser->Find<dollhouse_cereal>()->cerealInBowl);
}

}  // namespace
}  // namespace roam
