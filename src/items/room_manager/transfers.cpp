// The list of items that dolls have carried away from their own scenes.

#include "items/item/dollhouse_item.h"
#include "items/room_manager.h"
#include "items/unique_id.h"
#include "platform/log.h"
#include "platform/scene/scenes.h"

namespace roam {
namespace {

constexpr Vec3 kParkingPlace{-5000, 0, 0};

/// Null for a doll, which the list does not track.
Ref<UniqueID> TrackedIdentity(Ref<DollhouseItem> item) {
    return item && !item->isDoll ? item->object->Find<UniqueID>() : nullptr;
}

bool IsHeldOnMenuBar(const DollhouseItem& item) { return item.attachedToDoll && item.attachedToDoll->onMenuBar; }

/// A doll that comes into a scene brings what she holds, which the load parks until she is placed. The doll file names
/// it in her hand from the first save here, so the list has to say that it is here too, parked or not.
bool IsHeldInScene(const DollhouseItem& item) { return item.attachedToDoll && !item.attachedToDoll->onMenuBar; }

void Park(DollhouseItem& item) {
    Log::Debug("Deactivate (not here): ", UniqueID::NameOf(item.object));
    item.targetPosition = kParkingPlace;
    item.object->SetPosition(kParkingPlace);
    item.deactivated = true;
    item.moveSurface = nullptr;
    item.attachedToSurface = nullptr;  // Its hook would pull it back into view.
    item.DropToGround(true, false, false, false);
}

}  // namespace

void NetworkRoomManager::TransferAddEntry(const std::string& name, const std::string& from, const std::string& to) {
    transferCurrentState.transferList[name] = {name, from, to};
}

void NetworkRoomManager::TransferClearEntry(const std::string& name) { transferCurrentState.transferList.erase(name); }

const transferData* NetworkRoomManager::GetTransferState(const std::string& name) const {
    const auto entry = transferCurrentState.transferList.find(name);
    return entry == transferCurrentState.transferList.end() ? nullptr : &entry->second;
}

void NetworkRoomManager::EnumerateAllItemsFromOtherScenes(const std::vector<Ref<DollhouseItem>>& items) {
    for (const Ref<DollhouseItem> item : items) {
        const Ref<UniqueID> id = TrackedIdentity(item);
        if (!id || (item->deactivated && !IsHeldInScene(*item)) || IsHeldOnMenuBar(*item)) continue;
        if (IsAtHome(id->UniqueOrigin)) {
            TransferClearEntry(id->UniqueName);
        } else {
            TransferAddEntry(id->UniqueName, id->UniqueOrigin, Scenes::ActiveName());
        }
    }
}

void NetworkRoomManager::ClearAllItemsTransferredFromHere(const std::vector<Ref<DollhouseItem>>& items) {
    for (const Ref<DollhouseItem> item : items) {
        const Ref<UniqueID> id = TrackedIdentity(item);
        if (!id || item->deactivated) continue;
        const transferData* entry = GetTransferState(id->UniqueName);
        const bool livesHere = entry ? entry->objectTarget == Scenes::ActiveName() : IsAtHome(id->UniqueOrigin);
        if (!livesHere) Park(*item);
    }
}

void NetworkRoomManager::ResetAllTransferredItems() {
    for (const Ref<DollhouseItem> item : Scenes::FindAll<DollhouseItem>()) {
        const Ref<UniqueID> id = TrackedIdentity(item);
        if (!id) continue;
        TransferClearEntry(id->UniqueName);
        if (IsAtHome(id->UniqueOrigin)) {
            item->deactivated = false;
        } else {
            item->OnDrag(false);  // Frees the surfaces that it occupies.
            item->object->Destroy();
        }
    }
}

}  // namespace roam
