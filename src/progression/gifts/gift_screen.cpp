/*
 * Runs the gift sequence: first a single box of hearts, then, when that closes, a round of boxes
 * with random items. OpenGiftScreen resets the shared state and picks the stage; in the item stage
 * SetItem starts the picture loads, Update waits for them all and SpawnBoxes fills the boxes. Once
 * openedBoxes matches the number of items, the collect button appears, and ButtonClick hands out
 * the rewards and charges the hearts. CloseGiftScreen then either starts the item stage, opens the
 * wardrobe on the winnings or gives the scene back.
 */
#include "progression/gifts/gift_screen.h"

#include "avatar/customization_matrix.h"
#include "avatar/popup_backdrop.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/catalogue/catalogue.h"
#include "core/game_state.h"
#include "core/hud_state.h"
#include "core/inventory_store.h"
#include "items/room_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/render/sprite.h"
#include "platform/scene/template.h"
#include "platform/scene/type.h"
#include "platform/storage/files.h"
#include "platform/text.h"
#include "platform/ui/label.h"
#include "player/follow_cam.h"
#include "player/player_controller.h"
#include "progression/gifts/reward_box.h"

namespace roam {
namespace {

constexpr int kMiddle = 1;
constexpr int kVipRarity = 10;
constexpr int kRegistrationHearts = 10;
constexpr int kHeartsPerGift = 5;
constexpr const char* kDecorationType = "customization";

void BlockPlayer(bool blocked) {
    if (const auto player = PlayerControlMain::Local()) player->noControl = blocked;
}

bool IsReady(const GiftScreen::Offer& offer) {
    // An offer without a top layer must not wait for one; SetItem requests it for some hair alone.
    return offer.picture.IsDone() && (!offer.topLayer || offer.topLayer.IsDone());
}

void MarkNewItemsInHud(HudState& hud) {
    // The flags are only raised here, never lowered, so a mark set earlier survives a pass without
    // new items.
    for (const ItemDescriptor* item : LocalItemData::Instance()->newItems) {
        (item->type == kDecorationType ? hud.newItemInBuildmode : hud.newItemInInventory) = true;
        hud.newTownItemInBuild |= item->type == kDecorationType && item->subCategory == "town";
    }
}

}  // namespace

ROAM_COMPONENT(GiftScreen);
ROAM_COMPONENT(CollectButton);

void GiftScreen::Describe(Type<GiftScreen>& type) {
    type.Field("giftPrefab", &GiftScreen::giftPrefab).Required();
    type.Field("giftVipPrefab", &GiftScreen::giftVipPrefab).Required();
    type.Field("giftAdPrefab", &GiftScreen::giftAdPrefab).Required();
    type.Field("giftPositions", &GiftScreen::giftPositions).Required();
    type.Field("topBar", &GiftScreen::topBar).Required();
    type.Field("textObject", &GiftScreen::textObject).Required();
    type.Field("raycastBlocker", &GiftScreen::raycastBlocker).Required();
    type.Field("collectButton", &GiftScreen::collectButton).Required();
    type.Field("missingItemIconSprite", &GiftScreen::missingItemIconSprite).Required();
    type.Field("openSound", &GiftScreen::openSound);
    type.Field("selectItemSound", &GiftScreen::selectItemSound);
    type.Field("bActive", &GiftScreen::bActive).InspectOnly();
}

// A positive count opens the heart box, and 0 opens the item round. Both start from cleared lists
// and counters, so nothing from the previous stage is carried over.
void GiftScreen::OpenGiftScreen(int hearts) {
    if (BackendHub::Instance()) BackendHub::Instance()->Analytics_LogEvent("gift_screen_open");
    if (HudState* const hud = HudState::Current()) hud->StopBuildMode();
    StopCameraScroll();
    DimScene(true);
    HideHud(true);
    BlockPlayer(true);
    AudioSystem::PlayExternalSound(openSound);

    bActive = true;
    items.clear();
    selectedItems = {};
    rewardBoxes = {};
    openedBoxes = 0;
    // The original caption is remembered before SetTerm first replaces it; otherwise there would
    // be nothing to return to after the registration text.
    if (caption.empty()) caption = textObject->TermKey();
    textObject->SetTerm(hearts == kRegistrationHearts ? "GIFT_REG" : caption);
    textObject->object->SetActive(true);
    raycastBlocker->SetActive(true);
    topBar->SetActive(hearts > 0);
    if (hearts > 0) return OpenHeartBox(hearts);

    // Cleared before the loads begin, so that Update spawns boxes for this selection.
    isLoaded = false;
    for (const ItemDescriptor* item : LocalItemData::Instance()->GetRandomGiftItemSelection()) SetItem(*item);
    // With nothing to offer, the screen closes at once; passing false keeps it from opening the
    // item round again.
    if (items.empty()) CloseGiftScreen(false);
}

void GiftScreen::OpenHeartBox(int hearts) {
    // Remembers whether this screen was the one to stop scrolling. If it was already stopped,
    // closing leaves it stopped.
    stoppedScrolling = !std::exchange(FollowCam::Instance()->bDisableScroll, true);
    MakeBox(giftVipPrefab, kMiddle)->heartCount = hearts;
}

void GiftScreen::SetItem(const ItemDescriptor& item) {
    constexpr float kCoinChance = 0.1f;
    Offer& offer = items.emplace_back(Offer{&item});
    // An offer turns into coins by a one in ten chance, or whenever the player already has the
    // item.
    offer.isCoin = Random::Real() < kCoinChance || InventoryStore::Instance()->HaveItem(item.itemID);
    // Each kind of thing has its pictures in a folder of its own; a hair's colours share one picture.
    const std::string path = offer.isCoin ? "packages/images/1_coin" : item.PicturePath();
    // Ordinary hair is drawn from two pictures with its colours passed along; hair of the top
    // rarity uses its one picture as it is.
    if (!offer.isCoin && item.type == "hair" && item.rarity != kVipRarity) {
        offer.hairColorA = CustomizationMatrix::Instance()->GetHairColor(item.itemID);
        offer.hairColorB = CustomizationMatrix::Instance()->GetHairColorC(item.itemID);
        offer.topLayer = LoadAsync<Sprite>(path + "_top");
    }
    offer.picture = LoadAsync<Sprite>(path);
}

void GiftScreen::Update() {
    // The check for items matters in the heart stage, where 0 opened boxes would equal 0 items and
    // show the button.
    collectButton->SetActive(bActive && !items.empty() && openedBoxes == Count(items));
    // Waiting for all pictures makes the boxes of a round appear together.
    if (!isLoaded && std::ranges::all_of(items, IsReady)) SpawnBoxes();
}

Ref<RewardBox> GiftScreen::MakeBox(const Asset<Template>& box, int position) {
    const Ref<RewardBox> made = Instantiate(box, {.parent = giftPositions.at(position)})->Find<RewardBox>();
    made->number = position;
    return made;
}

void GiftScreen::SpawnBoxes() {
    // Set first, so that later updates don't spawn the same round again.
    isLoaded = true;
    for (int i = 0; i < Count(items); ++i) {
        const Offer& offer = items[i];
        // Rarity decides before position: a top-rarity item in the middle gets the VIP box, not
        // the ad box, though bAd is still set on it below.
        RewardBox& box = *MakeBox(offer.item->rarity == kVipRarity ? giftVipPrefab
                                  : i == kMiddle                   ? giftAdPrefab
                                                                   : giftPrefab,
                                  i);
        box.itemSprite = offer.picture.Result() ? offer.picture.Result() : missingItemIconSprite;
        box.itemTopSprite = offer.topLayer.Result();
        box.hairColorA = offer.hairColorA;
        box.hairColorB = offer.hairColorB;
        box.sItemID = offer.item->itemID;
        box.sItemType = offer.item->type;
        box.sItemSubcategory = offer.item->subCategory;
        box.isCoin = offer.isCoin;
        box.bAd = i == kMiddle;
    }
}

void GiftScreen::DismissBoxes() {
    // The list is emptied as the loop takes it over, so a second call finds no boxes to dismiss.
    for (const Ref<RewardBox>& box : std::exchange(rewardBoxes, {})) {
        if (!box) continue;
        box->FadeItem();
        box->object->Find<Animator>()->SetTrigger("exit");
    }
}

void GiftScreen::CloseGiftScreen(bool heartsClose) {
    // Each of the three pieces asks for this as its animation ends.
    if (!std::exchange(bActive, false)) return;
    for (const Ref<Object>& part : {topBar, textObject->object, raycastBlocker}) part->SetActive(false);
    if (std::exchange(stoppedScrolling, false)) FollowCam::Instance()->bDisableScroll = false;
    BlockPlayer(false);
    HudState* const hud = HudState::Current();
    if (hud) hud->CompleteTutorialState(TutorialState::HEARTGIFT);
    DismissBoxes();

    if (heartsClose) {
        // The heart box is done, so the item round follows. Opening it dims the scene, hides the
        // HUD and blocks the player again.
        OpenGiftScreen(0);
    } else if (std::exchange(openInventory, false) && hud && hud->inventoryextPanel) {
        ItemList won(selectedItems.begin(), selectedItems.end());
        // Unfilled places in the selection are null and must not reach the wardrobe.
        std::erase(won, nullptr);
        hud->OpenWardrobeOn(won);
    } else {
        NetworkRoomManager::Instance()->wait_for_inventory = false;
        DimScene(false);
        HideHud(false);
    }
}

void CollectButton::Describe(Type<CollectButton>& type) { type.Method("ButtonClick", &CollectButton::ButtonClick); }

// Works in three steps: collect from the opened boxes, save everything as one group, and show the
// results only if the save held. For a coin box, a decoration and a hat, it pays one kCoinAmount,
// registers two items and asks for the wardrobe because of the hat.
void CollectButton::ButtonClick() {
    GiftScreen& screen = *GiftScreen::Instance();
    // Resetting the count makes a second press do nothing, so rewards aren't given and hearts
    // aren't charged twice. It also hides the button on the next update.
    if (std::exchange(screen.openedBoxes, 0) <= 0) return;
    screen.openInventory = false;
    BackendUser& user = BackendHub::Instance()->user;
    int coins = 0;
    bool kept = true;
    {
        // The gift's things, coins and hearts are saved in several files, kept whole together.
        const Files::Together gift;
        for (const Ref<RewardBox>& box : screen.rewardBoxes) {
            if (!box || !box->spawnedItem) continue;
            box->spawnedItem->Find<RewardCollectible>()->OnSelectItem();
            // One wearable thing is enough to ask for the wardrobe; coins and decorations alone
            // don't.
            screen.openInventory |= !box->isCoin && box->sItemType != kDecorationType;
            if (box->isCoin) {
                coins += RewardBox::kCoinAmount;
            } else if (HasIndex(screen.items, box->number)) {
                // The box number is its index in items, as SpawnBoxes assigned it, so it leads
                // back to the offered item.
                LocalItemData::Instance()->GiftItemSelected(screen.items[box->number].item);
            }
        }
        // The gift is given, its coins paid and its hearts charged in one save.
        user.HeartGiftGiven();
        if (coins > 0) user.AddCoin("GiftBox", coins, "", false);
        // The charge is the same however many boxes were opened, since it stands outside the loop.
        user.AddHeart("heart_compensation", -kHeartsPerGift, true, false);
        // Read inside the block, because the group ends with it while the result is needed
        // afterwards.
        kept = gift.Kept();
    }
    if (!kept) {
        // Nothing was given, and the hearts are back in the meter for another try.
        screen.openInventory = false;
        // The profile is written again only if some hearts were in fact returned.
        if (user.ReturnUngivenHeartGifts()) BackendHub::Instance()->SaveProfileToFile();
        return AudioSystem::PlayExternalSound(screen.selectItemSound);
    }
    if (coins > 0) {
        NetworkRoomManager& room = *NetworkRoomManager::Instance();
        // Added to rather than set, so coins still waiting to be shown are not lost.
        room.coin_toshow += coins;
        room.wait_for_inventory = true;
    }
    AudioSystem::PlayExternalSound(screen.selectItemSound);
    if (HudState* const hud = HudState::Current()) {
        // Refreshed after the items are registered, so that the HUD reflects what was just won.
        hud->bMissionAvailable = LocalItemData::Instance()->IsRewardItemAvailable();
        MarkNewItemsInHud(*hud);
    }
}

}  // namespace roam
