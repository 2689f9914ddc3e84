#pragma once

namespace roam {

/// How the dice race's die favours a colour that is stuck. `modifier` is the colour's turns in a row without a move
/// less its sixes in a row: a colour with every pawn at home gets sixes more often the longer it waits, one whose pawns
/// are all in its lane gets them after three missed turns, and two sixes in a row with a pawn on the ring are never
/// followed by a third.
struct DiceRoll {
    int modifier = 0;
    bool pawnsOut = false;     ///< A start step of the colour is empty.
    bool pawnOnTrack = false;  ///< A pawn of the colour stands on a ring step.

    /// A face from 1 to 6, drawn with the engine's random numbers.
    int Draw() const;
};

}  // namespace roam
