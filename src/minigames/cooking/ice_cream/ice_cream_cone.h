#pragma once

#include <vector>

#include "core/singleton.h"
#include "platform/math/color.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Label;
class Sprite;
class Template;

/// The ice-cream maker's second stage: up to three scoops from the tub onto the cone, a sauce and toppings on the
/// top scoop, then the ice cream is eaten bite by bite and the results screen opens.
class IceCreamGame2 : public Singleton<IceCreamGame2> {
public:
    static void Describe(Type<IceCreamGame2>& type);

    static constexpr int kMostScoops = 3;

    void Start() override;
    void Update() override;

    /// The scooper or a topping piece touched something; `other` is null when a piece leaves a scoop.
    void Collide(const Ref<Object>& draggable, const Ref<Object>& other);
    void Eat();

    int ScoopsOnCone() const;
    /// The highest scoop on the cone, or null.
    Ref<Object> TopScoop() const;

    Ref<Object> ice_cream;
    Ref<Object> draggedObject;
    Color flavorColor;
    Asset<Sprite> flavorSign;
    Asset<Sprite> coneSprite;
    Ref<Object> coneObj;
    Ref<Object> signObj;
    Ref<Object> signBase;
    Ref<Object> container;
    Ref<Object> containerFlavorObj;
    Ref<Object> scooperObj;
    std::vector<Ref<Object>> scoops;
    std::vector<bool> bScoops;
    std::vector<Ref<Object>> dipsObjs;
    std::vector<Ref<Object>> dipsCollider;
    std::vector<Asset<Sprite>> dipsSprite;
    Ref<Object> scoopInScooper;
    std::vector<Asset<Template>> insPrefabs;
    std::vector<Ref<Object>> insCollider;
    bool draggableInCollider = false;
    bool eat = false;
    Ref<Object> bitesHolder;
    std::vector<Ref<Object>> bitePositions;
    std::vector<Ref<Object>> biteList;
    float biteTimer = 1;
    int biteCount = 0;
    Asset<Template> bitePref;
    Ref<Object> bitePosObj;
    Ref<Label> eatText;
    Vec3 originalPosition;

private:
    void Press();
    void Release();
    void Bite();
    void PlaceScoop();
};

}  // namespace roam
