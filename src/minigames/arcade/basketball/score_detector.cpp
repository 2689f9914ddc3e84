/*
 * Decides when a ball has gone through a hoop and what that is worth. Sensor events fill two lists
 * for each hoop, one from its own zone and one that Trigger2D forwards from the child's zone;
 * Update looks for balls in both and hands them to CountBaskets. There the hoop either pays ball
 * by ball through AddPoint or, under the two rules for joint hoops, waits until the others it
 * depends on have been hit too. The hoops share that progress by reading each other's hoopScored
 * through the game's scoreDetectors list.
 */
#include "minigames/arcade/basketball/score_detector.h"

#include <algorithm>
#include <array>

#include "core/audio/audio_system.h"
#include "items/room_manager.h"
#include "minigames/arcade/basketball/ball_script.h"
#include "minigames/arcade/basketball/basketball_game.h"
#include "minigames/arcade/basketball/basketball_rules.h"
#include "minigames/arcade/basketball/score_board.h"
#include "platform/animation/animator.h"
#include "platform/math/random.h"
#include "platform/physics/body.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/player_controller.h"

namespace roam {
namespace {

constexpr int kRimSound = 1;
constexpr int kBasketSound = 5;
constexpr int kFirstCheer = 7;
constexpr int kCheers = 2;
constexpr int kTwoHoopPoints = 4;
constexpr int kThreeHoopPoints = 5;
constexpr int kTopLevel = 15;
constexpr float kChecksShownFor = 0.5f;
constexpr float kRimNudge = 1.5f;  ///< Units a second, sideways.
constexpr int kChatChances = 4;
constexpr float kChatPause = 3.5f;
constexpr std::array kBasketEmoji = {
    ":emoji_01:", ":emoji_02:", ":emoji_04:", ":emoji_06:", ":emoji_13:", ":emoji_14:"};

template <class List>
bool Holds(const List& list, const Ref<Object>& item) {
    return std::ranges::find(list, item) != list.end();
}

}  // namespace

ROAM_COMPONENT(ScoreDetector);
ROAM_COMPONENT(Trigger2D);
ROAM_COMPONENT(HoopRim);

void ScoreDetector::Describe(Type<ScoreDetector>& type) {
    type.Field("check", &ScoreDetector::check).Required();
    type.Field("hoop", &ScoreDetector::hoop);
    type.Field("isCenter", &ScoreDetector::isCenter);
    type.Field("twoBoards", &ScoreDetector::twoBoards).InspectOnly();
    type.Field("threeBoards", &ScoreDetector::threeBoards).InspectOnly();
    type.Field("hoopScored", &ScoreDetector::hoopScored).InspectOnly();
}

void ScoreDetector::Enter(std::vector<Ref<Object>>& list, Ref<Collider> other) const {
    const Ref<BallScript> ball = other->object->Find<BallScript>();
    // The test is made at the moment of entry and not repeated: a ball that enters while still
    // rising stays off the list until it enters again on its way down.
    if (!ball || ball->ballState != BallScript::state::FLYDOWN) return;
    // The centre hoop asks for the upper height mark and the other hoops for the lower one.
    if (!(isCenter ? ball->reachedHeightUpper : ball->reachedHeightLower)) return;
    if (Holds(list, other->object) && !ball->scored) return;
    list.push_back(other->object);
}

void ScoreDetector::Leave(std::vector<Ref<Object>>& list, Ref<Collider> other) {
    const auto found = std::ranges::find(list, other->object);
    // A ball that Enter turned away is not in the list, so its leaving changes nothing.
    if (found != list.end()) list.erase(found);
}

void ScoreDetector::Update() {
    if (chatTimer > 0) chatTimer -= Time::Delta();
    const Ref<BasketballGame> game = BasketballGame::Instance();
    // The local player may not exist yet when the scene starts, so the search is repeated each
    // frame after PRE_START until it succeeds.
    if (game && game->gamePhase != BasketballGame::phase::PRE_START && !playerControl) {
        const Ref<NetworkRoomManager> rooms = NetworkRoomManager::Instance();
        if (rooms && rooms->localPlayer) playerControl = rooms->localPlayer->Find<PlayerControlMain>();
    }
    // Balls that were destroyed in a zone leave nothing behind.
    std::erase_if(ball1, [](const Ref<Object>& ball) { return !ball; });
    std::erase_if(ball2, [](const Ref<Object>& ball) { return !ball; });
    if (ball1.empty() || ball2.empty() || !game) return;
    for (const Ref<Object>& ball : ball1) {
        const Ref<BallScript> script = ball->Find<BallScript>();
        // The scored mark keeps a ball that lies in both zones for several frames from counting
        // again, and the last test keeps it from being queued twice.
        if (script && !script->scored && Holds(ball2, ball) && !Holds(scoredBalls, ball)) scoredBalls.push_back(ball);
    }
    if (scoredBalls.empty()) return;
    CountBaskets();
}

// Runs with at least one ball in scoredBalls and a live game; Update checks both before calling,
// which is why game is used here without a test.
void ScoreDetector::CountBaskets() {
    const Ref<BasketballGame> game = BasketballGame::Instance();
    if (hoop) hoop->SetTrigger("score");
    AudioSystem::PlayMinigameSound(kBasketSound);
    if (game->IsSolo()) {
        if (game->background) game->background->SetTrigger("score");
        AudioSystem::PlayMinigameSound(kFirstCheer + Random::Int(0, kCheers));
    }
    auto* row0 = BasketballGame::Row(0);
    // True when the first upTo hoops have all been hit. Empty entries are passed over, so a
    // missing hoop does not block the set.
    auto allDone = [&](size_t upTo) {
        for (size_t i = 0; i < upTo && i < game->scoreDetectors.size(); ++i) {
            if (game->scoreDetectors[i] && !game->scoreDetectors[i]->hoopScored) return false;
        }
        return true;
    };
    if (threeBoards) {
        // This hoop is marked before the check on the whole set, so the last hoop to be hit is the
        // one that completes it.
        hoopScored = true;
        // A partial basket gives the next ball but no level: without this, every partial basket at 75 asked again.
        game->miss = true;
        if (check) check->SetActive(true);
        if (allDone(game->scoreDetectors.size())) {
            if (row0) row0->score += 1;
            CompletePairedBasket(kThreeHoopPoints);
        }
    } else if (twoBoards) {
        hoopScored = true;
        game->miss = true;
        if (check) check->SetActive(true);
        // Leaves out the last hoop, matching the ones that LevelControl marks: of three, the first
        // two must be hit. The test for an empty list is needed because size() is unsigned and 0 -
        // 1 would wrap to a huge number.
        if (allDone(game->scoreDetectors.empty() ? 0 : game->scoreDetectors.size() - 1)) {
            if (row0) row0->score += 1;
            // The score has gone up by 1 already; these points go to the result. Level 15 still
            // pays 4, level 16 pays 5.
            CompletePairedBasket(game->currentLevel > kTopLevel ? kThreeHoopPoints : kTwoHoopPoints);
        }
    } else if (BallScript::IsPhysicsSide()) {
        // The guest's copies of the balls only look like the real ones, which may just bounce off a rim instead.
        for (const Ref<Object>& ball : scoredBalls) {
            const Ref<BallScript> script = ball ? ball->Find<BallScript>() : nullptr;
            if (!script) continue;
            AddPoint(*script);
            if (script->isSecondPlayer) ChatAfterComputerBasket();
        }
    }
    for (const Ref<Object>& ball : scoredBalls) {
        // Marked only after the points are given. The ball usually still lies in both zones on the
        // next frame, and this mark is what makes Update ignore it.
        if (const Ref<BallScript> script = ball ? ball->Find<BallScript>() : nullptr) script->scored = true;
    }
    // Update calls CountBaskets whenever this list has something in it, so a list left full would
    // count the same balls again.
    scoredBalls.clear();
    game->spawnAllowed = true;
    game->SetDifficulty();
}

void ScoreDetector::AddPoint(const BallScript& ball) {
    const Ref<BasketballGame> game = BasketballGame::Instance();
    if (!game) return;
    if (ball.isSecondPlayer) {
        auto* row1 = BasketballGame::Row(1);
        if (row1) row1->score += 1;
        if (game->scoreBoardTwo && row1) game->scoreBoardTwo->SetScoreDisplay(row1->score);
        // The second player's basket ends here: it changes neither the result in row 0 nor the
        // game's miss flag.
        return;
    }
    auto* row0 = BasketballGame::Row(0);
    if (row0) {
        row0->score += 1;
        // Worked out from the result so far and the current level, unlike the score, which grows
        // by 1 for each ball.
        row0->result = basketball::ResultAfterBasket(row0->result, game->currentLevel);
    }
    game->miss = false;
    if (game->scoreBoardOne && row0) game->scoreBoardOne->SetScoreDisplay(row0->score);
}

void ScoreDetector::ChatAfterComputerBasket() {
    if (!BasketballGame::HasComputerOpponent() || chatTimer > 0) return;
    // A failed roll does not start the pause, so this hoop's next basket may roll again at once.
    // The timer belongs to the single hoop and starts at 6, which keeps it quiet at first.
    if (Random::Int(0, kChatChances) != 0) return;
    if (const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance()) {
        lobby->SinglePlayerChatMessage(Random::Pick(kBasketEmoji), 1);
    }
    chatTimer = kChatPause;
}

// Closes a set of joint hoops. The caller must have raised the score already, because the board is
// redrawn here; only the result is added in this method.
void ScoreDetector::CompletePairedBasket(int points) {
    const Ref<BasketballGame> game = BasketballGame::Instance();
    auto* row0 = BasketballGame::Row(0);
    if (row0) row0->result += points;
    if (playerControl) playerControl->Activity(object->Position());
    if (game->scoreBoardOne && row0) game->scoreBoardOne->SetScoreDisplay(row0->score);
    game->miss = false;
    for (const Ref<ScoreDetector>& detector : game->scoreDetectors) {
        // Without this reset the old marks would stay, and the next hit on one hoop would complete
        // a new set by itself.
        if (detector) detector->hoopScored = false;
    }
    // The check marks are not hidden here: the game receives the time of 0.5 and the request to
    // remove them.
    game->checkTimer = kChecksShownFor;
    game->removeChecks = true;
}

void Trigger2D::Describe(Type<Trigger2D>& /*type*/) {}

void Trigger2D::OnTriggerEnter(Ref<Collider> other) {
    const Ref<Object> parent = object->Parent();
    // The sensor keeps no list of its own. It fills the parent's ball2, through the same Enter
    // test as the upper zone, and without a parent detector the event is dropped.
    if (const Ref<ScoreDetector> detector = parent ? parent->Find<ScoreDetector>() : nullptr) {
        detector->Enter(detector->ball2, other);
    }
}

void Trigger2D::OnTriggerExit(Ref<Collider> other) {
    const Ref<Object> parent = object->Parent();
    if (const Ref<ScoreDetector> detector = parent ? parent->Find<ScoreDetector>() : nullptr) {
        ScoreDetector::Leave(detector->ball2, other);
    }
}

void HoopRim::Describe(Type<HoopRim>& /*type*/) {}

void HoopRim::OnContact(Ref<Collider> other) {
    AudioSystem::PlayMinigameSound(kRimSound);
    // A ball that lands squarely on the end of a rim would rest there for good. It is tipped toward the ring's middle,
    // as a kind court would.
    const Ref<Body> body = other->object->FindInParents<Body>();
    const Ref<Object> ring = object->Parent();
    if (!body || !ring) return;
    // Positive when the ring's middle lies to the right. With the ring at x 5 and this end at 4 it
    // is 1, so the ball is pushed right; an exact 0 also goes right.
    const float inward = ring->Position().x - object->Position().x;
    // An impulse divided by the mass is the change in speed, so multiplying by the mass gives
    // light and heavy balls the same 1.5.
    body->AddImpulse({(inward < 0 ? -kRimNudge : kRimNudge) * body->mass, 0});
}

}  // namespace roam
