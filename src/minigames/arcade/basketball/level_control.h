#pragma once

#include "platform/scene/component.h"

namespace roam {

class Animator;
class Label;

/// Raises the solo level when the game asks, with a banner, and switches the hoops to being scored in pairs.
class LevelControl : public Component {
public:
    static void Describe(Type<LevelControl>& type);

    Ref<Animator> levelup;  ///< The banner; trigger "levelup".
    Ref<Label> levelNumber;

    void Wake() override;
    void Update() override;
    void NextLevel();
    /// Animation events.
    void RollAnim();
    void PlayMinigameSound(int sound);

private:
    Ref<Animator> animator;  ///< Bool "typeA", trigger "levelup".
};

}  // namespace roam
