/*
 * Moves one pawn of the dice race along linked board blocks and works out, once a roll, whether it
 * may move. Update runs each frame and follows the game's gamePhase: in CHECK_STEP the pawn
 * reports through CheckSelf, and in MOVE the pawn with steps left works them off with Hop and
 * Land, whose last hop closes the move with EndMove. Pawn and block refer to each other through
 * currentStep and currentPawn, except while a pawn passes over an occupied block. Chests and coins
 * are met from the same loop, and Credit pays them to a local colour only.
 */
#include <algorithm>

#include "core/audio/audio_system.h"
#include "minigames/board/dice_race/board.h"
#include "minigames/board/dice_race/click_jump_game.h"
#include "minigames/board/dice_race/sounds.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/animation/animator.h"
#include "platform/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "progression/economy/coin_bar.h"

namespace roam {
namespace {

constexpr int kFiveCoins = 5;

using GamePhase = ClickJumpGame::phase;

const std::vector<std::string> kCheerLines = {":emoji_01:", ":emoji_02:", ":emoji_04:", ":emoji_06:", ":emoji_13:"};
const std::vector<std::string> kBoldLines = {":emoji_01:", ":emoji_02:", ":emoji_04:", ":emoji_13:"};
const std::vector<std::string> kSadLines = {":emoji_03:", ":emoji_05:", ":emoji_07:", ":emoji_08:", ":emoji_12:"};

/// Gives the local player's row coins and shows them on its colour's counter.
void Credit(ClickJumpGame& game, int color, int coins) {
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    const int row = game.RowOfColor(color);
    // Calls for other colours end here, so their pawns still pick coins up, but no row or counter
    // changes on this device.
    if (!lobby || row < 0 || !game.IsLocalColor(color)) return;
    lobby->players[row].coin += coins;
    if (color < static_cast<int>(game.playerCoinDisplays.size()) && game.playerCoinDisplays[color]) {
        if (const Ref<UiCoinBar> bar = game.playerCoinDisplays[color]->Find<UiCoinBar>()) bar->ShowCoin(coins);
    }
}

}  // namespace

ROAM_COMPONENT(ClickJumpPawn);

void ClickJumpPawn::Describe(Type<ClickJumpPawn>& type) {
    type.Field("speed", &ClickJumpPawn::speed);
    type.Field("chip", &ClickJumpPawn::chip);
    type.Field("pawnTypes", &ClickJumpPawn::pawnTypes);
    type.Field("pawnColor", &ClickJumpPawn::pawnColor).InspectOnly();
    type.Field("pawnType", &ClickJumpPawn::pawnType).InspectOnly();
    type.Field("pawnID", &ClickJumpPawn::pawnID).InspectOnly();
    type.Field("currentStep", &ClickJumpPawn::currentStep).InspectOnly();
    type.Field("steps", &ClickJumpPawn::steps).InspectOnly();
    type.Field("active", &ClickJumpPawn::active).InspectOnly();
    type.Method("Move", &ClickJumpPawn::Move);
    type.Method("AnimCompleted", &ClickJumpPawn::AnimCompleted);
    type.Method("ReturnHome", &ClickJumpPawn::ReturnHome);
    type.Method("SetColor", &ClickJumpPawn::SetColor);
}

Ref<Animator> ClickJumpPawn::Animation() const { return object->Find<Animator>(); }

// Color() is the index into pawnTypes, so that list has to follow the order of the colour numbers.
// A colour past its end leaves the sprite as it is.
void ClickJumpPawn::SetColor() {
    if (chip && Color() < static_cast<int>(pawnTypes.size())) chip->SetSprite(pawnTypes[Color()]);
}

// Sets the target along with the current block, or the glide in Update would pull the pawn back to
// its old targetPos. The block that the pawn leaves is not cleared here; ReturnHome does that
// before it calls.
void ClickJumpPawn::PlaceOn(Ref<ClickJumpStep> step) {
    currentStep = step;
    targetStep = step;
    step->currentPawn = this;
    object->SetPosition(step->object->Position());
    targetPos = object->Position();
}

void ClickJumpPawn::Update() {
    const Ref<ClickJumpGame> game = ClickJumpGame::Instance();
    if (!game || !currentStep) return;
    const bool chestHere = currentStep->chest != nullptr;
    // A chest on the block holds the pawn in place, here and in the MOVE case below.
    if (move && !chestHere) object->SetPosition(MoveTowards(object->Position(), targetPos, speed * Time::Delta()));
    if (chestHere) MeetChest();
    if (currentStep->coin) MeetCoin();

    switch (game->gamePhase) {
        case GamePhase::CHECK_STEP:
            // The check runs once a roll, though the phase can last many frames; DICE and STEP arm
            // it again.
            if (stepChecked) break;
            if (Color() == static_cast<int>(game->activePlayer)) CheckSelf();
            stepChecked = true;
            // Pawns of the other colours count themselves too, because UpdateCheckStep waits until
            // pawnsChecked reaches spawnedPawns.
            ++game->pawnsChecked;
            break;
        case GamePhase::DICE:
            Animation()->SetBool("active", false);
            Animation()->SetBool("inactive", Color() != static_cast<int>(game->activePlayer));
            stepChecked = false;
            break;
        case GamePhase::STEP: stepChecked = false; break;
        case GamePhase::MOVE:
            if (currentStep->chest) break;
            knockOut = false;
            active = false;
            Animation()->SetBool("active", false);
            // Only the pawn that was given steps moves; the rest just drop their highlight and
            // flags.
            if (steps >= 1) Hop();
            break;
        default: break;
    }
}

void ClickJumpPawn::MeetChest() {
    const Ref<ClickJumpGame> game = ClickJumpGame::Instance();
    const Ref<ClickJumpChest> chest = currentStep->chest;
    // Update calls this each frame while the chest is on the block, so without this test the coins
    // would be paid again and again.
    if (chest->opened) return;
    const Ref<Animator> lid = chest->object->Find<Animator>();
    if (currentStep->normalChest) {
        lid->SetTrigger("open");
        AudioSystem::PlayMinigameSound(DiceRaceSound::kCoin);
        game->FakeChat(kCheerLines, static_cast<int>(game->activePlayer));
        Credit(*game, Color(), kFiveCoins);
        chest->opened = true;
        --game->chestCount;
        return;
    }
    // Only the deciding device releases the coins, which it then sends; every device opens the chest, so that the
    // pawn on it goes on everywhere.
    if (ClickJumpGame::IsSolo() || Rooms::IsMaster()) currentStep->spawnCoins = true;
    lid->SetTrigger("open");
    chest->opened = true;
}

void ClickJumpPawn::MeetCoin() {
    // The block lets go of the coin first, so that the next frame, or Update after Land, does not
    // meet it a second time.
    const Ref<ClickJumpCoin> coin = std::exchange(currentStep->coin, nullptr);
    if (const Ref<Animator> animator = coin->object->Find<Animator>()) {
        animator->SetEnabled(true);
        animator->SetTrigger("pickup");
    } else {
        coin->Kill();
    }
    AudioSystem::PlayMinigameSound(DiceRaceSound::kCoin);
    Credit(*ClickJumpGame::Instance(), Color(), 1);
}

// Leaving a start block takes a six and an entry block that is free or held by another colour;
// from elsewhere CheckColorSteps walks the roll. An eligible pawn joins activePawns, from which
// the computer and ApplyStep choose.
void ClickJumpPawn::CheckSelf() {
    const Ref<ClickJumpGame> game = ClickJumpGame::Instance();
    bool eligible = false;
    if (currentStep->stepType != ClickJumpStep::type::START) {
        eligible = CheckColorSteps(pawnColor);
        stepSound = 0;
    } else if (game->currentRoll == 6) {
        bEntersGoalArea = false;
        knockOut = false;
        const Ref<ClickJumpStep> entry = currentStep->nextStep;
        const Ref<ClickJumpPawn> there = entry ? entry->currentPawn : nullptr;
        eligible = entry && (!there || there->pawnColor != pawnColor);
        knockOut = there && there->pawnColor != pawnColor;
    }
    if (!eligible) return;
    game->playerCanMove = true;
    active = true;
    // The highlight is for the player who can tap; active itself is set for each colour, as the
    // game's tap test reads it.
    if (game->IsLocalColor(Color())) Animation()->SetBool("active", true);
    game->activePawns.push_back(this);
}

// Walks the roll ahead without moving the pawn and tells whether all of it fits. Pawns on the
// blocks between do not matter, only the one on the last block. With a roll of 4 and two blocks
// left in the lane, walked stops at 2 and the answer is false.
bool ClickJumpPawn::CheckColorSteps(color _color) {
    const Ref<ClickJumpGame> game = ClickJumpGame::Instance();
    const int roll = game->currentRoll;
    bEntersGoalArea = false;
    knockOut = false;
    int walked = 0;
    Ref<ClickJumpStep> at = currentStep;
    for (int hop = 0; hop < roll; ++hop) {
        const bool branch =
            at->nextColorStep && at->nextColorStep->stepColor == static_cast<ClickJumpStep::color>(_color);
        const Ref<ClickJumpStep> target = at->NextFor(static_cast<int>(_color));
        if (!target) break;  // The end of the lane: the remaining hops meet the same block.
        // True on the last hop only: with a roll of 3, when walked is 2. Both flags thus describe
        // where the pawn would end, and ComputerChoice sorts by them.
        if (walked + 1 == roll) {
            if (branch) bEntersGoalArea = true;
            const Ref<ClickJumpPawn> there = target->currentPawn;
            // A pawn of the same colour blocks the landing: walked stays one short of the roll, so
            // the move is refused.
            if (there && there != this && there->pawnColor == pawnColor) break;
            if (there && there != this) knockOut = true;
        }
        at = target;
        ++walked;
    }
    return walked == roll;
}

// Runs each frame of a move. The first call of a hop picks the target and starts sound and
// animation, which moveCalled keeps from repeating; later calls only wait for the arrival.
void ClickJumpPawn::Hop() {
    const Ref<ClickJumpGame> game = ClickJumpGame::Instance();
    const bool intoLane = currentStep->nextColorStep &&
                          currentStep->nextColorStep->stepColor == static_cast<ClickJumpStep::color>(Color());
    const Ref<ClickJumpStep> target = currentStep->NextFor(Color());
    if (!target) {  // Only a board without the lane's steps gets here: end the move where it stands.
        Log::Error("A dice race pawn has no step to hop to from ", currentStep->object->name);
        steps = 0;
        return game->EndMove();
    }
    const bool last = steps == 1;
    if (!moveCalled) {
        targetStep = target;
        if (intoLane && currentStep->stepColor == ClickJumpStep::color::NORMAL) {
            AudioSystem::PlayMinigameSound(DiceRaceSound::kLane);
            if (last) game->FakeChat(kBoldLines, static_cast<int>(game->activePlayer));
        }
        // stepSound counts the hops done, so the third hop has 2 and plays sound 3. The cap keeps
        // longer runs from reaching the lane sound.
        AudioSystem::PlayMinigameSound(std::min(stepSound + DiceRaceSound::kFirstHop, DiceRaceSound::kLastHop));
        const Ref<ClickJumpPawn> there = target->currentPawn;
        // A pawn in the way of a passing hop is jumped on, not captured. Over two occupied blocks
        // and then a free one the triggers are jump_on, jump_jump and jump_off.
        if (!last && there) {
            Animation()->SetTrigger(onHead ? "jump_jump" : "jump_on");
            onHead = true;
        } else {
            Animation()->SetTrigger(onHead ? "jump_off" : "step");
            onHead = false;
        }
        if (last && there && there != this) {
            there->Animation()->SetBool("knockout", true);
            AudioSystem::PlayMinigameSound(DiceRaceSound::kCapture);
            game->FakeChat(kBoldLines, static_cast<int>(game->activePlayer));
        }
        moveCalled = true;
        anim = true;
        targetPos = target->object->Position();
        // The block may name another pawn that this one only stood on; that entry has to stay.
        if (currentStep->currentPawn == this) currentStep->currentPawn = nullptr;
    }
    // Both have to be done, the glide and the hop's animation, before the hop counts.
    if (object->Position() == targetPos && !anim) Land(last);
}

void ClickJumpPawn::Land(bool last) {
    currentStep = targetStep;
    move = false;
    moveCalled = false;
    ++stepSound;
    // Picked up as it lands: the race may end at this move's close, and its results count what the pawn took.
    if (currentStep->coin) MeetCoin();
    if (!last) {
        // Passing over an occupied block leaves its own pawn registered; the last hop, below,
        // takes the block over.
        if (!currentStep->currentPawn) currentStep->currentPawn = this;
        --steps;
        return;
    }
    currentStep->currentPawn = this;
    steps = 0;
    ClickJumpGame::Instance()->EndMove();
}

// Frees the block and puts the captured pawn on a free start block of its own colour. When the
// block names no pawn, this pawn is the one sent home. With no free start block it stays where it
// is.
void ClickJumpPawn::ReturnHome() {
    Animation()->SetBool("knockout", false);
    const Ref<ClickJumpGame> game = ClickJumpGame::Instance();
    const Ref<ClickJumpStep> where = targetStep ? targetStep : currentStep;
    Ref<ClickJumpPawn> captured = where ? where->currentPawn : nullptr;
    if (!captured) captured = this;
    for (const Ref<ClickJumpStep>& start : game->startPositions) {
        if (!start || start->stepColor != static_cast<ClickJumpStep::color>(captured->Color()) || start->currentPawn) {
            continue;
        }
        // Cleared before PlaceOn, so that the block does not go on naming a pawn that has left.
        if (where && where->currentPawn == captured) where->currentPawn = nullptr;
        captured->PlaceOn(start);
        break;
    }
    game->FakeChat(kSadLines, captured->Color());
}

}  // namespace roam
