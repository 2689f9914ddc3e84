#pragma once

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

/// The marker above a building of the town, which is its parent. Its animator has the bool "on" and the int "type".
class indicator : public Component {
public:
    enum class IndicatorType { UPDATE, FREE, NEW, FREE_UNLOCKED };

    static void Describe(Type<indicator>& type);

    std::string locationID;  ///< The building's scene.

    bool IsShown() const;
    void ShowIndicator(IndicatorType type);
    void HideIndicator();
    void EnableClickCollider();

    // Animation events.
    void SetSprite(int index);
    void OpenDoor();
    void IndicatorAnimationFinished();
    void ToggleColliders();

private:
    std::vector<Asset<Sprite>> indicatorSprites;  ///< One for each type.
    Ref<Object> clickCollider;
};

}  // namespace roam
