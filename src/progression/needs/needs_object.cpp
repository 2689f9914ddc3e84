#include "progression/needs/needs_object.h"

#include <array>
#include <optional>
#include <utility>

#include "avatar/character_renderer.h"
#include "core/hud_state.h"
#include "core/scene_state.h"
#include "items/doll_menu.h"
#include "items/item/dollhouse_item.h"
#include "items/room_manager.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/hotspot.h"
#include "progression/needs/needs_manager.h"

namespace roam {
namespace {

constexpr float kShowSeconds = 5;
constexpr float kWorldScale = 0.5f * 1.61f;
/// A doll lower than this on the bar is hidden by the category.
constexpr float kHiddenOnBarY = -7;
/// World units between a bubble and a hotspot that it steps aside from.
constexpr float kClearOfHotspot = 0.1f;
/// A hotspot that would push a bubble further than so many of its own widths is a place to stand in, not a button.
constexpr float kMostShiftInBubbles = 2;

/// The span of the hotspots that a tap on the bubble at `box` would press too, or nothing.
std::optional<Rect> HotspotsUnder(const Rect& box, Ref<Object> doll) {
    std::optional<Rect> under;
    for (const Ref<Collider>& hit : Physics::InCircle(box.Center(), box.Width() / 2)) {
        if (hit->object->IsWithin(doll)) continue;  // The doll's own, and what it holds.
        const Ref<ActionIcon> hotspot = hit->object->FindInParents<ActionIcon>();
        if (!hotspot || !hotspot->isEntered) continue;
        under = under ? under->Including(hit->Bounds()) : hit->Bounds();
    }
    return under;
}

}  // namespace

ROAM_COMPONENT(NeedsObject);
ROAM_COMPONENT(NeedsDollPopup);

void NeedsObject::Describe(Type<NeedsObject>& type) {
    type.Field("bubble", &NeedsObject::bubble).Required();
    type.Field("icon", &NeedsObject::icon).Required();
    type.Field("taskIndex", &NeedsObject::taskIndex).InspectOnly();
}

void NeedsObject::Start() { Rest(); }

void NeedsObject::OnDollServed(DollTask task) { NeedsManager::Serve(object, task); }

void NeedsObject::OnDollTapped() {
    const Ref<NeedsManager> manager = NeedsManager::Instance();
    if (!manager || !SceneState::IsSinglePlay()) return;
    const bool hasTask = taskIndex != -1;
    manager->SetNeedsButton(hasTask, taskIndex);
    if (hasTask) cooldownTimer = 0;
}

void NeedsObject::Rest() {
    bShow = false;
    showTimer = cooldownTimer = 0;
    randomTimer = static_cast<float>(Random::Int(10, 15));
}

void NeedsObject::Update() {
    if (Rooms::InRoom() || object->Find<NetworkView>() || !NetworkRoomManager::Instance())
        return bubble->SetActive(false);
    const DollhouseItem& doll = *object->Find<DollhouseItem>();
    const bool wants = taskIndex != -1 && !(doll.cr && doll.cr->bSleep);
    const bool isServed = HudState::Current() && HudState::Current()->targetDoll == object;
    if (wants && !doll.onMenuBar && !isServed) bShow |= (cooldownTimer += Time::Delta()) >= randomTimer;
    const bool placed = wants && doll.cr;
    if (placed) PlaceBubble(doll, doll.cr->bSit && NetworkRoomManager::IsOutdoors());

    const bool isHidden = doll.onMenuBar && object->LocalPosition().y <= kHiddenOnBarY;
    if (doll.onMenuBar && !isHidden && dollmenu::Instance() && dollmenu::Instance()->isOpened) {
        ShowBubble(taskIndex != -1 && !doll.lockedByOther);
    } else if (bShow && !doll.onMenuBar) {
        // A doll that goes onto the closed bar takes its wish along, but shows it only where it stands again.
        ShowBubble(taskIndex != -1);
        if ((showTimer += Time::Delta()) >= kShowSeconds) Rest();
    } else {
        ShowBubble(false);
        if (isHidden) bubble->SetActive(false);
    }
    // Once it is shown, and before it is drawn: a hidden bubble covers nothing, and the search costs a query of the
    // world in every frame for every doll with a wish.
    if (placed && !doll.onMenuBar && bubble->IsActiveInHierarchy()) StepAsideFromHotspots();
}

void NeedsObject::PlaceBubble(const DollhouseItem& doll, bool sitsOutdoors) {
    sitOffset = sitsOutdoors ? 1 : 0;
    const float height = doll.cr->IsKid() ? 5.3f : doll.cr->IsTeen() ? 5 : 4.1f;
    bubble->SetLocalPosition(bubble->LocalPosition().WithY(height + sitOffset));
    if (doll.originalScale.x != 0) bubble->SetLocalScale(kUnitScale * std::abs(kWorldScale / doll.originalScale.x));
}

// A bubble over a hotspot hides it, and a tap there would open the wishes as well: over the photo booth's lens, for one
// sitting in the booth. It steps aside at the height of the doll's head, to the nearer side that is clear, where it is
// still read as the doll's; above, it would meet the interface's top row.
void NeedsObject::StepAsideFromHotspots() {
    const Ref<Collider> area = bubble->Find<Collider>();
    if (!area) return;
    const Rect box = area->Bounds();
    const std::optional<Rect> under = HotspotsUnder(box, object);
    if (!under) return;
    const float toLeft = under->min.x - kClearOfHotspot - box.max.x;
    const float toRight = under->max.x + kClearOfHotspot - box.min.x;
    std::array shifts{toLeft, toRight};
    if (std::abs(toRight) < std::abs(toLeft)) std::swap(shifts[0], shifts[1]);
    for (const float shift : shifts) {
        const Vec2 by{shift, 0};
        if (std::abs(shift) > kMostShiftInBubbles * box.Width() || HotspotsUnder({box.min + by, box.max + by}, object))
            continue;
        return bubble->SetPosition(bubble->Position() + Vec3{shift, 0, 0});
    }
}

void NeedsObject::ShowBubble(bool shown) {
    if (shown) bubble->SetActive(true);
    bubble->Find<Animator>()->SetBool("on", shown);
}

void NeedsDollPopup::OpenPopup() {
    HudState* const hud = HudState::Current();
    if (!hud || (hud->needsPopup && hud->needsPopup->IsActive())) return;
    const Ref<NeedsObject> doll = object->FindInParents<NeedsObject>();
    const Ref<NeedsManager> manager = NeedsManager::Instance();
    if (doll && manager && HasIndex(manager->needs, doll->taskIndex)) {
        hud->ShowNeedsPopup(static_cast<int>(manager->needs[doll->taskIndex].type));
    }
}

}  // namespace roam
