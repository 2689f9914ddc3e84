#pragma once

#include <vector>

#include "core/singleton.h"
#include "minigames/cooking/burger/burger_orders.h"
#include "minigames/framework/minigame.h"
#include "platform/resources/asset.h"

namespace roam {

class Label;
class PizzaGoal;
class PizzaScript;
class Sprite;
class Template;

/// The burger-stacking game "burger": burgers ride a belt from left to right, and the child drags ingredients from
/// the shelf onto each in the order that the markers above show, pouring the sauces from their bottles. A burger in
/// the right order scores; a wrong ingredient or a burger that leaves the work zone unfinished is a miss. Forty
/// burgers or five misses end the game. Alone only; its analytics know it as "pizza".
class PizzaGame : public Singleton<PizzaGame>, public Minigame {
public:
    static void Describe(Type<PizzaGame>& type);

    enum class state { START, SPAWN, WAIT, PLAY, FINISHED, RESET, END, END_POPUP };

    void SeatsReady(MinigameStartPopup& lobby) override;
    /// Opening the pause popup does not hold the game, which the stopped time holds; going on lets it go.
    void SetPaused(bool paused) override {
        if (!paused) popupActive = false;
    }

    void Wake() override;
    void Start() override;
    void Update() override;

    void SetDifficulty();
    void SetGoals();
    /// Judges the item just placed.
    void CheckGoals(int itemType);
    /// The held ingredient goes; the hand is empty.
    void KillItem();
    void InGameExitPopup();
    /// The burger on the belt went: nothing can be stacked on it any more.
    void BurgerRemoved();

    int score = 0;
    int misses = 0;
    float waitTime = 0;
    std::vector<Ref<Object>> crossmarks;
    std::vector<Asset<Sprite>> sauceSprites;
    Ref<Label> scoreBoard;
    std::vector<Ref<Object>> ingredients;
    std::vector<Asset<Template>> handObjects;
    bool emptyHand = true;
    Ref<Object> objectInHand;
    float moveSpeed = 14;
    bool itemAbovePizza = false;
    Ref<PizzaScript> currentPizza;
    Asset<Template> pizzaPrefab;
    Ref<Object> startPoint;
    Ref<Object> endPoint;
    Ref<Object> killPoint;
    float conveyorSpeed = 0;
    float conveyorTargetSpeed = 0;
    float conveyorAcc = 2;
    Asset<Template> saucePrefab;
    Ref<Object> currentSauce;
    int availableIngredientTypes = 6;
    std::vector<Ref<PizzaGoal>> goals;
    int ingredientsCount = 0;
    bool goalMissed = false;
    bool popupActive = false;
    bool saucing = false;
    bool saucingFinished = false;
    int currentSauceType = 0;
    float sauceTimer = 0;
    state gameState = state::SPAWN;
    Ref<Object> fader;
    burger::order orderType = burger::order::RANDOM_NORMAL;
    burger::order previousOrderType = burger::order::RANDOM_NORMAL;

private:
    void Stack(float delta);
    void FollowPointer(float delta);
    void PickUp();
    void Release();
    void Spawn();
    void Play();
    void Finished();
    void EndGame();
    void RefreshBoard();
    /// The burger is gone past the belt's end, with what it carried.
    bool PassedKillPoint();
};

}  // namespace roam
