#pragma once

#include <string>
#include <vector>

#include "platform/resources/asset.h"
#include "platform/scene/component.h"
#include "player/hotspot.h"

namespace roam {

class DollhouseItem;
class Sound;
class Sprite;
class SpriteRenderer;

/// A dispenser that makes a new item from its list at every use: a random one at a press of its hotspot (one marked
/// as vending), or, in the hospital mode, the one chosen with its up and down buttons and made with ok. A new item
/// waits while the last one still lies where it was made.
class DollhouseVendingNew : public Component, public HotspotListener {
public:
    static void Describe(Type<DollhouseVendingNew>& type);

    std::string refDollhouseItem;       ///< The template made last.
    std::vector<std::string> itemList;  ///< Templates.
    Ref<DollhouseItem> dollhouseItem;   ///< The one made last, while it waits at the spawn position.
    Ref<Object> spawnPosition;
    Ref<Object> targetPosition;  ///< Where a new item then eases to, if set.
    Ref<Object> door;
    Asset<Sound> spawnSound;
    std::vector<Asset<Sprite>> iconList;  ///< The hospital panel's, one for each entry of `itemList`.
    Ref<ActionIcon> btnUp;
    Ref<ActionIcon> btnDown;
    Ref<ActionIcon> btnOk;
    Ref<SpriteRenderer> panelIcon;
    bool bHospital = false;

    int Chosen() const { return itemIndex; }

    void OnClick();
    void Spawn();
    void ButtonUp();
    void ButtonDown();

    void Start() override;
    void Update() override;
    /// Its own hotspot, when marked as vending, makes an item and does nothing else.
    bool OnHotspotPressed(ActionIcon& hotspot) override;

private:
    bool DoorOpen() const;
    void ShowIcon();

    int itemIndex = 0;
    bool isTap = false;
};

/// A machine with no behaviour of its own: its looks and hotspot are all it has.
class Dollhouse_Vending_New : public Component {};

}  // namespace roam
