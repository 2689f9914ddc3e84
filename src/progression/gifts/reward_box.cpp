/*
 * Runs a gift box from its drop to its opened contents, and then the piece that shows the reward.
 * A tap on Open records the item with GiftScreen and starts the clip; the clip's events set bOpen,
 * and Update acts on that flag by showing the picture or letting the hearts out. GiftScreen holds
 * what the boxes share: the selected items, the number opened and the hearts still to be picked
 * up. A heart box closes the screen itself once those are gone, while a shown piece does so
 * through CallCloseScreen.
 */
#include "progression/gifts/reward_box.h"

#include "backend/ad_system.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/catalogue/catalogue.h"
#include "items/room_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/widget.h"
#include "player/player_controller.h"
#include "progression/gifts/gift_screen.h"

namespace roam {
namespace {

constexpr float kHeartBoxDropDelay = 1.5f;
constexpr float kHeartBoxCloseDelay = 0.75f;
constexpr int kDropVariants = 3;

/// A small picture is shown larger than it is, but not as large as a full-sized one.
void ShowPicture(Image& image, const Asset<Sprite>& sprite, Color tint) {
    constexpr float kFullSize = 256;
    const Vec2 pixels = sprite->Bounds().Size() * Sprite::kPixelsPerUnit;
    // Takes away only 0.6 of what the width lacks: 128 pixels give 256 - 128 * 0.6 = 179.2, and 64
    // give 140.8. The side is used for width and height alike, so the widget becomes square.
    const float side = kFullSize - (kFullSize - pixels.x) * 0.6f;
    if (pixels.x < kFullSize || pixels.y < kFullSize) Widget::Of(image.object)->SetSize({side, side});
    image.sprite = sprite;
    image.color = tint;
}

/// The coins themselves are paid when the gifts are collected.
void LogCoins() {
    if (!BackendHub::Instance()) return;
    BackendHub::Instance()->Analytics_LogEvent("heart_gift", {{"source", Scenes::ActiveName()},
                                                              {"source_type", ""},
                                                              {"item_id", "coins"},
                                                              {"item_type", "coins"},
                                                              {"item_rarity", "0"},
                                                              {"item_tier", "0"},
                                                              {"item_value", RewardBox::kCoinAmount}});
}

}  // namespace

ROAM_COMPONENT(RewardBox);
ROAM_COMPONENT(RewardCollectible);

void RewardBox::Describe(Type<RewardBox>& type) {
    type.Field("itemPrefab", &RewardBox::itemPrefab).Required();
    type.Field("collectibleLayer", &RewardBox::collectibleLayer).Required();
    type.Field("openEffect", &RewardBox::openEffect).Required();
    type.Field("dustEffect", &RewardBox::dustEffect).Required();
    type.Field("adIcon", &RewardBox::adIcon);
    type.Field("appearSound", &RewardBox::appearSound);
    type.Field("openSound", &RewardBox::openSound);
    type.Field("dropSound", &RewardBox::dropSound);
    type.Field("sItemID", &RewardBox::sItemID).InspectOnly();
    type.Field("bOpen", &RewardBox::bOpen).InspectOnly();
    type.Method("Open", &RewardBox::Open);
    type.Method("Dust", &RewardBox::Dust);
    type.Method("SpawnReward", &RewardBox::SpawnReward);
    type.Method("FadeItem", &RewardBox::FadeItem);
    // Sets the flag alone, without the effect and the heart count that SpawnReward adds.
    type.Method(
        "SpawnRewardIfSubOpen", +[](RewardBox& self) { self.bOpen = true; });
    type.Method(
        "PlayAppearSound", +[](RewardBox& self) { AudioSystem::PlayExternalSound(self.appearSound); });
    type.Method(
        "PlayOpenSound", +[](RewardBox& self) { AudioSystem::PlayExternalSound(self.openSound); });
    type.Method(
        "PlayDropSound", +[](RewardBox& self) { AudioSystem::PlayExternalSound(self.dropSound); });
    type.Method(
        "Kill", +[](RewardBox& self) { self.object->Destroy(); });
}

void RewardBox::Start() {
    const Ref<Animator> animator = object->Find<Animator>();
    animator->SetInt("drop_random", Random::Int(0, kDropVariants));
    // A heart box drops after a fixed wait, other boxes after a random one, so that they do not
    // all land together.
    After(heartCount > 0 ? kHeartBoxDropDelay : Random::Real(), [animator] { animator->SetTrigger("drop"); });
    // The number must lie below GiftScreen::kBoxCount, as at() throws for any other.
    if (GiftScreen::Instance()) GiftScreen::Instance()->rewardBoxes.at(number) = this;
}

void RewardBox::Open() {
    // wasTapped is set by the tap itself, while bOpen waits for the clip. Testing bOpen here would
    // let a second tap through in between.
    if (std::exchange(wasTapped, true)) return;
    const Ref<Animator> animator = object->FindInParents<Animator>();
    animator->SetTrigger("open");
    animator->SetBool("opened", true);
    OnBoxOpened();
}

// A heart box leaves no selection; its screen has an empty item list. A coin box stores its
// offer's item pointer like any other and differs here only in the log entry.
void RewardBox::OnBoxOpened() {
    const Ref<GiftScreen> screen = GiftScreen::Instance();
    if (heartCount > 0 || !screen || !HasIndex(screen->items, number)) return;
    // The item is given with the gift's coins and hearts, as the gift is collected.
    screen->selectedItems.at(number) = screen->items[number].item;
    if (isCoin) LogCoins();
}

void RewardBox::Dust() {
    dustEffect->SetActive(true);
    AudioSystem::PlayExternalSound(dropSound);
}

void RewardBox::SpawnReward() {
    bOpen = true;
    openEffect->SetActive(true);
    if (heartCount <= 0) return;
    // The total must be handed over now, because ReleaseHearts counts the box's own heartCount
    // down to 0. From here on the screen's number tells how many are left to pick up.
    GiftScreen::Instance()->heartCount = heartCount;
    bDelay = true;
    delay = kHeartBoxCloseDelay;
}

void RewardBox::FadeItem() {
    if (spawnedItem) spawnedItem->Find<Animator>()->SetTrigger("fade");
}

void RewardBox::Update() {
    // The icon is made transparent, not switched off, as soon as no video can be offered.
    if (bAd && adIcon && !AdSystem::CanOfferVideo()) adIcon->color.a = 0;
    if (!bOpen) return;
    // The sprite doubles as a one-time signal: ShowPiece takes it away, so later frames make no
    // second piece.
    if (itemSprite) ShowPiece();
    // The first open frame of a heart box ends here; from the next one heartCount is 0 and the
    // wait below takes over.
    if (heartCount > 0) return ReleaseHearts();
    // The delay is reduced only while no hearts are left, since the tests stop at the first that
    // fails. The screen thus closes 0.75 seconds after the last pickup, and clearing bDelay keeps
    // that to one call.
    if (bDelay && GiftScreen::Instance()->heartCount <= 0 && (delay -= Time::Delta()) <= 0) {
        bDelay = false;
        GiftScreen::Instance()->CloseGiftScreen(true);
    }
}

// Lets all hearts out in one frame: a box of 5 makes five calls, each at a point 20 units along z
// from the camera and up to half a unit off in x and y.
void RewardBox::ReleaseHearts() {
    const Vec3 middle = Camera::Main()->object->Position() + Vec3(0, 0, 20);
    for (; heartCount > 0; --heartCount) {
        const Vec3 scatter{Random::Real(-0.5f, 0.5f), Random::Real(-0.5f, 0.5f)};
        PlayerControlMain::Local()->Activity(middle + scatter, true, false, true);
    }
}

void RewardBox::ShowPiece() {
    spawnedItem = Instantiate(itemPrefab, {.parent = collectibleLayer});
    RewardCollectible& piece = *spawnedItem->Find<RewardCollectible>();
    ShowPicture(*piece.reward, std::exchange(itemSprite, nullptr), hairColorA);
    // Set both ways, so the result does not depend on how the template was saved.
    piece.rewardTopLayer->object->SetActive(static_cast<bool>(itemTopSprite));
    if (itemTopSprite) ShowPicture(*piece.rewardTopLayer, itemTopSprite, hairColorB);
    if (sItemType == "customization" && !isCoin) {
        piece.customizationSource->object->SetActive(true);
        // The comparison serves as the index: 0 for indoors, 1 for "town". LocationSource
        // therefore needs two entries. A coin box skips this, as it shows coins and not the
        // decoration.
        piece.customizationSource->sprite = piece.LocationSource.at(sItemSubcategory == "town");
    }
    // Counted when the picture appears, not at the tap.
    if (GiftScreen::Instance()) ++GiftScreen::Instance()->openedBoxes;
}

void RewardCollectible::Describe(Type<RewardCollectible>& table) {
    table.Field("rewardType", &RewardCollectible::rewardType);
    table.Field("reward", &RewardCollectible::reward).Required();
    table.Field("rewardTopLayer", &RewardCollectible::rewardTopLayer).Required();
    table.Field("glow", &RewardCollectible::glow).Required();
    table.Field("glow02", &RewardCollectible::glow02).Required();
    table.Field("customizationSource", &RewardCollectible::customizationSource).Required();
    table.Field("LocationSource", &RewardCollectible::LocationSource).Required();
    table.Method("OnSelectItem", &RewardCollectible::OnSelectItem);
    table.Method("CallCloseScreen", &RewardCollectible::CallCloseScreen);
}

void RewardCollectible::OnSelectItem() { object->Find<Animator>()->SetTrigger("selected"); }

// Passes false because a piece comes from one of the item boxes, not from the heart box.
void RewardCollectible::CallCloseScreen() { GiftScreen::Instance()->CloseGiftScreen(false); }

void RewardCollectible::Update() {
    if (rewardType != type::ITEM && rewardType != type::KEY) return;
    // The two glows turn against each other at 5 and 4 degrees per second, a full turn in 72 and
    // 90 seconds.
    glow->SetLocalAngle(glow->LocalAngle() + 5 * Time::Delta());
    glow02->SetLocalAngle(glow02->LocalAngle() - 4 * Time::Delta());
}

}  // namespace roam
