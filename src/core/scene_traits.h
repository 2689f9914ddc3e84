#pragma once

#include <string>

namespace roam {

/// What a scene is, as its file says beside its objects, so that no code has to list scenes:
///
///     - scene: {music: own, dollMenu: false, ground: false}
///
/// Every trait may be left out; what is left out is as for an ordinary place.
struct SceneTraits {
    enum class Music {
        None,   ///< The music stops as the scene shows.
        Title,  ///< The title's tune plays.
        Own,    ///< The scene plays music of its own; the loading screen leaves it alone.
    };

    Music music = Music::None;
    /// The doll menu shows along the bottom.
    bool hasDollMenu = true;
    /// The player stands on ground where a drop can land at their feet.
    bool hasGround = true;
    /// A game that is itself a place, as the slushy bar is: a game left for it enters it again as single play.
    bool isGameEnteredAgain = false;
    /// What a shared room calls the scene when one player asks the other to go there; empty where a room never goes.
    std::string roomTitle;
    /// A stage where the player's doll dances to a song: framed for dancing, and its dance is never cut short.
    bool isDanceFloor = false;

    /// The traits of that scene; an unknown scene has the defaults, and so has one whose traits are wrong, which is
    /// logged as an error.
    static SceneTraits Of(const std::string& scene);
};

}  // namespace roam
