/*
 * Tests walking, the avatar's states and pictures, and the shared text input. The path tests plan
 * walks around colliders without an avatar; the avatar tests load a room, give orders to the local
 * avatar and step frames until its state settles; the last test plays the part of the native text
 * field by feeding reports to its listener.
 */
#include "avatar/tex_load_manager.h"
#include "core/game_state.h"
#include "items/place.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/scenes.h"
#include "platform/skeleton/skeleton.h"
#include "player/custom_input.h"
#include "player/path_finder.h"
#include "player/player_controller.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using PathFinderTest = EngineTest;

TEST_F(PathFinderTest, GoesRoundTheNearerEndOfAWall) {
    for (const float side : {1.0f, -1.0f}) {
        const Ref<Object> wall = Spawn("{name: wall, BoxCollider: {size: [1, 8]}}");
        // With side 1 the wall reaches from -6.5 to 1.5, so the upper end is nearer to the line of
        // the walk. With side -1 all is mirrored, and multiplying y by side lets one check serve
        // both.
        wall->SetPosition({0, -2.5f * side});
        const PlannedWalk walk = PlanWalk({-5, 0}, {5, 0});
        ASSERT_FALSE(walk.points.empty());
        EXPECT_EQ(walk.points.back(), Vec3(5, 0));
        for (const Vec3& point : walk.points) {
            EXPECT_GT(point.y * side, -0.5f);
            EXPECT_TRUE(Physics::AtPoint(point.XY()).empty());
        }
        // Otherwise the first wall would still stand in the second round and close the shorter
        // way.
        wall->SetActive(false);
    }
}

TEST_F(PathFinderTest, IgnoresTriggersAndDrawsABuriedGoalBack) {
    Spawn("{name: zone, BoxCollider: {size: [2, 2], trigger: true}}");
    Spawn("{name: rock, at: [10, 0], BoxCollider: {size: [3.4, 3.4]}}");
    const PlannedWalk walk = PlanWalk({-5, 0}, {10, 0});
    // No points means that the way is straight, although the trigger lies across it. The rock's
    // near face is at 10 - 1.7 = 8.3, and the goal is drawn back to 0.8 in front of it.
    EXPECT_TRUE(walk.points.empty());
    EXPECT_NEAR(walk.goal.x, 7.5f, 0.01f);
}

class AvatarTest : public EngineTest {
protected:
    AvatarTest() {
        LoadScene("test_room_01");
        Step(2);
        avatar = PlayerControlMain::Local();
    }

    const std::string& Playing(CharacterLook::View view) const { return avatar->SkeletonOf(view)->Animation(); }

    Ref<PlayerControlMain> avatar;
};

TEST_F(AvatarTest, AWalkIntoAWallGivesUp) {
    avatar->targetPosition = {-3, 8};
    Step(2);
    EXPECT_TRUE(avatar->IsMoving());
    EXPECT_TRUE(RunUntil([&] { return !avatar->IsMoving(); }));
    // Giving up also pulls the target back from y = 8, so the avatar does not set off against the
    // wall again.
    EXPECT_LT(avatar->targetPosition.y, 2);
}

TEST_F(AvatarTest, APlaceIsFreedByAChangeOfMindAndByLeaving) {
    const Ref<Place> bed = Scenes::FindByName("bed/place")->Find<Place>();
    const Ref<Place> stool = Scenes::FindByName("stool/place")->Find<Place>();
    avatar->GoToPlace(bed);
    avatar->GoToPlace(stool);
    // No frame has run since the two orders, so the change of mind itself must free the bed.
    EXPECT_FALSE(bed->isOccupied);
    ASSERT_TRUE(RunUntil([&] { return avatar->IsSitting(); }));
    EXPECT_EQ(Playing(CharacterLook::View::Side), "Basic - sit");

    avatar->object->Destroy();
    Step();
    EXPECT_FALSE(stool->isOccupied);
}

TEST_F(AvatarTest, EveryDanceEndsInACheerAndAJumpLands) {
    // Thirteen orders, one frame apart, each cutting off the dance before it. The cheer has to
    // follow from whatever state they leave behind.
    for (int move = -1; move <= 11; ++move) {
        avatar->Dance(move);
        Step();
    }
    avatar->StopDancing();
    Step(5);
    EXPECT_EQ(Playing(CharacterLook::View::Front), "cheer");
    EXPECT_TRUE(RunUntil([&] { return !avatar->frontSpecialAnim; }));

    // Jumping straight from sleep must wake the avatar as well.
    avatar->Sleep();
    avatar->Jump();
    Step(5);
    EXPECT_FALSE(avatar->bSleep);
    EXPECT_EQ(Playing(CharacterLook::View::Side), "Basic - jump");
    EXPECT_TRUE(RunUntil([&] { return !avatar->bJump && !avatar->bMove; }));
}

