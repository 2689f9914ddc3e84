// Making the copy of a doll or baby that both players of a shared room see.

#include "avatar/character_renderer.h"
#include "avatar/player_character.h"
#include "core/catalogue/catalogue.h"
#include "core/shared_room.h"
#include "items/baby.h"
#include "items/doll_menu.h"
#include "items/emotion_menu.h"
#include "items/item/dollhouse_item.h"
#include "items/room.h"
#include "items/unique_id.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/template.h"

namespace roam {
namespace {

// CreateNetDoll packs a doll's state and look into network values and has the room instantiate a
// twin with them. BecomeDollTwin reads those values back on a twin, dresses and names it, then
// enters it in the shared room's lists and the doll menu. There the twin takes the entry of the
// local doll with the same id, which is hidden rather than destroyed; if there is none, a hidden
// copy is built.
constexpr Vec3 kHidingPlace{5000, 0, 0};

/// How the local doll stood. Its look travels between the two halves.
struct TwinState {
    std::string dollID;
    Vec3 savedPosition, originalPosition;
    bool onMenuBar = false;
    Vec3 prevTargetPosition, prevPosition;

    Vec3 requestPivot;
    bool handCreated = false;
    std::string surfaceID;
    float emotion = 0;

    // Ties references to the fields in the order they travel: six from here, the look, then the
    // last four, which makes 14 entries for a doll and 15 for a baby. Writing and reading share
    // this tuple, so moving or adding an entry changes the format for both players. The state and
    // the look must outlive the result.
    template <class... Look>
    auto Around(Look&... look) {
        return std::tie(dollID, savedPosition, originalPosition, onMenuBar, prevTargetPosition, prevPosition, look...,
                        requestPivot, handCreated, surfaceID, emotion);
    }
};

struct DollInstantiationData {
    std::vector<int> parts;
    std::string hairItem;
    int hairDye = -1;
    bool hairReplaced = false;

    auto Entries(TwinState& state) { return state.Around(parts, hairItem, hairDye, hairReplaced); }
};

struct BabyInstantiationData {
    int face = 0, hair = 0, hairColor = 0, skinColor = 0;
    std::string clothing;

