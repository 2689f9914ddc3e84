/*
 * Runs the burger game as a state machine that Update steps once a frame: SPAWN brings a burger in
 * and sets its order, PLAY lasts until the order is judged, FINISHED rolls the burger away, and
 * END closes the game. The held ingredient reports contact through itemAbovePizza; the next Update
 * stacks it and CheckGoals judges it against its marker. The burgers and the belt take their
 * motion from conveyorSpeed, and waitTime is the one timer that the states share.
 */
#include "minigames/cooking/burger/pizza_game.h"

#include <algorithm>

#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "items/room_manager.h"
#include "minigames/cooking/burger/pizza_parts.h"
#include "minigames/framework/minigame_exit_popup.h"
#include "minigames/framework/minigame_finish.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/animation/animator.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/label.h"
#include "player/player_controller.h"
#include "player/touch_data.h"
#include "sharedplay/net_system.h"

namespace roam {
namespace {

constexpr char kGame[] = "burger";
constexpr Vec3 kSpawnAt{-12, -4.2f, 0};
constexpr float kFastBelt = 9;
constexpr float kEndBelt = 7;
constexpr float kBaseBelt = 0.9f;
constexpr float kJudgedWait = 1;
constexpr float kAfterMissWait = 0.8f;
// Pour progress per second; with the pour done at 0.8, a sauce takes about 0.44 seconds.
constexpr float kPourRate = 1.8f;
constexpr float kPourDone = 0.8f;
constexpr float kSauceAbove = 0.3f;
constexpr float kSauceStep = 0.1f;
constexpr Vec3 kBottleOverBurger{1, 1.6f, 0};
// Ingredient types are one less than goals, so the sauces, goals 3 to 5, are types 2 to 4 here.
constexpr int kFirstSauceType = 2, kLastSauceType = 4;
constexpr int kPourSound = 4;
constexpr int kTakeSound = 2, kTakeBottleSound = 3;
constexpr int kCheerFrom = 30;
constexpr char kCheer[] = "cheer";
constexpr char kFailedStep[] = "DANCE: FAILED STEP 1";

bool IsSauce(int type) { return type >= kFirstSauceType && type <= kLastSauceType; }

/// How much higher the stack grows for an ingredient.
float HeightOf(int type) {
    // Types 0 and 1 are the buns and type 5 the base filling. Sauces do not come through here, as
    // Stack raises the burger by kSauceStep for them.
    if (type <= 1) return 0.45f;
    if (type == 5) return 0.3f;
    return 0.1f;
}

/// The sound of an ingredient going on the stack.
int PlaceSound(int type) {
    switch (type) {
        case 6: return 9;
        case 9: return 6;
        case 10: return 7;
        case 12: return 8;
        default: return 5;
    }
}

int Draw(int from, int to) { return Random::Int(from, to); }

}  // namespace

ROAM_COMPONENT(PizzaGame);

void PizzaGame::Describe(Type<PizzaGame>& type) {
    type.Field("crossmarks", &PizzaGame::crossmarks);
    type.Field("sauceSprites", &PizzaGame::sauceSprites);
    type.Field("scoreBoard", &PizzaGame::scoreBoard);
    type.Field("ingredients", &PizzaGame::ingredients).Required();
    type.Field("handObjects", &PizzaGame::handObjects).Required();
    type.Field("moveSpeed", &PizzaGame::moveSpeed);
    type.Field("pizzaPrefab", &PizzaGame::pizzaPrefab).Required();
    type.Field("startPoint", &PizzaGame::startPoint).Required();
    type.Field("endPoint", &PizzaGame::endPoint).Required();
    type.Field("killPoint", &PizzaGame::killPoint).Required();
    type.Field("conveyorAcc", &PizzaGame::conveyorAcc);
    type.Field("saucePrefab", &PizzaGame::saucePrefab).Required();
    type.Field("goals", &PizzaGame::goals).Required();
    type.Field("fader", &PizzaGame::fader);
    type.Field("score", &PizzaGame::score).InspectOnly();
    type.Field("misses", &PizzaGame::misses).InspectOnly();
    type.Field("gameState", &PizzaGame::gameState).InspectOnly();
    type.Field("ingredientsCount", &PizzaGame::ingredientsCount).InspectOnly();
    type.Field("itemAbovePizza", &PizzaGame::itemAbovePizza).InspectOnly();
    type.Field("emptyHand", &PizzaGame::emptyHand).InspectOnly();
    type.Field("saucing", &PizzaGame::saucing).InspectOnly();
    type.Field("conveyorSpeed", &PizzaGame::conveyorSpeed).InspectOnly();
    type.Field("popupActive", &PizzaGame::popupActive).InspectOnly();
    type.Field("currentPizza", &PizzaGame::currentPizza).InspectOnly();
    type.Method("InGameExitPopup", &PizzaGame::InGameExitPopup);
}

void PizzaGame::SeatsReady(MinigameStartPopup& lobby) { lobby.SoloPair(MinigameStartPopup::BackendName()); }

void PizzaGame::Wake() { Singleton::Wake(); }

void PizzaGame::Start() {
    // A duplicate must not reset the board or start the music again; Update turns it away in the
    // same manner.
    if (IsDuplicate()) return;
    if (const Ref<NetworkRoomManager> rooms = NetworkRoomManager::Instance()) rooms->SinglePlayerInstantiate();
    score = misses = 0;
    RefreshBoard();
    gameState = state::SPAWN;
    if (fader) {
        if (const Ref<Animator> animator = fader->Find<Animator>()) animator->SetBool("active", false);
    }
    AudioSystem::PlayMusic(Music::BURGER);
}

void PizzaGame::Update() {
    if (IsDuplicate()) return;
    const float delta = Time::Delta();
    // An open popup stops the belt at once and freezes both the timer and the stacking, while the
    // state machine below still runs.
    if (popupActive) {
        conveyorSpeed = 0;
    } else {
        // Closes a share of the gap to the target speed each frame: at an acceleration of 2 and a
        // frame of 0.02 seconds, 4 percent. The clamp keeps a long frame from overshooting the
        // target.
        conveyorSpeed += (conveyorTargetSpeed - conveyorSpeed) * std::clamp(conveyorAcc * delta, 0.0f, 1.0f);
        if (waitTime > 0) waitTime -= delta;
        // Stacking comes before the switch, so an item judged here already has its new state
        // handled in this same frame.
        if (itemAbovePizza && !emptyHand && gameState == state::PLAY) Stack(delta);
    }
    switch (gameState) {
        case state::SPAWN: Spawn(); break;
        case state::PLAY: Play(); break;
        case state::FINISHED: Finished(); break;
        case state::END: EndGame(); break;
        default: break;
    }
    FollowPointer(delta);
    if (Input::PointerPressed() && !popupActive) PickUp();
    if (Input::PointerReleased() && !emptyHand) Release();
}

void PizzaGame::RefreshBoard() {
    if (scoreBoard) scoreBoard->SetText(std::to_string(score) + "/" + std::to_string(burger::kWinningScore));
}

void PizzaGame::Spawn() {
    if (waitTime > 0) return;
    // The first pass makes the burger and its order; later passes only wait for it to reach the
    // start point. SetDifficulty has to come before SetGoals, which reads the order type, length
    // and shelf size that it chooses.
    if (!currentPizza) {
        conveyorTargetSpeed = kFastBelt;
        const Ref<Object> made = Instantiate(pizzaPrefab, {.position = kSpawnAt});
        currentPizza = made ? made->Find<PizzaScript>() : nullptr;
        SetDifficulty();
        SetGoals();
        return;
    }
    if (startPoint && currentPizza->object->Position().x >= startPoint->Position().x) {
        // The belt slows to working speed, which grows with the score: 0.9 at score 0 and 1.4 at
        // score 20. The cast keeps the division from rounding down to 0.
        conveyorTargetSpeed = static_cast<float>(score) / burger::kWinningScore + kBaseBelt;
        gameState = state::PLAY;
    }
}

void PizzaGame::Play() {
    // Reached the frame after a burger left the work zone unfinished. A wrong ingredient is
    // counted in CheckGoals, which leaves PLAY itself, so that miss is not counted here again.
    if (goalMissed) {
        gameState = state::FINISHED;
        ++misses;
        waitTime = kJudgedWait;
        return;
    }
    if (!currentPizza || !endPoint || currentPizza->object->Position().x <= endPoint->Position().x) return;
    // Out of the work zone unfinished: the marker of the item that was missing says so.
    goalMissed = true;
    // Markers count from 0, so the number of items on the burger is also the index of the next
    // one: with 3 items on, marker 3 is the fourth.
    const int next = currentPizza->itemsOnPizza;
    if (HasIndex(goals, next) && goals[next] && goals[next]->crossmark) goals[next]->crossmark->SetActive(true);
    currentPizza->Lose();
}

bool PizzaGame::PassedKillPoint() {
    // Without a burger or a kill point there is nothing to wait for, and that counts as passed.
    if (currentPizza && killPoint && currentPizza->object->Position().x <= killPoint->Position().x) return false;
    if (currentPizza) currentPizza->Kill();
    // Spawn makes a new burger only once this is empty.
    currentPizza = nullptr;
    return true;
}

// Runs every frame from the verdict until the burger is past the kill point, so the steps before
// the final return must bear repeating. The verdict stays on show until waitTime runs out; only
// then are the markers cleared.
void PizzaGame::Finished() {
    conveyorTargetSpeed = kFastBelt;
    // The first miss lights cross 0; misses beyond the list light nothing.
    if (goalMissed && HasIndex(crossmarks, misses - 1) && crossmarks[misses - 1]) {
        crossmarks[misses - 1]->SetActive(true);
    }
    if (waitTime >= 0) return;
    // Only the count that this burger changed can end the game: misses after a miss, score after a
    // win.
    const bool over = goalMissed ? misses >= burger::kMostMisses : score >= burger::kWinningScore;
    if (over) {
        gameState = state::END;
        waitTime = kJudgedWait;
        return;
    }
    RefreshBoard();
    for (const Ref<PizzaGoal>& goal : goals) {
        if (goal) goal->Reset();
    }
    if (!PassedKillPoint()) return;
    // Only a miss empties the hand and delays the next burger. After a win, an ingredient already
    // picked up stays in the hand.
    if (goalMissed) {
        KillItem();
        saucing = saucingFinished = false;
        waitTime = kAfterMissWait;
    }
    // Must be cleared before PLAY comes round again, or Play would take the next burger for a miss
    // at once.
    goalMissed = false;
    gameState = state::SPAWN;
}

void PizzaGame::EndGame() {
    conveyorTargetSpeed = kEndBelt;
    RefreshBoard();
    for (const Ref<PizzaGoal>& goal : goals) {
        if (goal) goal->Reset();
    }
    // The last burger is still rolling off; it is removed once it passes the kill point, even
    // while the wait goes on.
    if (currentPizza && killPoint && currentPizza->object->Position().x > killPoint->Position().x) PassedKillPoint();
    if (waitTime > 0) return;
    const Ref<NetworkRoomManager> rooms = NetworkRoomManager::Instance();
    if (const Ref<PlayerControlMain> avatar =
            rooms && rooms->localPlayer ? rooms->localPlayer->Find<PlayerControlMain>() : nullptr) {
        avatar->PlaySpecialAnim(score < kCheerFrom ? kFailedStep : kCheer, true);
    }
    KillItem();
    // The bar pays nothing of its own: the results screen shows the score, and the analytics hear it.
    EndMinigame(kGame, {.score = score});
    popupActive = true;
    // The switch in Update has no case for this state, so the game is ended and reported just
    // once.
    gameState = state::END_POPUP;
}

void PizzaGame::SetDifficulty() {
    const burger::ScoreBand level = burger::LevelFor(score);
    availableIngredientTypes = level.available;
    // Types 0 to 4, the buns and sauces, stay on the shelf at every score, so the loop starts at
    // the first filling. With 7 available, types 5 and 6 are on and those from 7 up are off.
    for (int i = 5; i < Count(ingredients); ++i) {
        const Ref<Object>& shelf = ingredients[i];
        if (!shelf) continue;
        const bool on = i < availableIngredientTypes;
        if (const Ref<Animator> animator = shelf->Find<Animator>()) animator->SetBool("active", on);
        // PickUp finds ingredients by their colliders, so these are switched along with the
        // animation.
        for (const Ref<Collider>& collider : shelf->FindAllInChildren<Collider>()) collider->SetEnabled(on);
    }
    // The upper end is left out: 4 to 6 gives a length of 4 or 5. SetGoals replaces it with the
    // real length of the order.
    ingredientsCount = Draw(level.lengthFrom, level.lengthTo);
    if (level.rollFrom >= level.rollTo) previousOrderType = burger::order::RANDOM_NORMAL;
    orderType = previousOrderType = burger::NextOrder(level, previousOrderType, Draw);
}

void PizzaGame::SetGoals() {
    // Indexed by the value of burger::order, so the names must keep the order of that enum.
    static constexpr const char* kNames[] = {"normal",        "twotwo",  "lot of single", "meat tower",
                                             "cheese burger", "big mac", "heavy",         "all in"};
    Log::Debug("order: ", kNames[static_cast<int>(orderType)]);
    const std::vector<int> order = burger::GoalsFor(orderType, ingredientsCount, availableIngredientTypes, Draw);
    // Fixed recipes ignore the length asked for, a big mac always having 11 goals, and CheckGoals
    // needs the true count to tell when the burger is complete.
    ingredientsCount = Count(order);
    // Markers past the end of the order are left blank. The list needs a marker for each goal, up
    // to 12, because CheckGoals treats an item without a marker as a miss.
    for (int j = 0; j < Count(goals); ++j) {
        if (!goals[j]) continue;
        goals[j]->Reset();
        if (j < ingredientsCount) goals[j]->SetGoal(order[j]);
    }
}

void PizzaGame::CheckGoals(int itemType) {
    if (!currentPizza) return;
    // Stack has already counted the item being judged, so its marker is k - 1. For the bottom bun
    // k is 1, marker 0 holds goal 1, and type 0 + 1 matches.
    const int k = currentPizza->itemsOnPizza;
    const Ref<PizzaGoal> marker = HasIndex(goals, k - 1) ? goals[k - 1] : nullptr;
    if (marker && marker->goalType == itemType + 1) {
        marker->goalCompleted = true;
        if (marker->checkmark) marker->checkmark->SetActive(true);
        // A right item short of the full count leaves the game in PLAY for the next one.
        if (k != ingredientsCount) return;
        currentPizza->Win();
        gameState = state::FINISHED;
        waitTime = kJudgedWait;
        ++score;
        return;
    }
    if (marker && marker->crossmark) marker->crossmark->SetActive(true);
    currentPizza->Lose();
    goalMissed = true;
    gameState = state::FINISHED;
    ++misses;
    waitTime = kJudgedWait;
}

void PizzaGame::KillItem() {
    if (objectInHand) objectInHand->Destroy();
    objectInHand = nullptr;
    emptyHand = true;
    // What the hand held touched the burger for the last time: the next ingredient starts afresh.
    itemAbovePizza = false;
}

// Called from PizzaScript::End. It drops the contact and any pour but leaves the hand alone, so
// what is held can still go on another burger.
void PizzaGame::BurgerRemoved() {
    itemAbovePizza = false;
    saucing = saucingFinished = false;
}

void PizzaGame::InGameExitPopup() {
    if (const Ref<MinigameExitPopup> popup = MinigameExitPopup::Instance()) popup->Activate();
}

// Runs each frame while the held item is over the burger. A solid ingredient is placed and judged
// in one call; a sauce takes one call to start and more to pour, and is judged when the pour is
// done.
void PizzaGame::Stack(float delta) {
    const Ref<PizzaItem> held = objectInHand ? objectInHand->Find<PizzaItem>() : nullptr;
    if (!held || !currentPizza) return;
    const int type = held->itemType;
    const Ref<Animator> animator = objectInHand->FindInChildren<Animator>();
    if (saucing) {
        if (type == currentSauceType && !saucingFinished) {
            sauceTimer += delta * kPourRate;
            const Ref<SpriteRenderer> splash = currentSauce ? currentSauce->Find<SpriteRenderer>() : nullptr;
            if (splash) splash->color.a = std::min(1.0f, sauceTimer);
            if (animator) animator->SetBool("push", true);
            if (sauceTimer >= kPourDone) {
                // The fade has only reached about 0.8 when the pour ends, so the splash is set to
                // full here.
                if (splash) splash->color.a = 1;
                saucingFinished = true;
                if (animator) animator->SetBool("push", false);
                if (const Ref<Animator> drip = currentSauce ? currentSauce->Find<Animator>() : nullptr) {
                    drip->SetEnabled(true);
                    static constexpr const char* kDrips[] = {"ketchup_drip", "mustard_drip", "mayo_drip"};
                    // Sauce types start at 2, so type 3 picks entry 1, the mustard drip.
                    drip->SetTrigger(kDrips[currentSauceType - kFirstSauceType]);
                }
            }
        }
    } else if (IsSauce(type)) {
        saucing = true;
        const Vec3 at = currentPizza->object->Position();
        // Made a child of the burger so that it rides along on the belt.
        currentSauce = Instantiate(
            saucePrefab,
            {.parent = currentPizza->object, .position = Vec3{at.x, at.y + currentPizza->itemHeight + kSauceAbove, 0}});
        // Counted when the pour begins, so that the splash gets its layer; the verdict waits for
        // the end of the pour.
        ++currentPizza->itemsOnPizza;
        if (const Ref<SpriteRenderer> splash = currentSauce ? currentSauce->Find<SpriteRenderer>() : nullptr) {
            if (HasIndex(sauceSprites, type - kFirstSauceType)) splash->SetSprite(sauceSprites[type - kFirstSauceType]);
            splash->color.a = 0;
            // Each item gets a higher order than the one before, 5 for the first and 6 for the
            // second, so later items are drawn on top.
            splash->order = currentPizza->itemsOnPizza + 4;
        }
        currentPizza->itemHeight += kSauceStep;
        currentSauceType = type;
        sauceTimer = 0;
        AudioSystem::PlayMinigameSound(kPourSound);
    } else {
        const Vec3 at = currentPizza->object->Position();
        objectInHand->SetParent(currentPizza->object);
        // Uses the height before it is raised below: the item sits on the present top, and the new
        // height is for the next one.
        objectInHand->SetPosition({at.x, at.y + currentPizza->itemHeight, 0});
        currentPizza->itemHeight += HeightOf(type);
        if (type == 0) currentPizza->bunBottom = true;
        if (type == 1) currentPizza->bunTop = true;
        AudioSystem::PlayMinigameSound(PlaceSound(type));
        ++currentPizza->itemsOnPizza;
        held->SetLAyerOrder(currentPizza->itemsOnPizza + 4);
        // From here PizzaItem::Touch ignores this item as a held one and accepts it as something
        // to stack on.
        held->placed = true;
        if (animator) animator->SetTrigger("place");
        // The hand lets go without destroying the object, which now belongs to the burger. This
        // comes before the verdict so that no later clean-up of the hand can take it away.
        objectInHand = nullptr;
        emptyHand = true;
        itemAbovePizza = false;
        CheckGoals(type);
        return;
    }
    if (saucingFinished) {
        CheckGoals(type);
        // Only the bottle goes; the splash stays on the burger.
        if (objectInHand) objectInHand->Destroy();
        objectInHand = nullptr;
        emptyHand = true;
        itemAbovePizza = saucing = saucingFinished = false;
    }
}

void PizzaGame::FollowPointer(float delta) {
    if (!objectInHand) return;
    // While a sauce pours, the bottle hangs beside the top of the burger and moves with it,
    // whatever the pointer does.
    if (saucing && itemAbovePizza && currentPizza) {
        const Vec3 at = currentPizza->object->Position();
        objectInHand->SetPosition(
            {at.x + kBottleOverBurger.x, at.y + currentPizza->itemHeight + kBottleOverBurger.y, 0});
        return;
    }
    const Vec2 finger = PointerWorldPoint();
    const Vec3 at = objectInHand->Position();
    // Covers a share of the distance each frame, 28 percent at a speed of 14 and a frame of 0.02
    // seconds. The clamp stops a long frame from carrying the item past the finger.
    const float share = std::clamp(moveSpeed * delta, 0.0f, 1.0f);
    objectInHand->SetPosition(
        {at.x + (finger.x - at.x) * share, at.y + (finger.y - at.y) * share, at.z - at.z * share});
}

void PizzaGame::PickUp() {
    if (!emptyHand || gin::IsPointerOverUI()) return;
    const Vec2 finger = PointerWorldPoint();
    for (const Ref<Collider>& hit : Physics::AtPoint(finger)) {
        // The two lists run in parallel and the index is the ingredient type, so a shelf object
        // and its hand template must share a position.
        for (int i = 0; i < Count(ingredients) && i < Count(handObjects); ++i) {
            if (!ingredients[i] || hit->object != ingredients[i]) continue;
            AudioSystem::PlayMinigameSound(IsSauce(i) ? kTakeBottleSound : kTakeSound);
            objectInHand = Instantiate(handObjects[i], {.position = Vec3{finger.x, finger.y, 0}});
            // If nothing was made the hand still counts as empty, and the next press can try
            // again.
            emptyHand = !objectInHand;
            return;
        }
    }
}

// Update calls this after Stack, so an item that touched the burger since then is kept for the
// next frame to place.
void PizzaGame::Release() {
    // An ingredient goes nowhere but onto the burger; a pour goes on by itself.
    if (!itemAbovePizza || (gameState != state::PLAY && !saucing)) KillItem();
}

}  // namespace roam
