#pragma once

#include <string>

#include "core/singleton.h"

namespace roam {

class Animator;

/// The pause popup of every minigame: Continue, Exit (back to where the minigame was entered from) and Restart (the
/// same minigame, played the same way). In single play the game's clock stops while it is open.
class MinigameExitPopup : public Singleton<MinigameExitPopup> {
public:
    static void Describe(Type<MinigameExitPopup>& type);

    /// Leaves a minigame for the scene it was entered from: the room, how it was played and the avatar's face are
    /// forgotten. The results screen leaves by this too.
    static void LeaveToParent();
    /// Loads the running minigame again, in the same way. The results screen restarts by this too.
    static void RestartScene();
    /// When a minigame scene ends for another scene, how it was played is forgotten, so that the next scene is not
    /// taken for a room game. A restart loads the same scene, and keeps it.
    static void ForgetUnlessRestarting();

    Ref<Object> panel;
    Ref<Animator> fader;  ///< Bool "active".
    Ref<Object> info;     ///< The game's own controls, hidden while the popup is open; may be absent.
    Ref<Object> restartButton;
    Ref<Object> continueButton;
    Ref<Object> exitButton;

    bool IsOpen() const { return bActive; }
    void Activate();
    void ContinueButton();
    void ExitButton();
    void RestartButton();

    /// The name of the running scene's game in the minigame table; "" in a scene that is no game's.
    static std::string SceneGame();

    void Wake() override;
    void Update() override;
    void End() override;

private:
    void SetPaused(bool paused) const;
    void SetGamePopupActive(bool active) const;

    bool bActive = false;
};

}  // namespace roam
