#pragma once

#include "avatar/panels/item_tile.h"
#include "core/catalogue/records.h"
#include "core/singleton.h"
#include "platform/resources/asset.h"

namespace roam {

class RedDot;

/// The strip that slides up in build mode, from which a decoration is chosen for one slot.
class customization_ui : public Singleton<customization_ui>, public ItemTileListener {
public:
    static void Describe(Type<customization_ui>& type);

    Ref<RedDot> currentReddot;  ///< The slot being edited, if any.
    Ref<Object> acceptButton;
    Asset<Sound> customizationUnlock;

    /// For `currentReddot`.
    void onOpen(bool isTreehouse);
    /// Previews it on the slot.
    void ClickItem(const std::string& itemid);
    void OnTileChosen(const std::string& itemID) override { ClickItem(itemID); }
    /// Keeps the preview.
    void Accept();
    /// Puts back what was last kept.
    void Cancel();
    void onScroll(bool bLeft);

    void Wake() override;
    void Update() override;

private:
    ItemList Choices() const;
    void Refresh();
    void SetItemStates();
    void PlayConfirmation(const ItemDescriptor& item) const;
    void onClose();
    void FollowVideo();
    void Slide();

    Asset<Template> refItemPanel;
    Ref<Object> content;
    std::vector<Asset<Sound>> upgradeSounds;

    std::vector<Ref<itempanelext>> itemPanels;
    bool bFinish = false;   ///< It is closing.
    float stateTimer = 0;   ///< Seconds into the slide; 0 when closed.
    float scrollDelta = 0;  ///< How far the strip is still to glide.
};

}  // namespace roam
