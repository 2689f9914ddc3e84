/*
 * Checks room props: how a tube hangs, how hard a balloon string pulls, cup stacks, laser and lamp
 * timing, dance floor glows, a flower's colours and an electrical box. The plain tests call
 * functions or a bare object and compare numbers, while those on PropsTest spawn objects from
 * text, act on them and look at their components. The box acts on its click count during Step, so
 * a Step comes between a tap and a look at the wires. SharedPropsTest puts the same box in a
 * hosted room, where a peer's remote calls reach it.
 */
#include "gadgets/balloon.h"
#include "gadgets/cup_dispenser.h"
#include "gadgets/dance/dance_tile.h"
#include "gadgets/dance/dancing_tiles.h"
#include "gadgets/lights_and_sounds.h"
#include "gadgets/robotics_platform.h"
#include "gadgets/tube_system.h"
#include "platform/animation/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/rooms/network_view.h"
#include "platform/text.h"
#include "support/item_scenes_test.h"
#include "support/peer_room.h"

namespace roam {
namespace {

// Fixes the numbers the cases share, so that they differ only in ends and directions; the last,
// 20, is how many points come back. A zero leave or arrive adds no bend.
std::vector<Vec2> Tube(Vec2 start, Vec2 target, Vec2 leave = {}, Vec2 arrive = {}) {
    return TubeSystem::Lay(start, target, leave, arrive, 10, 10, 20);
}

// The expected depth is f times the sag. Six apart, f is 1 - 0.6 * 0.6 = 0.64 and the sag (10 - 6)
// / 2 = 2, so the middle hangs 1.28 below the line; from ten apart nothing is left to hang.
TEST(TubeTest, HangsByItsSlackAndStraightensWhenStretched) {
    struct Case {
        const char* what;
        Vec2 target;
        float halfwayBelowLine;
    };
    // Halfway along lies between points 9 and 10 of 20; their mean is the parabola's value at g = 0.5 less a little.
    const Case cases[] = {{"ten apart: straight", {10, 0}, 0},
                          {"twelve apart: straight", {12, 0}, 0},
                          {"six apart: f 0.64, sag 2", {6, 0}, 1.28f},
                          {"together: f 1, sag 5", {0, 0}, 5}};
    for (const Case& c : cases) {
        const std::vector<Vec2> points = Tube({0, 0}, c.target);
        ASSERT_EQ(points.size(), 20u) << c.what;
        EXPECT_EQ(points.front(), Vec2(0, 0)) << c.what;
        EXPECT_EQ(points.back(), c.target) << c.what;
        // Point 9 lies at 9 / 19, just short of halfway, where the parabola has 1 - 1 / 361 of its
        // full depth. Six apart, that is about 1.276 and not 1.28, a difference the tolerance of
        // 1e-4 would notice.
        const float g = 9.0f / 19, bow = 1 - (2 * g - 1) * (2 * g - 1);
        EXPECT_NEAR(points[9].y, -bow * c.halfwayBelowLine, 1e-4) << c.what;
        EXPECT_NEAR(points[9].x, c.target.x * g, 1e-4) << c.what;
    }
}

TEST(TubeTest, StaysASmoothLineWithoutJumpsAtEveryLength) {
    // Stretched, slack and crossed over: no step between neighbours is far longer than the others.
    for (const Vec2 target : {Vec2{14, 3}, Vec2{4, -1}, Vec2{-3, 0.5f}, Vec2{0.2f, 0}}) {
        const std::vector<Vec2> points = Tube({0, 0}, target, {0, -1}, {0, -1});
        EXPECT_EQ(points.front(), Vec2(0, 0));
        EXPECT_EQ(points.back(), target);
        float longest = 0, total = 0;
        for (size_t i = 1; i < points.size(); ++i) {
            const float step = Distance(points[i - 1], points[i]);
            longest = std::max(longest, step);
            total += step;
        }
        // 20 points make 19 steps, so total / 19 is the mean step. A bound relative to it serves a
        // target 0.2 away as well as one more than 14 away.
        EXPECT_LT(longest, total / 19 * 3) << target.x << " " << target.y;
    }
}

// Both tubes share their ends, but the first stretch that heads down gets less far across, so
// point 1 is lower and also further left.
TEST(TubeTest, LeavesAlongItsDirectionOnlyBetweenTheEnds) {
    const std::vector<Vec2> down = Tube({0, 0}, {4, 0}, {0, -1}, {});
    const std::vector<Vec2> plain = Tube({0, 0}, {4, 0});
    EXPECT_EQ(down.front(), plain.front());
    EXPECT_EQ(down.back(), plain.back());
    EXPECT_LT(down[1].y, plain[1].y) << "the first stretch heads down";
    EXPECT_LT(down[1].x, plain[1].x);
}

// The values fit 5 * d / 2 up to a distance of 2 and 5 times the cube of d / 2 beyond it. Both
// give 5 at 2, so the pull does not jump as the string goes taut; at 4 the cube gives 40 where the
// line would give 10.
TEST(BalloonTest, TheStringPullsLinearlyWhileSlackAndWithTheCubeOnceTaut) {
    EXPECT_FLOAT_EQ(Dollhouse_balloon::Pull(0, 2, 5), 0);
    EXPECT_FLOAT_EQ(Dollhouse_balloon::Pull(1, 2, 5), 2.5f);
    EXPECT_FLOAT_EQ(Dollhouse_balloon::Pull(2, 2, 5), 5);
    EXPECT_FLOAT_EQ(Dollhouse_balloon::Pull(4, 2, 5), 8 * Dollhouse_balloon::Pull(2, 2, 5));
}

TEST(CupStackTest, StepsElevationAndInsidesByStackPlace) {
    DollhouseCupDispenser stack;
    stack.yOffset = 0.1f;
    stack.cups.resize(4);
    // With four cups, place k has the offset (k - 3) * 20, so the last place has none.
    const int insides[] = {-60, -40, -20, 0};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(stack.InsideOffsetAt(k), insides[k]) << k;
        EXPECT_NEAR(stack.ElevationAt(k), 0.08f * k, 1e-6) << k;
    }
    // Reversed, the same yOffset of 0.1 spaces the cups by 0.12 instead of 0.08, counted from
    // startingElevation: place 3 is at 1.36.
    stack.reverseOrder = true;
    stack.startingElevation = 1;
    EXPECT_NEAR(stack.ElevationAt(3), 1 + 0.12f * 3, 1e-6);
}

// The value climbs to 0.75 and falls at the same rate, so t = 1 gives 1.5 - 1 = 0.5. At 2.25 it is
// 0.75 into the second pulse and at its peak again.
TEST(LaserTest, PulsesUpAndDownEachSecondAndAHalf) {
    const std::pair<float, float> cases[] = {{0, 0}, {0.75f, 0.75f}, {1.5f, 0}, {1, 0.5f}, {2.25f, 0.75f}};
    for (const auto& [t, alpha] : cases) EXPECT_NEAR(lasershot::PingPong(t), alpha, 1e-5) << t;
}

class PropsTest : public ItemScenesTest {};

TEST_F(PropsTest, AUfoRingLightsOnlyItsFirstFiveLampsInTurn) {
    const Ref<Object> ufo = Spawn(R"({name: ufo, UfoLights: {ufo_lights: [a, b, c, d, e, f]},
        children: [{name: a, SpriteRenderer: {}}, {name: b, SpriteRenderer: {}}, {name: c, SpriteRenderer: {}},
                   {name: d, SpriteRenderer: {}}, {name: e, SpriteRenderer: {}}, {name: f, SpriteRenderer: {}}]})");
    UfoLights& lights = *ufo->Find<UfoLights>();
    // Two lamps lit at once would lengthen this string and a dark step would shorten it. Twelve
    // steps go twice round the five lamps and two further, so the wrap from e to a is covered and
    // f must stay out.
    std::string lit;
    for (int step = 0; step < 12; ++step) {
        lights.SwitchLight();
        for (const Ref<SpriteRenderer>& lamp : lights.ufo_lights) {
            if (lamp->IsEnabled()) lit += lamp->object->name;
        }
    }
    EXPECT_EQ(lit, "abcdeabcdeab");
}

