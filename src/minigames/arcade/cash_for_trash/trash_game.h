#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "platform/resources/asset.h"

namespace roam {

class Label;
class Template;
class TrashCounter;

/// The cash-for-trash machine "cash_for_trash": the trash picked up in the town goes into the machine, one piece
/// after another, and comes out as coins. Every piece is worth 2 experience and 1 coin. No lobby and no results screen.
class TrashGame : public Singleton<TrashGame> {
public:
    static void Describe(Type<TrashGame>& type);

    static constexpr int kKinds = 6;
    /// The town's pick-ups, by kind; each is also the name of its local counter.
    static constexpr std::array<std::string_view, kKinds> kTrashNames = {"trash_apple", "trash_banana", "trash_bottle",
                                                                         "trash_paper", "trash_bag",    "trash_can"};
    static constexpr float kFeedInterval = 0.15f;
    static constexpr int kXpPerPiece = 2;
    static constexpr int kCoinsPerPiece = 1;
    static constexpr std::string_view kGame = "cash_for_trash";  ///< Its row of the minigame table.

    void Wake() override;
    void Update() override;
    void End() override;

    /// The trade button: the machine swallows everything that is left.
    void Trade();
    void InGameExitPopup();
    /// Back to the town or building that the player came from.
    void Exit();
    /// A paid-out coin has reached the counter.
    void AddCoin();

    std::array<int, kKinds> trashCounts{};
    std::vector<Ref<Label>> trashCountDisplays;
    std::vector<Asset<Template>> trashDrops;
    Ref<Object> trashMachine;
    Ref<TrashCounter> trashMachineCounter;
    Ref<Object> uiPanel;
    Ref<Object> coinPanel;
    Ref<Object> coinIcon;
    Ref<Label> coinCounterText;
    Ref<Object> exitPopup;

    int trashDropped = 0;  ///< Fed since the scene started.
    int coins = 0;         ///< Arrived in the counter since the scene started.
    /// Pieces fed, by kind, that are still on the device's counters: they leave them as their coins are paid.
    std::array<int, kKinds> unpaid{};
    int xp_earned = 0;  ///< Of the trade under way, not yet handed over.
    int coins_earned = 0;
    bool trade = false;
    float timer = 0;

private:
    void FeedOne(const std::vector<int>& kinds);
    void EndTrade();
    /// What the trades have earned goes to the player record, once.
    void HandOverEarnings();
    void ShowCounts();
};

}  // namespace roam
