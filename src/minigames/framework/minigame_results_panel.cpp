#include "minigames/framework/minigame_results_panel.h"

#include <algorithm>
#include <string>

#include "app/loading_screen.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/catalogue/catalogue.h"
#include "core/game_data_store.h"
#include "core/game_state.h"
#include "items/room_manager.h"
#include "minigames/framework/minigame_exit_popup.h"
#include "minigames/framework/minigame_results_display.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/animation/animator.h"
#include "platform/device/terms.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/render/sprite.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "sharedplay/net_system.h"

namespace roam {
namespace {

constexpr float kPublicJoinDelay = 20;
constexpr float kRowInterval = 0.5f;
constexpr int kItemXp = 16;
constexpr int kTopTierCoinChances = 4;  ///< The top tier pays coins three times in four, else an item.
constexpr int kTopTierCoinWins = 3;

std::string ProgressKey() { return Scenes::ActiveName() + "_xp"; }

bool InRoom() {
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    return room && !room->bSinglePlayer;
}

}  // namespace

ROAM_COMPONENT(MinigameRewardBox);
ROAM_COMPONENT(MinigameResultsPanel);

void MinigameRewardBox::Describe(Type<MinigameRewardBox>& type) {
    type.Field("rewardOneImage", &MinigameRewardBox::rewardOneImage);
    type.Field("rewardTwoImage", &MinigameRewardBox::rewardTwoImage);
    type.Field("rewardItemImage", &MinigameRewardBox::rewardItemImage);
    type.Field("rewardOneAmount", &MinigameRewardBox::rewardOneAmount);
    type.Field("rewardTwoAmount", &MinigameRewardBox::rewardTwoAmount);
    type.Field("animType", &MinigameRewardBox::animType).InspectOnly();
    type.Method("SetAnim", &MinigameRewardBox::SetAnim);
}

void MinigameRewardBox::SetAnim() {
    const Ref<Animator> animator = object->Find<Animator>();
    if (!animator) return;
    if (animType == kCoinsOnly) animator->SetTrigger("one_reward");
    if (animType == kCoinsAndXp) animator->SetTrigger("two_reward");
    if (animType == kItem) animator->SetTrigger("item_reward");
}

void MinigameResultsPanel::Describe(Type<MinigameResultsPanel>& type) {
    type.Field("placeTiers", &MinigameResultsPanel::placeTiers);
    type.Field("otherPlaceTier", &MinigameResultsPanel::otherPlaceTier);
    type.Field("pairGame", &MinigameResultsPanel::pairGame);
    type.Field("ranksAlone", &MinigameResultsPanel::ranksAlone);
    type.Field("boatLayout", &MinigameResultsPanel::boatLayout);
    type.Field("displays", &MinigameResultsPanel::displays);
    type.Field("singlePlayerScore", &MinigameResultsPanel::singlePlayerScore);
    type.Field("topText", &MinigameResultsPanel::topText);
    type.Field("rewardBoxPrefabs", &MinigameResultsPanel::rewardBoxPrefabs);
    type.Field("rewardAnchor", &MinigameResultsPanel::rewardAnchor);
    type.Field("rewardSprites", &MinigameResultsPanel::rewardSprites);
    type.Field("appearDelay", &MinigameResultsPanel::appearDelay);
    type.Field("finishedPlayers", &MinigameResultsPanel::finishedPlayers).InspectOnly();
    type.Field("rewardCoin", &MinigameResultsPanel::rewardCoin).InspectOnly();
    type.Field("rewardXp", &MinigameResultsPanel::rewardXp).InspectOnly();
    type.Field("minigameXp", &MinigameResultsPanel::minigameXp).InspectOnly();
    type.Field("wonTwoPlayerGame", &MinigameResultsPanel::wonTwoPlayerGame).InspectOnly();
    type.Method("Activate", &MinigameResultsPanel::Activate);
    type.Method("SwitchLayout", &MinigameResultsPanel::SwitchLayout);
    type.Method("Restart", &MinigameResultsPanel::Restart);
    type.Method("Exit", &MinigameResultsPanel::Exit);
    type.Method("Continue", &MinigameResultsPanel::Continue);
}

MinigameResultsPanel::Tier MinigameResultsPanel::TierReward(int tier) {
    static constexpr Tier kTiers[] = {{0, 1, 1}, {0, 2, 2}, {0, 4, 4}, {1, 6, 8}, {2, 8, 16}};
    return kTiers[std::clamp(tier, 0, kTopTier)];
}

std::optional<int> MinigameResultsPanel::PlaceTier(int place) const {
    if (placeTiers.empty() || place < 1) return std::nullopt;
    if (place <= Count(placeTiers)) return placeTiers[place - 1];
    return otherPlaceTier >= 0 ? std::optional(otherPlaceTier) : std::nullopt;
}

void MinigameResultsPanel::Wake() {
    Singleton::Wake();
    if (IsDuplicate()) return;
    animator = object->Find<Animator>();
    if (animator && boatLayout) animator->SetBool("boat_layout", true);
    GetMinigameSavedProgress();
}

void MinigameResultsPanel::GetMinigameSavedProgress() {
    if (!GameDataStore::Instance()) return;
    minigameXp = std::max(0, GameDataStore::Instance()->GetGameDataInt(ProgressKey()));
    Log::Debug("minigameXp: ", minigameXp);
}

void MinigameResultsPanel::Update() {
    if (IsDuplicate()) return;
    if (loadOperation && loadOperation.IsDone()) {
        const Asset<Sprite> sprite = loadOperation.Result();
        loadOperation = {};
        const Ref<MinigameRewardBox> box = currentReward ? currentReward->Find<MinigameRewardBox>() : nullptr;
        if (box && box->rewardItemImage && sprite) {
            box->rewardItemImage->sprite = sprite;
            box->rewardItemImage->color = kWhite;
        }
        isLoaded = true;
    }
    if (!bAppearDisplays) return;
    appearDelay -= Time::Delta();
    if (appearDelay > 0) return;
    if (currentDisplay < finishedPlayers && currentDisplay < Count(displays)) {
        if (displays[currentDisplay]) displays[currentDisplay]->object->SetActive(true);
        appearDelay = kRowInterval;
        ++currentDisplay;
    } else {
        bAppearDisplays = false;
    }
}

void MinigameResultsPanel::Activate() {
    if (animator) animator->SetBool("active", true);
    if (const Ref<MinigameExitPopup> popup = MinigameExitPopup::Instance()) {
        if (popup->info) popup->info->SetActive(false);
        if (popup->fader) popup->fader->SetBool("active", true);
    }
    if (!topText) return;
    if (!pairGame) {
        topText->SetText(Terms::Get(!InRoom() && !ranksAlone ? "REWARD_SCORE" : "REWARD_PLACE"));
        return;
    }
    topText->SetText(Terms::Get(wonTwoPlayerGame ? "REWARD_CONGRATULATIONS" : "REWARD_SORRY") + ",");
    if (singlePlayerScore) singlePlayerScore->SetText(Terms::Get(wonTwoPlayerGame ? "REWARD_WIN" : "REWARD_LOSE"));
}

void MinigameResultsPanel::SwitchLayout() {
    const bool single = !InRoom() && !ranksAlone;
    if (animator) animator->SetBool("single", single);
    if (!single) bAppearDisplays = true;
}

void MinigameResultsPanel::SetDisplay(int _display, const std::string& _name, int _place, bool _currentPlayer) {
    if (HasIndex(displays, _display) && displays[_display]) {
        MinigameResultsDisplay& row = *displays[_display];
        if (row.playerName) row.playerName->SetText(_name);
        row.SetPlaceDisplay(_place);
    }
    if (!_currentPlayer) return;
    Log::Debug("set multi reward");
    if (!bRewardAlreadyGiven) SetMultiRewardTier(_place);
    if (singlePlayerScore) singlePlayerScore->SetText(MinigameResultsDisplay::Place(_place));
    wonTwoPlayerGame = _place == 1;
}

void MinigameResultsPanel::SetMultiRewardTier(int _place) {
    bRewardAlreadyGiven = true;
    if (const std::optional<int> tier = PlaceTier(_place)) SetReward(*tier);
}

void MinigameResultsPanel::SetReward(int _tier) {
    Log::Debug("give reward");
    if (currentReward) currentReward->Destroy();
    const Tier paid = TierReward(_tier);
    rewardCoin = rewardXp = 0;
    currentReward = HasIndex(rewardBoxPrefabs, paid.box) && rewardAnchor
                        ? Instantiate(rewardBoxPrefabs[paid.box], {.parent = rewardAnchor})
                        : nullptr;
    if (currentReward) {
        currentReward->SetLocalPosition({0, 0, 0});
        currentReward->SetLocalScale({1, 1, 1});
    }
    const Ref<MinigameRewardBox> box = currentReward ? currentReward->Find<MinigameRewardBox>() : nullptr;
    const bool coins = _tier < kTopTier || Random::Int(0, kTopTierCoinChances) < kTopTierCoinWins;
    const ItemDescriptor* item =
        !coins && LocalItemData::Instance() ? LocalItemData::Instance()->GetRandomItemForMinigame() : nullptr;
    if (item) {
        SetItem(*item);
        minigameXp += kItemXp;
        if (box) box->animType = MinigameRewardBox::kItem;
    } else {
        rewardCoin = paid.coins;
        minigameXp += paid.xp;
        const Ref<BackendHub> hub = BackendHub::Instance();
        if (hub && hub->user.GetDailyXPRemain() > 0) rewardXp = paid.xp;
        if (box) {
            box->animType = rewardXp > 0 ? MinigameRewardBox::kCoinsAndXp : MinigameRewardBox::kCoinsOnly;
            if (box->rewardOneImage && HasIndex(rewardSprites, 0)) box->rewardOneImage->sprite = rewardSprites[0];
            if (box->rewardOneAmount) box->rewardOneAmount->SetText(std::to_string(rewardCoin));
            if (rewardXp > 0 && box->rewardTwoImage && HasIndex(rewardSprites, 1)) {
                box->rewardTwoImage->sprite = rewardSprites[1];
            }
            if (rewardXp > 0 && box->rewardTwoAmount) box->rewardTwoAmount->SetText(std::to_string(rewardXp));
        }
    }
    Credit();
    Log::Debug(ProgressKey(), ": ", minigameXp);
    if (GameDataStore::Instance()) GameDataStore::Instance()->SetGameData(ProgressKey(), minigameXp);
}

void MinigameResultsPanel::Credit() {
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    if (!lobby || lobby->players.empty()) return;
    // In a room the local player's row, alone the first.
    MinigameStartPopup::MinigamePlayer* row = &lobby->players.front();
    if (InRoom()) {
        row = nullptr;
        for (MinigameStartPopup::MinigamePlayer& each : lobby->players) {
            if (each.viewID == lobby->OwnViewID()) row = &each;
        }
    }
    if (!row) return;
    row->coin += rewardCoin;
    row->xp += rewardXp;
    const Ref<BackendHub> hub = BackendHub::Instance();
    if (!hub) return;
    if (row->xp > 0) hub->user.AddXP(Scenes::ActiveName(), row->xp);
    if (row->coin > 0) hub->user.AddCoin(Scenes::ActiveName(), row->coin);
}

void MinigameResultsPanel::SetItem(const ItemDescriptor& _desc) {
    isLoaded = false;
    loadOperation = LoadAsync<Sprite>("packages/images/" + _desc.itemID);
}

void MinigameResultsPanel::Continue() {
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
    bRewardAlreadyGiven = false;
    if (animator) animator->SetBool("active", false);
    if (const Ref<MinigameExitPopup> popup = MinigameExitPopup::Instance()) {
        if (popup->info) popup->info->SetActive(true);
        if (popup->fader) popup->fader->SetBool("active", false);
    }
}

void MinigameResultsPanel::Exit() {
    if (NetSystem::Instance()) NetSystem::Instance()->SpecifyRoom("", kPublicJoinDelay);
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
    if (loadingscreen::Instance()) loadingscreen::Instance()->Load(gin::parentSceneName);
    if (animator) animator->SetBool("active", false);
}

void MinigameResultsPanel::Restart() {
    if (NetSystem::Instance()) NetSystem::Instance()->SpecifyRoom(roomNamePlayers, kPublicJoinDelay);
    if (const Ref<MinigameExitPopup> popup = MinigameExitPopup::Instance()) popup->RestartButton();
    if (animator) animator->SetBool("active", false);
}

}  // namespace roam
