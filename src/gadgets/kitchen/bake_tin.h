#pragma once

#include <vector>

#include "items/hooks.h"
#include "platform/scene/component.h"
#include "platform/scene/template.h"

namespace roam {

class Animator;
class DollhouseSurface;

/// A muffin tin. With batter in it, put into its oven while the oven is open, it bakes: the batter goes, and a muffin
/// grows in each of its cups within a second. The muffins ride in the tin until they are taken.
class bakeTin : public Component, public ItemListener {
public:
    static constexpr int kCups = 6;
    /// Seconds that a muffin takes to grow to its full size.
    static constexpr float kGrowTime = 1;

    static void Describe(Type<bakeTin>& type);

    Ref<Object> preMuffin;  ///< The batter in it.
    Asset<Template> MuffinPrefab;
    Ref<Animator> linkedAnimator;  ///< The oven's: it bakes while "click" is true.
    Ref<DollhouseSurface> ovensurface;
    std::vector<Ref<Object>> spawnPositions;  ///< The cups; each lies under a surface of its own.
    std::vector<Ref<Object>> spawnedMuffin = std::vector<Ref<Object>>(kCups);  ///< Those still growing.
    bool muffinBaking = false;
    float timer = 0;  ///< Seconds since the muffins were made.

    void BakeMuffin();
    void ResetBakeTin();

    /// Whether something sits in one of its cups.
    bool AnySpotTaken() const;
    /// Lets things into the cups, or keeps them out.
    void SetSpotsOpen(bool open);
    /// What the batter rides on.
    Ref<DollhouseSurface> Carrier() const;

    void Start() override;
    void Update() override;
    void OnItemReset(DollhouseItem& item) override;

private:
    bool InItsOven() const;
    void ShareContainer();
    void Grow();
};

}  // namespace roam
