/*
 * Works out what a finger on the scene acts on. ResolveTouch collects the colliders under the
 * point, presses hotspots, opens popups and notes in frameHits what lies in the way, then lets
 * TakeObject put the frontmost reachable thing into touch.itemInHand. In build mode a click on a
 * decoration slot takes the place of picking things up. Depth decides these contests, a higher
 * number lying in front. Flow::EndFrame is returned only when the unfinished tutorial does not
 * allow the thing touched.
 */
#include "core/game_state.h"
#include "core/hud_state.h"
#include "core/scene_state.h"
#include "items/decoration_slot.h"
#include "items/depth_sorter.h"
#include "items/doll_menu.h"
#include "items/hooks.h"
#include "items/item/dollhouse_item.h"
#include "items/item/scene_rules.h"
#include "items/item_pool.h"
#include "items/linked_drag.h"
#include "items/room_manager.h"
#include "items/surface.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "player/draggable_car.h"
#include "player/dynamic_content.h"
#include "player/hooks.h"
#include "player/hotspot.h"
#include "player/player_controller.h"
#include "player/price_tag.h"
#include "player/touch_redirect.h"

namespace roam {

namespace {

using Hits = std::vector<Ref<Collider>>;

// Above everything in the scene.
constexpr int kInterfaceDepth = 999990;
constexpr int kMenuDepth = 999999;

bool InBuildMode() { return HudState::Current() && HudState::Current()->bBuildMode; }

bool IsInterfaceSprite(const Object& hit) {
    const Ref<SpriteRenderer> sprite = hit.Find<SpriteRenderer>();
    return sprite && sprite->sortingLayer == SortingLayer::Ui;
}

int SorterDepth(const Object& object, int fallback = 0) {
    const Ref<depthsortobject> sorter = object.FindInChildren<depthsortobject>();
    return sorter ? sorter->sortingOrder : fallback;
}

/// `sprite` stands for a hotspot that has neither a depth reference nor a sorter.
int HotspotDepth(const ActionIcon& hotspot, Ref<SpriteRenderer> sprite, int fallback) {
    if (hotspot.depthReference) return hotspot.depthReference->order;
    if (const Ref<depthsortobject> sorter = hotspot.object->Find<depthsortobject>()) return sorter->sortingOrder;
    return sprite ? sprite->order : fallback;
}

// The menu's depth overrides the interface's, and a hotspot's own depth overrides both, with the
// value found so far serving only as its fallback. A hit with no depth of its own takes the
// fallback.
int DrawnDepth(const Object& hit, int fallback) {
    int depth = fallback;
    if (IsInterfaceSprite(hit)) depth = kInterfaceDepth;
    if (hit.FindInParents<dollmenu>()) depth = kMenuDepth;
    if (const Ref<ActionIcon> hotspot = hit.FindInParents<ActionIcon>()) {
        return HotspotDepth(*hotspot, hotspot->object->FindInChildren<SpriteRenderer>(), depth);
    }
    return hit.Find<DollhouseItem>() ? SorterDepth(hit, depth) : depth;
}

/// Each hotspot that is the topmost thing so far is pressed, also when a later hit covers it.
void PressHotspots(const TouchData& touch, const Hits& hits) {
    int depth = -1;
    int bestDepth = -1;
    for (const Ref<Collider>& hit : hits) {
        // The previous hit's depth is the fallback. After a hit at 40, a collider without any
        // depth also counts as 40 and is passed over below, since a tie does not count as being on
        // top.
        depth = DrawnDepth(*hit->object, depth);
        if (depth <= bestDepth) continue;
        // Raised by things that are not hotspots too, so a hotspot behind an earlier hit is not
        // pressed.
        bestDepth = depth;
        const Ref<ActionIcon> hotspot = hit->object->FindInParents<ActionIcon>();
        if (!hotspot || !hotspot->isEntered) continue;
        hotspot->bClick = true;
        hotspot->bTap = true;
        hotspot->tapStartPos = touch.touchPosition;
    }
}

bool IsShown(Ref<Object> popup) { return popup && popup->IsActive(); }

/// For a doll's need bubble and a building's price tag.
void OpenPopupOf(const Object& hit) {
    HudState* const hud = HudState::Current();
    if (!hud) return;
    if (const Ref<TouchPopup> popup = hit.Find<TouchPopup>()) popup->OpenPopup();
    const Ref<PriceTagManager> tag = hit.Find<PriceTagManager>();
    if (tag && !IsShown(hud->buildingUnlock) && !hud->bBuildMode) hud->ShowBuildingUnlock(tag->icon);
}

// Clicks at most one slot. One drawn on the interface takes the menu's depth and so beats slots in
// the scene; between two on the interface the later hit wins, while between sorters of equal depth
// the earlier one stays.
void ClickTopmostSlot(const Hits& hits) {
    Ref<DecorationSlot> chosen;
    int chosenDepth = -1;
    for (const Ref<Collider>& hit : hits) {
        const Ref<Object> parent = hit->object->Parent();
        const Ref<DecorationSlot> slot = parent ? parent->Find<DecorationSlot>() : nullptr;
        if (!slot) continue;
        if (IsInterfaceSprite(*hit->object)) {
            chosen = slot;
            chosenDepth = kMenuDepth;
        }
        const Ref<depthsortobject> sorter = hit->object->Find<depthsortobject>();
        if (sorter && sorter->sortingOrder > chosenDepth) {
            chosen = slot;
            chosenDepth = sorter->sortingOrder;
        }
    }
    if (chosen) chosen->OnClick();
}

bool IsShutAway(const DollhouseItem& item) {
    const Ref<Object> container = item.containerReference;
    return container && (IsClosed(container) || !container->IsActiveInHierarchy());
}

/// What a finger on that object would take; null for scenery.
Ref<Object> CandidateOf(Ref<Object> hit) {
    if (const Ref<DollhouseItem> item = hit->Find<DollhouseItem>()) {
        // Something consumable can still be picked up when it is broken.
        const bool isRuined = item->isBroken && !item->consumable;
        return item->lockedByOther || isRuined || IsShutAway(*item) ? nullptr : hit;
    }
    if (const Ref<TouchRedirect> redirect = hit->Find<TouchRedirect>()) return redirect->touchTarget;
    if (!hit->Find<DraggableCar>()) return nullptr;
    Log::Debug("dragcar on");
    return hit;
}

/// An item in streamed content or a decoration would be unloaded with it.
void MoveToPool(DollhouseItem& item) {
    const Ref<ItemPool> pool = ItemPool::Instance();
    if (!pool || item.noItemPool) return;
    if (!item.object->FindInParents<DecorationSlot>() && !item.object->FindInParents<DynamicContent>()) return;
    item.object->SetParent(pool->object);
    // Read after the change of parent, so that it is the scale relative to the pool.
    item.originalScale = item.object->LocalScale();
    pool->stored_items.push_back(&item);
}

}  // namespace

PlayerControlMain::Flow PlayerControlMain::ResolveTouch(TouchData& touch) {
    const Hits hits = Physics::AtPoint(touch.WorldPoint());
    PressHotspots(touch, hits);
    // All hits are noted before anything is taken, because IsReachable compares a candidate with
    // the obstructions of the whole stack, not just with those that came before it.
    for (const Ref<Collider>& hit : hits) {
        NoteObstructions(*hit->object);
        OpenPopupOf(*hit->object);
    }
    if (InBuildMode()) ClickTopmostSlot(hits);
    // A hotspot or collectible has just set doNotMove and a short wait, which must stand;
    // otherwise the character may react at once.
    if (!doNotMove) waitTimer = 0;

    if (!HudState::Current() || InBuildMode()) return Flow::Continue;
    if (TakeObject(touch, hits) == Flow::EndFrame) return Flow::EndFrame;
    if (!touch.itemInHand) return Flow::Continue;

    const Ref<DollhouseItem> item = touch.itemInHand->Find<DollhouseItem>();
    if (!item) return Flow::Continue;
    const bool isOnMenu = std::any_of(hits.begin(), hits.end(), [](const Ref<Collider>& hit) {
        return static_cast<bool>(hit->object->FindInParents<dollmenu>());
    });
    if (isOnMenu && SceneState::IsSinglePlay() && !item->onMenuBar) {
        touch.itemInHand = nullptr;  // It lies behind the bar.
        return Flow::Continue;
    }
    MoveToPool(*item);
    // Comes after the move to the pool, so OnTap finds the item under its new parent.
    if (touch.bTap) item->OnTap();
    return Flow::Continue;
}

// Records the curtain and the hotspot or collectible in frameHits. When several hits qualify, the
// last one sets the depth.
void PlayerControlMain::NoteObstructions(const Object& hit) {
    const Ref<LinkedDrag> curtain = hit.Find<LinkedDrag>();
    if (curtain && curtain->curtainDrag && curtain->curtainDrag->linkedDragItem) {
        const Ref<SpriteRenderer> cloth = curtain->curtainDrag->linkedDragItem->Find<SpriteRenderer>();
        if (cloth) frameHits.linkedDragDepth = cloth->order;
    }

    const Ref<ActionIcon> hotspot = hit.Find<ActionIcon>();
    if (hit.Find<Collectible>()) {
        // At depth 0 a collectible holds back only things at depth 0 or below; those drawn in
        // front of it can still be taken.
        frameHits.hotspotDepth = 0;
    } else if (hotspot && hotspot->isEntered && !hit.Find<DollhouseSurface>()) {
        frameHits.hotspotDepth = HotspotDepth(*hotspot, hit.Find<SpriteRenderer>(), frameHits.hotspotDepth);
    } else {
        return;
    }
    frameHits.hotspot = true;
    doNotMove = true;
    waitTimer = kShortWait;
}

PlayerControlMain::Flow PlayerControlMain::TakeObject(TouchData& touch, const Hits& hits) {
    for (const Ref<Collider>& hit : hits) {
        const Ref<Object> candidate = CandidateOf(hit->object);
        if (!candidate) continue;
        const Ref<DollhouseItem> item = candidate->Find<DollhouseItem>();
        // Before the tutorial ends only the first doll may be taken. Scenery has been skipped by
        // now, but any other candidate ends the search, even one that lies behind.
        if (!gin::IsTutorialFinished() && !(item && item->currentDollID == kFirstDoll)) return Flow::EndFrame;
        if (!IsReachable(*candidate)) continue;
        // A thing already in the hand competes as well and keeps its place on a tie: with 12 in
        // the hand, a candidate at 15 replaces it and one at 12 does not.
        if (!touch.itemInHand || SorterDepth(*touch.itemInHand) < SorterDepth(*candidate)) touch.itemInHand = candidate;
    }
    // Marked only after all hits have been compared, so a car that lost to something in front of
    // it is not dragged.
    if (const Ref<DraggableCar> car = touch.itemInHand ? touch.itemInHand->Find<DraggableCar>() : nullptr) {
        Log::Debug("drag true");
        car->bDragged = true;
    }
    return Flow::Continue;
}

bool PlayerControlMain::IsReachable(const Object& candidate) const {
    const Ref<DollhouseItem> item = candidate.Find<DollhouseItem>();
    const int depth = SorterDepth(candidate);
    // It must lie strictly in front of the curtain and, if there is one, of the hotspot. With a
    // curtain at 20 and a hotspot at 30, depth 25 is held back and 31 is not.
    const bool isInFront = depth > frameHits.linkedDragDepth && !(frameHits.hotspot && depth <= frameHits.hotspotDepth);

    if (!NetworkRoomManager::IsOutdoors()) {
        // The item is dereferenced without a check; the expression below calls this only when
        // there is one.
        const auto outOfReach = [&](const ItemListener& listener) { return listener.IsItemOutOfReach(*item); };
        return isInFront && !(item && AskItemListeners(*item, nullptr, "IsItemOutOfReach", outOfReach));
    }
    // Outdoors being behind something matters only for an item on a surface inside a container,
    // and then only while the container's collider is off.
    if (isInFront || !item || !item->placedOnSurface) return true;
    const Ref<Object> container = item->placedOnSurface->containerReference;
    const Ref<Collider> opening = container ? container->Find<Collider>() : nullptr;
    return !opening || opening->IsEnabled();
}

}  // namespace roam