// The dance school's floor: no avatar walks in a dollhouse scene, so its glows light only under dolls.
TEST_F(PropsTest, TheDanceFloorsGlowsFadeOutWhereNoDollDances) {
    const Ref<Object> floor = Spawn("{use: dance/dance_floor, name: floor}");
    Step();
    DancingTiles& tiles = *floor->Find<DancingTiles>();
    ASSERT_EQ(tiles.tiles.size(), 64u);
    const auto glowOf = [&](int tile) {
        return tiles.tiles[tile]->Find<DancingTile>()->glow->Find<SpriteRenderer>()->color.a;
    };
    // Brightens every glow by hand, so that a low alpha at the end has to come from fading and not
    // from a floor that was dark all along.
    for (const Ref<Object>& tile : tiles.tiles) {
        SpriteRenderer& glow = *tile->Find<DancingTile>()->glow->Find<SpriteRenderer>();
        glow.color = glow.color.WithAlpha(0.8f);
    }
    RunFor(8);
    for (int tile = 0; tile < 64; ++tile) EXPECT_LT(glowOf(tile), 0.01f) << "tile " << tile;
}

TEST_F(PropsTest, AWallFlowerGoesRoundItsColours) {
    const Ref<Object> flower = Spawn(R"({name: flower, SpriteRenderer: {}, ActionIcon: {DoNotSave: true},
        Dollhouse_wallFlower: {colorList: ["#FF0000", "#00FF00"]}})");
    Dollhouse_wallFlower& wallFlower = *flower->Find<Dollhouse_wallFlower>();
    wallFlower.ChangeColor(1);
    EXPECT_EQ(flower->Find<SpriteRenderer>()->color, Color::Rgb(0x00FF00));
    // Index 2 is one past the two colours, so i has to return to 0 before a colour is picked.
    wallFlower.i = 2;
    wallFlower.ChangeColor(2);
    EXPECT_EQ(wallFlower.i, 0);
    EXPECT_EQ(flower->Find<SpriteRenderer>()->color, Color::Rgb(0xFF0000));
}

