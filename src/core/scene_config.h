#pragma once

#include "core/singleton.h"
#include "platform/math/color.h"

namespace roam {

class DollhouseRoom;

/// Turns day and night, and the lamps of the present room, into the colours that the whole scene is tinted with.
class SceneConfig : public Singleton<SceneConfig> {
public:
    static constexpr float kQuickFade = 10;   ///< Of a lamp or a change of room, in whole swings a second.
    static constexpr float kSlowFade = 1.5f;  ///< Of dusk and dawn.
    /// After the room manager, which tells it whether the scene is outdoors, and before whatever reads the colours, so
    /// that the last step of a fade is seen while `bTinting` is still set.
    static constexpr int kOrder = -299;

    static void Describe(Type<SceneConfig>& type);

    Color tintingColor;  ///< Full night.
    Color darkerTintingColor;
    bool bColorCameraBg = false;
    bool bHalloween = false;  ///< The day has the colour below instead of white.
    Color halloweenDayColorInTown;

    bool useTinting = false;  ///< It is night.
    float tintingPower = 0;   ///< Where `t` is heading. Indoors the present room writes it.
    bool outdoors = false;    ///< Outdoors `t` follows the night. The room manager says so each frame.
    float speed = kSlowFade;
    Ref<DollhouseRoom> currentRoom;

    // What tinted things read.
    Color lerpCol;
    Color darkerLerpCol;
    float t = 0;            ///< From 0, day, to 1.
    bool bTinting = false;  ///< The colours are changing.

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void BlendTint();
    void TintBackground() const;

    float darkerT = 0;
    float darkerTintingPower = 0;
    Color cameraOriginalColor;
};

}  // namespace roam
