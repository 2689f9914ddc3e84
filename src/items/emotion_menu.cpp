/*
 * Opens a ring of faces around a doll or baby when its face is tapped, and applies the emotion
 * that is picked from it. Update leads from the tap on the face to the open ring, and from a
 * pressed button to Choose, which sets the emotion, sends it to the other player in shared play
 * and plays the voice. The timer is shared by all the steps: while it runs, taps on the face are
 * dropped and touches do not close the ring.
 */
#include "items/emotion_menu.h"

#include "avatar/character_renderer.h"
#include "core/catalogue/catalogue.h"
#include "core/hud_state.h"
#include "core/scene_state.h"
#include "items/baby.h"
#include "items/item/frame_steps.h"
#include "items/pressable.h"
#include "items/room_manager.h"
#include "platform/animation/animator.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/lists.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {

namespace {

constexpr float kPauseAfterClosing = 0.5f;
constexpr float kPauseAfterChoosing = 1;
constexpr float kOutdoorEnlargement = 1.2f;
/// The least radius of a face's touch target on the screen, as a share of the screen's height: what a face has
/// indoors, close up. A doll that is drawn smaller, as in the town or from afar, keeps a face as easy to tap.
constexpr float kLeastFaceReach = 0.074f;
constexpr float kRadiusTolerance = 0.01f;  ///< Collider units: a smaller change is not worth rebuilding the shape.
constexpr const char* kBoysRing = "click";
constexpr const char* kGirlsRing = "girl";

}  // namespace

ROAM_COMPONENT(dollhouse_emotions);

void dollhouse_emotions::Describe(Type<dollhouse_emotions>& type) {
    type.Field("doll", &dollhouse_emotions::doll);
    type.Field("baby", &dollhouse_emotions::baby);
    type.Field("dollface", &dollhouse_emotions::dollface).Required();
    type.Field("emoteButton", &dollhouse_emotions::emoteButton);
    type.Field("emoteClicked", &dollhouse_emotions::emoteClicked).InspectOnly();
    type.Field("currentEmotion", &dollhouse_emotions::currentEmotion).InspectOnly();
}

// Clips lie in blocks by age and sex: a boy of age 1 starts at 30, while a girl's button 6 at that
// age gives 6 + 18 = 24. Babies share one block for both sexes. An unknown age gives -1, which
// EmoteSound rejects as an index.
int dollhouse_emotions::VoiceIndex(int age, bool female, int button) {
    // By age. A girl's buttons count from 6, so her clips begin that much further on.
    constexpr std::array kMaleOffsets{0, 30, 0, 18};
    constexpr std::array kFemaleOffsets{0, 18, 6, 0};
    if (age == 0) return button % kRingSize;
    if (!HasIndex(kMaleOffsets, age)) return -1;
    return button + (female ? kFemaleOffsets : kMaleOffsets)[age];
}

void dollhouse_emotions::Wake() {
    animator = object->Find<Animator>();
    // The authored radius is kept, because KeepFaceWithinReach overwrites the collider's and must
    // be able to shrink it back when the view comes closer.
    if (const Ref<CircleCollider> face = dollface->object->Find<CircleCollider>()) faceRadius = face->Radius();
}

void dollhouse_emotions::KeepFaceWithinReach() {
    const Ref<CircleCollider> face = dollface->object->Find<CircleCollider>();
    const Ref<Camera> camera = Camera::Main();
    const float scale = std::abs(dollface->object->WorldScale().x);
    if (!face || !camera || scale <= 0) return;
    const Vec2 at = dollface->object->Position().XY();
    // Projecting two points one world unit apart gives the scale on the screen at the present
    // zoom.
    const float pixelsPerUnit = Distance(camera->WorldToScreen(at), camera->WorldToScreen(at + Vec2{1, 0}));
    if (pixelsPerUnit <= 0) return;
    // On a screen 1000 pixels high the least reach is 74 pixels. At 50 pixels a unit that is 1.48
    // world units, and on a face scaled by 0.5 it is 2.96 in the collider's own units.
    const float least = kLeastFaceReach * static_cast<float>(Screen::Height()) / pixelsPerUnit / scale;
    const float radius = std::max(faceRadius, least);
    if (std::abs(face->Radius() - radius) > kRadiusTolerance) face->SetRadius(radius);
}

