#pragma once

#include "platform/scene/component.h"

namespace roam {

class ActionIcon;
class TextRenderer;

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
