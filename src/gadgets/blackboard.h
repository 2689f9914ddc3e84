#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "items/hooks.h"
#include "platform/math/color.h"
#include "platform/resources/asset.h"
#include "platform/rooms/listeners.h"
#include "platform/scene/component.h"

namespace roam {

class Sprite;
class SpriteRenderer;
class Texture;

/// A board to draw on with chalk. The chalk or sponge last dragged over it is the one in hand: while the finger is down
/// and its tip has rested on something for half a second, it paints a line into the pixels of the board's own picture,
/// in the colour that the chalk's picture chooses. The drawing stays on this device; only the pen's state is streamed.
class DollhouseBlackboard : public Component, public ItemListener, public StreamListener {
public:
    static void Describe(Type<DollhouseBlackboard>& type);

    using Chalk_Funct = std::function<void(Vec2)>;

    static constexpr float kTipOffset = 0.4f;   ///< World units from a chalk's position left to its tip.
    static constexpr float kRestBefore = 0.5f;  ///< Seconds that a tip rests before it paints.
    static constexpr int kChalkWidth = 1;       ///< Half-widths of the square brushes, in pixels.
    static constexpr int kEraserWidth = 20;

    int chalkWidth = kChalkWidth;
    /// The chalks' and the sponge's pictures: red, green, yellow, the sponge, then red, green and yellow again.
    std::vector<Asset<Sprite>> items;
    Color chalkColor = kClear;
    Color eraserColor;  ///< The board's own colour.
    bool canDraw = true;
    Ref<Object> iteminhand;  ///< The chalk or sponge last dragged over it; never cleared.
    Chalk_Funct curChalk;
    float timer = 0;  ///< Seconds that the tip has rested on something in this touch.

    void SetChalk();
    /// Paints at a world point, on from the last one.
    void BrushTemplate(Vec2 worldPos);
    /// The pixel of the board's picture under a world point, rounded to whole pixels; row 0 is the bottom.
    Vec2 WorldToPixelCoords(Vec2 worldPos) const;
    /// A square of `chalkThickness` pixels around the centre, clipped at the left and right edges.
    void MarkPixelsToColour(Vec2 centerPixel, int chalkThickness, Color color);
    void MarkPixelToChange(int x, int y, Color color);
    /// Squares a pixel apart from one point to the other.
    void ColourBetween(Vec2 startPoint, Vec2 endPoint, int width, Color color);
    void ApplyMarkedPixelChanges();

    /// What it shows, for tests.
    const Texture* Drawing() const { return drawableTexture.get(); }

    void Wake() override;
    void Update() override;
    /// A chalk held over it becomes the one in hand, unless a doll holds it; it works while it moves.
    bool OnItemHeldOver(DollhouseItem& chalk, Object& below, Vec2 point) override;
    void WriteStream(NetworkValues& stream) override { stream.Write(mouseHeld); }
    void ReadStream(NetworkValues& stream) override { (void)stream.Read(mouseHeld); }

private:
    void ChooseChalk();

    Asset<Sprite> drawableSprite;
    std::shared_ptr<Texture> drawableTexture;
    Vec2 prevPos;  ///< The last painted pixel; (0, 0) when the line is broken.
    std::vector<uint32_t> curColors;
    bool mouseHeld = false;  ///< The finger was down in the last frame.
    bool noDraw = false;     ///< The touch began off everything: nothing is drawn until it is lifted.
};

}  // namespace roam
