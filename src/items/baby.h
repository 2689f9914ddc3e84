#pragma once

#include <array>

#include "items/item/item_types.h"
#include "items/tint.h"

namespace roam {

class SpriteRenderer;
struct DollTierDescriptor;

/// The look of a baby, which is made of plain sprites. Whoever sets the indices calls `Refresh`; one that lies outside
/// its table changes nothing.
class Dollhouse_baby : public Component {
public:
    static void Describe(Type<Dollhouse_baby>& type);

    std::array<Ref<Object>, kHeldSlots> attachPoints;  ///< Where it holds things. Each has a sorter.
    Ref<SpriteRenderer> clothingAttach;
    Ref<SpriteRenderer> head;
    Ref<SpriteRenderer> body;
    Ref<SpriteRenderer> face;
    Ref<SpriteRenderer> blinkface;
    Ref<SpriteRenderer> hair;
    Ref<Object> hairBow;
    bool isUiRender = false;  ///< A preview, which the scene does not tint.

    std::string currentClothing;
    int skinColorIndex = 0;
    int hairColorIndex = 0;
    int hairSpriteIndex = 0;
    int faceSpriteIndex = 0;  ///< 0 to 2.
    int currentEmotion = 0;   ///< A CustomizationMatrix::Emotion.
    bool bSleep = false;
    float blinkTimer = 10;

    void Refresh();
    void TakeLook(const DollTierDescriptor& tier);
    void SetClothing(const std::string& clothingID);
    /// Ignores a number that is no emotion.
    void SetEmotion(int emotion);

    void Wake() override;
    void Start() override;
    void Update() override;

private:
    void Paint(Ref<SpriteRenderer> part, Color color);
    void ApplyTint() const;
    void Blink();
    void FollowSurface();

    std::vector<UntintedColor> childCols;
};

}  // namespace roam
