#pragma once

#include <string>

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Template;

/// The designers' overview of the whole catalogue, by tier and rarity with prices and the days it takes to get it all.
/// It lays itself out when its scene starts; nothing in the game leads to it.
class catalog : public Component {
public:
    static void Describe(Type<catalog>& type);

    static constexpr float kTop = -264;
    static constexpr float kLeft = 400;
    static constexpr float kStep = 300;
    static constexpr float kRight = 2300;
    static constexpr float kRow = 350;

    /// The summary's second line: how many days of hearts the items cost; 0 when nothing is priced.
    static int DaysToGetEverything(int items, int hearts);

    void Start() override;

    Ref<Object> contentObject;
    Asset<Template> refItem;
    Asset<Template> refCaption;
};

}  // namespace roam
