#pragma once

#include <array>

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class ActionIcon;
class Animator;
class DollhouseItem;
class Sound;
class Sprite;
class SpriteRenderer;

/// A machine that makes the food that is chosen with its buttons when start is pressed, behind one of its little doors.
/// Taking the food out frees the door. The coffee variant keeps one spot for each drink. In a shared room the choice
/// and the start go to the other player, and only the master makes the food.
class DollhouseFoodMachine : public Component {
public:
    static constexpr int kMostFoods = 6;
    enum State { IDLE, STARTING, DONE, REFUSED };

    static void Describe(Type<DollhouseFoodMachine>& type);

    std::vector<std::string> foods;  ///< Template paths.
    std::vector<Ref<Animator>> doors;
    std::vector<Ref<Object>> spawnPoints;
    std::vector<Ref<ActionIcon>> foodButtons;
    Ref<ActionIcon> startButton;
    Ref<SpriteRenderer> greenLight;
    Ref<SpriteRenderer> redLight;
    Ref<Animator> blinkingLight;
    std::vector<float> offsets;                   ///< For each food, how much higher than its spawn point it is made.
    std::vector<Asset<Sprite>> buttonStates;      ///< The start button released and pressed.
    std::vector<Asset<Sprite>> foodButtonStates;  ///< Each food button, then each one selected.
    bool instantSpawn = false;
    Asset<Sound> machineSound;
    bool isCoffeeMachine = false;

    std::array<Ref<DollhouseItem>, kMostFoods> spawnedFood;
    int selectedFood = -1;
    int machineState = IDLE;
    float stateTimer = 0;
    int selectedSlot = 0;

    /// From the other player: -1 starts the machine, anything else chooses that food.
    void FoodMachineButton(int buttonIndex);
    /// From the master: the food that it made in that slot.
    void SyncFoodMachine(int slotIndex, int viewID);

    void Start() override;
    void Update() override;

private:
    int SlotCount() const;
    /// Answers the state that a start leads to; -1 for a peer's start while the machine is busy.
    int StartStep(bool fromPeer);
    void Idle(int& next);
    void ShowLights(bool flashing, float rate);
    void MakeFood();
    void FollowSlots();
    void ShowStartButton(int state);
};

}  // namespace roam
