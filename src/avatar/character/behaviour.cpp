// A character from frame to frame: its poses, its blinking and the scene's light on it.

#include "avatar/character_renderer.h"
#include "avatar/head_fitting.h"
#include "core/doll_bar.h"
#include "core/hud_state.h"
#include "core/scene_config.h"
#include "core/scene_state.h"
#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/skeleton/skeleton.h"

namespace roam {
namespace {

constexpr std::string_view kFrontSit = "frontal sit";
constexpr std::string_view kSideSit = "Basic - sit idle";
constexpr std::string_view kSleep = "Basic - SLEEP IDLE";

constexpr float kDozeSeconds = 1.5f;
// Must stay above 0, because RunsOut takes 0 for a timer that is not running and the eyes' rebuild
// would not come.
constexpr float kForcedDozeSeconds = 0.01f;
constexpr float kLyingAngle = 90;

// Where a preview stands before its camera.
constexpr float kPreviewDepth = 5;
constexpr float kStoreFloor = -2.09f;
constexpr float kLargestInStore = 1.25f;
// A character of size 1 stands at -2.09, the same as the store's floor; one of size 0.5 stands at
// -0.99.
constexpr float PreviewFloor(float size) { return size * -2.2f + 0.11f; }

/// Runs a timer that is above 0, and answers whether it has just run out.
bool RunsOut(float& timer) {
    // A stopped timer rests at exactly 0, so the end is reported once. With 0.01 left and a frame
    // of 0.016 the timer is clamped to 0 and the answer is true; in the next frame it is false.
    if (timer == 0) return false;
    timer = std::max(timer - Time::Delta(), 0.0f);
    return timer == 0;
}

}  // namespace

ROAM_COMPONENT(CharacterRenderer);

void CharacterRenderer::Describe(Type<CharacterRenderer>& type) {
    type.Extends<CharacterLook>();
    type.Field("baby", &CharacterRenderer::baby);
    type.Field("currentDollID", &CharacterRenderer::currentDollID);
    type.Field("hasToGenerate", &CharacterRenderer::hasToGenerate);
    type.Field("isGirl", &CharacterRenderer::isGirl);
    type.Field("isNPC", &CharacterRenderer::isNPC);
    type.Field("isUiRender", &CharacterRenderer::isUiRender);
    type.Field("scaling", &CharacterRenderer::scaling);
    type.Field("hidden", &CharacterRenderer::hidden).InspectOnly();
    type.Field("locked", &CharacterRenderer::locked).InspectOnly();
    type.Field("inStore", &CharacterRenderer::inStore).InspectOnly();
    type.Field("bSleep", &CharacterRenderer::bSleep).InspectOnly();
    type.Field("bSit", &CharacterRenderer::bSit).InspectOnly();
    type.Field("isSpecialAnimPlayed", &CharacterRenderer::isSpecialAnimPlayed).InspectOnly();
}

void CharacterRenderer::Wake() {
    if (isDoll) SetAutoControlMeshRenderer();
    // A template's texture is shared by all its instances, and two previews must not draw over each other.
    if (const auto camera = object->Find<Camera>(); camera && camera->target) {
        camera->target = Asset<Texture>(std::make_shared<Texture>(camera->target->Width(), camera->target->Height()));
    }
}

// The side skeleton is optional. UpdateCoords runs whenever a pose is ready, so its placing and
// fitting are renewed after the animation has moved the bones.
void CharacterRenderer::Start() {
    animator = object->Find<Animator>();
    for (const View view : kViews) {
        if (const auto skeleton = SkeletonOf(view)) {
            skeleton->localPoseReady.Subscribe(this, [this, view] { UpdateCoords(view); });
        }
    }
}

void CharacterRenderer::Update() {
    FollowSceneTint();
    if (animator) FollowPose();
    // Tried again in each frame until the catalogue has loaded.
    if (!bInitialized) InitializeWhenReady();
    if (RunsOut(specialAnimTimeOut)) StopSpecialAnim();

    // Visibility is set from `hidden` in each frame, so switching the view objects on or off
    // elsewhere does not last.
    if (sideView) sideView->SetActive(!hidden);
    frontView->SetActive(!hidden);

    Blink();
    // The rebuild that Sleep put off.
    if (RunsOut(eyeCloseTimer)) GenerateSkin();
    // Stops any front animation of an idle doll. One that should go on playing needs one of these
    // flags, or it ends in the next frame.
    if (isDoll && !bSit && !isNPC && !locked && !hidden && !isSpecialAnimPlayed) Rest(View::Front);
}

void CharacterRenderer::FollowSceneTint() {
    const auto scene = SceneConfig::Instance();
    if (!scene || !scene->bTinting || isUiRender || !isSceneDoll) return;
    // The hidden view too, or it would show the light of an hour ago until the next blink.
    for (const View view : kViews) {
        if (const auto renderer = RendererOf(view)) renderer->color = scene->lerpCol;
    }
}

void CharacterRenderer::FollowPose() {
    // Only the waking side is handled here. LieDown sets "sleep" and the angle, and both stay
    // until bSleep is cleared.
    if (!bSleep) {
        animator->SetBool("sleep", false);
        if (object->Angle() != 0) object->SetAngle(0);
    }
    animator->SetBool("sit", bSit && sideView && RendererOf(View::Side)->IsEnabled());
}

// Has an effect only after Sleep has set bSleep. A facing of 1 turns the object to 90 degrees, -1
// to -90.
void CharacterRenderer::LieDown(float facing) {
    if (!animator || !bSleep) return;
    animator->SetBool("sleep", true);
    object->SetAngle(kLyingAngle * facing);
}

// Initialize returns without doing anything while the catalogue is missing or empty, hence the
// second test. The room's own character then copies the doll that the HUD points at.
void CharacterRenderer::InitializeWhenReady() {
    Initialize();
    if (!bInitialized) return;
    const auto hud = HudState::Current();
    const auto room = SceneState::Current();
    if (hud && hud->targetDoll && room && room->characterRenderer == object) {
        CopyDoll(hud->targetDoll, false);
    } else if (isDoll && !currentDollID.empty()) {
        SetDoll(currentDollID);  // It was named before there were lists to dress it from.
    }
}

// A character outside the scene blinks along with the one it portrays: the HUD's target doll, else
// the first doll of the menu in a dollhouse, else the local player. In a dollhouse with no dolls
// in the menu it does not blink at all. Scene dolls, and characters with nobody to follow, keep
// their own time.
void CharacterRenderer::Blink() {
    const auto hud = HudState::Current();
    if (hud && !isSceneDoll) {
        const auto room = SceneState::Current();
        if (hud->targetDoll) return MirrorBlink(hud->targetDoll);
        if (room && room->isDollhouse) {
            const DollBar* const menu = DollBar::Current();
            if (menu && !menu->dolls.empty()) MirrorBlink(menu->dolls.front());
            return;
        }
        if (room && room->localPlayer) return MirrorBlink(room->localPlayer);
    }
    // While hidden, AdvanceBlink is not called and no rebuild is spent on a blink.
    if (!hidden && AdvanceBlink()) GenerateSkin();
}

void CharacterRenderer::MirrorBlink(Ref<Object> character) {
    const auto other = character ? character->Find<CharacterLook>() : nullptr;
    // Rebuilds only when the two differ, which is twice for a blink: once as the eyes close and
    // once as they open.
    if (!other || other->bBlink == bBlink) return;
    bBlink = other->bBlink;
    GenerateSkin();
}

void CharacterRenderer::UpdateCoords(View view) {
    if (!isDoll) return;
    const Ref<Skeleton> skeleton = SkeletonOf(view);
    // An object with a camera is a preview, so its skeleton is placed before that camera. In the
    // store a size of 1.4 is cut to 1.25 and the floor is fixed; elsewhere the floor follows the
    // size.
    if (object->Find<Camera>()) {
        const float size = AvatarScale(AgeGroupOf(currentDollID));
        skeleton->object->SetLocalPosition({0, inStore ? kStoreFloor : PreviewFloor(size), kPreviewDepth});
        skeleton->object->SetLocalScale(kUnitScale * (inStore ? std::min(size, kLargestInStore) : size));
    }
    HeadFitting::OfDoll(scaling).Apply(*skeleton);
}

CharacterLook::View CharacterRenderer::ViewOfPose() const {
    const bool inProfile = bSleep || (bSit && bSitSide) || (isSpecialAnimPlayed && !frontSpecialAnim);
    return inProfile ? View::Side : View::Front;
}

void CharacterRenderer::ShowView(View view) {
    const auto side = RendererOf(View::Side);
    if (side) side->SetEnabled(view == View::Side);
    // Without a side view the front stays on whichever view was asked for, or the character would
    // vanish.
    RendererOf(View::Front)->SetEnabled(view == View::Front || !side);
}

// Update calls this in nearly each frame for an idle doll, so a skeleton with no animation is left
// alone.
void CharacterRenderer::Rest(View view) {
    const auto skeleton = SkeletonOf(view);
    if (skeleton && !skeleton->Animation().empty()) skeleton->Stop();
}

void CharacterRenderer::Play(View view, std::string_view animation, bool loop) {
    if (const auto skeleton = SkeletonOf(view)) skeleton->Play(animation, loop);
}

// Refused during a special animation, whose view and pose would be replaced. Sitting to the front
// leaves the side skeleton as it is, sitting sideways starts the sitting pose on both, and
// standing up puts the side skeleton back to the sleeping pose and rests the front.
void CharacterRenderer::Sit(bool sit, bool side) {
    if (isSpecialAnimPlayed) return;
    bSit = sit;
    bSitSide = side;
    ShowView(sit && side ? View::Side : View::Front);
    if (!sit || side) {
        Rest(View::Side);
        Play(View::Side, sit ? kSideSit : kSleep);
    }
    sit ? Play(View::Front, kFrontSit) : Rest(View::Front);

    if (!bSleep) return;
    // Cleared before the rebuild, so that the new skin is that of a waking character. One that was
    // not asleep needs no rebuild.
    bSleep = false;
    GenerateSkin();
}

void CharacterRenderer::Sleep(bool sleep, bool bForced) {
    if (isSpecialAnimPlayed) return;
    bSleep = sleep;
    ShowView(sleep ? View::Side : View::Front);
    // Waking rebuilds at once. Falling asleep leaves the skin alone until eyeCloseTimer runs out
    // in Update, after 1.5 seconds or, when forced, 0.01.
    if (!sleep) return GenerateSkin();
    Play(View::Side, kSleep);
    eyeCloseTimer = bForced ? kForcedDozeSeconds : kDozeSeconds;
}

// A timeOut of 0 sets no timer, so the animation lasts until StopSpecialAnim is called; 2 ends it
// after about two seconds. Until then Sit and Sleep are ignored. A second call replaces the
// running animation and its timer.
void CharacterRenderer::PlaySpecialAnim(std::string_view anim, bool bFront, bool bLoop, float timeOut) {
    specialAnimTimeOut = timeOut;
    isSpecialAnimPlayed = true;
    frontSpecialAnim = bFront;
    const View view = bFront ? View::Front : View::Side;
    Rest(view);
    Play(view, anim, bLoop);
    ShowView(view);
}

// Returns to the resting front view whatever the pose was before. The flag is cleared first, so
// that the rebuild no longer counts the animation as playing.
void CharacterRenderer::StopSpecialAnim() {
    isSpecialAnimPlayed = false;
    for (const View view : kViews) Rest(view);
    ShowView(View::Front);
    GenerateSkin();
}

// `scaling` is kept as well because UpdateCoords fits the head by it.
void CharacterRenderer::SetScaling(float scale) {
    scaling = scale;
    object->SetLocalScale(kUnitScale * scale);
}

// Sets `hidden` too, since Update would otherwise show the views again in the next frame. With
// false it therefore also reveals a character that was hidden for another reason, as SetDoll does.
void CharacterRenderer::SetBaby(bool bBaby) {
    isBaby = hidden = bBaby;
    if (baby) baby->SetActive(bBaby);
    frontView->SetActive(!bBaby);
}

void CharacterRenderer::TurnOn() {
    // Built before the camera goes on, so that its first picture shows the current look.
    GenerateSkin();
    if (const auto camera = object->Find<Camera>()) camera->SetEnabled(true);
}

void CharacterRenderer::TurnOff() {
    if (const auto camera = object->Find<Camera>()) camera->SetEnabled(false);
}

}  // namespace roam
