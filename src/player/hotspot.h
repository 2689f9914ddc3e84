#pragma once

#include "items/save_record.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class SpriteRenderer;

/// Something in the scene that can be pressed.
class ActionIcon : public Component {
public:
    static void Describe(Type<ActionIcon>& type);

    bool doesNotRequireTrigger = false;
    bool isEntered = false;
    bool bClick = false;
    bool bTap = false;
    Vec2 tapStartPos;
    Ref<SpriteRenderer> depthReference;
    std::string sceneToLoad;
    Ref<Object> teleportToRoomPosition;
    bool bLocked = false;
    bool LeadsToMinigame() const;
    Ref<Object> linkedPlace;
    bool isActive = false;
    bool unlocking = false;
    std::vector<Asset<Sprite>> spritesToSwap;

    void bought();
    bool isPressed = false;  ///< Until whoever reads it clears it.
    bool lightSource = false;
    float lightTintingPowerDay = 0;                 ///< How much darker its room is by day while it is off.
    float lightTintingPowerNight = 0;               ///< How much lighter at night while it is on.
    std::vector<Ref<Object>> lighSourceTransforms;  ///< Where a lamp shines from; its own position when empty.

    void OnPress(Vec3 position, bool isMulti, bool isRemote);
    std::optional<objectData> GetSaveData(int variant);
    void SetSaveData(const objectData& data, int variant, bool fromLimbo);
    void Reset();

    void Update() override;
};

}  // namespace roam
