// What a finished game gives: coins, experience, an item by a roll of rarity, a reward by place, and the
// rewards of a level-up.
#include <optional>

#include "avatar/customization_matrix.h"
#include "backend/backend_hub.h"
#include "core/catalogue/catalogue.h"
#include "core/game_data_store.h"
#include "core/game_state.h"
#include "core/minigame_table.h"
#include "minigames/framework/minigame.h"
#include "minigames/framework/minigame_start_popup.h"
#include "minigames/framework/results/reward_center.h"
#include "minigames/framework/results/reward_screen.h"
#include "minigames/framework/results/reward_user_info.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/render/sprite.h"
#include "platform/scene/scenes.h"
#include "platform/storage/files.h"
#include "platform/text.h"
#include "platform/ui/label.h"
#include "progression/gifts/reward_box.h"
#include "progression/mission_system.h"

namespace roam {
namespace {

constexpr int kTopRarity = 10;

std::string ProgressKey() { return Scenes::ActiveName() + "_xp"; }

}  // namespace

int RewardScreen::RollRarity(int roll, int commonChance, int rareChance, int epicChance) {
    if (roll < epicChance) return 2;
    if (roll < rareChance) return 1;
    if (roll < commonChance) return 0;
    return -1;
}

void RewardScreen::SetReward(int coin, int xp, int commonChance, int rareChance, int epicChance) {
    if (std::exchange(bRewardAlreadyGiven, true)) return;
    // Coins, experience, a thing won and the game's progress go to several files, kept whole together. What could not
    // be kept is not shown either.
    const Files::Together reward;
    const auto showOnlyIfKept = [&] {
        if (!reward.Kept()) Reset();
    };
    if (coin > 0) {
        rewardCoin = coin;
        ++boxCount;
    }
    const auto hub = BackendHub::Instance();
    if (xp > 0) {
        minigameXp += xp;
        const int allowance = hub ? hub->user.GetDailyXPRemain() : 0;
        if (allowance > 0) {
            rewardXp = std::min(allowance, xp);
            ++boxCount;
        }
    }
    if (commonChance > 0 || rareChance > 0 || epicChance > 0) {
        const int rarity = RollRarity(Random::Int(0, 100), commonChance, rareChance, epicChance);
        const std::string source = screenType == type::MISSION ? "mission" : Scenes::ActiveName();
        const ItemDescriptor* item = rarity >= 0 && LocalItemData::Instance()
                                         ? LocalItemData::Instance()->GetRewardBox(source, rarity)
                                         : nullptr;
        if (item) {
            if (MissionSystem::Instance()) MissionSystem::Instance()->CollectItem(item->itemID);
            ++boxCount;
            ++rewardItem;
            SetItem(*item);
        }
    }

    const auto lobby = MinigameStartPopup::Instance();
    if (!lobby) {
        // A mission's reward in the town: what the card shows is paid.
        userInfoPanel->SetStartInfo();
        centerPart->current_coin = rewardCoin;  // Beside the player panel's total, what this paid.
        CreditRecord(Scenes::ActiveName(), rewardCoin, rewardXp);
        return showOnlyIfKept();
    }
    if (hub) {
        const std::optional<MinigameRow> game = MinigameTable::Find(lobby->miniGame);
        const Ref<Minigame> played = Minigame::InScene();
        for (MinigameStartPopup::MinigamePlayer& row : lobby->players) {
            if (!row.bSelf) continue;
            userInfoPanel->SetStartInfo();
            row.coin += rewardCoin;
            centerPart->player_score = centerPart->score = static_cast<float>(row.score);
            centerPart->player_result = static_cast<float>(row.result);
            if (const std::optional<int> level = played ? played->Level() : std::nullopt) {
                centerPart->player_level = *level;
            }
            row.xp += rewardXp;
            CreditRecord(Scenes::ActiveName(), row.coin, row.xp);
            // The player panel shows the one total; the centre shows what the game paid, counted up from nothing where
            // the game counts at its end, and else at once. Two totals a coin apart read as a mistake.
            centerPart->coinsWon = row.coin;
            centerPart->current_coin = CountsInCenter() ? 0 : row.coin;
            if (gin::IsPassFinished()) continue;
            const int tokens = game ? game->PassTokens(row.score) : 0;
            if (tokens > 0) hub->user.AddPassToken(Scenes::ActiveName(), tokens);
            tokenText->SetText(std::to_string(tokens));  // The centre's token counter shows what was won.
        }
    }
    Log::Debug(ProgressKey(), ": ", minigameXp);
    if (GameDataStore::Instance()) GameDataStore::Instance()->SetGameData(ProgressKey(), minigameXp);
    showOnlyIfKept();
}

void RewardScreen::CreditRecord(const std::string& source, int coins, int xp) {
    const auto hub = BackendHub::Instance();
    if (!hub) return;
    // Once, here, and not again when anything is collected; a level that it reaches is raised by the level-up step.
    // Both go into the record before its one write, so that a reward is never saved half paid.
    if (xp > 0) hub->user.AddXP(source, xp);
    if (coins > 0) return hub->user.AddCoin(source, coins);  // Saves.
    if (xp > 0) hub->SaveProfileToFile();
}

void RewardScreen::SetMultiRewardTier(int _place) {
    const auto lobby = MinigameStartPopup::Instance();
    if (!lobby) return;
    // Only a game whose row pays by place pays here; the game may choose another outcome than its place.
    const std::optional<MinigameRow> game = MinigameTable::Find(lobby->miniGame);
    const Ref<Minigame> played = Minigame::InScene();
    const std::string outcome = played ? played->PlaceOutcome(_place) : Minigame::PlaceName(_place);
    if (const std::optional<MinigameReward> reward = game ? game->Reward(outcome) : std::nullopt) {
        SetReward(reward->coin, reward->xp, reward->common, reward->rare, reward->epic);
    }
}

void RewardScreen::GetMinigameSavedProgress() {
    if (!GameDataStore::Instance()) return;
    minigameXp = std::max(0, GameDataStore::Instance()->GetGameDataInt(ProgressKey()));
    Log::Debug("minigameXp: ", minigameXp);
}

void RewardScreen::SetItem(const ItemDescriptor& desc) {
    bGotItem = false;
    std::string path = "packages/images/" + desc.itemID;
    hairColorA = kWhite;
    hairColorB = kWhite.WithAlpha(0);
    const bool layered = desc.type == "hair" && desc.rarity != kTopRarity;
    if (layered && path.rfind('_') != std::string::npos) {
        path.erase(path.rfind('_'));  // All the colours of a hair share one picture.
        hairColorA = CustomizationMatrix::Instance()->GetHairColor(desc.itemID);
        hairColorB = CustomizationMatrix::Instance()->GetHairColorC(desc.itemID);
    }
    loadOperation = LoadAsync<Sprite>(path);
    if (layered) {
        loadOperationTopLayer = LoadAsync<Sprite>(path + "_top");
    } else {
        itemTopSprites.emplace_back();
    }
}

void RewardScreen::PollItemLoads() {
    if (loadOperation && loadOperation.IsDone()) {
        if (const Asset<Sprite> sprite = loadOperation.Result()) {
            itemSprites.push_back(sprite);
            Log::Debug("item loaded");
        } else {
            --rewardItem;
            Log::Debug("empty item loaded");
        }
        loadOperation = {};
        if (!loadOperationTopLayer) bGotItem = true;
    }
    if (loadOperationTopLayer && loadOperationTopLayer.IsDone()) {
        itemTopSprites.push_back(loadOperationTopLayer.Result());
        Log::Debug("item toplayer loaded");
        loadOperationTopLayer = {};
        if (!loadOperation) bGotItem = true;
    }
}

void RewardScreen::SetRewardsInBoxes() {
    std::vector<Ref<Object>> candidates = boxes;
    const auto take = [&]() -> Ref<RewardBox> {
        if (candidates.empty()) return nullptr;
        const int pick = Random::Int(0, Count(candidates));
        const Ref<Object> box = candidates[pick];
        candidates.erase(candidates.begin() + pick);
        return box ? box->FindInChildren<RewardBox>() : nullptr;
    };
    for (int j = 0; j < Count(itemSprites); ++j) {
        const Ref<RewardBox> box = take();
        if (!box) break;
        box->itemSprite = itemSprites[j];
        box->itemTopSprite = j < Count(itemTopSprites) ? itemTopSprites[j] : Asset<Sprite>{};
        box->hairColorA = hairColorA;
        box->hairColorB = hairColorB;
    }
    if (rewardXp > 0) take();
    if (rewardCoin > 0) take();
    if (rewardLocation > 0) take();
}

void RewardScreen::GiveLevelUpReward() {
    const auto hub = BackendHub::Instance();
    if (!hub) return;
    const Files::Together levelUp;
    hub->user.ProcessLevelUp();
    const int level = hub->user.level;
    const auto reward = LocalItemData::Instance() ? LocalItemData::Instance()->GetLevelupReward() : std::nullopt;
    if (reward && !reward->items.empty() && reward->items.front()) {
        ++boxCount;
        ++rewardItem;
        if (MissionSystem::Instance()) MissionSystem::Instance()->CollectItem(reward->items.front()->itemID);
        SetItem(*reward->items.front());
    }
    if (const TownDescriptor* town =
            LocalItemData::Instance() ? LocalItemData::Instance()->TownItemForLevel(level) : nullptr) {
        if (town->spriteID >= 0 && town->spriteID < Count(locationSprites)) {
            locationRewardImage = locationSprites[town->spriteID];
        }
        ++rewardLocation;
        ++boxCount;
    }
    if (reward && reward->iCoins > 0) {
        ++boxCount;
        rewardCoin = reward->iCoins;
        hub->user.AddCoin("level_up", reward->iCoins);
    }
    if (!levelUp.Kept()) Reset();  // The level, and what it brings, did not come.
}

}  // namespace roam