TEST_F(AvatarTest, AViewIsShownOnlyWithItsPicturesAndOneAtATime) {
    using enum CharacterLook::View;
    int shown = 0;
    // Counts the enabled views anew on each call. None at all passes, since neither can show while
    // its sheets load, so callers that need a picture also test shown, and must do so after the
    // call.
    const auto check = [&] {
        shown = 0;
        for (const CharacterLook::View view : {Front, Side}) {
            const Ref<Renderer> renderer = avatar->RendererOf(view);
            if (!renderer->IsEnabled()) continue;
            ++shown;
            if (renderer->Bounds().Height() < 1) return testing::AssertionFailure() << "an empty view is shown";
        }
        return shown <= 1 ? testing::AssertionSuccess() : testing::AssertionFailure() << "both views are shown";
    };
    // The count of loaded sheets is shared by all avatars, so others in the room would keep it
    // above zero.
    for (const Ref<PlayerControlMain>& other : Scenes::FindAll<PlayerControlMain>()) {
        if (other != avatar) other->object->Destroy();
    }
    ASSERT_TRUE(RunUntil([&] { return check() && shown == 1; }));

    // Hidden, it lets go of its sheets; shown again, it waits for them.
    avatar->isHidden = true;
    Step(TexLoadManager::kUnloadDelayFrames + 2);
    EXPECT_FALSE(check() && shown > 0);
    EXPECT_EQ(TexLoadManager::Instance()->CurrentlyLoaded, 0);
    avatar->isHidden = false;
    for (int move = 0; move < 3; ++move) {
        avatar->Dance(move);
        // Checks before every step, so a single frame with both views, or with an empty one, fails
        // the test.
        for (int frame = 0; frame < 40; ++frame, Step()) ASSERT_TRUE(check()) << move << " " << frame;
    }
    EXPECT_TRUE(avatar->RendererOf(Front)->IsEnabled());
    avatar->StopDancing();
    for (int frame = 0; frame < 240; ++frame, Step()) ASSERT_TRUE(check()) << frame;
    EXPECT_TRUE(avatar->RendererOf(Side)->IsEnabled());
}

TEST_F(AvatarTest, BubblesLastFourSecondsAndAnUnknownEmojiIsText) {
    avatar->OnEmoji(":like:");
    Step();
    EXPECT_TRUE(avatar->emojiBubble->IsActive());
    EXPECT_FALSE(avatar->chatBubble->object->IsActive());

    avatar->OnEmoji(":hi:");
    // Of the four seconds, half of one is left, and the text has faded to half. The later 0.6
    // brings the total to 4.1, past the end.
    RunFor(3.5f);
    EXPECT_EQ(avatar->chatText->text, ":hi:");
    EXPECT_EQ(avatar->chatBubble->Size(), (Vec2{3, 1.5f}));
    EXPECT_NEAR(avatar->chatText->color.a, 0.5f, 0.05f);
    RunFor(0.6f);
    EXPECT_FALSE(avatar->chatBubble->object->IsActive());
    EXPECT_FALSE(avatar->emojiBubble->IsActive());
}

using CustomInputTest = EngineTest;

TEST_F(CustomInputTest, OneFieldIsOpenAtATimeAndReportsToTheLastCaller) {
    // Static because the member functions of a local struct cannot use the test's ordinary local
    // variables.
    static int openFields = 0;
    struct Field : NativeTextInput {
        void Show(const std::string&, bool) override { ++openFields; }
        void Close() override { --openFields; }
    };
    NativeTextInput::Listener report;
    NativeTextInput::create = [&](NativeTextInput::Listener listener) {
        report = listener;
        return std::make_unique<Field>();
    };
    const auto input = Spawn("{name: input, CustomInput: {cover: cover}, children: [{name: cover, active: false}]}");
    const Ref<Object> cover = input->Child(0);

    std::vector<std::string> heard;
    // The second call takes over the open field, so this callback must never run.
    CustomInput::Show("", false, [](const auto&) { ADD_FAILURE(); });
    CustomInput::Show("", false, [&](const auto& text) { heard.push_back(text.value_or("closed")); });
    // Code 1 reaches no caller, code 2 delivers the text, and code 0 closes the field and passes
    // an empty optional. Input that is not JSON is ignored and leaves the field open.
    report(R"({"code": 1, "data": "300"})");
    report(R"({"code": 2, "data": "Mia"})");
    report("nonsense");
    EXPECT_EQ(openFields, 1);
    EXPECT_TRUE(cover->IsActive());

    report(R"({"code": 0})");
    EXPECT_EQ(openFields, 0);
    EXPECT_FALSE(cover->IsActive());
    EXPECT_THAT(heard, testing::ElementsAre("Mia", "closed"));
    // The factory is global and captures a local variable by reference, so it must not outlive
    // this test.
    NativeTextInput::create = nullptr;
}

}  // namespace
}  // namespace roam
