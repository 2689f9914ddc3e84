/*
 * Spawns small scenes from text templates and checks what the ray, point, circle and box queries
 * report about them. Names joins the hits into one string, and At does so for a point query, so a
 * single comparison checks both which colliders were found and their order. Many checks move,
 * scale, switch or reparent objects and query again with no Step between, so a query has to take
 * in the change by itself.
 */
#include "platform/physics/body.h"
#include "platform/physics/physics.h"
#include "platform/scene/picture_bounds.h"
#include "platform/scene/template.h"
#include "platform/scene/type.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using PhysicsQuery = EngineTest;

struct PencilPicture : Component, PictureBounds {
    Rect LocalBounds() const override { return bounds; }
    Rect bounds{{-0.1f, 0}, {0.1f, 2}};
};
ROAM_COMPONENT(PencilPicture);

std::string Names(const std::vector<Ref<Collider>>& colliders) {
    std::string names;
    for (Ref<Collider> collider : colliders) names += (names.empty() ? "" : " ") + collider->object->name;
    return names;
}

std::string At(float x, float y) { return Names(Physics::AtPoint({x, y})); }

TEST_F(PhysicsQuery, ARayGivesEachColliderOnceNearestFirstAndHitsTheOneItStartsIn) {
    Spawn("{name: floor, at: [0, -900], BoxCollider: {size: [10, 2]}}");
    Spawn("{name: water, at: [0, -6], EdgeCollider: {points: [[-1, 0], [0, 0], [1, 0]]}}");
    Spawn("{name: ball, at: [0, -3], CircleCollider: {radius: 1, trigger: true}}");
    Spawn("{name: cloud, BoxCollider: {size: [4, 2]}}");

    const std::vector<RayHit> hits = Physics::Ray({0, 0.5f}, {0, -3});
    // The cloud holds the start of the ray, so its hit point is the start itself. The others are
    // hit on top: the ball at -3 + 1 = -2, the floor at -900 + 1 = -899.
    const std::pair<const char*, float> expected[] = {{"cloud", 0.5f}, {"ball", -2}, {"water", -6}, {"floor", -899}};
    ASSERT_EQ(hits.size(), std::size(expected));
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].object->name, expected[i].first);
        EXPECT_NEAR(hits[i].point.y, expected[i].second, 1e-3);
    }
    EXPECT_EQ(hits[3].normal, (Vec2{0, 1}));
    // The ball's top is 2.5 away, just beyond the 2.4 allowed, which leaves the cloud.
    EXPECT_EQ(Physics::Ray({0, 0.5f}, {0, -1}, 2.4f).size(), 1u);
    EXPECT_EQ(Physics::Ray({0, 0.5f}, {}).size(), 1u);
}

TEST_F(PhysicsQuery, ResultsComeFrontToBackAndKeepTheirOrder) {
    Ref<Object> first = Spawn("{name: first, BoxCollider: {size: 2}}");
    Spawn("{name: second, layer: 9, BoxCollider: {size: 2}}");
    Spawn("{name: front, at: [0, 0, -1], BoxCollider: {size: 2}}");
    // Which of the two boxes at equal depth comes first is left open; it must merely stay the same
    // after one is switched off and on.
    const std::string order = At(0, 0);
    EXPECT_THAT(order, testing::StartsWith("front "));
    first->SetActive(false);
    first->SetActive(true);
    EXPECT_EQ(At(0, 0), order);
    EXPECT_EQ(Names(Physics::AtPoint({}, LayerBit(9))), "second");
}

TEST_F(PhysicsQuery, SeesEveryChangeOfTheSameFrame) {
    Ref<Object> doll = Spawn("{name: doll, children: [{name: hand, at: [2, 0], BoxCollider: {size: 1}}]}");
    Ref<BoxCollider> box = doll->FindInChildren<BoxCollider>();
    EXPECT_EQ(At(2, 0), "hand");
    doll->SetPosition({10, 0});
    EXPECT_EQ(At(2, 0) + "," + At(12, 0), ",hand");
    doll->SetLocalScale({-1, 1, 1});
    EXPECT_EQ(At(12, 0) + "," + At(8, 0), ",hand");
    box->SetSize({1, 6});
    box->SetOffset({1, 0});
    // The box's centre is now 2 + 1 = 3 from the doll, mirrored to 10 - 3 = 7, and it reaches from
    // -3 to 3 in height.
    EXPECT_EQ(At(7, 2.5f), "hand");
    doll->SetLocalScale({0, 0, 0});
    EXPECT_EQ(At(10, 0), "");
    doll->SetLocalScale({1e-4f, 1e-4f, 1});
    EXPECT_EQ(At(13, 0), "");
    doll->SetLocalScale(kUnitScale);
    doll->SetAngle(90);
    // Turned by 90 degrees, the box lies around (10, 3) and is 6 wide, so it spans x from 7 to 13.
    EXPECT_EQ(At(12.5f, 3), "hand");

    Ref<Object> copy = Instantiate(doll, {.position = Vec3{50, 0}});
    box->SetEnabled(false);
    EXPECT_EQ(At(10, 3) + "," + At(50, 3), ",hand");
    copy->Add<Body>()->SetEnabled(false);
    EXPECT_EQ(At(50, 3), "");
}

