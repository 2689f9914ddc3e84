#pragma once

#include <vector>

#include "platform/physics/collision_listener.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Animator;
class SpriteRenderer;
class Sprite;

/// A burger on the belt, and what has been stacked on it.
class PizzaScript : public Component {
public:
    static void Describe(Type<PizzaScript>& type);
    void Update() override;
    void End() override;

    void Win();
    void Lose();
    void Kill();

    int itemsOnPizza = 0;
    float itemHeight = -0.2f;  ///< Local height of the next item.
    bool bunBottom = false;
    bool bunTop = false;
    Ref<Object> display;  ///< Its reaction: triggers "win" and "lose".

private:
    void React(const char* trigger, int sound);
};

/// An ingredient, on the shelf's side or in the hand, and once placed on a burger.
class PizzaItem : public Component, public CollisionListener {
public:
    static void Describe(Type<PizzaItem>& type);
    void OnTriggerEnter(Ref<Collider> other) override { Touch(other); }
    void OnTriggerStay(Ref<Collider> other) override { Touch(other); }
    /// Its picture on the default layer, in this order.
    void SetLAyerOrder(int layer);

    int itemType = 0;
    bool placed = false;

private:
    void Touch(const Ref<Collider>& other);
};

/// One marker of the order, first item first.
class PizzaGoal : public Component {
public:
    static void Describe(Type<PizzaGoal>& type);
    void SetGoal(int goalType);
    void Reset();

    std::vector<Asset<Sprite>> sprites;  ///< Entry g - 1 for goal g.
    Ref<SpriteRenderer> item;
    bool goalCompleted = false;
    Ref<Object> checkmark;
    Ref<Object> crossmark;
    int goalType = 0;
};

/// The two halves of the belt, laid end to end, which run on as fast as the game's belt.
class PizzaConveyor : public Component {
public:
    static void Describe(Type<PizzaConveyor>& type);
    void Wake() override;
    void Update() override;

    Ref<SpriteRenderer> belt_01;
    Ref<SpriteRenderer> belt_02;
    Vec3 targetPos;
};

}  // namespace roam
