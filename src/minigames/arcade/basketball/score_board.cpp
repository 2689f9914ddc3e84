/*
 * Splits a number into decimal digits and gives each digit a label of its own. Both boards clamp
 * negative input to 0 and pass through Show, which skips a label that is not set.
 */
#include "minigames/arcade/basketball/score_board.h"

#include <algorithm>
#include <string>

#include "platform/scene/type.h"
#include "platform/ui/label.h"

namespace roam {
namespace {

void Show(const Ref<Label>& label, int digit) {
    if (label) label->SetText(std::to_string(digit));
}

}  // namespace

ROAM_COMPONENT(ScoreBoard);
ROAM_COMPONENT(TimeBoard);

void ScoreBoard::Describe(Type<ScoreBoard>& type) {
    // Not required, since a two-digit board has no such label.
    type.Field("digit100", &ScoreBoard::digit100);
    type.Field("digit10", &ScoreBoard::digit10).Required();
    type.Field("digit1", &ScoreBoard::digit1).Required();
    type.Method("SetScoreDisplay", &ScoreBoard::SetScoreDisplay);
}

void ScoreBoard::SetScoreDisplay(int score) {
    // A score is never negative here, but a left player's is -1: show it as nothing scored.
    score = std::max(score, 0);
    // Each line cuts off the higher digits, then divides: 1234 gives 4, 3 and 2, and the thousands
    // are lost.
    Show(digit1, score % 10);
    Show(digit10, score % 100 / 10);
    Show(digit100, score % 1000 / 100);
}

void TimeBoard::Describe(Type<TimeBoard>& type) {
    type.Field("minutesDigit10", &TimeBoard::minutesDigit10).Required();
    type.Field("minutesDigit1", &TimeBoard::minutesDigit1).Required();
    type.Field("secondsDigit10", &TimeBoard::secondsDigit10).Required();
    type.Field("secondsDigit1", &TimeBoard::secondsDigit1).Required();
    type.Method("SetTimeDisplay", &TimeBoard::SetTimeDisplay);
}

void TimeBoard::SetTimeDisplay(int time) {
    time = std::max(time, 0);
    // 125 seconds make 2 minutes and 5 seconds, shown as 02 and 05. From 6000 seconds, which is
    // 100 minutes, the minutes start again at 00.
    const int minutes = time / 60;
    const int seconds = time - 60 * minutes;
    Show(secondsDigit1, seconds % 10);
    Show(secondsDigit10, seconds % 100 / 10);
    Show(minutesDigit1, minutes % 10);
    Show(minutesDigit10, minutes % 100 / 10);
}

}  // namespace roam
