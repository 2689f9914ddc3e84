#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace roam {

class MinigameExitPopup;
class MinigameStartPopup;

/// What the lobby, the pause popup and the departures ask of the game of their scene. A game's controller implements
/// it; the frame finds it in the scene and never names the game. Every step has a default, for games that have
/// nothing more to do there: the frame fits the camera, seats everyone and keeps the pause.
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

    /// Whether the frame fits the main camera to the games' 16:9 layout as the scene wakes (`FitMinigameCamera`),
    /// before the game itself wakes. A game laid out for every shape of screen says no.
    virtual bool FitsCamera() const { return true; }

    /// The seats are ready: the game fills the lobby's table and begins play. Runs once on every client, in solo
    /// play, at the end of the posing computer players' countdown and when the master's start call arrives. By
    /// default everybody takes the seat that the lobby gave them (`SeatEveryone`), and then `BeginPlay` runs.
    virtual void SeatsReady(MinigameStartPopup& lobby);
    /// Play begins, after the default seating.
    virtual void BeginPlay() {}
    /// On the master client of a room game: the game sends its start call, whose receivers run the lobby's start.
    virtual void MasterStart(MinigameStartPopup& lobby) { (void)lobby; }

    /// The master's start call arrived with what the game sent along (`MinigameSeat`), just before the start.
    virtual void StartArrived(const std::vector<int>& data) { (void)data; }
    /// The local player's network object in a room game; null in solo play.
    static Ref<Object> OwnPlayer();

    /// The pause popup opened (true) or closed (false): the game holds or releases its input. By default it is
    /// only kept, for the game to read with `IsPaused`; in single play game time stops meanwhile anyway.
    virtual void SetPaused(bool paused) { isPaused = paused; }
    bool IsPaused() const { return isPaused; }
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

private:
    bool isPaused = false;
};

}  // namespace roam