TEST_F(PhysicsQuery, SeesABodyThatComesIsSwitchedOffOrIsLeftBetweenSteps) {
    Ref<Object> cart = Spawn("{name: cart, children: [{name: wheel, BoxCollider: {size: 1}}]}");
    const Ref<Object> wheel = cart->FindInChildren<BoxCollider>()->object;
    Step();
    EXPECT_EQ(At(0, 0), "wheel");
    const Ref<Body> body = cart->Add<Body>();
    body->gravityScale = 0;
    body->SetEnabled(false);
    EXPECT_EQ(At(0, 0), "");
    Step();
    body->SetEnabled(true);
    EXPECT_EQ(At(0, 0), "wheel");
    Step();
    body->SetEnabled(false);
    EXPECT_EQ(At(0, 0), "");
    // Away from the cart, the wheel no longer belongs to the body that is switched off.
    wheel->SetParent(nullptr);
    EXPECT_EQ(At(0, 0), "wheel");
}

TEST_F(PhysicsQuery, AConcavePolygonHasItsNotchAndNoSeams) {
    Ref<Object> cup = Spawn(R"({name: cup, PolygonCollider: {points:
        [[0, 0], [1.5, 0], [3, 0], [3, 3], [2, 3], [2, 1], [1, 1], [1, 3], [0, 3]]}})");
    for (float mirror : {1.0f, -1.0f}) {
        cup->SetLocalScale({mirror, 1, 1});
        // Samples start at 0.125 and go by 0.25, so none falls on an edge.
        for (float x = 0.125f; x < 3; x += 0.25f) {
            for (float y = 0.125f; y < 3; y += 0.25f) {
                EXPECT_EQ(At(x * mirror, y), x > 1 && x < 2 && y > 1 ? "" : "cup") << x << ", " << y;
            }
        }
        EXPECT_NEAR(Physics::Ray({1.5f * mirror, 9}, {0, -1}).at(0).point.y, 1, 1e-4);
    }
    // The loop ends mirrored, so the notch is centred on x = -1.5 with a wall 0.5 to either side.
    EXPECT_EQ(Names(Physics::InCircle({-1.5f, 2}, 0.49f)), "");
    EXPECT_EQ(Names(Physics::InCircle({-1.5f, 2}, 0.51f)), "cup");
    // A height of 3.9 around y = 3 ends at 1.05, above the notch's floor at 1; 4.1 ends at 0.95
    // and touches it.
    EXPECT_EQ(Names(Physics::InBox(Rect::Around({-1.5f, 3}, {0.9f, 3.9f}))), "");
    EXPECT_EQ(Names(Physics::InBox(Rect::Around({-1.5f, 3}, {0.9f, 4.1f}))), "cup");
}

TEST_F(PhysicsQuery, ABoxWithNoSizeFollowsItsPicture) {
    Ref<Object> thing = Spawn("{name: thing, BoxCollider: {padding: 0.1, minSize: 1}, PencilPicture: {}}");
    Ref<PencilPicture> copy = Instantiate(thing, {.position = Vec3{10, 0}})->Find<PencilPicture>();
    // Width 0.2 plus padding on both sides is 0.4, raised to the minimum of 1, so x ends at 0.5.
    // Height 2 becomes 2.2, from -0.1 to 2.1.
    EXPECT_EQ(At(0.45f, 2.05f) + "," + At(0.55f, 1) + "," + At(0, 2.2f), "thing,,");
    copy->bounds = {{-2, 0}, {2, 1}};
    // The field is a plain one, so the signal has to tell the collider that it changed.
    copy->BoundsChanged.Emit();
    EXPECT_EQ(At(12, 0.5f) + "," + At(10, 1.5f), "thing(Clone),");
}

}  // namespace
}  // namespace roam
