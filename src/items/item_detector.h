#pragma once

#include "items/item/item_types.h"
#include "platform/math/color.h"
#include "platform/physics/collision_listener.h"
#include "platform/resources/asset.h"

namespace roam {

class Animator;
class DollhouseItem;

/// A trigger zone that notices certain objects: it raises animator flags for them, and refills, cooks, pours or picks.
/// The flag of list entry i is `customAnimatorParameter`, or else "object0", "object1" and so on.
class dollhouseItemDetector : public Component, public CollisionListener {
public:
    static void Describe(Type<dollhouseItemDetector>& type);

    // What it notices
    std::vector<Ref<Object>> itemsToDetect;
    std::vector<Asset<Sprite>> itemTypesToDetect;  ///< Whatever shows one of these.
    std::vector<DollhouseItemCategory> itemCategoriesToDetect;
    std::vector<SeedType> seedsToDetect;  ///< With any entry, it notices every seed.
    bool detectDragged = true;
    bool detectNonDraggedAsWell = false;
    bool cooking_stove = false;  ///< It notices items of a closed container too.

    // What it does
    Ref<Animator> linkedAnimator;  ///< That of its own object unless given.
    std::string customAnimatorParameter;
    bool onlyDetectEnter = false;  ///< The custom parameter is never lowered.
    bool killDetected = false;
    bool dontNeedMoveSurface = false;  ///< It cooks what is not in a pan.
    bool is_spice = false;             ///< It never cooks.
    bool refill = false;
    Color refillColor;       ///< Tinted by the time of day.
    Color savedRefillColor;  ///< Untinted.

    // A goal, which hands these to the balls that enter
    bool isSchoolyard = false;
    Ref<Object> ballTargetObject;
    Ref<Animator> ballTargetAnimator;
    std::vector<Ref<Object>> ballTargetAreas;
    float ballArc = 0;
    bool ballModifyWithDistance = false;
    float ballSpeed = 0;

    // The tip of a brush, whose paint pots are `itemsToDetect`
    bool isBrush = false;
    std::vector<Color> brushColors;       ///< By pot, tinted.
    std::vector<Color> startBrushColors;  ///< Untinted; as `brushColors` unless given.
    int currBrushColorIndex = 0;

    Ref<Object> detectedObject;
    Ref<Object> lastDetectedObject;

    /// Gives its settings to the detector of a twin.
    void CopyToItem(Ref<dollhouseItemDetector> copy) const;
    /// Darkens the paints, and the tip that shows one of them.
    void TintBrush(Color tint);

    void OnBuilt() override;
    void Update() override;
    void OnTriggerEnter(Ref<Collider> other) override;
    /// A dropped item calls it too, to lower the flags that it raised.
    void OnTriggerExit(Ref<Collider> other) override;

private:
    /// The can, shaker, fork or racket that it is part of.
    Ref<DollhouseItem> Tool() const;
    bool Counts(Ref<Object> other) const;
    bool Matches(int entry, Ref<Object> other) const;
    Ref<Animator> AnimatorOfEntry(int entry, Ref<Object> other) const;
    void Raise(Ref<Animator> animator, int entry) const;
    void Lower(Ref<Animator> animator, int entry) const;
    void Mark(Ref<Object> other);
    void Unmark(Ref<Object> other);
    void Kill(Ref<Object> other);

    void EnterListed(int entry, Ref<Object> other);
    void EnterBySprite(int entry, Ref<Object> other);
    void EnterByCategory(int entry, DollhouseItem& item);
    void ExitListed(int entry, Ref<Object> other);
    void ExitBySprite(int entry, Ref<Object> other);
    void ExitByCategory(int entry, DollhouseItem& item);
    void SetSeedFlags(Ref<Object> other, bool inside);

    void DipBrush(int pot);
    void UseTool(DollhouseItem& tool, int entry, DollhouseItem& item);
    void Fill(DollhouseItem& item, Ref<DollhouseItem> pourer) const;
    void KeepFilling(DollhouseItem& item) const;
    bool CanCook(const DollhouseItem& item) const;
    void KeepCooking(DollhouseItem& item) const;
    void FlagRestingObject();
    void StopSpicing() const;
};

}  // namespace roam
