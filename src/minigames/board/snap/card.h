#pragma once

#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace roam {

class Animator;
class SpriteRenderer;

/// One card of the card game. It waits face down in its slot, lit while its player may flip it; flipped, it turns
/// over on its way to its pile, joins the table when it gets there, and at a slap leaves the table for good.
class Card : public Component {
public:
    static void Describe(Type<Card>& type);

    enum class cardState { SLOT, MOVE, STACK, SNAP };

    void Wake() override;
    void Update() override;

    /// Turns the card over onto its pile: -1 draws a front of the chosen deck and a picture.
    void Flip(int _card, int _face);
    /// The middle of the flip: the front and its picture show.
    void SpriteSwap();
    void Kill();
    void SetOrder(int order);
    int Order() const;

    bool playerCard = false;
    Ref<Object> main;
    Ref<Object> stack;
    float cardDelay = 0;
    int cardType = 0;
    int faceType = 0;
    Ref<SpriteRenderer> face;
    int cardPos = 0;
    float moveSpeed = 8;
    float rotationSpeed = 8;
    float targetRotation = 0;
    Vec2 targetPosition;
    cardState state = cardState::SLOT;
    bool inStack = false;

private:
    void Ease(Vec2 target, float delta);
    void Join();

    Ref<SpriteRenderer> sprite;
    Ref<Animator> animator;
};

}  // namespace roam
