#pragma once

#include "platform/scene/component.h"

namespace roam {

class ActionIcon;
class TextRenderer;
struct ItemDescriptor;

/// The catalogue entry of the building that leads to that scene, if it is sold for coins.
const ItemDescriptor* BuildingForSale(const std::string& scene);

/// The price tag over a building that is for sale.
class PriceTagManager : public Component {
public:
    static void Describe(Type<PriceTagManager>& type);

    Ref<TextRenderer> priceText;
    Ref<ActionIcon> icon;  ///< The building's door.
    bool bShowable = true;

    void ShowTag() {
        if (bShowable) object->SetActive(true);
    }
    void HideTag() { object->SetActive(false); }

    void Start() override;
};

}  // namespace roam
