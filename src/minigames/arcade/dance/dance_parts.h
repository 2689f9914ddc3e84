#pragma once

#include <vector>

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Image;
class Label;
class Sprite;

/// The dance game's lives, as stars: lit while the life is left.
class DanceSpecialStars : public Component {
public:
    static void Describe(Type<DanceSpecialStars>& type);

    std::vector<Ref<Image>> stars;
    std::vector<Asset<Sprite>> sprites;  ///< 0 lit, 1 unlit.
    int activeStars = 3;

    void SetStars();
};

/// The points of a hit, floating up from the circle; its clip ends with `Kill`.
class DanceTargetScore : public Component {
public:
    static void Describe(Type<DanceTargetScore>& type);

    Ref<Label> scoreText;

    void Kill();
};

}  // namespace roam