// Spawned directly by some tests and placed as a list entry in a scene by SharedPropsTest; the
// braces let the text span lines in both. sparks starts inactive, so finding it active later shows
// that the box turned it on.
constexpr const char* kBox = R"({name: box, SpriteRenderer: {}, NetworkView: {},
    dollhouse_electrical_box: {brokenWire: "emoji:collision", fixedWire: "emoji:high-voltage", sparks: sparks,
                               alarm: alarm, fire: fire},
    children: [{name: sparks, active: false}, {name: alarm, Animator: {controller: {params: {fire: false, click: false}}}},
               {name: fire, Animator: {controller: {params: {isSnapped: false, sprinkler: false}}}}]})";

TEST_F(PropsTest, FiveTapsBreakTheWiresAndTheSixthMendsThem) {
    dollhouse_electrical_box& box = *Spawn(kBox)->Find<dollhouse_electrical_box>();
    for (int tap = 1; tap <= 4; ++tap) box.Click();
    Step();
    EXPECT_FALSE(box.isSnapped);
    box.Click();
    Step();
    EXPECT_TRUE(box.isSnapped);
    EXPECT_TRUE(box.sparks->IsActive());
    EXPECT_TRUE(box.alarm->GetBool("fire"));
    EXPECT_TRUE(box.fire->GetBool("isSnapped"));
    box.Click();
    Step();
    EXPECT_FALSE(box.isSnapped);
    EXPECT_EQ(box.timesClicked, 0);
    EXPECT_FALSE(box.sparks->IsActive());
}

TEST_F(PropsTest, ACountAboveSixCannotKeepTheBoxBroken) {
    dollhouse_electrical_box& box = *Spawn(kBox)->Find<dollhouse_electrical_box>();
    box.timesClicked = 9;  // As an older count might be.
    Step();
    EXPECT_EQ(box.timesClicked, 0);
    // A 7 does not stick even before a Step, while the 5 below is accepted and breaks the wires:
    // the range decides.
    box.ElectricalBoxSync(7);
    EXPECT_EQ(box.timesClicked, 0);
    box.ElectricalBoxSync(5);
    Step();
    EXPECT_TRUE(box.isSnapped);
}

/// A peer that may say anything is in the room.
class SharedPropsTest : public PropsTest {
protected:
    // The scene text has to be there before Enter loads it, and the box can be found only after
    // that.
    SharedPropsTest() {
        Restart();
        for (const auto& [path, text] : kItemScenes) AddContent(path, text);
        AddContent("scenes/wires.yaml", Concat("- {use: kit/stage}\n- {use: kit/doll}\n- ", kBox));
        Enter("wires");
        box = Scenes::Find<dollhouse_electrical_box>();
        Room().bSinglePlayer = false;
        EXPECT_TRUE(room.HostWithPeer("ABCDE"));
    }
    // Member initialisers run before the constructor's body, so the body can already host with it.
    PeerRoom room{*this};
    Ref<dollhouse_electrical_box> box;
};

TEST_F(SharedPropsTest, APeersBoxCountOutsideNoughtToSixIsIgnored) {
    const int view = box->object->Find<NetworkView>()->Id();
    // One above the range, one below, one far above, and a 5 sent as text, so the type is checked
    // as well as the range.
    for (const Json& count : {Json(7), Json(-1), Json(1000), Json("5")}) {
        room.Deliver(wire::RemoteCall{.view = view, .name = "ElectricalBoxSync", .arguments = wire::Pack({count})});
        TakeErrors();
        EXPECT_EQ(box->timesClicked, 0) << count.Dump();
    }
    // The same call with a proper 5 gets through, which shows that the view, name and packing
    // above were right and the counts themselves were refused.
    ASSERT_TRUE(
        room.Deliver(wire::RemoteCall{.view = view, .name = "ElectricalBoxSync", .arguments = wire::Pack({5})}));
    Step();
    EXPECT_TRUE(box->isSnapped);
}

}  // namespace
}  // namespace roam
