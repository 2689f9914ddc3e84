#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace roam {

class MinigameExitPopup;
class MinigameStartPopup;

/// What the lobby, the pause popup and the departures ask of the game of their scene. A game's controller implements
/// it; the frame finds it in the scene and never names the game. Every step but the start has a default that does
/// nothing, for games that have nothing to do there.
class Minigame {
public:
    /// What the continue button of a solo results screen does in the game's scene.
    enum class AfterResults {
        Stay,   ///< The screen stays as it is; the game's own buttons go on.
        Leave,  ///< Back to the scene the game was entered from.
        Close,  ///< The screen closes over the game, which goes on.
    };

    virtual ~Minigame() = default;

    /// The game of the running scene, inactive objects included; null in a scene without one.
    static Ref<Minigame> InScene();

    /// The seats are ready: the game fills the lobby's table in its own way and begins play. Runs once on every
    /// client, in solo play, at the end of the posing computer players' countdown and when the master's start call
    /// arrives.
    virtual void SeatsReady(MinigameStartPopup& lobby) = 0;
    /// On the master client of a room game: the game sends its start call, whose receivers run the lobby's start.
    virtual void MasterStart(MinigameStartPopup& lobby) { (void)lobby; }

    /// The master's start call arrived with what the game sent along (`MinigameSeat`), just before the start.
    virtual void StartArrived(const std::vector<int>& data) { (void)data; }
    /// The local player's network object in a room game; null in solo play.
    static Ref<Object> OwnPlayer();

    /// The pause popup opened (true) or closed (false): the game holds or releases its input.
    virtual void SetPaused(bool paused) { (void)paused; }
    /// After the pause popup closed; false when the game keeps the popup's fader up itself.
    virtual bool Resumed(const MinigameExitPopup& popup) {
        (void)popup;
        return true;
    }
    /// The back key, while the pause popup is closed and the game's own controls may be hidden: true when the game
    /// took it for a screen of its own (a level select, a deck choice), which it closes or leaves.
    virtual bool Back() { return false; }
    /// The restart button, before the scene loads again.
    virtual void Restart(const MinigameExitPopup& popup) { (void)popup; }

    /// A player left a game under way; `viewID` is the network view of their object.
    virtual void PlayerLeft(int viewID) { (void)viewID; }
    /// Everybody else left the room game before its results.
    virtual void OthersLeft() {}
    /// The local player chose to end the game that everybody else left.
    virtual void EndWithoutOthers() {}
    /// The local player sent a chat line.
    virtual void ChatSent() {}
    /// The chat bubble that shows what the player of a seat says.
    virtual int BubbleOf(const MinigameStartPopup& lobby, int seat) const;

    virtual AfterResults AfterSoloResults() const { return AfterResults::Stay; }
    /// The solo results screen closed over the game, which goes on (`AfterResults::Close`).
    virtual void ResultsClosed() {}

    /// The outcome of the minigame table that the local player's place pays: "place1" for the first, and so on.
    virtual std::string PlaceOutcome(int place) const { return PlaceName(place); }
    static std::string PlaceName(int place);

    /// The level that the results screen shows beside the score, for a game of levels.
    virtual std::optional<int> Level() const { return std::nullopt; }

    /// The local player's row took a place in the ranking at the end.
    virtual void Ranked(int score, int place) {
        (void)score;
        (void)place;
    }
};

}  // namespace roam
