// A twin's life in a shared room: its stream, its surface, its owner and its end.

#include "core/shared_room.h"
#include "items/doll_menu.h"
#include "items/item/dollhouse_item.h"
#include "items/surface.h"
#include "items/unique_id.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/scenes.h"

namespace roam {
namespace {

void SettleOn(DollhouseItem& twin, const std::string& surfaceID) {
    const Ref<DollhouseSurface> surface = DollhouseSurface::FindByNetworkId(surfaceID);
    // Nothing can rest on a part of itself.
    if (!surface || surface->object->IsWithin(twin.object)) return;
    Log::Debug("FOUND ", surfaceID);
    // Whatever rests there gives up its place before the twin is linked to the surface.
    if (const auto occupant = surface->occupiedBy ? surface->occupiedBy->Find<DollhouseItem>() : nullptr) {
        occupant->EnableOccupiedSurface();
    }
    // The links are set before the drop, so that DropToGround and OnPlaced already find them.
    twin.placedOnSurface = surface;
    if (surface->surfaceType == SurfaceType::ATTACH) twin.attachedToSurface = surface;
    if (surface->surfaceType == SurfaceType::MOVE) twin.moveSurface = surface;
    twin.DropToGround(true, false, true, false);
    twin.OnPlaced();
}

void GiveMenuPlaceBack(const DollhouseItem& twin, SharedRoom& net) {
    std::erase(net.netDolls, twin.object);
    const Ref<dollmenu> menu = dollmenu::Instance();
    // -1 stands both for no menu and for a twin that is not in it; either way there is no place to
    // give back.
    const int index = menu ? IndexOf(menu->dolls, twin.object) : -1;
    if (index < 0) return;
    // The other player's doll leaves the menu altogether. Any other twin stood in for a local
    // doll, which is looked up by its currentDollID below.
    if (Includes(net.otherPlayerDolls, twin.currentDollID)) return menu->RemoveDoll(twin.object, twin.currentDollID);
    for (const Ref<Object> entry : net.localDolls) {
        const Ref<DollhouseItem> local = entry ? entry->Find<DollhouseItem>() : nullptr;
        if (!local || local->currentDollID != twin.currentDollID) continue;
        // Replaced in place, so the other dolls keep their positions in the menu.
        menu->dolls[index] = entry;
        entry->SetActive(true);
        local->lockedByOther = false;
        local->MoveDollTemporarilyToMenuBar(true, false);
        return;
    }
}

void BringLocalItemBack(const DollhouseItem& twin, SharedRoom& net) {
    if (!Includes(net.netDhItems, twin.object) || Scenes::IsUnloading()) return;
    // Dead entries go first, because the loop below uses each entry without a null check.
    std::erase_if(net.localDhItems, [](Ref<Object> entry) { return !entry; });
    const std::string name = UniqueID::NameOf(twin.object);
    // Walks a copy, so the loop stays valid even if waking an entry changes localDhItems.
    for (const Ref<Object> entry : std::vector(net.localDhItems)) {
        if (UniqueID::NameOf(entry) != name) continue;
        // The target is handed over along with the position, so an item caught in mid-move carries
        // on to where the twin was heading.
        if (const auto local = entry->Find<DollhouseItem>()) local->targetPosition = twin.targetPosition;
        entry->SetPosition(twin.object->Position());
        entry->SetActive(true);
    }
}

}  // namespace

void DollhouseItem::WriteStream(NetworkValues& stream) {
    if (attachedToDoll || !SharedRoom::Current() || SharedRoom::Current()->bLeave) return;
    const std::string surface = placedOnSurface ? DollhouseSurface::NetworkIdOf(placedOnSurface->object) : "";
    // Always empty, but it must be written: ReadStream expects five values in this order.
    const std::string noHolder;
    // A zero scale means that there is none to take over; the reader ignores it.
    stream.Write(targetPosition, targetElevation, surface, noHolder, isDoll && isSkating ? originalScale : Vec3{});
}

void DollhouseItem::ReadStream(NetworkValues& stream) {
    Vec3 position, skaterScale;
    std::string surface, holder;
    // The elevation is read straight into its field, while the other values wait in locals for the
    // checks below.
    if (attachedToDoll || !stream.Read(position, targetElevation, surface, holder, skaterScale)) return;
    if (position != targetPosition && !onDropRPC) targetPosition = prevTargetPosition = position;
    if (isDoll && isSkating && skaterScale != Vec3{}) originalScale = skaterScale;
    // The flag is cleared as it is read, so the surface is used once, at the first successful read
    // after joining. Later updates move the twin without settling it again.
    if (std::exchange(syncOnJoin, false)) SettleOn(*this, surface);
}

void DollhouseItem::SetNetItemSurface() {
    // surfaceID came with the twin's data, and only the master acts on it. Items made in a hand or
    // standing on the menu bar are left where they are.
    if (Rooms::IsMaster() && !bNetHandCreated && !onMenuBar && !surfaceID.empty()) SettleOn(*this, surfaceID);
}

void DollhouseItem::OnOwnershipRequested(int player) {
    // An item that is already held is not handed on, so the first request wins.
    if (lockedByOther) return;
    object->Find<NetworkView>()->TransferOwnership(player);
    ShowHeldByOtherPlayer();
}

void DollhouseItem::End() {
    SharedRoom* const net = SharedRoom::Current();
    if (!net || !object->Find<NetworkView>()) return;
    // The surface is freed even when the player is leaving the room; the menu and the local items
    // are not touched then.
    EnableOccupiedSurface();
    if (net->bLeave) return;
    if (isDoll) {
        GiveMenuPlaceBack(*this, *net);
    } else {
        BringLocalItemBack(*this, *net);
    }
}

}  // namespace roam
