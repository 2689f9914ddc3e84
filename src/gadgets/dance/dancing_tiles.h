#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace roam {

class SoundSource;

/// A dance floor of 16 spots in a 4 x 4 grid, each under 2 x 2 tiles. The tiles of a spot that holds a doll change
/// colour every second and their glows pulse; one where the avatar only stands glows softly. While any spot holds a
/// doll the music plays and the speakers move.
class DancingTiles : public Component {
public:
    static constexpr int kSide = 4;
    static constexpr int kSpots = kSide * kSide;
    static constexpr int kTilesPerSpot = 4;

    static void Describe(Type<DancingTiles>& type);

    Ref<Object> refTile;     ///< A sprite with a `DancingTile`; its colour is that of an idle tile.
    Ref<Object> refTrigger;  ///< A spot: a `Place`, and among its children a hotspot.
    bool bMusic = false;
    std::vector<Ref<SoundSource>> audioSources;
    std::vector<Ref<Object>> speakers;  ///< With an animator bool "active".
    std::vector<Ref<Object>> tiles;     ///< Tile k of spot (i, j) at i * 16 + j * 4 + k.
    std::vector<Ref<Object>> triggers;  ///< Spot (i, j) at i * 4 + j.
    std::vector<Color> tileColors;
    Color defaultColor;

    /// The glow's goal of tile k of an occupied spot at that time: two pulses a second, tiles 0 and 3 together.
    static float PulseGoal(int k, double time);

    void Start() override;
    void Update() override;

private:
    void Build();
    void LightSpot(int spot);
    void PlayMusic();
};

}  // namespace roam
