/*
 * Covers what stands along a street: hotspots that swap sprites, play sound or lead to other
 * scenes, buildings that stream in and out with the camera, cars, and animators that keep their
 * state. The fixture sets up a camera and the managers in SetUp, and each test spawns its own
 * objects, lets time run and reads the components back. Saved state is checked both by hand,
 * through GetSaveData and SetSaveData, and by way of a building that unloads and returns.
 */
#include "app/hud.h"
#include "core/scene_config.h"
#include "items/room_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/device/screen.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/text.h"
#include "platform/ui/slider.h"
#include "player/dynamic_content.h"
#include "player/hotspot.h"
#include "player/traffic.h"
#include "support/engine_test.h"

namespace roam {
namespace {

class StreetTest : public EngineTest {
public:
    void SetUp() override {
        camera = Spawn("{name: camera, at: [0, 0, -20], Camera: {}, FollowCam: {enabled: false}}");
        Spawn("{name: managers, NetworkRoomManager: {}, SceneConfig: {}}");
    }
    // Runs a tenth of a second before handing the hotspot over, so that it has started when the
    // test presses it. The sound source starts disabled, which leaves switching it on to the
    // hotspot.
    Ref<ActionIcon> Hotspot(const std::string& fields) {
        const Ref<Object> made =
            Spawn("{name: switch, SpriteRenderer: {}, UniqueID: {}, SoundSource: {enabled: false}, ActionIcon: {" +
                  fields + "}}");
        RunFor(0.1f);
        return made->Find<ActionIcon>();
    }
    static std::string Sprites(int count) {
        return "spritesToSwap: [" + Join(std::vector<std::string>(count, "app/sun"), ", ") + "]";
    }

