/*
 * Makes the dolls, keeps the list of those a location offers, and moves them between bar and scene
 * as the bar opens and closes. The list, dollList, holds ids, while dolls holds the objects made
 * so far; whatever is in the first and not in the second is still to be made, either one at a time
 * from Update or all at once in Open. Toggle refreshes the spacing and the list before it opens or
 * closes, and reapplies the category afterwards. Heart pickups and closed video adverts are
 * followed up here too, from the frame update.
 */
#include "items/doll_menu.h"

#include "avatar/character_renderer.h"
#include "avatar/player_character.h"
#include "backend/ad_system.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/catalogue/catalogue.h"
#include "core/hud_state.h"
#include "core/scene_loader.h"
#include "core/scene_state.h"
#include "core/shared_room.h"
#include "items/baby.h"
#include "items/doll_categories.h"
#include "items/doll_lock.h"
#include "items/item/dollhouse_item.h"
#include "items/item/item_state.h"
#include "items/room.h"
#include "items/room_manager.h"
#include "items/unique_id.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

constexpr int kVideoOnlyLevel = 101;
constexpr int kUnpreparedRemainder = 40;
constexpr float kSecondsBetweenDolls = 0.15f;
constexpr float kClosedRootY = -16.6f;

std::string UsageKey(const std::string& dollID) { return "DOLL_" + dollID; }

// Copies the timed unlock from the usage statistics to the doll and its icon. It reads
// currentDollID, so that must be set first.
void MarkTrial(DollhouseItem& doll) {
    const usageStat* usage = LocalItemData::Instance()->GetUsageStats(UsageKey(doll.currentDollID));
    doll.dollOnTrial = usage && usage->isTimedUnlocked;
    if (doll.dollTrialIcon) doll.dollTrialIcon->SetActive(doll.dollOnTrial);
}

void SetUpLock(const DollhouseItem& doll) {
    if (const auto lock = doll.object->FindInChildren<DollLock>(Inactive::Include)) lock->SetDollID(doll.currentDollID);
}

void GiveLook(Ref<Object> doll, const DollTierDescriptor& tier) {
    if (tier.isBaby) return doll->FindInChildren<Dollhouse_baby>(Inactive::Include)->TakeLook(tier);
    const Ref<CharacterRenderer> look = doll->Find<CharacterRenderer>();
    look->Initialize();
    look->SetScaling(DollScale(tier.ID == kPlayerDollID ? AgeGroup::Teen : AgeGroupOf(tier.ID)));
    look->SetDoll(tier.ID);
}

Ref<DollhouseRoom> CurrentRoom() {
    const Ref<PlayerCharacter> player = PlayerCharacter::Local();
    return player ? player->currentRoom : nullptr;
}

// Clearing tempMove after the move keeps Close from taking the doll for a borrowed one and putting
// it back into the scene.
void PullOntoBarForGood(DollhouseItem& doll) {
    doll.MoveDollTemporarilyToMenuBar();
    doll.tempMove = false;
}

}  // namespace

ROAM_COMPONENT(dollmenu);

void dollmenu::Describe(Type<dollmenu>& type) {
    type.Field("refPanel", &dollmenu::refPanel).Required();
    type.Field("refDoll", &dollmenu::refDoll).Required();
    type.Field("refBaby", &dollmenu::refBaby).Required();
    type.Field("characterRoot", &dollmenu::characterRoot).Required();
    type.Field("isOpened", &dollmenu::isOpened).InspectOnly();
    type.Field("dollList", &dollmenu::dollList).InspectOnly();
    type.Field("maxIndex", &dollmenu::maxIndex).InspectOnly();
    // Toggle on a closed bar would open it, hence the test.
    type.Method(
        "Close", +[](dollmenu& self) { self.isOpened ? self.Toggle() : void(); });
    type.Method("IndicateHeartPickup", &dollmenu::IndicateHeartPickup);
}

void dollmenu::Wake() {
    Singleton::Wake();
    // A second bar must not replace the first as the current one, since the first holds the dolls.
    if (!IsDuplicate()) BecomeCurrent(*this);
}

void dollmenu::Start() { object->KeepAcrossScenes(); }

// Teen girls are added to the ids already chosen and nothing is cleared, so a category picked
// earlier leaves its marker in the list for ReapplyCategory to find.
void dollmenu::StartPreLoad() {
    locationID = Scenes::ActiveName();
    isPrepared = true;
    SetDollist();
    for (const std::string& id : dollList) {
        if (IsOfCategory(id, Category::TeenGirls) && !Includes(dollsToSpawn, id)) dollsToSpawn.push_back(id);
    }
}

