/*
 * Turns the game's callLevelUp request into one level step: Update polls the flag and NextLevel
 * lowers it, raises the level, plays the banner and sets the scoring rule on the hoops. The rule
 * depends on the score in row 0, not on the level number. RollAnim and PlayMinigameSound are
 * reached by name from animations and do not change the level.
 */
#include "minigames/arcade/basketball/level_control.h"

#include <string>

#include "core/audio/audio_system.h"
#include "minigames/arcade/basketball/basketball_game.h"
#include "minigames/arcade/basketball/basketball_rules.h"
#include "minigames/arcade/basketball/score_detector.h"
#include "platform/animation/animator.h"
#include "platform/math/random.h"
#include "platform/scene/type.h"
#include "platform/ui/label.h"

namespace roam {
namespace {

constexpr int kLevelUpSound = 13;
constexpr int kRollFrom = 25;
constexpr int kRollTo = 29;

// A missing row counts as 0 points.
int OwnScore() {
    const auto* row = BasketballGame::Row(0);
    return row ? row->score : 0;
}

}  // namespace

ROAM_COMPONENT(LevelControl);

void LevelControl::Describe(Type<LevelControl>& type) {
    type.Field("levelup", &LevelControl::levelup).Required();
    type.Field("levelNumber", &LevelControl::levelNumber).Required();
    type.Method("NextLevel", &LevelControl::NextLevel);
    type.Method("RollAnim", &LevelControl::RollAnim);
    type.Method("PlayMinigameSound", &LevelControl::PlayMinigameSound);
}

void LevelControl::Wake() { animator = object->Find<Animator>(); }

void LevelControl::Update() {
    const Ref<BasketballGame> game = BasketballGame::Instance();
    if (game && game->callLevelUp) NextLevel();
}

void LevelControl::NextLevel() {
    const Ref<BasketballGame> game = BasketballGame::Instance();
    if (!game) return;
    // Lowering the flag first makes one request worth one level; left up, Update would raise the
    // level again on the next frame.
    game->callLevelUp = false;
    game->currentLevel += 1;
    if (animator) {
        animator->SetBool("typeA", false);
        animator->SetTrigger("levelup");
    }
    AudioSystem::PlayMinigameSound(kLevelUpSound);
    if (levelup) levelup->SetTrigger("levelup");
    if (levelNumber) levelNumber->SetText(std::to_string(game->currentLevel));
    const int score = OwnScore();
    const auto& detectors = game->scoreDetectors;
    // The three-hoop score is tested first, so a score that meets both limits gets the three-hoop
    // rule.
    if (score >= basketball::kThreeHoopsScore) {
        for (const Ref<ScoreDetector>& detector : detectors) {
            if (detector) detector->threeBoards = true;
        }
    } else if (score >= basketball::kPairedHoopsScore) {
        // The last hoop is left out: of three, hoops 0 and 1 are marked. Writing i + 1 < size also
        // keeps an empty list from wrapping below zero.
        for (size_t i = 0; i + 1 < detectors.size(); ++i) {
            if (detectors[i]) detectors[i]->twoBoards = true;
        }
    }
}

void LevelControl::RollAnim() {
    const int score = OwnScore();
    // Both ends count, so 25 and 29 roll while 24 and 30 leave "typeA" as it was.
    if (score >= kRollFrom && score <= kRollTo && animator) animator->SetBool("typeA", Random::Int(0, 2) == 0);
}

void LevelControl::PlayMinigameSound(int sound) { AudioSystem::PlayMinigameSound(sound); }

}  // namespace roam
