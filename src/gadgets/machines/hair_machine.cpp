/*
 * Lets the player step through hair styles for the doll in the chair and puts the chosen one on
 * it. A change of occupant rebuilds `hairList`, the arrows move `currentStyle` through it, and
 * `ChangeHair` applies the entry at that index. All of this goes through `SeatedDoll`, so with no
 * suitable doll the list and the icon stay as they were.
 */
#include "gadgets/machines/hair_machine.h"

#include "avatar/character_renderer.h"
#include "avatar/customization_matrix.h"
#include "core/catalogue/catalogue.h"
#include "core/inventory_store.h"
#include "items/item/item_state.h"
#include "items/room_manager.h"
#include "items/surface.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/type.h"
#include "player/hotspot.h"

namespace roam {
namespace {

bool IsOffered(const ItemDescriptor& item) {
    return item.type == "hair" && item.availability != "StoreBeauty" && item.availability != "NA";
}

}  // namespace

ROAM_COMPONENT(DollhouseHairMachine);

void DollhouseHairMachine::Describe(Type<DollhouseHairMachine>& type) {
    type.Field("iconObject", &DollhouseHairMachine::iconObject).Required();
    type.Field("buttonLeft", &DollhouseHairMachine::buttonLeft).Required();
    type.Field("buttonRight", &DollhouseHairMachine::buttonRight).Required();
    type.Field("sittingSurface", &DollhouseHairMachine::sittingSurface).Required();
    type.Field("currentStyle", &DollhouseHairMachine::currentStyle).InspectOnly();
    type.Property(
        "styles", +[](DollhouseHairMachine& machine) { return static_cast<int>(machine.hairList.size()); });
    type.Method("ChangeHair", &DollhouseHairMachine::ChangeHair);
}

std::vector<const ItemDescriptor*> DollhouseHairMachine::StylesOffered() {
    std::vector<const ItemDescriptor*> styles;
    const Ref<LocalItemData> catalogue = LocalItemData::Instance();
    if (!catalogue) return styles;
    for (const ItemDescriptor* item : catalogue->GetLocalInventory()) {
        if (IsOffered(*item)) styles.push_back(item);
    }
    if (const Ref<InventoryStore> store = InventoryStore::Instance()) {
        for (const auto& owned : store->inventory.items) {
            // An owned id that the catalogue does not know gives null and is passed over.
            const ItemDescriptor* item = catalogue->GetItemDescriptor(owned.itemID);
            if (item && IsOffered(*item)) styles.push_back(item);
        }
    }
    return styles;
}

std::string DollhouseHairMachine::PicturePathOf(const ItemDescriptor& style) {
    const std::string path = "packages/images/" + style.itemID;
    if (Load<Sprite>(path).Get() || style.rarity == kRarityVIP) return path;
    const size_t last = path.rfind('_');
    // For the id "curly_red" without a sprite of its own this gives "packages/images/curly". An id
    // without "_" keeps its whole path, and the comparison with the last "/" keeps a folder's
    // underscore from being cut at.
    return last == std::string::npos || last < path.rfind('/') ? path : path.substr(0, last);
}

Ref<Object> DollhouseHairMachine::SeatedDoll() const {
    const Ref<Object> seated = sittingSurface ? sittingSurface->occupiedBy : nullptr;
    return seated && item_state::IsItem(*seated) && !item_state::IsBaby(*seated) ? seated : nullptr;
}

void DollhouseHairMachine::Start() {
    Rebuild();
    ShowIcon();
}

void DollhouseHairMachine::Update() {
    const Ref<Object> seated = sittingSurface ? sittingSurface->occupiedBy : nullptr;
    // The raw occupant is compared, not `SeatedDoll`, so a baby or another object is noted once
    // and does not cause a rebuild on each frame. The list must be rebuilt before the icon is
    // shown, since `ShowIcon` wraps the index by its size.
    if (seated != prevOccupy) {
        Rebuild();
        prevOccupy = seated;
        ShowIcon();
    }
    if (buttonLeft && buttonLeft->TakePress()) {
        // The index moves even when the chair is empty. `ShowIcon` then returns before wrapping
        // it, so it can stay out of range until a doll sits down.
        --currentStyle;
        ShowIcon();
    }
    if (buttonRight && buttonRight->TakePress()) {
        ++currentStyle;
        ShowIcon();
    }
}

void DollhouseHairMachine::Rebuild() {
    if (SeatedDoll()) hairList = StylesOffered();
}

void DollhouseHairMachine::ShowIcon() {
    if (!SeatedDoll()) return;
    const int count = static_cast<int>(hairList.size());
    // The choice wraps round: with five styles, -1 becomes 4 and 5 becomes 0. With no styles, -1
    // stays -1, and the return below keeps it from being used as an index.
    if (currentStyle < 0) currentStyle = count - 1;
    if (currentStyle > count - 1) currentStyle = 0;
    if (count == 0) return;
    const ItemDescriptor& style = *hairList[currentStyle];
    // Without the matrix the icon keeps its last colour and only the picture changes.
    if (const Ref<CustomizationMatrix> looks = CustomizationMatrix::Instance()) {
        iconObject->color = looks->GetHairColor(style.itemID);
    }
    iconObject->SetSprite(Load<Sprite>(PicturePathOf(style)));
}

void DollhouseHairMachine::ChangeHair() {
    const Ref<Object> seated = SeatedDoll();
    const Ref<CharacterRenderer> doll = seated ? seated->FindInChildren<CharacterRenderer>() : nullptr;
    // The range is checked again because `currentStyle` may have been moved while no doll was
    // seated to wrap it.
    if (!doll || hairList.empty() || currentStyle < 0 || currentStyle >= static_cast<int>(hairList.size())) return;
    const ItemDescriptor& style = *hairList[currentStyle];
    doll->SelectPart(style.animationSkin, CharacterPart::HAIR);
    doll->SetHair(style.itemID);
    const bool isPlayer = doll->currentDollID == kPlayerDollID;
    const Ref<CustomizationMatrix> looks = CustomizationMatrix::Instance();
    if (isPlayer && looks) looks->SetHair(std::string_view(style.itemID));
    doll->overrideHairColor = -1;
    // The part, the hair and the colour override are all set before the skin is generated, so that
    // it is built from the new values.
    doll->GenerateSkin();
    // Another doll is done here; what follows stores the player's own look and refreshes its
    // preview.
    if (!isPlayer) return;
    doll->SaveCharacter();
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    if (const Ref<CharacterRenderer> preview =
            room && room->characterRenderer ? room->characterRenderer->Find<CharacterRenderer>() : nullptr) {
        // The room's preview is a renderer of its own, so it is regenerated too, and only after
        // the new hair has been set in the matrix and the character saved.
        preview->ResetToPlayer();
        preview->GenerateSkin();
    }
}

}  // namespace roam
