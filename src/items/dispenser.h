#pragma once

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Animator;
class DollhouseItem;
class SpriteRenderer;
class TextRenderer;
class UniqueID;

/// Counts the number at the end of a made item's name on, to one that no other object has, here or carried to another
/// scene.
void GiveSerialNumber(UniqueID& id);
/// For an item that a machine made for the child to keep, as a won toy: it gets a number of its own, and is saved, and
/// made again in this scene after a restart, as an item carried here is. A reset takes it away. One that no template
/// makes lasts only until the scene is left.
void KeepMadeItem(Object& made);

/// A dispenser, such as a fruit crate or a box of tissues: while it has any left, one item waits to be taken.
class DollhouseItemRefill : public Component {
public:
    static void Describe(Type<DollhouseItemRefill>& type);

    // What it makes
    std::string refDollhouseItem;       ///< A template's path.
    std::vector<std::string> itemList;  ///< Each refill picks from these; never the last of several.
    int count = 2;                      ///< Those left besides the waiting one.
    Ref<DollhouseItem> dollhouseItem;   ///< The waiting one.

    // Where
    Ref<Object> spawnPosition;
    Ref<Object> targetPosition;  ///< Where a new item glides to, if anywhere.
    Ref<Object> targetParent;
    Ref<Object> containerReference;
    float targetElevation = 0;
    Vec3 targetScale;   ///< Anything but zero keeps new items at their size outdoors.
    bool drop = false;  ///< New items fall onto what is below.

    // Its look
    Asset<Sprite> emptySprite;
    Asset<Sprite> halfEmptySprite;
    Asset<Sprite> fullSprite;
    Ref<SpriteRenderer> toBeDisabled;  ///< Shows `emptySprite` too.
    Ref<Animator> linkedAnimator;      ///< Takes the int "count", the bool "empty" and the trigger "refill".
    Asset<Sound> spawnSound;

    // Refilling
    bool infinite = false;
    bool refillOverTime = false;
    bool refillNow = false;  ///< For animations to raise.
    float refillTimer = 0;
    int addAmount = 0;  ///< The count after a refill; 0 adds one.

    // Numbered tickets, which are called one by one
    bool bServingSystem = false;
    Ref<TextRenderer> counterText;
    Ref<TextRenderer> servingText;
    Asset<Sound> refillSound;
    int counter = 0;
    int servingCounter = 0;

    void Add();

    void Start() override;
    void Update() override;
    void Validate(ContentReport& report) override;

private:
    void RefillWhenDue();
    void MakeItem();
    void SetUp(DollhouseItem& item);
    void WatchItem();
    void ShowItemTaken();
    void Show(const Asset<Sprite>& sprite);
    void CallNextNumber();

    int halfCount = 0;
    Vec3 startPosition;
    bool targetPosReached = false;
    float timer = 0;  ///< Seconds since a number was called.
};

}  // namespace roam
