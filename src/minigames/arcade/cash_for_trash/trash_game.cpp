/*
 * Feeds the player's collected trash into the machine piece by piece and pays for it. Wake copies
 * the inventory counts, Trade raises a flag, and while it is up Update feeds one piece per
 * interval until the counts are empty and EndTrade closes the trade. The inventory itself is not
 * touched during feeding: fed pieces wait in unpaid, and HandOverEarnings removes them together
 * with paying the coins and experience. The coins seen flying to the counter are display and are
 * tallied apart from that payment.
 */
#include "minigames/arcade/cash_for_trash/trash_game.h"

#include <string>

#include "app/loading_screen.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "core/scene_names.h"
#include "minigames/arcade/cash_for_trash/trash_parts.h"
#include "minigames/framework/minigame_finish.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/physics/body.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/storage/files.h"
#include "platform/ui/label.h"
#include "sharedplay/net_system.h"

namespace roam {
namespace {

/// How far from the machine's middle a piece may fall in, and from what height.
constexpr float kDropSpread = 2.1f;
constexpr float kDropHeight = 8;
/// A torque of 1 sets a piece spinning at this many degrees a second.
constexpr float kSpinPerTorque = 12;

void SetAnimatorBool(const Ref<Object>& target, std::string_view name, bool value) {
    if (const Ref<Animator> animator = target ? target->Find<Animator>() : nullptr) animator->SetBool(name, value);
}

void SetAnimatorTrigger(const Ref<Object>& target, std::string_view name) {
    if (const Ref<Animator> animator = target ? target->Find<Animator>() : nullptr) animator->SetTrigger(name);
}

}  // namespace

ROAM_COMPONENT(TrashGame);

void TrashGame::Describe(Type<TrashGame>& type) {
    type.Field("trashCountDisplays", &TrashGame::trashCountDisplays).Required();
    type.Field("trashDrops", &TrashGame::trashDrops).Required();
    type.Field("trashMachine", &TrashGame::trashMachine).Required();
    type.Field("trashMachineCounter", &TrashGame::trashMachineCounter).Required();
    type.Field("uiPanel", &TrashGame::uiPanel);
    type.Field("coinPanel", &TrashGame::coinPanel);
    type.Field("coinIcon", &TrashGame::coinIcon);
    type.Field("coinCounterText", &TrashGame::coinCounterText);
    type.Field("exitPopup", &TrashGame::exitPopup);
    type.Field("trashCounts", &TrashGame::trashCounts).InspectOnly();
    type.Field("trashDropped", &TrashGame::trashDropped).InspectOnly();
    type.Field("coins", &TrashGame::coins).InspectOnly();
    type.Field("xp_earned", &TrashGame::xp_earned).InspectOnly();
    type.Field("coins_earned", &TrashGame::coins_earned).InspectOnly();
    type.Field("trade", &TrashGame::trade).InspectOnly();
    type.Method("Trade", &TrashGame::Trade);
    type.Method("InGameExitPopup", &TrashGame::InGameExitPopup);
    type.Method("Exit", &TrashGame::Exit);
}

void TrashGame::Wake() {
    Singleton::Wake();
    // A second copy must stop here, or it would log another start of the minigame; End makes the
    // same test before it closes one.
    if (IsDuplicate()) return;
    for (int kind = 0; kind < kKinds; ++kind) {
        // From here on this is a working copy: FeedOne lowers it, while the inventory keeps the
        // pieces until they are paid.
        trashCounts[kind] = gin::GetCountInInventory(gin::ItemType::COLLECTIBLE, kTrashNames[kind]);
    }
    ShowCounts();
    if (coinCounterText) coinCounterText->SetText("0");
    LogMinigameStart(kGame);
}

void TrashGame::End() {
    if (IsDuplicate()) return;
    // Leaving in the middle of a trade keeps what it has earned so far.
    HandOverEarnings();
    CloseMinigame(kGame);
}

void TrashGame::Trade() {
    // A press during a trade does nothing, so the machine's start and its sounds are not repeated.
    if (trade) return;
    trade = true;
    SetAnimatorTrigger(trashMachine, "on");
    SetAnimatorBool(coinPanel, "active", false);
    SetAnimatorBool(uiPanel, "active", true);
    AudioSystem::PlayMinigameSound(0);
    AudioSystem::PlayMinigameSound(1);
}

void TrashGame::InGameExitPopup() {
    if (exitPopup) exitPopup->SetActive(true);
}

void TrashGame::Exit() {
    // With no main scene remembered, the way out leads to the town.
    const std::string target = gin::mainSceneName.empty() ? std::string(kTownScene) : gin::mainSceneName;
    if (const Ref<loadingscreen> loading = loadingscreen::Instance()) loading->Load(target);
}

// Called by a coin on arrival. It moves the shown number only; the record is paid from
// coins_earned.
void TrashGame::AddCoin() {
    ++coins;
    if (coinCounterText) coinCounterText->SetText(std::to_string(coins));
    SetAnimatorTrigger(coinIcon, "hit");
}

void TrashGame::Update() {
    if (timer > 0) timer -= Time::Delta();
    // FeedOne sets the timer, so the trade ends one interval after the last piece was fed and not
    // in the same frame.
    if (!trade || timer > 0) return;
    std::vector<int> kinds;
    for (int kind = 0; kind < kKinds; ++kind) {
        // Each kind with something left is listed once, whatever its amount: 10 apples and 1 can
        // give two entries to pick from. FeedOne relies on this list being non-empty and its
        // counts being above zero.
        if (trashCounts[kind] > 0) kinds.push_back(kind);
    }
    if (kinds.empty()) {
        EndTrade();
    } else {
        FeedOne(kinds);
    }
}

void TrashGame::FeedOne(const std::vector<int>& kinds) {
    if (const Ref<SoundSource> hum = object->Find<SoundSource>()) hum->SetEnabled(true);
    const int kind = Random::Pick(kinds);
    // Without a template or a machine only the falling piece is missing; the counting and the pay
    // below still go on.
    if (HasIndex(trashDrops, kind) && trashMachine) {
        const Vec3 machine = trashMachine->Position();
        // The piece falls in up to 2.1 to either side of the machine, at a fixed height that does
        // not depend on the machine's own.
        const Vec3 at(machine.x + Random::Real(-kDropSpread, kDropSpread), kDropHeight, 0);
        const Ref<Object> piece = Instantiate(trashDrops[kind], {.position = at, .angle = Random::Real(-90, 90)});
        if (const Ref<Body> body = piece ? piece->Find<Body>() : nullptr) {
            // The strongest torque of 15 gives 15 * 12 = 180 degrees a second, in either
            // direction.
            body->angularVelocity += Random::Real(-15, 15) * kSpinPerTorque;
        }
    }
    // A piece moves from trashCounts to unpaid, so the two together still match what was read from
    // the inventory: 3 apples become 2 and 1 after the first feeding.
    --trashCounts[kind];
    ++unpaid[kind];
    ++trashDropped;
    xp_earned += kXpPerPiece;
    coins_earned += kCoinsPerPiece;
    timer = kFeedInterval;
    ShowCounts();
}

void TrashGame::EndTrade() {
    if (const Ref<SoundSource> hum = object->Find<SoundSource>()) hum->SetEnabled(false);
    SetAnimatorBool(uiPanel, "active", false);
    SetAnimatorBool(coinPanel, "active", true);
    trade = false;
    SetAnimatorTrigger(trashMachine, "finished");
    HandOverEarnings();
}

void TrashGame::HandOverEarnings() {
    const Ref<BackendHub> hub = BackendHub::Instance();
    // Both EndTrade and End come here. After a finished trade the amounts are 0, so the call on
    // leaving returns without paying twice.
    if (!hub || (xp_earned <= 0 && coins_earned <= 0)) return;
    // The pieces leave the device's counters as the coins reach the record, in two files kept whole together. Without
    // the record, the pieces stay on the counters for another trade.
    const Files::Together trade;
    for (int kind = 0; kind < kKinds; ++kind) {
        if (unpaid[kind] > 0) gin::RemoveFromInventory(gin::ItemType::COLLECTIBLE, kTrashNames[kind], unpaid[kind]);
        // Cleared once removed, so a later trade does not take the same pieces out again.
        unpaid[kind] = 0;
    }
    gin::Save();
    // The experience is read and set to 0 in one step. The coins are passed as they are, because
    // the log line below still needs them and resets them itself.
    hub->user.AddEarnings(Scenes::ActiveName(), std::exchange(xp_earned, 0), coins_earned);
    LogMinigameScore(kGame, std::exchange(coins_earned, 0));
}

void TrashGame::ShowCounts() {
    for (int kind = 0; kind < kKinds; ++kind) {
        // The scene may provide fewer labels than there are kinds; the kinds left over are simply
        // not shown.
        if (HasIndex(trashCountDisplays, kind) && trashCountDisplays[kind]) {
            trashCountDisplays[kind]->SetText(std::to_string(trashCounts[kind]));
        }
    }
}

}  // namespace roam
