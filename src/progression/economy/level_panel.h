#pragma once

#include "backend/level_definition.h"
#include "platform/scene/component.h"

namespace roam {

class Image;
class Label;

/// Shows the player's level, badge, experience and coins, and hands the badge table to the backend hub.
class userlevelpanel : public Component {
public:
    static void Describe(Type<userlevelpanel>& type);

    Ref<Label> txtLevel;
    Ref<Label> txtCoins;  ///< Optional.
    Ref<Image> imgXPBar;
    Ref<Object> barXPLock;  ///< Shown when the day's experience is used up.
    Ref<Image> imgLevelBadge;
    std::vector<levelDefinition> levelDef;

    void Start() override;
    void Update() override;
};

}  // namespace roam