std::vector<std::string> dollmenu::DollsOffered(std::string_view location) {
    std::vector<std::string> onTheBar;
    const auto bar = Instance();
    const auto loading = SceneLoader::Current();
    // During a load the dolls on the bar are left out, so those carried over from the last scene
    // do not widen the new location's offer.
    if (bar && !(loading && loading->isLoading)) {
        for (const Ref<Object>& doll : bar->dolls) {
            if (doll) onTheBar.push_back(item_state::CurrentDollId(*doll));
        }
    }
    const auto room = NetworkRoomManager::Instance();
    SharedRoom* const net = SharedRoom::Current();
    const bool shared = net && room && !room->bSinglePlayer;
    return LocalItemData::Instance()->GetDolls(location, onTheBar,
                                               shared ? net->otherPlayerDolls : std::vector<std::string>());
}

void dollmenu::SetDollist() {
    const Ref<LocalItemData> catalogue = LocalItemData::Instance();
    dollList = DollsOffered(locationID);
    // The other player's ids are taken as they come, and one that can never be made would hold up the load for ever.
    std::erase_if(dollList, [&](const std::string& id) { return !catalogue->GetDollTierDescriptor(id); });
}

std::vector<Ref<DollhouseItem>> dollmenu::Items() const {
    std::vector<Ref<DollhouseItem>> items;
    for (const Ref<Object>& doll : dolls) {
        if (doll) items.push_back(doll->Find<DollhouseItem>());
    }
    return items;
}

// Until StartPreLoad has run, the list says nothing about this scene. A remainder above 0 keeps
// the loading screen from taking an empty list for a finished one.
int dollmenu::RemainingDollsToLoad() const {
    if (!isPrepared) return kUnpreparedRemainder;
    return static_cast<int>(std::ranges::count_if(dollList, [this](const std::string& id) { return !FindDoll(id); }));
}

std::optional<std::string> dollmenu::FirstMissingDoll() const {
    const auto missing = std::ranges::find_if(dollList, [this](const std::string& id) { return !FindDoll(id); });
    return missing != dollList.end() ? std::optional(*missing) : std::nullopt;
}

Ref<Object> dollmenu::GetDoll(std::string_view dollID) const {
    for (const Ref<Object>& doll : dolls) {
        if (doll && doll->Find<DollhouseItem>()->DollId() == dollID) return doll;
    }
    return nullptr;
}

// Searches from the newest doll back, so of two with the same id the one made last is found.
Ref<Object> dollmenu::FindDoll(std::string_view dollID) const {
    for (auto doll = dolls.rbegin(); doll != dolls.rend(); ++doll) {
        if (*doll && (*doll)->Find<DollhouseItem>()->currentDollID == dollID) return *doll;
    }
    return nullptr;
}

// The id must be in the catalogue, because the record is dereferenced unchecked; SetDollist drops
// the ids that have none. The item's id is set before the trial and the lock are, as both look it
// up.
void dollmenu::CreateDoll(const std::string& id, int slot) {
    const DollTierDescriptor& tier = *LocalItemData::Instance()->GetDollTierDescriptor(id);
    Log::Debug("Instantiate ", tier.isBaby ? "baby " : "doll ", id);
    const Ref<Object> doll = Instantiate(tier.isBaby ? refBaby : refDoll, {.parent = characterRoot});
    doll->name = "doll_" + id;
    doll->SetLocalPosition(Slot(slot));
    const Ref<DollhouseItem> item = doll->Find<DollhouseItem>();
    item->currentDollID = id;
    item->onMenuBar = true;
    item->videoOnly = tier.level == kVideoOnlyLevel;
    // Taken before the push, the count is the index that the new doll is about to get, which puts
    // it last in the bar's order.
    places.push_back(Count(dolls));
    dolls.push_back(doll);

    SharedRoom* const net = SharedRoom::Current();
    if (net && Includes(net->otherPlayerDolls, id)) net->localDolls.push_back(doll);
    doll->Find<UniqueID>()->Rename(doll->name);
    GiveLook(doll, tier);
    MarkTrial(*item);
    SetUpLock(*item);
}

// Makes at most one doll a call, to spread the cost over frames. The delay runs down only while
// the room manager has no loads pending, since the second test is skipped otherwise. Update calls
// this only when there is a room manager, which the unchecked access needs.
void dollmenu::CreateDollsLazily() {
    const std::optional<std::string> missing = FirstMissingDoll();
    if (!missing) {
        dollListUpdate = false;
    } else if (NetworkRoomManager::Instance()->PendingLoads() == 0 && (loadDelay -= Time::Delta()) <= 0) {
        loadDelay = kSecondsBetweenDolls;
        CreateDoll(*missing, 0);
    }
}

// Takes the doll out of the lists without destroying it. The id leaves dollList even if its doll
// was never made.
void dollmenu::RemoveDoll(Ref<Object> doll, const std::string& dollID) {
    std::erase(dollList, dollID);
    const int index = IndexOf(dolls, doll);
    if (index < 0) return;
    dolls.erase(dolls.begin() + index);
    std::erase(places, index);
    // Erasing from dolls moves the later ones down, so their indices in places must follow. With
    // places 2, 0, 1 and doll 0 removed, 2, 1 remain and become 1, 0.
    for (int& place : places) place -= place > index;
}

