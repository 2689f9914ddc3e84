#pragma once

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class ActionIcon;
class Animator;
class BoxCollider;
class DollhouseItem;
class Sound;
class SpriteRenderer;

/// A snack and soda machine with a slot for each of its goods. A press drops one random remaining slot's item behind a
/// door that opens half a second later; the machine runs empty until the scene is loaded again.
class DollhouseVending : public Component {
public:
    static constexpr float kDoorWait = 0.5f;
    static constexpr int kLastSodaSlot = 2;

    static void Describe(Type<DollhouseVending>& type);

    std::vector<Ref<SpriteRenderer>> items;  ///< The goods shown inside, one for each slot.
    Ref<Animator> door;
    std::vector<Ref<DollhouseItem>> dragItems;  ///< What each slot hands out. They wait inactive inside.
    Ref<Object> spawnPoint;
    Ref<BoxCollider> vendingMachine;  ///< Its touch area, with the hotspot that presses it.
    std::vector<int> itemsLeft;
    Ref<DollhouseItem> currentObject;  ///< What waits at the spawn point.
    Asset<Sound> spawnSodaSound;
    Asset<Sound> spawnChipsSound;
    bool open = false;  ///< The door opens when the wait runs out.
    bool isOpened = false;

    void OnClick();
    void OpenDoor();
    void CloseDoor();

    void Start() override;
    void Update() override;

private:
    Ref<Animator> Machine() const;

    float waitTime = 0;
    int randomItem = 0;
};

}  // namespace roam
