#pragma once

#include <vector>

#include "core/singleton.h"
#include "platform/math/color.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer.h"

namespace roam {

class Animator;
class Button;
class Label;
class MeshRenderer;
class Sprite;
class Template;

/// The donut maker's last stage: icing is painted on with the finger, toppings are laid on and pushed about, one
/// sprinkle pattern and one fun thing go on top; then the donut is eaten bite by bite and the results screen opens.
class DonutGame4UI : public Singleton<DonutGame4UI> {
public:
    static void Describe(Type<DonutGame4UI>& type);

    enum class undoStep { ICING, TOPPING, SPRINKLES, FUN };
    static constexpr int kToppings = 1;
    static constexpr int kGridSide = 20;  ///< Vertices along each side of an icing layer.

    void Wake() override;
    void Update() override;

    void ToggleMainPopup(int index);
    void ClickItem(int itemIndex);
    void Undo();
    void Trash();
    void Eat();
    void Gift() {}
    void Scroll(bool right);
    void RefreshPage();

    /// Builds the grid of an icing layer into its mesh, fully transparent.
    static void BuildGrid(MeshRenderer& mesh);
    /// One frame of the brush at a world point: the alphas of the grid's vertex colours grow, and never fall.
    static void Paint(std::vector<Color>& colors, Vec2 point, float seconds);

    std::vector<Ref<Object>> mainPopups;
    std::vector<Ref<Object>> icingButtons, toppingButtons, sprinkleButtons, funButtons;
    std::vector<Asset<Sprite>> icingSprites, toppingSprites, sprinkleSprites, funSprites;
    Asset<Template> icingPrefab;
    Ref<Object> icingCenter;
    std::vector<Ref<Object>> icingObjects;
    std::vector<Asset<Template>> refToppings;
    std::vector<Ref<Object>> addedItems;
    Ref<Object> sprinkle, fun;
    Ref<Object> itemHolder;
    Ref<Object> donut;
    std::vector<Asset<Sprite>> donutFlavors;
    int unlockedToppings = 9;
    int type = 0;
    int page = 0;
    Ref<MeshRenderer> mesh;
    std::vector<Color> cols;
    std::vector<Ref<Object>> undoIcingList, undoToppingList;
    std::vector<undoStep> undoLastActionList;
    Ref<Object> currentDragObject;
    bool eat = false;
    std::vector<Ref<Object>> bitePositions;
    std::vector<Ref<Object>> biteList;
    int biteCount = 0;
    Asset<Template> bitePref;
    Ref<Object> bitesHolder;
    std::vector<Color> biteParticles;  ///< The crumbs' colour, by flavour.
    float biteTimer = 1;
    Ref<Label> eatText;
    int flavor = 0;

private:
    const std::vector<Ref<Object>>& ButtonsOf(int category) const;
    int LayerOrderBase() const { return static_cast<int>(icingObjects.size()); }
    void PaintUnderFinger();
    void EatUnderFinger();
};

/// A menu button of the decorating stage.
class DonutButtons : public Component {
public:
    static void Describe(Type<DonutButtons>& type);

    void SetChoosable(bool choosable) const;
    void ShowBadge(bool shown) const;

    int type = 0;  ///< The category: icing, topping, sprinkle or fun.
    bool comingSoon = false;
    Ref<Object> picture;
    Ref<Object> badge;
};

/// A topping laid on the donut; it can be pushed about over the donut, and no further.
class DonutTopping : public Component {
public:
    static void Describe(Type<DonutTopping>& type);

    void Start() override;
    void Update() override;

    Vec3 targetPosition;
    bool bDragged = false;
};

/// A menu of more buttons than fit: a strip of pages, turned by arrows or by dragging it and letting go.
class DonutMenuScroll : public Component, public PointerHandler {
public:
    static void Describe(Type<DonutMenuScroll>& type);

    static constexpr float kTurnAfter = 96;     ///< Strip units a drag must go to turn the page.
    static constexpr float kGlideSpeed = 6000;  ///< Strip units a second.

    void OnDrag();
    void OnDrop();
    void PrevPage();
    void NextPage();
    void Reset();

    void Update() override;

    bool TakesDrag(Vec2 moved) const override;
    void OnDragStart(const PointerEvent&) override { OnDrag(); }
    void OnDragMove(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent&) override { OnDrop(); }

    Ref<Object> nodeContent;
    Ref<Object> prevButton, nextButton;
    std::vector<Ref<Object>> buttons;
    int iCurrentItem = 0;
    int itemCount = 2;
    int itemSize = 1625;
    float fDestPos = 0;
    bool bGoToNearestElement = false;
    bool bInDrag = false;
    bool bPlayClickSound = false;
    bool bPosChanged = false;

private:
    void SetButtonsChoosable(bool choosable) const;
    void Glide();
};

}  // namespace roam