Ref<DollhouseItem> dollhouse_emotions::Character() const {
    if (doll) return doll->object->Find<DollhouseItem>();
    return baby ? baby->object->Find<DollhouseItem>() : nullptr;
}

void dollhouse_emotions::Update() {
    timer = std::max(0.0f, timer - Time::Delta());
    // Closing comes before the face is answered: the pause it starts makes AnswerFaceTap drop a
    // press from the same touch, which would otherwise open the ring again at once.
    CloseOnTouch();
    KeepFaceWithinReach();
    if (dollface->isPressed) AnswerFaceTap();
    if (emoteClicked) {
        for (int button = 0; button < Count(emoteButton); ++button) {
            // Each press is cleared as it is read, so that it counts once. The touch that picks a
            // face may already have closed the ring, but emoteClicked stays set, so the choice
            // still arrives.
            if (std::exchange(emoteButton[button]->isPressed, false)) Choose(button);
        }
    }
    if (doll) {
        animator->SetBool("sleep", doll->bSleep);
    } else if (baby) {
        animator->SetBool("baby_sleep", baby->bSleep);
    }
}

void dollhouse_emotions::CloseOnTouch() {
    const bool isOpen = animator->GetBool(kBoysRing) || animator->GetBool(kGirlsRing);
    if (!isOpen || timer > 0 || !Input::PointerPressed()) return;
    animator->SetBool(kBoysRing, false);
    animator->SetBool(kGirlsRing, false);
    timer = kPauseAfterClosing;
}

void dollhouse_emotions::AnswerFaceTap() {
    const Ref<DollhouseItem> character = Character();
    // On the bar a touch is for dragging or scrolling, so the tap is discarded rather than kept
    // for later.
    if (!character || character->onMenuBar || timer > 0) {
        dollface->isPressed = false;
        return;
    }
    const DollTierDescriptor* tier = CatalogueRecordOf(*character);
    if (!tier) return;

    // The ring is as large on the screen for every doll and at every zoom.
    float size = ViewZoom() / (doll ? doll->scaling : 1);
    if (NetworkRoomManager::IsOutdoors()) size *= kOutdoorEnlargement;
    object->SetLocalScale({size, size, object->LocalScale().z});
    animator->SetBool(tier->isFemale ? kGirlsRing : kBoysRing, true);
    dollface->isPressed = false;
    emoteClicked = true;
}

void dollhouse_emotions::Choose(int button) {
    // With a ring of 6, a girl's button 8 is the third face: 8 % 6 * 2 = 4.
    const int emotion = button % kRingSize * 2;  // The odd ones are the same faces with closed eyes.
    if (doll) {
        currentEmotion = emotion;
        doll->SetEmotion(emotion);
        if (HudState::Current() && HudState::Current()->targetDoll == doll->object) ShowInPreview(doll->object);
    } else if (baby) {
        baby->SetEmotion(emotion);
    }
    if (!SceneState::IsSinglePlay() && Character()) Character()->SendEmotionRPC(emotion);
    // Takes the button and not the emotion, as VoiceIndex relies on the girls' higher numbers.
    EmoteSound(button);
    // Replaces the shorter pause that the closing touch may have started.
    timer = kPauseAfterChoosing;
    emoteClicked = false;
}

void dollhouse_emotions::EmoteSound(int characterSound) {
    const Ref<DollhouseItem> character = Character();
    const DollTierDescriptor* tier = character ? CatalogueRecordOf(*character) : nullptr;
    if (!tier) return;
    const int index = VoiceIndex(tier->age, tier->isFemale, characterSound);
    if (HasIndex(character->emoteSound, index)) PlayAt(*character, character->emoteSound[index]);
}

}  // namespace roam
