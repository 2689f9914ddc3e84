#pragma once

#include "platform/scene/component.h"

namespace roam {

class Label;

/// A score of two digits, or three where the board has a hundreds digit; higher scores show their last digits.
class ScoreBoard : public Component {
public:
    static void Describe(Type<ScoreBoard>& type);

    Ref<Label> digit100;  ///< Optional.
    Ref<Label> digit10;
    Ref<Label> digit1;

    void SetScoreDisplay(int score);
};

/// Minutes and seconds, two digits each.
class TimeBoard : public Component {
public:
    static void Describe(Type<TimeBoard>& type);

    Ref<Label> minutesDigit10;
    Ref<Label> minutesDigit1;
    Ref<Label> secondsDigit10;
    Ref<Label> secondsDigit1;

    void SetTimeDisplay(int time);
};

}  // namespace roam
