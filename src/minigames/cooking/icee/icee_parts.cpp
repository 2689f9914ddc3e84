/*
 * Fills, drains and pays for one drink, driven by the animation events that the components
 * register by name and by the state of IceeGame. FillCup raises drinkLeft pour by pour, DrinkState
 * hands the cup over to drinking, and each Drink takes a level off until Emptied pays the reward.
 * They all share drinkLeft, which also picks the sprites in ShowLevel. Update runs what those
 * events leave behind: the fade of the cup's front and the wait before the results. The cup
 * reports a finished step through bNextState and does not change currentState itself.
 */
#include "minigames/cooking/icee/icee_parts.h"

#include <algorithm>

#include "core/audio/audio_system.h"
#include "items/room_manager.h"
#include "minigames/cooking/icee/icee_game.h"
#include "minigames/framework/minigame_finish.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/player_controller.h"

namespace roam {
namespace {

constexpr char kGame[] = "icee";
constexpr int kCompletedSound = 14;
constexpr int kSlideSound = 2;
constexpr int kSipSound = 15;
constexpr int kActivityEvery = 4;
constexpr float kResultsAfter = 1.5f;
constexpr float kFadedCup = 0.6f;
constexpr float kStrawSprinkleAlpha = 0.5f;
// The reward of a finished drink: coins and experience drawn from [from, to), and the item chances.
constexpr int kCoinFrom = 8, kCoinTo = 19;
constexpr int kXpFrom = 6, kXpTo = 16;
constexpr MinigameReward kItemChances{.common = 8, .rare = 4, .epic = 1};

}  // namespace

// Each flavour owns a run of kFillLevels entries, so flavour 2 at level 3 is 2 * 15 + 3 = 33. The
// level is clamped to 0 to 14 so that it cannot slip into a neighbour's run, and a negative
// flavour counts as 0. A flavour past the last one is not caught here, so callers check the index
// against their list.
int icee::FillEntry(int flavor, int level) {
    return std::max(0, flavor) * kFillLevels + std::clamp(level, 0, kFillLevels - 1);
}

ROAM_COMPONENT(IceeScrollItem);
ROAM_COMPONENT(IceeMainCup);
ROAM_COMPONENT(IceeMachine);

void IceeScrollItem::Describe(Type<IceeScrollItem>& type) { type.Field("type", &IceeScrollItem::type); }

void IceeMachine::Describe(Type<IceeMachine>& type) {
    type.Method("PlayMinigameAudio", &IceeMachine::PlayMinigameAudio);
}

void IceeMachine::PlayMinigameAudio(int sound) { AudioSystem::PlayMinigameSound(sound); }

void IceeMainCup::Describe(Type<IceeMainCup>& type) {
    type.Field("drinkColors", &IceeMainCup::drinkColors).Required();
    type.Field("flavorColoredSprites", &IceeMainCup::flavorColoredSprites).Required();
    type.Field("flavorBackColoredSprites", &IceeMainCup::flavorBackColoredSprites).Required();
    type.Field("filler", &IceeMainCup::filler).Required();
    type.Field("fillerBack", &IceeMainCup::fillerBack).Required();
    type.Field("strawDrink", &IceeMainCup::strawDrink);
    type.Field("strawSprinkle", &IceeMainCup::strawSprinkle);
    type.Field("drinkLeft", &IceeMainCup::drinkLeft);
    type.Field("cupFront", &IceeMainCup::cupFront).InspectOnly();
    type.Field("bEnd", &IceeMainCup::bEnd).InspectOnly();
    type.Method("FillCup", &IceeMainCup::FillCup);
    type.Method("DrinkState", &IceeMainCup::DrinkState);
    type.Method("Drink", &IceeMainCup::Drink);
    type.Method("CompletedSound", &IceeMainCup::CompletedSound);
    type.Method("CupSlideSound", &IceeMainCup::CupSlideSound);
    type.Method("End", &IceeMainCup::Finished);
}

// Front and back are checked apart: a list too short for the entry leaves its renderer with the
// sprite it had. Without a game, flavour 0 is used.
void IceeMainCup::ShowLevel(int level) {
    const Ref<IceeGame> game = IceeGame::Instance();
    const int entry = icee::FillEntry(game ? game->selectedFlavor : 0, level);
    if (filler && HasIndex(flavorColoredSprites, entry)) filler->SetSprite(flavorColoredSprites[entry]);
    if (fillerBack && HasIndex(flavorBackColoredSprites, entry)) fillerBack->SetSprite(flavorBackColoredSprites[entry]);
}

// drinkLeft starts at -1, so the first pour gives level 0 and the fifteenth gives 14; later pours
// stay at 14.
void IceeMainCup::FillCup() {
    // The level rises before it shows, so the first pour shows the lowest level and not the one before it.
    drinkLeft = std::min(drinkLeft + 1, icee::kFillLevels - 1);
    ShowLevel(drinkLeft);
}

void IceeMainCup::DrinkState() {
    const Ref<IceeGame> game = IceeGame::Instance();
    if (!game || game->currentState != IceeGame::gameState::MACHINE_EXIT) return;
    game->bNextState = true;
    const Color color = HasIndex(drinkColors, game->selectedFlavor) ? drinkColors[game->selectedFlavor] : Color{};
    if (strawDrink) strawDrink->color = color;
    if (strawSprinkle) strawSprinkle->color = Color{color.r, color.g, color.b, kStrawSprinkleAlpha};
    // This level goes without a new sprite: a full cup drops from 14 to 13 here, and the first sip
    // then shows 12.
    --drinkLeft;
    if (const Ref<Animator> animator = object->Find<Animator>()) animator->SetInt("straw_type", game->selectedStraw);
    if (cupFront) {
        if (const Ref<Collider> box = cupFront->object->Find<Collider>()) box->SetEnabled(false);
    }
    bFade = true;
}

void IceeMainCup::Drink() {
    const Ref<IceeGame> game = IceeGame::Instance();
    // A sip once the cup is empty would pay again.
    if (!game || game->currentState != IceeGame::gameState::DRINK || bEnd || drinkLeft < 0) return;
    --drinkLeft;
    // A full cup comes to its first sip with 13, so the avatar reports activity at the levels 12,
    // 8, 4 and 0.
    if (drinkLeft >= 0 && drinkLeft % kActivityEvery == 0) {
        const Ref<NetworkRoomManager> rooms = NetworkRoomManager::Instance();
        if (const Ref<PlayerControlMain> avatar =
                rooms && rooms->localPlayer ? rooms->localPlayer->Find<PlayerControlMain>() : nullptr) {
            avatar->Activity(object->Position());
        }
    }
    AudioSystem::PlayMinigameSound(kSipSound);
    if (drinkLeft >= 0) {
        ShowLevel(drinkLeft);
        return;
    }
    Emptied();
}

// Drink calls this as drinkLeft reaches -1 and has already checked that the game exists, so the
// pointer is used here without a test.
void IceeMainCup::Emptied() {
    const Ref<IceeGame> game = IceeGame::Instance();
    if (filler) filler->SetSprite({});
    if (fillerBack) fillerBack->SetSprite({});
    timer = kResultsAfter;
    game->bNextState = true;
    MinigameReward reward = kItemChances;
    reward.coin = Random::Int(kCoinFrom, kCoinTo);
    reward.xp = Random::Int(kXpFrom, kXpTo);
    // The results screen's star shows one drink made.
    FinishMinigame(kGame, {.score = 1, .reward = reward});
    bEnd = true;
    if (const Ref<Animator> animator = object->Find<Animator>()) {
        animator->SetBool("end", true);
        animator->SetBool("drink", false);
    }
}

void IceeMainCup::CompletedSound() { AudioSystem::PlayMinigameSound(kCompletedSound); }
void IceeMainCup::CupSlideSound() { AudioSystem::PlayMinigameSound(kSlideSound); }

void IceeMainCup::Update() {
    const float delta = Time::Delta();
    // Emptied set the timer to 1.5 seconds, and the results open on the first frame that takes it
    // below 0. bEnd is cleared so that they open once; from then on drinkLeft, still -1, is what
    // keeps Drink from paying again.
    if (bEnd) {
        timer -= delta;
        if (timer < 0) {
            bEnd = false;
            ShowMinigameResults();
        }
    }
    if (bFade && cupFront) {
        // Alpha falls by 1 a second, so an opaque cup takes 0.4 seconds to reach 0.6. The max
        // stops a long frame from overshooting, and the frame after that ends the fade.
        if (cupFront->color.a > kFadedCup) {
            cupFront->color.a = std::max(kFadedCup, cupFront->color.a - delta);
        } else {
            bFade = false;
        }
    }
}

}  // namespace roam
