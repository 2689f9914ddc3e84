#pragma once

#include <vector>

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class ActionIcon;
class DollhouseSurface;
class Sound;
class Sprite;
class SpriteRenderer;

/// A machine that dresses a teddy: put one on its plate, pick an outfit with the arrows while the screen shows it, and
/// press ok. The choice stops at both ends of the list.
class Dollhouse_bearmachine : public Component {
public:
    static void Describe(Type<Dollhouse_bearmachine>& type);

    Ref<ActionIcon> left_button;
    Ref<ActionIcon> right_button;
    Ref<ActionIcon> ok_button;  ///< Its collider is on only while a teddy sits on the plate.
    Ref<DollhouseSurface> surface;
    Ref<SpriteRenderer> screen;
    std::vector<Asset<Sprite>> screenSprites;
    std::vector<Asset<Sprite>> bearClothes;  ///< In the order of `screenSprites`.
    Asset<Sound> completeAudio;

    int Chosen() const { return counter; }

    void Update() override;

private:
    void Step(int by);
    void Dress();

    int counter = 0;
};

}  // namespace roam
