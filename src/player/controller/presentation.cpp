/*
 * Brings the character's picture up to date: which of its two views is drawn, what it plays, its
 * size and its labels. Present runs these steps in order, with ShowViews picking front or side and
 * ShowRenderers loading or unloading materials to match, then ChooseAnimation driving jumps,
 * walking and idling. The steps share flags such as bMove, bJump, frontSpecialAnim and
 * bIdlePlaying, some of which Idle sets when a fidget comes due. The name plate, the mission
 * arrows and the sight test are separate entry points.
 */
#include <array>
#include "avatar/tex_load_client.h"
#include "core/daily_missions.h"
#include "core/hud_state.h"
#include "core/scene_traits.h"
#include "core/yard_editing.h"
#include "items/depth_sorter.h"
#include "items/item/scene_rules.h"
#include "items/place.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "platform/skeleton/skeleton.h"
#include "player/controller/animations.h"
#include "player/follow_cam.h"
#include "player/player_controller.h"

namespace roam {

namespace {

constexpr float kWidestName = 10;
constexpr float kPlateMargin = 2;
constexpr float kBadgeGap = 0.5f;

// Squared distances from the camera: at the closest zoom, and the band inside that in which no view comes on.
constexpr float kSight = 400;
constexpr float kSightBand = 100;

constexpr float kMissionCheckDelay = 3;
constexpr float kArrowsBeyond = 4;
constexpr float kBedElevation = 0.5f;
constexpr float kWalkingSpeed = 0.25f;  // Slower than this it may show its front.
constexpr float kRunningSpeed = 1.5f;
constexpr float kWalkCycleRate = 0.4f;  // Animation time for each unit of ground.
constexpr float kRunCycleRate = 0.125f;
constexpr float kIdlePace = 0.7f;
constexpr float kIdleOverlap = 0.6f;  // Seconds before its end at which a fidget gives way.

// A jump carries it forward between these two times.
constexpr float kTakeOff = 0.1f;
constexpr float kLanding = 0.4f;
constexpr float kJumpSpeed = 8;

constexpr std::array kSideFidgets{"Basic idle - dusts cloth", "Basic idle - head scratch", "Basic idle - one foot tap",
                                  "Basic idle - tired"};

/// Above 0 beyond the limit of sight, in squared units. Without a scene camera everything is near.
float BeyondSight(const Object& character) {
    const Ref<FollowCam> camera = FollowCam::Instance();
    if (!camera) return -kSight;
    // The zoom scales the squared limit: at the closest zoom it is 400, or 20 units, and at twice
    // that factor 800, or about 28 units.
    const float zoom = HudState::Current() ? HudState::Current()->zoomFactor / HudState::kClosestZoom : 1;
    return (character.Position() - camera->object->Position()).XY().SquaredLength() - kSight * zoom;
}

// Plays the loop only when another animation is on, so it can be called in each frame without
// starting the loop over.
void KeepPlaying(Skeleton& skeleton, std::string_view loop) {
    if (skeleton.Animation() != loop) skeleton.Play(loop, true);
}

}  // namespace

Skeleton& PlayerControlMain::Front() const { return *SkeletonOf(View::Front); }
Skeleton& PlayerControlMain::Side() const { return *SkeletonOf(View::Side); }

void PlayerControlMain::FitNamePlate() {
    if (!characterNameObject->object->IsActive()) return;
    float width = characterNameObject->TextSize().x;
    // A width outside 0 to 10 is not believed and counts as 0, which leaves a plate of just the
    // margin. A width of 3 gives a plate of 5 and puts the badge at x = 2.
    if (width > kWidestName || width < 0) width = 0;
    characterNameBack->SetSize({width + kPlateMargin, characterNameBack->Size().y});
    characterBadge->object->SetLocalPosition({width / 2 + kBadgeGap, characterBadge->object->LocalPosition().y});

    // The plate lies one step behind the side view's order, the name and badge level with it, and
    // the level number one step in front of the badge.
    const int order = RendererOf(View::Side)->order;
    characterNameBack->order = order - 1;
    characterNameObject->order = characterBadge->order = order;
    characterLevelText->order = order + 1;
}

// Distance alone is not enough: while either renderer is still on, the character counts as in
// sight.
bool PlayerControlMain::IsOutOfSight() const {
    if (isForProfileImage || InDollhouseScene() || YardEditing::IsEditing() || BeyondSight(*object) <= 0) return false;
    return !RendererOf(View::Front)->IsEnabled() && !RendererOf(View::Side)->IsEnabled();
}

void PlayerControlMain::PointAtMission() {
    DailyMissions* const missions = DailyMissions::Current();
    if (!missions) return;
    // The exchange keeps the old time, so the check runs only in the frame in which the timer
    // passes 3 seconds, for instance from 2.99 to 3.01.
    const float before = std::exchange(internalTimer, internalTimer + Time::Delta());
    if (before <= kMissionCheckDelay && internalTimer > kMissionCheckDelay) {
        missions->GetCurrentMissions();  // Asking records a mission that has been completed.
        missions->GenerateMissionsIfNeeded(false);
    }

    const Ref<Object> target = missions->GetCurrentTargetObject();
    // No target gives a zero vector, whose length of 0 switches the arrows off.
    const Vec2 toTarget = target ? (target->Position() - object->Position()).XY() : Vec2{};
    targetArrows->SetActive(toTarget.Length() > kArrowsBeyond);
    targetArrowsCenter->SetLocalAngle(toTarget.Angle() - 90);  // They are drawn pointing up.
}

void PlayerControlMain::Idle() {
    // A fidget that comes due while the character is busy is dropped, not postponed: the timer
    // stays at or below 0 and the next call draws a new wait of 5 to 15 seconds.
    if (fIdleTimer <= 0) fIdleTimer = Random::Real(5, 15);
    fIdleTimer -= Time::Delta();
    if (fIdleTimer > 0 || IsAtRest() || automatronObject || isForProfileImage || sideSpecialAnim) return;

    bIdlePlaying = true;
    // The range is one wider than the table; a pick past its end stands for the stretch, which
    // plays on the front view and so needs frontSpecialAnim to bring that view up.
    const int pick = Random::Int(0, Count(kSideFidgets) + 1);
    if (HasIndex(kSideFidgets, pick)) {
        Side().Play(kSideFidgets[pick], false);
    } else {
        Front().Play("idle stretching", false);
        frontSpecialAnim = true;
    }
}

void PlayerControlMain::Present() {
    const bool isForBed = bSleep || (goToPlace && goToPlace->type == PlaceType::SLEEPING);
    for (const Ref<Object>& shown : {frontView, sideView}) {
        shown->Find<depthsortobject>()->elevation = isForBed ? kBedElevation : 0;
    }
    // Comes before ChooseAnimation, which ends a jump when it finds the side view switched off.
    ShowViews();
    // Once the front animation is over the flag is lowered, and the next ShowViews chooses the
    // view afresh. On a dance floor the flag stays up.
    if (frontSpecialAnim && Front().IsComplete() && !SceneTraits::Of(Scenes::ActiveName()).isDanceFloor) {
        frontSpecialAnim = false;
        if (bDance) Front().Play(kFrontDance, true);
    }
    // At rest nothing is chosen here, so the sitting, sleeping or dancing animation that was
    // started elsewhere plays on.
    if (!IsAtRest()) ChooseAnimation();
    if (!noControl) {
        const float size = WorldSize();
        // The sign of x is the direction it faces and has to survive the change of size.
        object->SetLocalScale({Sign(object->LocalScale().x) * size, size, size});
    }
    // Comes last because it reads the sign of the scale set above.
    KeepLabelsUpright();
}

void PlayerControlMain::ShowViews() {
    const bool isWalking = bMove && prevSpeed > kWalkingSpeed;
    if (isWalking) frontSpecialAnim = false;
    const bool needsSide = isWalking || bSleep || bJump || automatronObject || sideSpecialAnim;
    // A seated character shows its front only on a front seat, and a standing one only when it
    // dances. A special front animation or a portrait overrides this, even during a jump; walking
    // does not meet the former, as it has just cleared the flag.
    const bool facesViewer = (!needsSide && (bSit ? bFront : bDance)) || frontSpecialAnim || isForProfileImage;

    // A portrait's own camera always looks at it, however far it stands from the scene's.
    const float beyond = isForProfileImage ? -kSight : BeyondSight(*object);
    const bool isVisible = !isHidden && !YardEditing::IsEditing() && (beyond <= 0 || InDollhouseScene());
    std::array<bool, 2> isShown{};
    for (const View each : {View::Front, View::Side}) {
        const Ref<Skeleton> skeleton = SkeletonOf(each);
        const bool isWanted = isVisible && (each == View::Front) == facesViewer;
        // The band keeps a view from flickering at the limit. At the closest zoom a view that is
        // off comes on below 300 squared units, about 17.3 units away, while one that is on stays
        // until 400, or 20 units.
        isShown[static_cast<int>(each)] = isWanted && (beyond < -kSightBand || skeleton->IsEnabled());
        skeleton->SetEnabled(isShown[static_cast<int>(each)]);
    }
    ShowRenderers(isShown[static_cast<int>(View::Front)], isShown[static_cast<int>(View::Side)]);
}

void PlayerControlMain::ShowRenderers(bool front, bool side) {
    const Ref<Renderer> frontRenderer = RendererOf(View::Front);
    const Ref<Renderer> sideRenderer = RendererOf(View::Side);
    const auto load = [&](View view) {
        if (const Ref<TexLoadClient> client = ManagedClientOf(view)) client->LoadMaterials();
    };
    const auto unload = [&](View view) {
        if (const Ref<TexLoadClient> client = ManagedClientOf(view)) client->UnloadMaterials();
    };
    const auto isReady = [&](View view) {
        const Ref<TexLoadClient> client = ManagedClientOf(view);
        // A view without a managed client has nothing to wait for and counts as ready.
        return !client || client->IsMaterialReady();
    };

    // Only a renderer that is still on is unloaded, so repeated calls for a character out of sight
    // do nothing more.
    if (!front && !side) {
        for (const View view : kViews) {
            if (!RendererOf(view)->IsEnabled()) continue;
            unload(view);
            RendererOf(view)->SetEnabled(false);
        }
        return;
    }
    if (front != frontRenderer->IsEnabled()) {
        // The front goes off before the side comes on below, both within this call, so the two are
        // not drawn together.
        if (!front) {
            unload(View::Front);
            // While the materials are not ready the renderer stays off, so the condition above
            // holds again and the next call tries once more.
            frontRenderer->SetEnabled(false);
        } else if (load(View::Front); isReady(View::Front)) {
            // Until then the side view's picture stays.
            frontRenderer->SetEnabled(true);
            sideRenderer->SetEnabled(false);
        }
    }
    if (side && !sideRenderer->IsEnabled()) {
        load(View::Side);
        sideRenderer->SetEnabled(true);
    }
}

void PlayerControlMain::ChooseAnimation() {
    Skeleton& side = Side();
    if (bJump) {
        jumpTimer += Time::Delta();
        // A positive x scale moves it towards negative x. At scale 1 the window of 0.3 seconds
        // carries it about 2.4 units.
        if (jumpTimer > kTakeOff && jumpTimer < kLanding) {
            targetPosition.x -= object->LocalScale().x * kJumpSpeed * Time::Delta();
        }
        // The jump lasts as long as the side view plays it. A view that has been switched off ends
        // it too, so a character out of sight does not stay in the air.
        bJump = side.IsEnabled() && side.Animation() == kSideJump;
        return;
    }
    if (bMove) {
        const bool runs = bRun && prevSpeed > kRunningSpeed / SceneScale();
        KeepPlaying(side, runs ? "Basic - run" : kSideWalk);
        // The pace follows the ground covered, so that the feet do not slide. At scene scale 1 a
        // walk at speed 1 plays at 0.4 and a run at speed 2 at 0.25.
        side.timeScale = prevSpeed * (runs ? kRunCycleRate : kWalkCycleRate) / SceneScale();
        bIdlePlaying = false;
        return;
    }
    // A fidget of 3 seconds gives way after 2.4, and the idle loop takes over below.
    if (bIdlePlaying && side.AnimationTime() > side.AnimationLength() - kIdleOverlap) bIdlePlaying = false;
    if (bIdlePlaying) return;
    if (!frontSpecialAnim && !bSpecialZone) KeepPlaying(Front(), kFrontIdle);
    KeepPlaying(side, kSideIdle);
    side.timeScale = kIdlePace;
}

void PlayerControlMain::KeepLabelsUpright() {
    // The labels inherit the character's mirrored scale, and the same sign once more cancels it:
    // -1 times -1 gives 1, so text stays readable.
    const float facing = Sign(object->LocalScale().x);
    const float plateSize = InMainScene() ? 0.7f : noControl ? 0.35f : 0.5f;
    characterNameObject->object->SetLocalScale(Vec3{facing, 1, 1} * plateSize);
    chatText->object->SetLocalScale({facing, 1, 1});
    targetArrows->SetLocalScale({facing, 0.5f, 1});  // They lie on the ground.
    if (isHidden) characterNameObject->object->SetActive(false);
}

}  // namespace roam
