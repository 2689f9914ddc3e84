#pragma once

#include "items/tint.h"

namespace roam {

class dollhouseItemDetector;
class Pressable;

/// One room of a building. It darkens its furniture with the scene, and while the player is in it, its lamps decide how
/// dark the scene is.
class DollhouseRoom : public Component {
public:
    static void Describe(Type<DollhouseRoom>& type);

    float minX = 0;  ///< How far the camera scrolls, in the world.
    float maxX = 0;
    float roomDefaultLight = 0;                ///< At night, with every lamp off.
    std::vector<Ref<Pressable>> lightSources;  ///< Lamps and blinds.
    Ref<Object> background;                    ///< The parent of the pictures that are loaded only on entering.

    float lightsourcesTintingDay = 0;    ///< The darkness of the sources that are off.
    float lightsourcesTintingNight = 0;  ///< The light of those that are on.
    bool bActive = false;                ///< It is the scene's current room.

    void GetStartingColors();
    void UpdateTinting();
    /// Aims the scene's tint at this room at once, as when the local player has been put in it.
    void TeleportTinting();
    /// Gives each empty renderer of the background the sprite "room_bgs/<scene>/<its name>".
    void LoadRoomBackgrounds();
    void UnloadRoomBackgrounds();

    void Wake() override { GetStartingColors(); }
    void Update() override;
    /// Each picture of the background has its art in the scene's own file.
    void Validate(ContentReport& report) override;

private:
    std::vector<UntintedColor> childCols;
    std::vector<Ref<dollhouseItemDetector>> detectors;
};

}  // namespace roam