    Ref<Object> camera;
};

TEST_F(StreetTest, PressesStepThroughSpritesAndAutomaticOnesPauseAtTheirStops) {
    // The numbers are the sprite indices expected after successive presses. A stop at every third
    // of six sprites means resting at 2 or 5.
    const std::pair<std::string, std::vector<int>> cases[] = {
        {Sprites(4), {1, 2, 3, 0}},
        {Sprites(6) + ", autoSwap: true, autoSwapTime: 0.1, autoSwapStopAtEvery: 3", {5, 2, 5}},
        {Sprites(3) + ", autoSwap: true, autoSwapTime: 0.1", {0}}};
    for (const auto& [fields, stops] : cases) {
        const Ref<ActionIcon> hotspot = Hotspot(fields);
        for (const int stop : stops) {
            hotspot->OnPress({}, false, false);
            // At 0.1 seconds a sprite, the three steps between two stops take about 0.3, so the
            // index is read at rest.
            RunFor(1);
            EXPECT_EQ(hotspot->swapIndex, stop) << fields;
        }
    }
}

TEST_F(StreetTest, ASavedSpriteThatDoesNotExistIsIgnored) {
    const Ref<ActionIcon> hotspot = Hotspot(Sprites(3));
    // Index 2 is the last of three sprites and is taken; -1 and 3 lie just outside on either side
    // and must leave it at 2.
    for (const int index : {2, -1, 3}) {
        hotspot->SetSaveData({.paramList = {{"swapindex", index}}}, kSceneRecord, false);
        EXPECT_EQ(hotspot->swapIndex, 2);
    }
}

TEST_F(StreetTest, ARadioPlaysExactlyWhileItIsOn) {
    const Ref<ActionIcon> radio = Hotspot("bAudioSource: true");
    const Ref<SoundSource> source = radio->object->Find<SoundSource>();
    radio->OnPress({}, false, false);
    EXPECT_TRUE(source->IsEnabled());
    // Saved while the radio is on, so that restoring it after the Reset has to switch the sound on
    // again.
    const objectData saved = *radio->GetSaveData(kSceneRecord);
    radio->Reset();
    EXPECT_FALSE(source->IsEnabled());
    radio->SetSaveData(saved, kSceneRecord, false);
    EXPECT_TRUE(source->IsEnabled());
}

TEST_F(StreetTest, ABuildingStreamsOutAndComesBackWithEachSwitchAsItWas) {
    AddContent("templates/hut.yaml", R"(
children:
  - name: door
    each: [[0, 0], [1, 0]]
    Animator: {controller: {states: {shut: {}, open: {}}, transitions: [shut -> open if click]}}
)");
    const Ref<Object> anchor = Spawn("{name: plot, DynamicContent: {resourceName: hut}}");
    const auto doorsFrom = [&](float cameraY) {
        camera->SetPosition({0, cameraY, -20});
        Step(5);
        return anchor->FindAllInChildren<Animator>();
    };
    doorsFrom(0).at(0)->SetBool("click", true);
    // Loading and unloading happen at different distances. At 9 a loaded building stays, at 12 it
    // goes, and back at 9 it is still gone until the camera comes closer. With a single limit, a
    // camera hovering around it would load and unload again and again.
    EXPECT_EQ(doorsFrom(9).size(), 2u);
    EXPECT_TRUE(doorsFrom(12).empty());
    EXPECT_TRUE(doorsFrom(9).empty());
    const std::vector<Ref<Animator>> doors = doorsFrom(0);
    // The doors are new objects made from the template, so the click on the first must come from
    // what was kept at unloading, matched to the right one of two doors with the same name.
    EXPECT_TRUE(doors.at(0)->GetBool("click"));
    EXPECT_FALSE(doors.at(1)->GetBool("click"));
}

TEST_F(StreetTest, ACarWaitsForWhatIsInItsWayEvenOnTopOfIt) {
    // The car is 18 long, so its front starts at 9. The first barrier stands ahead of it, with its
    // near face at 11.5; the second lies inside the car from the start.
    for (const char* place : {"[12, 0]", "[0, 0]"}) {
        const Ref<Object> road = Spawn(Concat(R"({name: road, children: [
            {name: end, at: [30, 0], TrafficWaypoint: {}},
            {name: barrier, tag: traffic, BoxCollider: {size: [1, 1]}, at: )",
                                              place, R"(},
            {name: car, BoxCollider: {size: [18, 1], trigger: true},
             TrafficCar: {speed: 5, bActive: true, targetObject: end}}]})"));
        const Ref<Object> car = road->FindChild("car");
        // Unhindered, the car would cover 40 units in this time and be past its goal at 30.
        RunFor(8);
        EXPECT_LT(car->Position().x, 7) << place;
        road->FindChild("barrier")->SetActive(false);
        // A car that reaches its last waypoint is destroyed, which turns the reference false.
        EXPECT_TRUE(RunUntil([&] { return !car; }));
    }
}

TEST_F(StreetTest, BuildingDoorsGrowWithTheZoomButTheSmallGamesDoorsDoNot) {
    Spawn("{use: app/hud}");
    RunFor(0.1f);
    Slider& zoom = *main_ui::Instance()->zoomSlider;
    // The scene's type alone does not decide: match4 and tictactoe share one, yet only the door to
    // match4 grows.
    const std::pair<std::string, bool> cases[] = {{"sceneToLoad: dollhouse_home, sceneType: dollhouse", true},
                                                  {"sceneToLoad: match4, sceneType: minigame_singleonly", true},
                                                  {"sceneToLoad: tictactoe, sceneType: minigame_singleonly", false},
                                                  {"sceneToLoad: tictactoe, sceneType: minigame", false}};
    for (const auto& [fields, grows] : cases) {
        const Ref<ActionIcon> door = Hotspot(fields);
        zoom.SetValue(0.5f);
        RunFor(0.1f);
        // Half zoom adds half to the scale, and zoom 0 must bring it back to exactly 1.
        EXPECT_FLOAT_EQ(door->object->LocalScale().x, grows ? 1.5f : 1) << fields;
        zoom.SetValue(0);
        RunFor(0.1f);
        EXPECT_FLOAT_EQ(door->object->LocalScale().x, 1) << fields;
        door->object->Destroy();
    }
}

// A door's arrow hides while a button of the interface lies over any of it, which would take the tap that it invites,
// and shows again once the button has moved on. The doors in view are judged together, each by its own place.
TEST_F(StreetTest, ADoorsArrowHidesUnderAButtonAndShowsAgainOnceTheButtonMovesOn) {
    Screen::Resize(2048, 1536);  // A canvas unit is a pixel.
    std::vector<Ref<SpriteRenderer>> arrows;
    for (const float x : {-4.0f, 0.0f, 4.0f}) {
        const Ref<Object> door = Spawn("{name: door, at: [" + std::to_string(x) +
                                       ", 0], ActionIcon: {sceneToLoad: dollhouse_home, arrowObject: arrow}, "
                                       "children: [{name: arrow, SpriteRenderer: {sprite: app/sun}}]}");
        arrows.push_back(door->FindChild("arrow")->Find<SpriteRenderer>());
    }
    const Ref<Object> canvas = Spawn("{name: canvas, Canvas: {}}");
    const Ref<Object> button = Spawn("{name: button, Widget: {size: 120}, Button: {}}", canvas);
    const auto showing = [&] {
        std::vector<bool> shown;
        for (const Ref<SpriteRenderer>& arrow : arrows) shown.push_back(arrow->IsEnabled());
        return shown;
    };
    const auto buttonOver = [&](const Ref<SpriteRenderer>& arrow, Vec2 by) {
        const Vec2 pixel = camera->Find<Camera>()->WorldToScreen(arrow->Bounds().Center()) + by;
        // A local position counts from the canvas centre, so half the screen is taken off the
        // pixel. The step then lets the doors judge the button's new place.
        button->SetLocalPosition(Vec3(pixel - Vec2{1024, 768}));
        Step();
    };
    buttonOver(arrows[1], {});
    EXPECT_EQ(showing(), (std::vector{true, false, true}));
    buttonOver(arrows[2], {});
    EXPECT_EQ(showing(), (std::vector{true, true, false}));
    // Over one corner of it only, the one away from its neighbour, whose picture it overlaps.
    const Vec2 corner = arrows[0]->Bounds().min - arrows[0]->Bounds().Center();
    // The difference of two projected points turns the corner's offset from world units into
    // pixels. The button reaches 60 from its centre, so moving it 50 outward leaves an overlap of
    // 10 pixels each way.
    buttonOver(arrows[0], camera->Find<Camera>()->WorldToScreen(corner) - camera->Find<Camera>()->WorldToScreen({}) -
                              Vec2{50, 50});
    EXPECT_EQ(showing(), (std::vector{false, true, true}));
    // Over the middle of one edge, far from its corners and its middle.
    const Ref<Camera> view = camera->Find<Camera>();
    const float edge =
        view->WorldToScreen(arrows[2]->Bounds().min).y - view->WorldToScreen(arrows[2]->Bounds().Center()).y;
    // The edge offset is negative, being the lower one. The button's centre lies 15 pixels below
    // it, so its top reaches 45 into the arrow.
    buttonOver(arrows[2], {0, edge - 15});
    EXPECT_EQ(showing(), (std::vector{true, true, false}));
    button->SetActive(false);
    Step();
    EXPECT_EQ(showing(), (std::vector{true, true, true}));
}

TEST_F(StreetTest, AnAnimatorCanBeMadeToOutlastBeingSwitchedOff) {
    const Ref<Object> lid = Spawn(R"({name: lid, PreserveAnimatorOnDisable: {},
        Animator: {controller: {states: {shut: {}, open: {length: 4}}, transitions: [shut -> open if click]}}})");
    const Ref<Animator> animator = lid->Find<Animator>();
    animator->SetBool("click", true);
    RunFor(1);
    // Off and on again with no frame between them, so the state must be kept and restored by the
    // switching itself.
    lid->SetActive(false);
    lid->SetActive(true);
    EXPECT_TRUE(animator->GetBool("click"));
    EXPECT_EQ(animator->StateName(), "open");
    // One second into a state of length 4 is 0.25, so the animation resumes where it was and does
    // not start over.
    EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 0.02f);
}

}  // namespace
}  // namespace roam
