#pragma once

#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace roam {

class DrawList;

/// Back to front. Within a layer the order decides, then the greater z, then the hierarchy.
enum class SortingLayer { Background, Bg, Default, DjTable, Kid, Foreground, Ui, Interface };

/// The base of everything that a camera draws. Its enabled flag says whether it shows.
class Renderer : public Component {
public:
    /// Where it shows with regard to the SpriteMasks whose range holds its order.
    enum class Masking { None, Inside, Outside };

    static void Describe(Type<Renderer>& type);

    SortingLayer sortingLayer = SortingLayer::Default;
    int order = 0;
    Color color;  ///< Multiplies what is drawn; values above 1 saturate.
    bool additive = false;
    Masking masking = Masking::None;

    /// Around what it draws, in the world.
    virtual Rect Bounds() const = 0;
    /// Shown, and in the view of some camera. Works without graphics.
    bool IsVisible() const;

    /// In world units. Called by the platform for each camera that sees it.
    virtual void Draw(DrawList& list) = 0;
    /// False for what belongs to the screen alone.
    virtual bool ShowsInTextures() const { return true; }
};

}  // namespace roam
