/*
 * Holds the moving parts around TrashGame: pieces that fall in, the digit counter, and the coins
 * that come out. A TrashDrop that sinks low enough refreshes the counter and disappears.
 * SpawnCoins takes the number of pieces fed as its goal, TrashMachine::Update releases coins until
 * that goal is reached, and each TrashCoin drops, flies to its target and reports to
 * TrashGame::AddCoin. These parts decide what is seen and heard, while the pay is kept in
 * TrashGame.
 */
#include "minigames/arcade/cash_for_trash/trash_parts.h"

#include <algorithm>
#include <string>

#include "core/audio/audio_system.h"
#include "minigames/arcade/cash_for_trash/trash_game.h"
#include "platform/animation/animator.h"
#include "platform/math/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

/// A coin drops this far out of the machine before it flies.
constexpr float kCoinDrop = 2.3f;
/// Below this height a falling piece is inside the machine.
constexpr float kSwallowedBelow = -1;

}  // namespace

ROAM_COMPONENT(TrashMachine);
ROAM_COMPONENT(TrashCoin);
ROAM_COMPONENT(TrashDrop);
ROAM_COMPONENT(TrashCounter);

void TrashMachine::Describe(Type<TrashMachine>& type) {
    type.Field("coinPrefab", &TrashMachine::coinPrefab).Required();
    type.Field("coinSpawnPos", &TrashMachine::coinSpawnPos).Required();
    type.Field("coinTarget", &TrashMachine::coinTarget).Required();
    type.Field("coinCount", &TrashMachine::coinCount).InspectOnly();
    type.Field("bSpawnCoin", &TrashMachine::bSpawnCoin).InspectOnly();
    type.Field("currentCoins", &TrashMachine::currentCoins).InspectOnly();
    type.Method("SpawnCoins", &TrashMachine::SpawnCoins);
    type.Method("OpenShutterSound", &TrashMachine::OpenShutterSound);
}

void TrashMachine::SpawnCoins() {
    bSpawnCoin = true;
    // The goal is the total since the scene started, and currentCoins is not reset either, so a
    // later trade releases just the difference: after 10 pieces and then 5 more, the goal is 15
    // and 5 coins follow.
    if (const Ref<TrashGame> game = TrashGame::Instance()) coinCount = game->trashDropped;
}

void TrashMachine::OpenShutterSound() {
    if (const Ref<TrashGame> game = TrashGame::Instance(); game && game->coinPanel) {
        if (const Ref<Animator> animator = game->coinPanel->Find<Animator>()) animator->SetBool("active", true);
    }
    AudioSystem::PlayMinigameSound(3);
}

void TrashMachine::Update() {
    if (!bSpawnCoin) return;
    timer -= Time::Delta();
    // At most one coin is released per frame, even if a long frame covers several intervals.
    if (timer >= 0) return;
    if (currentCoins >= coinCount) {
        // Only the flag is lowered; currentCoins must keep its value for the next trade's
        // difference.
        bSpawnCoin = false;
        return;
    }
    const Vec3 from = coinSpawnPos->Position();
    Instantiate(coinPrefab, {.parent = coinSpawnPos,
                             .position = Vec3(from.x + Random::Real(-1.5f, 1.5f), from.y, from.z),
                             .prepare = [&](Object& made) {
                                 // The coin needs its target from here, since a TrashCoin without
                                 // one stays where its drop ended.
                                 if (const Ref<TrashCoin> flyer = made.Find<TrashCoin>()) flyer->flyTarget = coinTarget;
                             }});
    timer = kCoinInterval;
    ++currentCoins;
}

void TrashCoin::Describe(Type<TrashCoin>& type) {
    type.Field("flySpeed", &TrashCoin::flySpeed);
    type.Field("flyTarget", &TrashCoin::flyTarget);
    type.Field("bDrop", &TrashCoin::bDrop).InspectOnly();
}

void TrashCoin::Start() {
    dropTarget = object->Position() - Vec3(0, kCoinDrop, 0);
    // Up to 10 percent slower or faster, so coins released one after another do not move in step.
    // It affects the drop as well as the flight.
    flySpeed *= Random::Real(0.9f, 1.1f);
    AudioSystem::PlayMinigameSound(5);
}

void TrashCoin::Update() {
    const Vec3 at = object->Position();
    if (bDrop) {
        // In the last unit of the drop the coin moves to the Ui layer, and it stays there for the
        // flight.
        if ((at - dropTarget).Length() < 1) {
            if (const Ref<SpriteRenderer> sprite = object->Find<SpriteRenderer>())
                sprite->sortingLayer = SortingLayer::Ui;
        }
        if (at != dropTarget) {
            // The drop runs at an eighth of the flying speed: a flySpeed of 8 falls 1 unit a
            // second. The exact comparisons here and below rely on MoveTowards stopping on the
            // target itself and not passing it.
            object->SetPosition(MoveTowards(at, dropTarget, flySpeed * 0.125f * Time::Delta()));
        } else {
            bDrop = false;
        }
        return;
    }
    if (!flyTarget) return;
    const Vec3 target = flyTarget->Position();
    // Tested before moving, so the coin is seen on the target for a frame before it counts. The
    // return keeps a destroyed coin from being moved again.
    if (at == target) {
        if (const Ref<TrashGame> game = TrashGame::Instance()) game->AddCoin();
        AudioSystem::PlayMinigameSound(6);
        object->Destroy();
        return;
    }
    object->SetPosition(MoveTowards(at, target, flySpeed * Time::Delta()));
}

void TrashDrop::Describe(Type<TrashDrop>& /*type*/) {}

void TrashDrop::Update() {
    if (object->Position().y >= kSwallowedBelow) return;
    const Ref<TrashGame> game = TrashGame::Instance();
    // The number shown is the total fed, not the pieces swallowed: with 5 fed and the first one
    // just gone in, it reads 5.
    if (game && game->trashMachineCounter) game->trashMachineCounter->SetCounterDisplay(game->trashDropped);
    object->Destroy();
}

void TrashCounter::Describe(Type<TrashCounter>& type) {
    type.Field("digit1000", &TrashCounter::digit1000).Required();
    type.Field("digit100", &TrashCounter::digit100).Required();
    type.Field("digit10", &TrashCounter::digit10).Required();
    type.Field("digit1", &TrashCounter::digit1).Required();
    type.Method("SetCounterDisplay", &TrashCounter::SetCounterDisplay);
}

void TrashCounter::SetCounterDisplay(int coins) {
    // Negative input shows as 0000, and above 9999 the last four digits remain: 12345 reads 2345.
    const int shown = std::max(coins, 0);
    if (digit1000) digit1000->SetText(std::to_string(shown % 10000 / 1000));
    if (digit100) digit100->SetText(std::to_string(shown % 1000 / 100));
    if (digit10) digit10->SetText(std::to_string(shown % 100 / 10));
    if (digit1) digit1->SetText(std::to_string(shown % 10));
}

}  // namespace roam
