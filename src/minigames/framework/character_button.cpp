/*
 * Turns a catalogue item into a button of the picker. SetItem stores the item and Refresh derives
 * everything shown from it, then requests the icon, which Update puts in place once the load is
 * done. Refresh can run again at any time, as it does when the colour changes, because it rebuilds
 * from the stored item. A tap goes through the lobby to its picker: a locked character opens the
 * buy panel, an unlocked one is selected.
 */
#include "minigames/framework/character_button.h"

#include <charconv>

#include "minigames/framework/character_selection.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/render/sprite.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace roam {

ROAM_COMPONENT(CharacterButton);

void CharacterButton::Describe(Type<CharacterButton>& type) {
    type.Field("selected", &CharacterButton::selected);
    type.Field("checkMarkObject", &CharacterButton::checkMarkObject);
    type.Field("badgeObject", &CharacterButton::badgeObject);
    type.Field("itemImage", &CharacterButton::itemImage).Required();
    type.Field("priceText", &CharacterButton::priceText);
    type.Field("suffixes", &CharacterButton::suffixes);
    type.Field("characterType", &CharacterButton::characterType).InspectOnly();
    type.Field("locked", &CharacterButton::locked).InspectOnly();
    type.Field("fileName", &CharacterButton::fileName).InspectOnly();
    type.Method("CallCharacterSelect", &CharacterButton::CallCharacterSelect);
}

// Reads the part between the first and second underscore, or up to the end when there is just one:
// "cat_3" and "cat_3_red" both give 2. A part that is empty, too large for an int or followed by
// other characters, as in "cat_3a", counts as 0 and gives -1, the same as an id without an
// underscore.
int CharacterButton::CharacterTypeOf(const std::string& itemID) {
    const size_t first = itemID.find('_');
    if (first == std::string::npos) return -1;
    const size_t second = itemID.find('_', first + 1);
    const std::string_view number = std::string_view(itemID).substr(first + 1, second - first - 1);
    int n = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), n);
    if (error != std::errc{} || end != number.data() + number.size()) n = 0;
    return n - 1;
}

void CharacterButton::Wake() { animator = object->Find<Animator>(); }

void CharacterButton::SetItem(const ItemDescriptor& _desc) {
    itemDescriptor = _desc;
    Refresh();
}

void CharacterButton::Refresh() {
    if (checkMarkObject) checkMarkObject->SetActive(false);
    isLoaded = false;
    if (priceText) priceText->SetText(Concat(itemDescriptor.tier * kHeartsPerTier));
    if (badgeObject) badgeObject->SetActive(false);
    // The name is built from scratch, so colour suffixes do not pile up over repeated calls. A
    // colour without a suffix loads the plain icon.
    fileName = Concat("minigame_items/", itemDescriptor.subCategory, "/", itemDescriptor.itemID);
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    if (lobby && lobby->bColorSelect && HasIndex(suffixes, lobby->selectedColor))
        fileName += suffixes[lobby->selectedColor];
    characterType = CharacterTypeOf(itemDescriptor.itemID);
    if (badgeObject) badgeObject->SetActive(itemDescriptor.rarity == kBadgeRarity);
    loadOperation = LoadAsync<Sprite>(fileName);
}

void CharacterButton::Update() {
    if (animator) animator->SetBool("locked", locked);
    // The request is polled and then cleared, so each load is handled once. When the sprite is
    // missing the old icon stays, and isLoaded still becomes true: it means that the load ended,
    // not that it succeeded.
    if (!loadOperation || !loadOperation.IsDone()) return;
    if (const Asset<Sprite> sprite = loadOperation.Result()) {
        itemImage->sprite = sprite;
    } else {
        Log::Warn("Not found: ", fileName);
    }
    isLoaded = true;
    loadOperation = {};
}

void CharacterButton::CallCharacterSelect() {
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    CharacterSelection* picker = lobby ? lobby->Picker() : nullptr;
    if (!picker) return;
    if (locked) {
        picker->BuyMenu(itemDescriptor, itemImage->sprite, itemDescriptor.tier * kHeartsPerTier, characterType);
    } else {
        lobby->SelectChar(characterType);
        picker->buyPanel->SetActive(false);
    }
}

}  // namespace roam