void dollmenu::ReturnStranglerDolls() {
    for (const Ref<DollhouseItem>& doll : Items()) {
        // Dolls that were instantiated over the network are passed over and stay where they are.
        if (!doll->bNetInstantiated) PullOntoBarForGood(*doll);
    }
}

// The spacing comes first because Open places new dolls by it, and the list because Open makes
// what it names. isOpened flips only after Open or Close has run. The category comes last, so that
// it also covers dolls made during the opening.
void dollmenu::Toggle(bool dontScroll) {
    RefreshDistance();
    SetDollist();
    isOpened ? Close() : Open(dontScroll);
    isOpened = !isOpened;
    HideHud(isOpened);
    ReapplyCategory();
}

// Makes all missing dolls at once instead of waiting for the lazy creation. That loop ends because
// each new doll carries the very id that was missing.
void dollmenu::Open(bool dontScroll) {
    AudioSystem::PlaySound(SoundEffect::UI_PANELOPEN);
    if (HudState::Current()) HudState::Current()->SetFlag("zoom_ext", false);
    while (const std::optional<std::string> missing = FirstMissingDoll()) CreateDoll(*missing, Count(dolls));

    for (const Ref<DollhouseItem>& doll : Items()) {
        doll->ForceOutOfLimbo();
        SetUpLock(*doll);
        // A visible doll in the player's room stays in the scene. In single play the others come
        // onto the bar, so that they can be reached from here.
        const bool isInSight = doll->dollRoom == CurrentRoom() && !(doll->cr && doll->cr->hidden);
        if (IsOnBar(doll->object)) {
            MarkTrial(*doll);
        } else if (SceneState::IsSinglePlay() && !isInSight) {
            doll->MoveDollTemporarilyToMenuBar();
        }
    }
    UpdateMinMax();
    // Puts the first slot one spacing in from the left edge: with a half width of 10.67 and a
    // spacing of 3.5, the root goes to -7.17. The category pass in Toggle may centre it again
    // afterwards.
    if (!dontScroll) characterRoot->SetLocalPosition({distanceBetweenDolls - HalfViewWidth(), kClosedRootY});
}

void dollmenu::Close() {
    AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
    for (const Ref<DollhouseItem>& doll : Items()) {
        const bool livesElsewhere = doll->dollRoom && doll->dollRoom != CurrentRoom();
        // In a long room a doll can be out of sight too.
        const bool wasBorrowed = doll->tempMove && (NetworkRoomManager::IsOutdoors() || doll->dollRoom);
        if (IsOnBar(doll->object) && (livesElsewhere || wasBorrowed)) doll->ReturnDollToScene();
    }
}

// On an open bar, isOpened is cleared first so that Toggle runs Open again rather than Close, and
// the locks are set up while the flag is true. On a closed bar the flag simply waits, as
// RefreshHearts runs only while the bar is open.
void dollmenu::IndicateHeartPickup() {
    isHeartPickup = true;
    if (std::exchange(isOpened, false)) Toggle(true);
}

// The locks are set up once with the new heart still to come, and again a second later with it counted.
void dollmenu::RefreshHearts() {
    if (heartPickupTimer > 0 && (heartPickupTimer += Time::Delta()) > 1) {
        heartPickupTimer = 0;
        isOpened = false;
        Toggle(true);
    }
    // The flag has served its set-up by now and is cleared, so the next one counts the new heart.
    // The timer starts just above 0 because 0 means that it is not running.
    if (std::exchange(isHeartPickup, false)) heartPickupTimer = 0.01f;
}

void dollmenu::FollowVideo() {
    const Ref<AdSystem> ads = AdSystem::Instance();
    // The closed flag is tested last, so that it is used up only for a doll's advert and stays set
    // for other kinds of unlock.
    if (!ads || ads->unlockType != AdSystem::UnlockType::DOLL || !std::exchange(ads->isClosed, false)) return;
    const Ref<Object> pending = FindDoll(HudState::Current()->buildinID);
    const Ref<BackendHub> hub = BackendHub::Instance();
    if (!std::exchange(ads->lastAdRewarded, false)) {
        if (hub) hub->Analytics_LogRewardVideoClosed("doll", false);
        // Without the reward, a doll already dragged into the scene goes back to the bar and stays
        // there.
        if (pending && !IsOnBar(pending)) PullOntoBarForGood(*pending->Find<DollhouseItem>());
        return;
    }
    if (pending) {
        const std::string key = UsageKey(HudState::Current()->buildinID);
        if (const auto animator = pending->Find<Animator>()) animator->SetTrigger("unlock");
        LocalItemData::Instance()->UnlockItemTimed(key);
        if (hub) hub->Analytics_UnlockItem("advert", "doll", key, "doll");
    }
    LocalItemData::Instance()->SaveUsageStatistics();
}

}  // namespace roam
