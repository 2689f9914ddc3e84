/*
 * Carries one card from its slot to its pile and, after a slap, off the table. Update acts on the
 * current state each frame, while Flip and SnapGame::Snap change that state from outside. The card
 * also drives the game: Flip hands the turn over, and Join refills the slots, adds the card to
 * stackCards and lets the computer look at the new pair.
 */
#include "minigames/board/snap/card.h"

#include <algorithm>

#include "core/audio/audio_system.h"
#include "minigames/board/snap/snap_game.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/math/scalar.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

constexpr float kSettled = 0.03f;  ///< Nearer to its target than this, a flown card lies on its pile.
constexpr float kLanded = 0.3f;    ///< Nearer than this, it has joined the table.
constexpr float kGone = 0.05f;     ///< Nearer to the way out than this, a swept card is gone.
constexpr float kScatter = 0.2f;   ///< How far from the middle of its pile a card lands.
constexpr int kTiltSteps = 5;      ///< A card lands tilted by up to this many steps of 5 degrees either way.
constexpr float kTiltStep = 5;
constexpr int kFlipSound = 1;

Ref<SnapGame> Game() { return SnapGame::Instance(); }

}  // namespace

ROAM_COMPONENT(Card);

void Card::Describe(Type<Card>& type) {
    type.Field("face", &Card::face).Required();
    type.Field("moveSpeed", &Card::moveSpeed);
    type.Field("rotationSpeed", &Card::rotationSpeed);
    type.Field("playerCard", &Card::playerCard).InspectOnly();
    type.Field("cardDelay", &Card::cardDelay).InspectOnly();
    type.Field("cardType", &Card::cardType).InspectOnly();
    type.Field("faceType", &Card::faceType).InspectOnly();
    type.Field("cardPos", &Card::cardPos).InspectOnly();
    type.Field("state", &Card::state).InspectOnly();
    type.Field("inStack", &Card::inStack).InspectOnly();
    type.Method("SpriteSwap", &Card::SpriteSwap);
    type.Method("Kill", &Card::Kill);
}

void Card::Wake() {
    sprite = object->Find<SpriteRenderer>();
    animator = object->Find<Animator>();
}

void Card::Update() {
    const Ref<SnapGame> game = Game();
    if (!game) return;
    const float delta = Time::Delta();
    // While cardDelay runs the light stays as it was, which lets NextPhase hold back the change on
    // either side.
    if (state == cardState::SLOT && cardDelay <= 0 && animator) {
        if (game->phase == SnapGame::gamePhase::PLAYERONE) animator->SetBool("active", playerCard);
        if (game->phase == SnapGame::gamePhase::PLAYERTWO) animator->SetBool("active", !playerCard);
    }
    if (cardDelay > 0) cardDelay -= delta;
    if (state == cardState::SNAP) {
        if (cardDelay > 0 || !game->snapOut) return;
        const Vec2 out = game->snapOut->Position().XY();
        Ease(out, delta);
        if ((object->Position().XY() - out).Length() < kGone) Kill();
        return;
    }
    if (state != cardState::MOVE) return;
    Ease(targetPosition, delta);
    object->SetAngle(object->Angle() + DeltaAngle(object->Angle(), targetRotation) * Clamp01(rotationSpeed * delta));
    const float gap = (object->Position().XY() - targetPosition).Length();
    // Two distances end the flight. Within 0.3 the card joins the table and can be slapped, yet it
    // keeps moving; only within 0.03, with inStack set, does it settle as STACK.
    if (inStack && gap < kSettled) {
        state = cardState::STACK;
    } else if (!inStack && gap < kLanded) {
        Join();
    }
}

void Card::Ease(Vec2 target, float delta) {
    const Vec2 at = object->Position().XY();
    // Each frame closes a share of the gap that is left: at speed 8, a frame of 0.025 s covers 0.2
    // of it. The clamp makes a frame of 0.125 s or longer land on the target instead of shooting
    // past.
    const Vec2 next = at + (target - at) * Clamp01(moveSpeed * delta);
    object->SetPosition({next.x, next.y, 0});
}

// Update has already checked the game before calling this. The card must leave its slot before
// SpawnCards, which fills only slots without a child, and must be in the table before AiSnap,
// which compares the last two cards.
void Card::Join() {
    const Ref<SnapGame> game = Game();
    if (stack) object->SetParent(stack);
    auto& table = game->stackCards;
    std::erase_if(table, [](const Ref<Card>& each) { return !each; });
    if (Count(table) >= SnapGame::kMostStacked) {
        if (table.front()) table.front()->Kill();
        table.erase(table.begin());
        for (std::size_t index = 1; index < table.size(); ++index) table[index]->SetOrder(table[index]->Order() - 1);
    }
    game->SpawnCards();
    table.push_back(Ref<Card>(this));
    inStack = true;
    game->snapStart = true;
    game->AiSnap();
}

void Card::Flip(int _card, int _face) {
    const Ref<SnapGame> game = Game();
    if (!game) return;
    int picture = _face;
    if (_card == -1) {
        // The fronts of all decks share one list, so the deck's offset is added to the draw;
        // IsDealt divides by the same number to get the deck back.
        cardType = Random::Int(0, SnapGame::kFrontsPerDeck) + game->selectedDeck * SnapGame::kFrontsPerDeck;
        picture = Random::Int(0, std::max(game->FaceCount(), 1));
    } else {
        cardType = _card;
    }
    faceType = picture;
    if (animator) {
        animator->SetBool("active", false);
        animator->SetTrigger("flip");
    } else {
        SpriteSwap();
    }
    AudioSystem::PlayMinigameSound(kFlipSound, Random::Real(0.8f, 1), Random::Real(0.9f, 1.1f), 0);
    state = cardState::MOVE;
    inStack = false;
    // No slap counts until this card has landed, when Join sets the flag again.
    game->snapStart = false;
    const Vec2 pile = stack ? stack->Position().XY() : object->Position().XY();
    targetPosition = pile + Vec2{Random::Real(-kScatter, kScatter), Random::Real(-kScatter, kScatter)};
    targetRotation = static_cast<float>(Random::Int(-kTiltSteps, kTiltSteps)) * kTiltStep;
    // A card takes two drawing orders, its own and the next one for the picture on it: from zero,
    // the first card uses 2 and 3, the second 4 and 5.
    game->stackCounter += 2;
    SetOrder(game->stackCounter);
    game->NextPhase();
}

void Card::SpriteSwap() {
    const Ref<SnapGame> game = Game();
    if (!game) return;
    if (sprite && HasIndex(game->cardFrontSprites, cardType)) sprite->SetSprite(game->cardFrontSprites[cardType]);
    if (face && HasIndex(game->cardFaceSprites, faceType)) {
        face->SetSprite(game->cardFaceSprites[faceType]);
        face->object->SetActive(true);
    }
}

void Card::Kill() { object->Destroy(); }

void Card::SetOrder(int order) {
    if (sprite) sprite->order = order;
    if (face) face->order = order + 1;
}

int Card::Order() const { return sprite ? sprite->order : 0; }

}  // namespace roam
