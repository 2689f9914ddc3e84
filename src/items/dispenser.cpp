/*
 * Runs dispensers that keep one item waiting and replace it once it has been taken. In a frame,
 * Update first refills the count, then makes an item if none waits, then watches the waiting one
 * for being moved away; dollhouseItem links these steps, as it is set by MakeItem and cleared by
 * WatchItem. In a shared room the item made here is switched off and a networked twin is watched
 * in its place. The naming functions give made items unique names, by which the twin is found
 * again.
 */
#include "items/dispenser.h"

#include "core/audio/audio_system.h"
#include "core/scene_state.h"
#include "core/shared_room.h"
#include "items/depth_sorter.h"
#include "items/item/dollhouse_item.h"
#include "items/room_manager.h"
#include "items/unique_id.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/resources/content_check.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/text.h"

namespace roam {

namespace {

constexpr int kSerialDigits = 3;
constexpr float kArrivedWithin = 0.1f;
constexpr float kTakenBeyond = 0.5f;
constexpr Vec2 kRefillWait{30, 60};  // Seconds, from and to.
constexpr Vec2 kServingWait{5, 10};

/// In a shared room the master dispenses for both, or each would see two of everything.
bool MayDispense() {
    if (SceneState::IsSinglePlay()) return true;
    SharedRoom* const net = SharedRoom::Current();
    return net && net->multiState == SharedRoom::MultiStates::DONE && Rooms::InRoom() && Rooms::IsMaster();
}

/// That of its twin, while one stands in for it.
Vec3 ShownPosition(const DollhouseItem& item) {
    // MakeItem switches off an item that has a networked twin, so the twin's place is the one that
    // counts. If no twin with the same name is found, the item's own position is used.
    if (SharedRoom* const net = SharedRoom::Current(); net && !item.object->IsActive()) {
        const auto twin = std::ranges::find(net->netDhItems, UniqueID::NameOf(item.object), UniqueID::NameOf);
        if (twin != net->netDhItems.end() && *twin) return (*twin)->Position();
    }
    return item.object->Position();
}

}  // namespace

void GiveSerialNumber(UniqueID& id) {
    // The last three characters are taken as the number and the rest as the base: "Apple007" gives
    // "Apple" and 7. A shorter name is all base, and a tail that is no number counts as 0.
    const size_t cut = id.UniqueName.size() - (Count(id.UniqueName) < kSerialDigits ? 0 : kSerialDigits);
    const std::string base = id.UniqueName.substr(0, cut);
    int number = ParseInt(id.UniqueName.substr(cut)).value_or(0);

    std::vector<std::string> taken;
    // Active objects that share the base push the number on, while inactive ones only block their
    // names. For "Apple000", with 000 and 001 active and 002 inactive, the count starts at 2,
    // finds 002 taken and settles on "Apple003". The item itself and what lies within it are
    // skipped, or it would block its own name.
    for (const Ref<UniqueID>& other : Scenes::FindAll<UniqueID>(Inactive::Include)) {
        if (other->object->IsWithin(id.object) || !Contains(other->UniqueName, base)) continue;
        taken.push_back(other->UniqueName);
        if (other->object->IsActiveInHierarchy()) ++number;
    }
    const Ref<NetworkRoomManager> manager = NetworkRoomManager::Instance();
    std::string name;
    do {
        name = base + ZeroPadded(number++, kSerialDigits);
    } while (Includes(taken, name) || (manager && manager->GetTransferState(name)));
    id.Rename(name);
}

void KeepMadeItem(Object& made) {
    const Ref<UniqueID> id = made.Find<UniqueID>();
    const Ref<DollhouseItem> item = made.Find<DollhouseItem>();
    if (!id || !item) return;
    // Under the scene's name, so that what two scenes make, each counting its own, can never be confused.
    if (!id->UniqueName.starts_with(Scenes::ActiveName() + "/")) {
        // The zeros give GiveSerialNumber digits to cut off; without them it would take the last
        // three letters of the name for the number.
        id->Rename(Concat(Scenes::ActiveName(), "/", id->UniqueName, ZeroPadded(0, kSerialDigits)));
    }
    GiveSerialNumber(*id);
    item->isClone = true;
    item->isSpawnedByUser = id->HasTemplate();
    item->isUnsaved = !item->isSpawnedByUser;
}

ROAM_COMPONENT(DollhouseItemRefill);

void DollhouseItemRefill::Describe(Type<DollhouseItemRefill>& type) {
    type.Field("refDollhouseItem", &DollhouseItemRefill::refDollhouseItem).Required();
    type.Field("itemList", &DollhouseItemRefill::itemList);
    type.Field("count", &DollhouseItemRefill::count);
    type.Field("spawnPosition", &DollhouseItemRefill::spawnPosition).Required();
    type.Field("targetPosition", &DollhouseItemRefill::targetPosition);
    type.Field("targetParent", &DollhouseItemRefill::targetParent);
    type.Field("containerReference", &DollhouseItemRefill::containerReference);
    type.Field("targetElevation", &DollhouseItemRefill::targetElevation);
    type.Field("targetScale", &DollhouseItemRefill::targetScale);
    type.Field("drop", &DollhouseItemRefill::drop);
    type.Field("emptySprite", &DollhouseItemRefill::emptySprite);
    type.Field("halfEmptySprite", &DollhouseItemRefill::halfEmptySprite);
    type.Field("fullSprite", &DollhouseItemRefill::fullSprite);
    type.Field("toBeDisabled", &DollhouseItemRefill::toBeDisabled);
    type.Field("linkedAnimator", &DollhouseItemRefill::linkedAnimator);
    type.Field("spawnSound", &DollhouseItemRefill::spawnSound);
    type.Field("infinite", &DollhouseItemRefill::infinite);
    type.Field("refillOverTime", &DollhouseItemRefill::refillOverTime);
    type.Field("refillNow", &DollhouseItemRefill::refillNow);
    type.Field("refillTimer", &DollhouseItemRefill::refillTimer);
    type.Field("addAmount", &DollhouseItemRefill::addAmount);
    type.Field("bServingSystem", &DollhouseItemRefill::bServingSystem);
    type.Field("counterText", &DollhouseItemRefill::counterText);
    type.Field("servingText", &DollhouseItemRefill::servingText);
    type.Field("refillSound", &DollhouseItemRefill::refillSound);
    type.Field("dollhouseItem", &DollhouseItemRefill::dollhouseItem).InspectOnly();
    type.Field("counter", &DollhouseItemRefill::counter).InspectOnly();
    type.Field("servingCounter", &DollhouseItemRefill::servingCounter).InspectOnly();
    type.Method("Add", &DollhouseItemRefill::Add);
}

void DollhouseItemRefill::Validate(ContentReport& report) {
    std::vector<std::string> paths = itemList;
    paths.push_back(refDollhouseItem);
    for (const std::string& path : paths) {
        const Asset<Template> source = Load<Template>(path);
        if (!source || !source->Has("DollhouseItem")) report.Problem(Concat("'", path, "' is no item template"));
    }
}

// Half of the count at the start, rounded down; later refills do not change it.
void DollhouseItemRefill::Start() { halfCount = count / 2; }

void DollhouseItemRefill::Update() {
    if (linkedAnimator) linkedAnimator->SetInt("count", count);
    RefillWhenDue();
    if (!dollhouseItem && count > 0 && MayDispense()) MakeItem();
    if (dollhouseItem) WatchItem();
    if (bServingSystem && servingCounter < counter) CallNextNumber();
}

void DollhouseItemRefill::RefillWhenDue() {
    // The flag is lowered as it is read, so raising it once gives one refill.
    if (std::exchange(refillNow, false)) Add();
    // The wait runs only while the dispenser is empty and its last item has been taken. With
    // refillOverTime and a timer of 0, the first frame refills at once and then draws a wait of 30
    // to 60 seconds.
    if (refillTimer > 0 && count == 0 && !dollhouseItem) refillTimer -= Time::Delta();
    if (refillOverTime && refillTimer <= 0) {
        Add();
        refillTimer = Random::Real(kRefillWait.x, kRefillWait.y);
    }
    if (infinite && count == 0) Add();
}

void DollhouseItemRefill::Add() {
    // With a target position, a refill is refused until nothing is left and nothing waits.
    if (targetPosition && (count > 0 || dollhouseItem)) return;
    // A set amount replaces the count instead of adding to it: with 1 left and an amount of 5
    // there are 5, not 6.
    count = addAmount == 0 ? count + 1 : addAmount;
    if (!itemList.empty()) refDollhouseItem = itemList[Random::Int(0, Count(itemList) - 1)];
    Show(fullSprite);
    if (linkedAnimator) linkedAnimator->SetBool("empty", false);
}

void DollhouseItemRefill::MakeItem() {
    // Counted down before the template is checked, so a path that makes no item still uses one up.
    --count;
    const Asset<Template> source = Load<Template>(refDollhouseItem);
    if (!source || !source->Has("DollhouseItem")) return;
    const Ref<Object> made = Instantiate(source, {.position = spawnPosition->Position()});
    // The name has to be final before the networked twin is made below, since ShownPosition pairs
    // the two by name.
    if (const Ref<UniqueID> id = made->Find<UniqueID>()) GiveSerialNumber(*id);
    dollhouseItem = made->Find<DollhouseItem>();
    SetUp(*dollhouseItem);
    if (!SceneState::IsSinglePlay() && source->Has("NetworkView")) {
        // Current() can be used unchecked: outside single play, Update gets here only after
        // MayDispense has found a shared room.
        SharedRoom::Current()->localDhItems.push_back(made);
        made->SetActive(false);
        dollhouseItem->CreateNetDollhouseItem();
    }

    if (spawnSound) AudioSystem::PlayCustomSound(spawnSound, object->Position());
    if (!bServingSystem) return;
    ++counter;
    if (counterText) counterText->SetText(Concat(counter));
}

void DollhouseItemRefill::SetUp(DollhouseItem& item) {
    Object& made = *item.object;
    made.SetAngle(spawnPosition->Angle());
    for (const Ref<depthsortobject>& sorter : made.FindAllInChildren<depthsortobject>()) {
        sorter->elevation = targetElevation;
    }
    if (targetElevation != 0) item.originalElevation = item.targetElevation = targetElevation;
    if (targetPosition) {
        item.targetPosition = item.originalPosition = targetPosition->Position();
        item.doNotSetPositions = true;
        targetPosReached = false;
    }
    made.SetParent(targetParent);
    if (NetworkRoomManager::IsOutdoors() && targetScale == Vec3{}) made.SetLocalScale(made.LocalScale() * kTownScale);
    item.containerReference = containerReference;
    // Read after the parent and the scale are set, so that whatever these do to the position does
    // not count as a move in WatchItem.
    startPosition = made.Position();
    if (drop) item.DropToGround();
}

void DollhouseItemRefill::WatchItem() {
    const Vec3 position = ShownPosition(*dollhouseItem);
    if (targetPosition) {
        const float distance = Distance(position, targetPosition->Position());
        if (distance <= kArrivedWithin) targetPosReached = true;
        if (targetPosReached && distance > kTakenBeyond) dollhouseItem = nullptr;
    } else if (position != startPosition) {
        ShowItemTaken();
        dollhouseItem = nullptr;
    }
}

void DollhouseItemRefill::ShowItemTaken() {
    const Ref<Animator> own = object->Find<Animator>();
    if (const Ref<Animator> animator = own ? own : linkedAnimator) animator->SetTrigger("refill");
    // MakeItem has already counted the taken item. A dispenser that starts with 4 has a half count
    // of 2: the first item taken leaves 3 and changes nothing, the second leaves 2 and shows the
    // half empty sprite. At 0 the empty sprite, if there is one, then replaces it.
    if (count <= halfCount) Show(halfEmptySprite);

    const bool looksEmpty = count == 0 && emptySprite;
    if (looksEmpty) {
        Show(emptySprite);
        if (own) own->SetBool("empty", true);
    }
    if (looksEmpty && toBeDisabled) {
        toBeDisabled->SetSprite(emptySprite);
        if (!own && linkedAnimator) linkedAnimator->SetBool("empty", true);
    } else if (linkedAnimator) {
        linkedAnimator->SetBool("empty", false);
    }
}

void DollhouseItemRefill::Show(const Asset<Sprite>& sprite) {
    const Ref<SpriteRenderer> renderer = object->Find<SpriteRenderer>();
    if (sprite && renderer) renderer->SetSprite(sprite);
}

void DollhouseItemRefill::CallNextNumber() {
    timer += Time::Delta();
    // The limit is drawn anew in every frame, so a call never comes before 5 seconds, comes by 10
    // at the latest, and mostly comes early in between. The timer stands still while no ticket is
    // waiting.
    if (timer < Random::Real(kServingWait.x, kServingWait.y)) return;
    timer = 0;
    ++servingCounter;
    if (servingText) servingText->SetText(Concat(servingCounter));
    if (refillSound) AudioSystem::PlayCustomSound(refillSound, object->Position());
}

}  // namespace roam
