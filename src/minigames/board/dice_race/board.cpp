/*
 * Keeps the dice race's board pieces in step with each other: steps know their pawn, chest and
 * coin, and chests and coins hang below their step. An opened coin chest sets its step releasing
 * coins over several frames, and each coin claims its target step before it flies there. In a room
 * the master sends the finished list of targets on. Whoever removes a piece has to clear the
 * step's reference, since IsFree decides from those references where new coins may go.
 */
#include "minigames/board/dice_race/board.h"

#include "core/audio/audio_system.h"
#include "minigames/board/dice_race/click_jump_game.h"
#include "minigames/board/dice_race/click_jump_player.h"
#include "minigames/board/dice_race/sounds.h"
#include "platform/animation/animator.h"
#include "platform/math/random.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(ClickJumpStep);
ROAM_COMPONENT(ClickJumpChest);
ROAM_COMPONENT(ClickJumpCoin);
ROAM_COMPONENT(ClickJumpColor);

void ClickJumpStep::Describe(Type<ClickJumpStep>& type) {
    type.Field("nextStep", &ClickJumpStep::nextStep);
    type.Field("nextColorStep", &ClickJumpStep::nextColorStep);
    type.Field("stepColor", &ClickJumpStep::stepColor);
    type.Field("stepType", &ClickJumpStep::stepType);
    type.Field("currentPawn", &ClickJumpStep::currentPawn).InspectOnly();
    type.Field("chest", &ClickJumpStep::chest).InspectOnly();
    type.Field("normalChest", &ClickJumpStep::normalChest).InspectOnly();
    type.Field("coin", &ClickJumpStep::coin).InspectOnly();
    type.Field("spawnCoins", &ClickJumpStep::spawnCoins).InspectOnly();
}

Ref<ClickJumpStep> ClickJumpStep::NextFor(int pawnColor) const {
    // Colours compare as numbers because steps and pawns have separate enums whose first four
    // values agree. A green pawn (2) turns into a green lane, while a red one (1) stays on
    // nextStep.
    if (nextColorStep && static_cast<int>(nextColorStep->stepColor) == pawnColor) return nextColorStep;
    return nextStep;
}

void ClickJumpStep::Update() {
    if (spawnCoins) SpawnCoins();
}

// Runs once a frame while spawnCoins is set, so nine coins take nine frames. The free steps are
// gathered anew each time because the previous coin has just taken one.
void ClickJumpStep::SpawnCoins() {
    const Ref<ClickJumpGame> game = ClickJumpGame::Instance();
    if (!game) return;
    std::vector<int> free;
    for (int i = 0; i < static_cast<int>(game->normalSteps.size()); ++i) {
        if (game->normalSteps[i] && game->normalSteps[i]->IsFree()) free.push_back(i);
    }
    if (!free.empty()) {
        const int number = Random::Pick(free);
        coinTargets.push_back(number);
        const Ref<ClickJumpStep> target = game->normalSteps[number];
        const Ref<Object> made = Instantiate(game->coin, {.parent = target->object, .position = object->Position()});
        // The step is claimed at once, while the coin is still in the air, so the next frame
        // cannot choose it again.
        target->coin = made->Find<ClickJumpCoin>();
        target->coin->targetStep = target;
    }
    // A call that found no free step counts as well, so the release ends even on a full board,
    // with fewer targets than nine.
    if (++coinsSpawned < kCoinsPerChest) return;
    // The list goes out before it is cleared below; its entries are indices into normalSteps.
    if (!ClickJumpGame::IsSolo() && Rooms::IsMaster()) {
        if (const Ref<ClickJumpPlayer> sender = game->LocalNetPlayer())
            sender->DoSpawnCoin(object->Position(), coinTargets);
    }
    spawnCoins = false;
    coinsSpawned = 0;
    coinTargets.clear();
}

void ClickJumpChest::Describe(Type<ClickJumpChest>& type) {
    type.Field("opened", &ClickJumpChest::opened).InspectOnly();
    type.Method("Kill", &ClickJumpChest::Kill);
    type.Method("OpenChest", &ClickJumpChest::OpenChest);
}

void ClickJumpChest::Kill() {
    if (const Ref<Object> parent = object->Parent()) {
        // The reference is cleared only if it still names this chest, so that a newer one on the
        // step is not forgotten.
        if (const Ref<ClickJumpStep> step = parent->Find<ClickJumpStep>(); step && step->chest == this) {
            step->chest = nullptr;
        }
    }
    object->Destroy();
}

void ClickJumpChest::OpenChest(int _type) {
    AudioSystem::PlayMinigameSound(_type != 0 ? DiceRaceSound::kChestOpenGold : DiceRaceSound::kChestOpen);
}

void ClickJumpCoin::Describe(Type<ClickJumpCoin>& type) {
    type.Field("sprite", &ClickJumpCoin::sprite).Required();
    type.Field("speed", &ClickJumpCoin::speed);
    type.Method("Kill", &ClickJumpCoin::Kill);
}

void ClickJumpCoin::Start() {
    startPos = object->Position();
    // The full length is measured once here, as Update needs it to tell how far along the arc the
    // coin is.
    if (targetStep) totalDistance = Distance(startPos, targetStep->object->Position());
}

void ClickJumpCoin::Update() {
    if (!targetStep) return;
    const Vec3 target = targetStep->object->Position();
    const Vec3 position = MoveTowards(object->Position(), target, speed * Time::Delta());
    object->SetPosition(position);
    // A coin that started on its target has no arc, and the division below would be by zero.
    if (totalDistance <= 0) return;
    // d runs from -1 at the start to 1 at the target, which makes the height a parabola: 0 at both
    // ends, 4 halfway (d = 0) and 3 at three quarters (d = 0.5).
    const float d = Distance(startPos, position) / totalDistance * 2 - 1;
    sprite->SetPosition({position.x, position.y + kArc * (1 - d * d), 0});
}

void ClickJumpColor::Describe(Type<ClickJumpColor>& type) { type.Field("bAvailable", &ClickJumpColor::bAvailable); }

void ClickJumpColor::Update() {
    // Refreshed each frame, so changing bAvailable is enough to change the button's look.
    if (const Ref<Animator> animator = object->Find<Animator>()) animator->SetBool("disabled", !bAvailable);
}

}  // namespace roam
