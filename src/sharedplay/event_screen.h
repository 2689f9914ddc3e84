#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace roam {

class SpriteRenderer;
class TextRenderer;

/// The screen of a room's timed event: the time left, the item of a dance event, and during a competition the best
/// three scores of the players present.
class projectorrenderer : public Component {
public:
    static constexpr int kBoardLines = 3;

    static void Describe(Type<projectorrenderer>& type);

    /// A player on the board.
    struct Entry {
        int score = 0;
        std::string name;
    };

    /// "mm:ss", held at 00:00 once the event is over.
    static std::string TimeText(int secondsLeft);
    /// Highest first; equal scores keep the order in which they came. At most three lines, or "" while nobody has
    /// scored.
    static std::string Board(std::vector<Entry> players);

    Ref<TextRenderer> timerText;
    Ref<Object> danceBG;
    Ref<SpriteRenderer> danceIcon;
    Ref<Object> minigameBG;
    Ref<Object> leaderboardBG;
    Ref<TextRenderer> leaderboardText;

    void Update() override;

private:
    void ShowDance(bool dance, const std::string& item);
    void ShowCompetition(bool competition);
};

}  // namespace roam
