/*
 * Decides which dolls the bar shows and in which slot each one stands. The order lives in places,
 * as indices into dolls, and a slot number is never stored: GetDollPosition counts it afresh from
 * the dolls that take up room at that moment. A category works through the hide flag on each doll,
 * which the counting, the inserting and the scroll limits all respect.
 */
#include <numeric>

#include "core/game_state.h"
#include "items/doll_categories.h"
#include "items/doll_menu.h"
#include "items/item/dollhouse_item.h"
#include "items/room_manager.h"
#include "platform/lists.h"

namespace roam {
namespace {

/// The family member who stands for each category, in the order of dollmenu::Category.
constexpr const char* kMarkers[] = {"dad", "mom", "teenbro", "teensis", "kidsis", "kidbro", "baby"};
constexpr float kHiddenY = -8;

}  // namespace

void dollmenu::RefreshDistance() { distanceBetweenDolls = NetworkRoomManager::IsOutdoors() ? 3 : 3.5f; }

Vec3 dollmenu::Slot(int number) const {
    return {distanceBetweenDolls * number, NetworkRoomManager::IsOutdoors() ? 1 : 0.5f};
}

void dollmenu::ReapplyCategory() {
    // The chosen category is not stored; it is read back from the marker among the shown ids, so
    // "kidsis" at entry 4 means KidGirls. Clearing the ids then makes ShowCategory rebuild them
    // from the current dollList, as it would otherwise find the marker and keep the old ones.
    const auto* marker = std::ranges::find_if(kMarkers, [this](const char* id) { return Includes(dollsToSpawn, id); });
    dollsToSpawn.clear();
    ShowCategory(marker != std::end(kMarkers) ? static_cast<Category>(marker - kMarkers) : Category::TeenGirls);
}

void dollmenu::ShowCategory(Category category) {
    if (!Includes(dollsToSpawn, kMarkers[static_cast<int>(category)])) {
        dollsToSpawn = dollList;
        std::erase_if(dollsToSpawn, [&](const std::string& id) { return !IsOfCategory(id, category); });
        if (refDollCategoriesPanel) refDollCategoriesPanel->Highlight(category);
    }
    CategorySwitch();
}

void dollmenu::CategorySwitch() {
    if (gin::GetTutorialState() == TutorialState::DOLLNEED) return;
    for (const Ref<DollhouseItem>& doll : Items()) {
        // Dolls out in the scene are not hidden, whatever their category.
        doll->hideInDollMenuCategory = doll->onMenuBar && !Includes(dollsToSpawn, doll->currentDollID);
        if (doll->hideInDollMenuCategory)
            doll->JumpTo(characterRoot->ToWorld(doll->object->LocalPosition().WithY(kHiddenY)));
    }
    UpdateMinMax();

    float sum = 0;
    int placed = 0;
    // This needs a second pass: slots are counted past hidden dolls, so all the flags must be set
    // before the first slot is asked for.
    for (const Ref<DollhouseItem>& doll : Items()) {
        if (!doll->onMenuBar || doll->lockedByOther || doll->hideInDollMenuCategory) continue;
        if (!IsInZone(doll->object->Position().y, Zone::Settles)) continue;
        const Vec3 slot = GetDollPosition(doll->object);
        doll->JumpTo(characterRoot->ToWorld(slot));
        sum += slot.x;
        ++placed;
    }
    // Centres the placed dolls: slots at 0, 3.5 and 7 average 3.5, so the root goes to -3.5.
    if (placed > 0) characterRoot->SetLocalPosition(characterRoot->LocalPosition().WithX(-sum / placed));
}

Vec3 dollmenu::GetDollPosition(Ref<Object> doll) {
    RefreshDistance();
    int count = 0;
    for (const int index : places) {
        if (!HasIndex(dolls, index) || !dolls[index]) continue;
        const Ref<DollhouseItem> other = dolls[index]->Find<DollhouseItem>();
        if (other->hideInDollMenuCategory) continue;
        // Tested before the doll's own position is, so a doll that is away from the bar still
        // learns the slot it would return to.
        if (dolls[index] == doll) return Slot(count);
        const float y = other->object->Position().y;
        count += (other->onMenuBar && IsInZone(y, Zone::KeepsSlot)) ||
                 (other->lockedByOther && IsInZone(y, Zone::KeepsSlotWhileHeld));
    }
    return {0, 1};
}

void dollmenu::Insert(Ref<Object> doll) {
    const int own = IndexOf(dolls, doll);
    if (isScrolling || !Includes(places, own) || doll->Find<DollhouseItem>()->hideInDollMenuCategory) return;
    std::erase(places, own);
    const auto standsToItsRight = [&](int index) {
        if (!HasIndex(dolls, index) || !dolls[index]) return false;
        const Ref<DollhouseItem> other = dolls[index]->Find<DollhouseItem>();
        return other->onMenuBar && !other->hideInDollMenuCategory && other->object->Position().x > doll->Position().x;
    };
    // The doll goes in front of the first one standing to its right, or to the end if there is
    // none.
    places.insert(std::ranges::find_if(places, standsToItsRight), own);
}

void dollmenu::UpdateMinMax() {
    SetDollist();
    const auto isShown = [](Ref<DollhouseItem> doll) { return doll->onMenuBar && !doll->hideInDollMenuCategory; };
    maxIndex = static_cast<int>(std::ranges::count_if(Items(), isShown));
}

void dollmenu::ResetDollPlaces() { std::iota(places.begin(), places.end(), 0); }

}  // namespace roam
