#pragma once

#include <optional>

#include "core/doll_bar.h"
#include "core/singleton.h"
#include "platform/resources/asset.h"

namespace roam {

class DollhouseItem;
class dollCategoriesPanel;

/// The bar along the bottom of the screen from which dolls are dragged into a scene. It makes the dolls and outlives
/// scenes, so they travel with it.
class dollmenu : public Singleton<dollmenu>, public DollBar {
public:
    enum class Category { AdultMales, AdultFemales, TeenBoys, TeenGirls, KidGirls, KidBoys, Babies };

    static void Describe(Type<dollmenu>& type);

    Ref<Object> refPanel;  ///< The strip behind the dolls.
    Asset<Template> refDoll;
    Asset<Template> refBaby;
    Ref<Object> characterRoot;  ///< The parent of the dolls on the bar; moving it scrolls them.

    std::vector<int> places;                ///< The bar's order, as indices into `dolls`.
    std::vector<std::string> dollsToSpawn;  ///< The ids that the chosen category shows.
    bool dollListUpdate = false;            ///< The list has grown, and its new dolls are still to be made.
    std::string locationID;

    bool isOpened = false;
    float openState = 0;  ///< From 0, closed, to 1.
    bool isScrolling = false;
    bool isScrolledEnough = false;  ///< The present touch is a scroll and not a tap.
    bool isHeartPickup = false;
    int maxIndex = 0;  ///< The number of dolls on show.
    float distanceBetweenDolls = 2.5f;

    // Its dolls (doll_menu.cpp)

    /// Prepares for the scene that has just started.
    void StartPreLoad();
    void SetDollist();
    /// What the bar offers in a location: the catalogue's dolls with those already on the bar, which keep their places
    /// while the player stays in the scene, and those that the other player of a shared room brought.
    static std::vector<std::string> DollsOffered(std::string_view location);
    /// The loading screen waits for 0.
    int RemainingDollsToLoad() const;
    /// By its look's id, and by its item's id. Null when there is none.
    Ref<Object> GetDoll(std::string_view dollID) const;
    Ref<Object> FindDoll(std::string_view dollID) const;
    /// The item of each doll that exists.
    std::vector<Ref<DollhouseItem>> Items() const;
    /// Brings every doll onto the bar before the scene is left.
    void ReturnStranglerDolls();
    /// Forgets a doll that the other player brought.
    void RemoveDoll(Ref<Object> doll, const std::string& dollID);

    void Toggle(bool dontScroll = false);
    void IndicateHeartPickup();

    // Their order on the bar (doll_menu_order.cpp)

    void ShowCategory(Category category);
    void CategorySwitch();
    /// The place of a doll's slot, local to `characterRoot`.
    Vec3 GetDollPosition(Ref<Object> doll);
    /// Gives a dropped doll the slot at which it was let go.
    void Insert(Ref<Object> doll);
    void UpdateMinMax();
    void ResetDollPlaces();
    void RefreshDistance();

    // Its motion (doll_menu_motion.cpp)

    /// While a doll is held at the screen's edge.
    void Scroll(bool left, float speedX);

    void Wake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    /// Where the band at the bottom of the screen ends, which each step judges a little differently.
    enum class Zone { KeepsSlot, KeepsSlotWhileHeld, Settles, StartsScroll };

    static float ZoomFactor();
    static float HalfViewWidth();
    bool IsInZone(float y, Zone zone) const;
    bool IsOnBar(Ref<Object> doll) const { return doll->IsWithin(object); }
    Vec3 Slot(int number) const;

    std::optional<std::string> FirstMissingDoll() const;
    void CreateDoll(const std::string& id, int slot);
    void CreateDollsLazily();
    void Open(bool dontScroll);
    void Close();
    void ReapplyCategory();
    void FollowVideo();
    void RefreshHearts();

    void SettleDolls();
    void Slide();
    void FollowFinger();
    void ClampScroll();
    void PlaceParts();

    Ref<dollCategoriesPanel> refDollCategoriesPanel;
    bool isPrepared = false;
    bool bLoading = false;
    float loadDelay = 0.1f;
    float heartPickupTimer = 0;
    float scrollDistance = 0;
    float prevFingerX = 0;
    float speed = 0;  ///< Of the scroll, in world units a second.
};

}  // namespace roam
