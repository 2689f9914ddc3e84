/*
 * Lets a character act by itself: it waits out a random delay, then rolls for a stroll, an emoji
 * or a phrase. A stroll picks a spot near a visible place or character and hands it to
 * PathFinding, after which the walking methods do the moving. Between calls the state is kept in
 * aiTimer.
 */
#include "backend/backend_hub.h"
#include "platform/math/random.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "player/control_point.h"
#include "player/player_controller.h"

namespace roam {

namespace {

// Percentages.
constexpr float kStrollChance = 50;
constexpr float kEmojiChance = 10;
constexpr float kPhraseChance = 4;
constexpr float kPauseChance = 5;
constexpr float kVisitWalkerChance = 5;
constexpr float kHurryChance = 75;

// Squared distances.
constexpr float kSeesPlacesWithin = 1700;
constexpr float kSeesCharactersWithin = 400;

constexpr float kVisitingRadius = 2;
constexpr float kWanderingRadius = 7.5f;

struct Destination {
    Vec2 center;
    float radius = 0;
};

bool Roll(float percent) { return Random::Real(0, 100) < percent; }

// The limits are squares, so 1700 reaches about 41 units and 400 reaches 20. A character with bAI
// set is added only on a 5 percent roll.
std::vector<Destination> DestinationsAround(Vec2 here) {
    std::vector<Destination> found;
    for (const Ref<ControlPoint>& point : Scenes::FindAll<ControlPoint>()) {
        const Vec2 there = point->object->Position().XY();
        if (point->controlType == ControlPoint::ControlType::SPAWN) continue;
        if ((there - here).SquaredLength() < kSeesPlacesWithin) found.push_back({there, point->radius});
    }
    for (const Ref<PlayerControlMain>& character : Scenes::FindAll<PlayerControlMain>()) {
        const Vec2 there = character->object->Position().XY();
        if ((there - here).SquaredLength() >= kSeesCharactersWithin) continue;
        if (Roll(kVisitWalkerChance) || !character->bAI) found.push_back({there, kVisitingRadius});
    }
    return found;
}

}  // namespace

void PlayerControlMain::Think() {
    if (aiTimer <= 0) {
        aiTimer = Random::Real(0.5f, 5);
        return;
    }
    aiTimer -= Time::Delta();
    if (aiTimer > 0) return;

    // Each roll happens only if the one before it failed: 50 percent stroll, 10 percent of the
    // rest (5 in all) send an emoji, and 4 percent of the remaining 45 (1.8 in all) try a phrase.
    if (Roll(kStrollChance)) {
        Stroll();
    } else if (Roll(kEmojiChance)) {
        OnEmoji(EmojiCode(Random::Pick(emojiCollection)));
    } else if (Roll(kPhraseChance)) {
        const Ref<BackendHub> hub = BackendHub::Instance();
        if (hub && hub->bPrefixMessagesLoaded && !hub->cfg.PrefixMessages.empty()) {
            OnPrefixChat(Random::Pick(hub->cfg.PrefixMessages));
        }
    }
    // Zero makes the next call draw a new delay, while a pause of 10 to 20 runs down straight into
    // the next roll.
    aiTimer = Roll(kPauseChance) ? Random::Real(10, 20) : 0;
}

void PlayerControlMain::Stroll() {
    const Vec2 here = object->Position().XY();
    const std::vector<Destination> choices = DestinationsAround(here);
    const auto [center, radius] = choices.empty() ? Destination{here, kWanderingRadius} : Random::Pick(choices);
    targetPosition = center + Vec2{Random::Real(-radius, radius), Random::Real(-radius, radius)};
    PathFinding();
    // PathFinding may have put the first path point into targetPosition, so this measures the
    // first leg and not the whole stroll.
    bRun = Roll(kHurryChance) && (targetPosition.XY() - here).SquaredLength() > kRunsBeyond;
    dif = kFreshProgress;
}

}  // namespace roam
