// Making the copy of an item that both players of a shared room see.

#include "core/shared_room.h"
#include "items/depth_sorter.h"
#include "items/item/dollhouse_item.h"
#include "items/pressable.h"
#include "items/room_manager.h"
#include "items/surface.h"
#include "items/unique_id.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/rooms/rooms.h"

namespace roam {
namespace {

/// Far beyond any offset in the content, and far from overflowing a drawing order.
constexpr int kLargestOrderOffset = 100'000;

/// How the local item stood.
struct DollhouseItemInstantiationData {
    Vec3 originalPosition, originalScale, prevTargetPosition, prevPosition;
    float originalElevation = 0, targetElevation = 0;
    std::string orderOffsets;  ///< Of each of its sorters, joined by commas.
    std::string container;
    float startingAngle = 0, targetAngle = 0;
    std::string partNames;  ///< Of each of its identities, joined by commas.
    std::string surfaceID, holderID, origin;

    /// In the order in which they travel.
    auto Entries() {
        // Sender and receiver both go through this one list, so their order cannot differ. A new
        // field travels only once it is named here. The entries are references, so reading into
        // them fills the struct itself.
        return std::tie(originalPosition, originalScale, prevTargetPosition, prevPosition, originalElevation,
                        targetElevation, orderOffsets, container, startingAngle, targetAngle, partNames, surfaceID,
                        holderID, origin);
    }
};

template <class Part>
std::vector<Ref<Part>> PartsOf(const DollhouseItem& item) {
    // Inactive parts are included on both sides, because offsets and names are matched to parts by
    // position alone.
    return item.object->FindAllInChildren<Part>(Inactive::Include);
}

void TakeOrderOffsets(const DollhouseItem& twin, const std::string& joined) {
    const auto sorters = PartsOf<depthsortobject>(twin);
    const std::vector<std::string> pieces = Split(joined, ',');
    // Stops at the shorter of the two lists. A piece that is no number leaves its sorter unchanged
    // but still uses up its position, and a number such as 250000 is cut to 100000.
    for (int i = 0; i < std::min(Count(sorters), Count(pieces)); ++i) {
        const std::optional<int> offset = ParseInt(pieces[i]);
        if (offset) sorters[i]->orderOffset = std::clamp(*offset, -kLargestOrderOffset, kLargestOrderOffset);
    }
}

void TakePartNames(const DollhouseItem& twin, const std::string& joined) {
    const auto parts = PartsOf<UniqueID>(twin);
    const std::vector<std::string> names = Split(joined, ',');
    // Matched by position, so a name with a comma in it would shift all the names after it.
    for (int i = 0; i < std::min(Count(parts), Count(names)); ++i) parts[i]->Rename(names[i]);
}

void TakeSceneSize(DollhouseItem& twin, const std::string& origin) {
    bool isTownSize = false;
    if (const Ref<UniqueID> id = twin.object->Find<UniqueID>()) {
        id->TakeIdentity("", origin, "");
        isTownSize = !id->UniqueOriginInPrefab.empty() && IsTownOrigin(origin);
    }
    // A size that suits the scene is kept: a town item outdoors or any other item indoors. A town
    // item indoors takes kTownToIndoorScale, and any other item outdoors takes kTownScale.
    if (isTownSize != NetworkRoomManager::IsOutdoors()) {
        const float factor = isTownSize ? kTownToIndoorScale : kTownScale;
        twin.object->SetLocalScale(twin.object->LocalScale() * factor);
        twin.offsetInPlayerHand *= factor;
    }
    // Taken from the twin after the fitting, not from the sender's data. RememberScale later
    // leaves this value alone, unless the twin is listed in localDolls.
    twin.originalScale = twin.object->LocalScale();
}

void Register(const DollhouseItem& twin, SharedRoom& net) {
    // The items inside the twin are listed as well, since each of them looks for itself in
    // netDhItems when it ends.
    for (const auto part : twin.object->FindAllInChildren<DollhouseItem>()) net.netDhItems.push_back(part->object);
    const Ref<Pressable> hotspot = twin.object->FindInChildren<Pressable>();
    if (hotspot && !hotspot->linkedPlace && hotspot->object->Find<UniqueID>()) net.actionIcons.push_back(hotspot);
}

void GiveToHolder(DollhouseItem& twin, const std::string& holderID, const SharedRoom& net) {
    for (const Ref<Object> entry : net.netDolls) {
        const Ref<DollhouseItem> doll = entry ? entry->Find<DollhouseItem>() : nullptr;
        if (!doll || doll->currentDollID != holderID) continue;
        // A doll with a positive x scale takes an item on its left, at a smaller x, into the right
        // hand. With the doll at x 5 and the item at x 4 both tests are true, so it is the right;
        // a negative scale turns this round.
        const bool isRightSide = (entry->LocalScale().x > 0) == (twin.object->Position().x < entry->Position().x);
        const int hand = isRightSide ? kRightHandSlot : kLeftHandSlot;
        // An item for the face goes there whichever side it is on.
        doll->AttachItemToDoll(&twin, twin.attachToFace ? kFaceSlot : hand, false);
        return;
    }
}

void CopyFromLocalItems(const DollhouseItem& twin, SharedRoom& net) {
    for (const Ref<UniqueID> part : twin.object->FindAllInChildren<UniqueID>()) {
        Ref<Object> local;
        for (const Ref<Object> entry : net.localDhItems) {
            // There is no early exit, so the last local item with the name is the one copied.
            if (entry && UniqueID::NameOf(entry) == part->UniqueName) local = entry;
        }
        if (local) net.CopyMultiItem(local, part->object);
    }
}

bool BecomeItemTwin(DollhouseItem& twin, NetworkValues& values) {
    DollhouseItemInstantiationData data;
    // Data of the wrong shape is refused before anything on the twin has changed.
    if (!values.ReadAll(data.Entries())) return false;
    twin.prevTargetPosition = data.prevTargetPosition;
    twin.prevPosition = data.prevPosition;
    // These values stand in for what Start measures on a local item; RememberPose and the
    // elevation part of RememberDepth are skipped for a twin.
    twin.originalElevation = data.originalElevation;
    twin.targetElevation = data.targetElevation;
    twin.startingAngle = data.startingAngle;
    twin.targetAngle = data.targetAngle;
    twin.object->SetLocalAngle(data.startingAngle);
    twin.surfaceID = data.surfaceID;
    if (!data.container.empty()) twin.containerReference = UniqueID::Get(data.container);
    TakeOrderOffsets(twin, data.orderOffsets);
    TakeSceneSize(twin, data.origin);
    // Must come before CopyFromLocalItems, which finds the local counterparts by these names.
    TakePartNames(twin, data.partNames);
    if (NetworkRoomManager::Instance()) twin.object->SetParent(NetworkRoomManager::Instance()->multiItems);

    SharedRoom* const net = SharedRoom::Current();
    // Without a room there is nothing to register with, yet the data was understood, so the twin
    // stays visible.
    if (!net) return true;
    Register(twin, *net);
    // Only the master hands the twin to its holder and copies the state of the local items.
    if (Rooms::IsMaster()) {
        if (!data.holderID.empty()) GiveToHolder(twin, data.holderID, *net);
        CopyFromLocalItems(twin, *net);
    }
    return true;
}

}  // namespace

std::string DollhouseItem::SupportID() const {
    // The surface that the item was placed on wins over its carrier. An empty result means that it
    // has neither.
    const Ref<DollhouseSurface> support = placedOnSurface ? placedOnSurface : moveSurface;
    return support ? DollhouseSurface::NetworkIdOf(support->object) : "";
}

Ref<Object> DollhouseItem::CreateNetDollhouseItem() {
    std::vector<std::string> offsets, names;
    for (const auto sorter : PartsOf<depthsortobject>(*this)) offsets.push_back(Concat(sorter->orderOffset));
    for (const auto part : PartsOf<UniqueID>(*this)) names.push_back(part->UniqueName);

    // The item must have a UniqueID, since both its origin and the prefab to create are read from
    // it.
    const Ref<UniqueID> id = object->Find<UniqueID>();
    DollhouseItemInstantiationData data{.originalPosition = originalPosition,
                                        .originalScale = originalScale,
                                        .prevTargetPosition = prevTargetPosition,
                                        .prevPosition = prevPosition,
                                        .originalElevation = originalElevation,
                                        .targetElevation = targetElevation,
                                        .orderOffsets = Join(offsets, ","),
                                        .container = UniqueID::NameOf(containerReference),
                                        .startingAngle = startingAngle,
                                        .targetAngle = targetAngle,
                                        .partNames = Join(names, ","),
                                        .surfaceID = SupportID(),
                                        .holderID = attachedToDoll ? attachedToDoll->currentDollID : "",
                                        .origin = id->UniqueOrigin};
    // The twin is created at the present position, and its OnInstantiated takes both
    // originalPosition and targetPosition from there.
    return Rooms::Instantiate(id->UniquePrefabName, object->Position(), NetworkValues::OfAll(data.Entries()));
}

void DollhouseItem::OnInstantiated(NetworkValues& data) {
    // The items inside the twin are marked too, so that their Start also skips RememberPose and
    // keeps the elevations.
    for (const auto part : PartsOf<DollhouseItem>(*this)) part->bNetInstantiated = true;
    originalPosition = targetPosition = object->Position();
    // An item twin may come without any data and then keeps the state of its prefab. A doll's data
    // goes to BecomeDollTwin even when it is empty.
    const bool understood = isDoll ? BecomeDollTwin(data) : data.IsEmpty() || BecomeItemTwin(*this, data);
    if (understood) return;
    Log::Warn("Hid the twin ", object->name, ", whose data has the wrong shape");
    // The twin is switched off rather than destroyed.
    object->SetActive(false);
}

}  // namespace roam