    auto Entries(TwinState& state) { return state.Around(face, hair, hairColor, skinColor, clothing); }
};

void Dress(Dollhouse_baby& baby, const BabyInstantiationData& look) {
    baby.faceSpriteIndex = look.face;
    baby.hairSpriteIndex = look.hair;
    baby.hairColorIndex = look.hairColor;
    baby.skinColorIndex = look.skinColor;
    baby.SetClothing(look.clothing);
}

// The scale is read back last, because SetScaling has to run before originalScale can record the
// size for this age.
void Dress(DollhouseItem& doll, const std::string& dollID, AgeGroup age) {
    const Ref<CharacterRenderer> look = doll.object->Find<CharacterRenderer>();
    look->Initialize();
    look->SetDoll(dollID);
    look->SetScaling(DollScale(age));
    doll.originalScale = doll.object->LocalScale();
}

// The id "ann" gives the unique name "doll_ann". An object without a UniqueID only gets
// currentDollID.
void Identify(DollhouseItem& doll, const std::string& dollID) {
    doll.currentDollID = dollID;
    if (const Ref<UniqueID> id = doll.object->Find<UniqueID>()) id->Rename("doll_" + dollID);
}

Ref<DollhouseRoom> PlayersRoom() {
    const Ref<PlayerCharacter> player = PlayerCharacter::Local();
    return player ? player->currentRoom : nullptr;
}

void HideLocalDoll(DollhouseItem& doll, SharedRoom& net) {
    doll.dollRoom = PlayersRoom();
    doll.tempMove = doll.onMenuBar = doll.isAtOriginalPlace = doll.lockedByOther = false;
    doll.dollSavedPosition.z = 0;
    doll.object->SetParent(nullptr);
    doll.object->SetActive(false);
    // JumpTo moves the target as well, so the doll does not ease back towards its old spot.
    doll.JumpTo(kHidingPlace);
    // A doll can be hidden more than once, but is listed once.
    if (!Includes(net.localDolls, doll.object)) net.localDolls.push_back(doll.object);
}

/// What stands on this device's menu bar for a doll that only the other player has.
Ref<DollhouseItem> MakeMenuCopy(const DollhouseItem& twin, const dollmenu& menu) {
    const std::string& id = twin.currentDollID;
    Log::Debug(twin.isBaby ? "Instantiate baby toggle" : "Instantiate doll toggle");
    const Ref<Object> made = Instantiate(twin.isBaby ? menu.refBaby : menu.refDoll, {.parent = menu.characterRoot});
    made->SetLocalScale(kUnitScale);
    const Ref<DollhouseItem> copy = made->Find<DollhouseItem>();
    Identify(*copy, id);
    if (!twin.isBaby) {
        // An adult whose id contains kPlayerDollID is sized as a teen; other ids keep their own
        // age group.
        const bool isAdultSizedPlayer = AgeGroupOf(id) == AgeGroup::Adult && Contains(id, kPlayerDollID);
        // Detached before dressing, so that the scale Dress records is not relative to the menu's
        // root.
        made->SetParent(nullptr);
        Dress(*copy, id, isAdultSizedPlayer ? AgeGroup::Teen : AgeGroupOf(id));
    } else if (const auto* tier =
                   LocalItemData::Instance() ? LocalItemData::Instance()->GetDollTierDescriptor(id) : nullptr) {
        Dress(*made->Find<Dollhouse_baby>(),
              {tier->faceIndex, tier->faceIndex, tier->hairColor, tier->skin, tier->defaultClothing});
    }
    return copy;
}

// Replacing an entry leaves its index, and so places and dollList, as they were. Only a doll
// unknown to this menu extends the lists.
void TakePlaceInMenu(const DollhouseItem& twin, dollmenu& menu, SharedRoom& net) {
    for (Ref<Object>& entry : menu.dolls) {
        const Ref<DollhouseItem> local = entry ? entry->Find<DollhouseItem>() : nullptr;
        if (!local || local->currentDollID != twin.currentDollID) continue;
        // The entry is a reference into the menu, so this swaps the object in place; local still
        // holds the old doll for the steps below.
        entry = twin.object;
        HideLocalDoll(*local, net);
        local->EnableOccupiedSurface();
        return;
    }
    // Must come before the push: with 5 dolls it stores 5, the index that the twin is about to
    // get.
    menu.places.push_back(Count(menu.dolls));
    menu.dolls.push_back(twin.object);
    menu.dollList.push_back(twin.currentDollID);
    net.otherPlayerDolls.push_back(twin.currentDollID);
    HideLocalDoll(*MakeMenuCopy(twin, menu), net);
}

// The twin's isBaby picks the layout, so it must match the kind that the sender packed. A failed
// read returns before the twin is dressed.
bool TakeLook(DollhouseItem& twin, NetworkValues& values, TwinState& state) {
    if (twin.isBaby) {
        BabyInstantiationData look;
        if (!values.ReadAll(look.Entries(state))) return false;
        Dress(*twin.object->Find<Dollhouse_baby>(), look);
        return true;
    }
    DollInstantiationData look;
    if (!values.ReadAll(look.Entries(state))) return false;
    const Ref<CharacterRenderer> renderer = twin.object->Find<CharacterRenderer>();
    renderer->hidden = false;
    // Dressing by id comes first, so the sender's parts and hair go on over that look.
    Dress(twin, state.dollID, AgeGroupOf(state.dollID));
    renderer->SetMultiState(look.parts, look.hairItem, look.hairDye, look.hairReplaced);
    return true;
}

}  // namespace

Ref<DollhouseItem> DollhouseItem::CreateNetDoll(bool netCreated) {
    // Inactive children count too, so a closed emotion menu still gives its emotion; without one,
    // 0 is sent.
    const auto emotions = object->FindInChildren<dollhouse_emotions>(Inactive::Include);
    TwinState state{.dollID = currentDollID,
                    .savedPosition = dollSavedPosition,
                    .originalPosition = originalPosition,
                    .onMenuBar = onMenuBar,
                    .prevTargetPosition = prevTargetPosition,
                    .prevPosition = prevPosition,
                    .requestPivot = savedRequestPivot,
                    .handCreated = netCreated,
                    .surfaceID = SupportID(),
                    .emotion = emotions ? static_cast<float>(emotions->currentEmotion) : 0};
    NetworkValues values;
    if (isBaby) {
        const Ref<Dollhouse_baby> baby = object->Find<Dollhouse_baby>();
        BabyInstantiationData look{baby->faceSpriteIndex, baby->hairSpriteIndex, baby->hairColorIndex,
                                   baby->skinColorIndex, baby->currentClothing};
        values = NetworkValues::OfAll(look.Entries(state));
    } else {
        const Ref<CharacterRenderer> doll = object->Find<CharacterRenderer>();
        DollInstantiationData look{doll->GetCurrentPart(), doll->GetHairItemID(), doll->overrideHairColor,
                                   doll->dollHairReplaced};
        values = NetworkValues::OfAll(look.Entries(state));
    }
    const auto twin =
        Rooms::Instantiate(isBaby ? "dollhouse/baby_net" : "dollhouse/doll_net", object->Position(), values);
    return twin ? twin->Find<DollhouseItem>() : nullptr;
}

// False means the values could not be read, and the twin is then neither named nor listed.
bool DollhouseItem::BecomeDollTwin(NetworkValues& values) {
    TwinState state;
    if (!TakeLook(*this, values, state)) return false;
    // Must precede TakePlaceInMenu, which finds the local doll by currentDollID.
    Identify(*this, state.dollID);
    // The emotion travels as a float, so 3.0 becomes 3 again. A refused number does not stop the
    // twin.
    TakeEmotion(TruncateToInt(state.emotion));
    savedRequestPivot = state.requestPivot;
    bNetHandCreated = state.handCreated;
    surfaceID = state.surfaceID;
    dollRoom = PlayersRoom();
    if (!depthPointObject) depthPointObject = object;
    inLimbo = isAtOriginalPlace = false;
    doNotSetPositions = true;
    syncOnJoin = !Rooms::IsMaster();

    if (SharedRoom* const net = SharedRoom::Current()) {
        net->netDolls.push_back(object);
        // The twin is listed in the room even when no doll menu exists.
        if (dollmenu::Instance()) TakePlaceInMenu(*this, *dollmenu::Instance(), *net);
    }
    return true;
}

}  // namespace roam
