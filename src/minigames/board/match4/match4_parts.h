#pragma once

#include <vector>

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Chip;
class Image;
class Label;
class NetworkView;
class Sprite;
struct CallInfo;

/// One column of the board, its origin above the board where a chip enters it.
class Column : public Component {
public:
    static void Describe(Type<Column>& type);
    int posInBoard = 0;
};

/// A player's round wins in two digits, beside the chip colour they play.
class Match4ScoreBoard : public Component {
public:
    static void Describe(Type<Match4ScoreBoard>& type);
    void SetScoreDisplay(int _time);
    /// Shows the chip of `character`.
    void ShowColour(int character);

    Ref<Label> digit10;
    Ref<Label> digit1;
    Ref<Image> colorDisplay;
    std::vector<Asset<Sprite>> colors;
};

/// The scooter that brings each chip; its animations call these.
class Match4Scooter : public Component {
public:
    static void Describe(Type<Match4Scooter>& type);
    /// The scooter stopped: its chip may be taken.
    void InPos();
    void PlaySound(int clip);

    Ref<Chip> chip;
};

/// A connect-four player's moves in a room, on their network object beside the frame's seat.
class Match4Player : public Component {
public:
    static void Describe(Type<Match4Player>& type);
    void Wake() override;

    /// Sends the column of the local player's move, from their own object only.
    void DoMove(int column);
    /// Taken from the object's owner, in their turn, for a column with room.
    void Match4Move(int column, const CallInfo& info);

private:
    Ref<NetworkView> view;
};

}  // namespace roam
