#pragma once

#include "core/minigame_type.h"
#include "core/registered.h"
#include "platform/scene/ref.h"

namespace roam {

class Object;

/// What the rest of the game reads of the scene that is played in and tells it: the kind of scene, its local player
/// and its preview of a doll. The scene's room manager (`NetworkRoomManager`, items/room_manager.h) is the one, and
/// registers as it wakes, so that the folders below it read the scene without depending on its characters and files.
/// `Current()` is the present scene's manager: null where the scene has none, or once it is destroyed.
class SceneState : public Registered<SceneState> {
public:
    /// These answer also without a manager: single play, indoors.
    static bool IsSinglePlay() { return !Current() || Current()->bSinglePlayer; }
    static bool IsOutdoors() { return Current() && Current()->isOutside; }

    // The kind of scene
    bool bSinglePlayer = true;
    bool isDollhouse = false;  ///< Items move, and are saved.
    bool isOutside = false;
    bool isMainScene = false;  ///< The camera's place is remembered.
    eNetworkMinigameType networkType = eNetworkMinigameType::Unknown;
    bool disableControls = false;

    bool IsMultiplayerGame() const { return networkType != eNetworkMinigameType::Single; }

    Ref<Object> localPlayer;
    Ref<Object> characterRenderer;  ///< For previews in the interface.

    /// Coins already paid that the HUD's counter has yet to count up; until then it leaves them out.
    int coin_toshow = 0;
    bool wait_for_inventory = false;  ///< Until the wardrobe or the gift screen closes.

protected:
    ~SceneState() = default;
};

}  // namespace roam
