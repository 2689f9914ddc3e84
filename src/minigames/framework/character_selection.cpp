/*
 * Builds the row of characters for the lobby's game and keeps it in step with what the player owns
 * and what the seats have chosen. After a first wait, Update calls LoadItems, which sorts the
 * catalogue into owned and locked items; LoadButtons then makes one button for each and marks the
 * selection. A tap on a locked button fills the buy panel through BuyMenu, and ButtonBuy uses what
 * was stored there, moves the item to the owned list and rebuilds the row. The selection itself
 * lives in the lobby and is read from it each time.
 */
#include "minigames/framework/character_selection.h"

#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/catalogue/catalogue.h"
#include "core/inventory_store.h"
#include "minigames/framework/character_button.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/storage/files.h"
#include "platform/text.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"

namespace roam {
namespace {

constexpr float kDimmedCaption = 0.5f;

void SetInteractable(Ref<Object> target, bool interactable) {
    if (const Ref<Button> button = target ? target->Find<Button>() : nullptr) button->interactable = interactable;
}

}  // namespace

ROAM_COMPONENT(CharacterSelection);

void CharacterSelection::Describe(Type<CharacterSelection>& type) {
    type.Field("nodeContent", &CharacterSelection::nodeContent).Required();
    type.Field("refButton", &CharacterSelection::refButton).Required();
    type.Field("colorButtons", &CharacterSelection::colorButtons);
    type.Field("timer", &CharacterSelection::timer);
    type.Field("buyPanel", &CharacterSelection::buyPanel).Required();
    type.Field("buyBadge", &CharacterSelection::buyBadge);
    type.Field("buyItemImage", &CharacterSelection::buyItemImage).Required();
    type.Field("priceText", &CharacterSelection::priceText).Required();
    type.Field("btnText", &CharacterSelection::btnText);
    type.Field("buyButton", &CharacterSelection::buyButton).Required();
    type.Field("characterButtons", &CharacterSelection::characterButtons).InspectOnly();
    type.Method("ColorButton", &CharacterSelection::ColorButton);
    type.Method("Refresh", &CharacterSelection::Refresh);
    type.Method("ButtonExit", &CharacterSelection::ButtonExit);
    type.Method("ButtonBuy", &CharacterSelection::ButtonBuy);
    type.Method("Reset", &CharacterSelection::Reset);
}

// One timer serves two waits: first the delay before the items load, then the reveal of the colour
// buttons that ActivateColorButtons starts.
void CharacterSelection::Update() {
    if (!initialized) {
        if (timer > 0) {
            timer -= Time::Delta();
        } else {
            // Set before the load and whatever its result, so Update starts just one load; a later
            // reload needs a direct call to LoadItems.
            bActive = initialized = true;
            LoadItems();
        }
    }
    if (!bColorButtonsStart) return;
    timer -= Time::Delta();
    if (timer > 0) return;
    // The first button appears after 1 second and the others 0.1 seconds apart, so the fifth comes
    // at about 1.4 seconds. At most one is revealed per frame, as the timer starts afresh after
    // each.
    if (HasIndex(colorButtons, currentButton)) colorButtons[currentButton]->SetBool("active", true);
    ++currentButton;
    timer = kColorDelay;
    if (currentButton >= Count(colorButtons)) bColorButtonsStart = false;
}

void CharacterSelection::LoadItems() {
    const Ref<LocalItemData> catalogue = LocalItemData::Instance();
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    if (!catalogue || !lobby) return;
    unlockedItems.clear();
    lockedItems.clear();
    // The name is lowered before the comparison, so the catalogue's subCategory has to be in lower
    // case to match.
    const std::string game = ToLower(lobby->miniGame);
    // A character that the player does not own is offered for hearts; the starting ones are owned from the first run.
    const Ref<InventoryStore> inventory = InventoryStore::Instance();
    for (const ItemDescriptor* item : catalogue->GetLocalInventory()) {
        if (!item || item->type != "minigame" || item->subCategory != game) continue;
        // Until the inventory has loaded, nothing counts as owned and every character of the game
        // is listed as locked.
        const bool owned = inventory && inventory->IsLoaded() && inventory->HaveItem(item->itemID);
        (owned ? unlockedItems : lockedItems).push_back(*item);
    }
    LoadButtons();
}

// Rebuilds the whole row, owned characters first. The old objects are destroyed before the list is
// cleared, since the list is how they are reached.
void CharacterSelection::LoadButtons() {
    for (const Ref<CharacterButton>& button : characterButtons) {
        if (button) button->object->Destroy();
    }
    characterButtons.clear();
    float x = 0;
    const auto add = [&](const ItemDescriptor& item, bool locked) {
        const Ref<Object> made = Instantiate(refButton, {.parent = nodeContent});
        made->SetLocalScale({1, 1, 1});
        made->SetLocalPosition({x, 0});
        const Ref<CharacterButton> button = made->Find<CharacterButton>();
        button->locked = locked;
        // SetItem also works out characterType, which the selection passes below compare with the
        // lobby's choice.
        button->SetItem(item);
        characterButtons.push_back(button);
        x += kButtonSpacing;
    };
    for (const ItemDescriptor& item : unlockedItems) add(item, false);
    for (const ItemDescriptor& item : lockedItems) add(item, true);
    // The content is made as wide as the row, so five buttons at 300 each give 1500.
    if (const Ref<Widget> content = Widget::Of(nodeContent)) content->SetSize({x, kButtonSpacing});
    // The order matters: SelectButton makes every button but the chosen one tappable, and
    // SetMultiSelections then blocks those that other players hold.
    SelectButton();
    SetMultiSelections();
}

void CharacterSelection::SetColors() {
    for (const Ref<CharacterButton>& button : characterButtons) button->Refresh();
}

void CharacterSelection::Refresh() { SetColors(); }

// Marks the chosen character and stops it from being tapped again. The sound plays on each call
// with a character selected, so a rebuild of the row plays it too.
void CharacterSelection::SelectButton() {
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    if (!lobby) return;
    if (lobby->selectedChar >= 0) AudioSystem::PlaySound(SoundEffect::UI_CHOOSE_CHAR_01);
    for (const Ref<CharacterButton>& button : characterButtons) {
        const bool chosen = button->characterType == lobby->selectedChar;
        if (const Ref<Animator> animator = button->object->Find<Animator>()) animator->SetBool("selected", chosen);
        SetInteractable(button->object, !chosen);
    }
}

void CharacterSelection::SetMultiSelections() {
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    if (!lobby) return;
    for (int i = 0; i < Count(characterButtons); ++i) {
        const Ref<CharacterButton> button = characterButtons[i];
        const int character = button->characterType;
        // The player's own choice is left out, because their own row in players may carry it. With
        // 2 selected and rows holding 2 and 5, button 5 is disabled, while button 2 is merely not
        // tappable.
        const bool heldByOther =
            character != lobby->selectedChar &&
            std::ranges::any_of(lobby->players, [&](const auto& row) { return row.character == character; });
        const Ref<Animator> animator = button->object->Find<Animator>();
        if (heldByOther) {
            // A held button is blocked even while its object is inactive, but it is freed again
            // only by a call that finds it active.
            SetInteractable(button->object, false);
            if (animator) animator->SetBool("disabled", true);
        } else if (button->object->IsActive()) {
            SetInteractable(button->object, character != lobby->selectedChar);
            if (animator) animator->SetBool("disabled", false);
        }
    }
}

void CharacterSelection::ColorButton(int color) {
    if (!HasIndex(colorButtons, color)) return;
    if (MinigameStartPopup::Instance()) MinigameStartPopup::Instance()->SelectColor(color);
    for (int i = 0; i < Count(colorButtons); ++i) colorButtons[i]->SetBool("selected", i == color);
}

void CharacterSelection::SetColorHeld(int color, bool held) {
    if (!HasIndex(colorButtons, color)) return;
    SetInteractable(colorButtons[color]->object, !held);
    colorButtons[color]->SetBool("disabled", held);
}

// Restarts the reveal from the first button; with no colour buttons there is nothing for Update to
// do.
void CharacterSelection::ActivateColorButtons() {
    timer = kFirstColorDelay;
    currentButton = 0;
    bColorButtonsStart = !colorButtons.empty();
}

// Keeps the item, price and character number for ButtonBuy, which takes no arguments. The item is
// a copy, so it outlives the button it came from when LoadButtons destroys the row.
void CharacterSelection::BuyMenu(const ItemDescriptor& desc, Asset<Sprite> sprite, int _price, int _characterType) {
    buyPanel->SetActive(true);
    buyItemDesc = desc;
    buyItemImage->sprite = sprite;
    price = _price;
    priceText->SetText(Concat(price));
    characterType = _characterType;
    AudioSystem::PlaySound(SoundEffect::UI_PANELOPEN);
    const Ref<BackendHub> hub = BackendHub::Instance();
    if (!hub) return;
    // Having exactly the price is enough: 30 hearts buy a character of 30. Without a hub the
    // method has already returned, and the buy button keeps its earlier state.
    const bool affordable = hub->user.hearts >= price;
    SetInteractable(buyButton, affordable);
    if (btnText) btnText->color = kWhite.WithAlpha(affordable ? 1 : kDimmedCaption);
}

void CharacterSelection::ButtonExit() {
    buyPanel->SetActive(false);
    AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
}

void CharacterSelection::ButtonBuy() {
    const Ref<BackendHub> hub = BackendHub::Instance();
    const Ref<InventoryStore> inventory = InventoryStore::Instance();
    if (hub && inventory) {
        const Files::Together purchase;  // The hearts paid and the character bought.
        hub->user.AddHeart(Scenes::ActiveName(), -price, false, false);
        inventory->AddItemToInventory(buyItemDesc.itemID, 1, "", true);
        // Kept is asked after both changes and before the lists are touched, so a purchase that
        // was not kept leaves the row as it was.
        if (!purchase.Kept()) return buyPanel->SetActive(false);  // Still locked, and the hearts come back.
    }
    // The item moves to the end of the owned list, so its button stands after the characters owned
    // before it; the next LoadItems puts it back in catalogue order.
    std::erase_if(lockedItems, [&](const ItemDescriptor& item) { return item.itemID == buyItemDesc.itemID; });
    unlockedItems.push_back(buyItemDesc);
    LoadButtons();
    // The character is selected after the rebuild, when its unlocked button already exists.
    if (MinigameStartPopup::Instance()) MinigameStartPopup::Instance()->SelectChar(characterType);
    buyPanel->SetActive(false);
}

void CharacterSelection::Reset() { nodeContent->SetLocalPosition({}); }

}  // namespace roam
