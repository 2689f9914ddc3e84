// The Garden Shop's stall: every garden item of the catalogue, to take home for the yard.

#include "core/audio/audio_system.h"
#include "core/catalogue/catalogue.h"
#include "core/inventory_store.h"
#include "menus/yard/yard_editor.h"
#include "platform/render/sprite.h"
#include "platform/scene/template.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace roam {

/// Lists the garden items on offer, a tile each; a tap puts the item among the player's own, from where the yard
/// editor's bar offers it. Nothing is paid.
class GardenStall : public Component {
public:
    static void Describe(Type<GardenStall>& type) {
        type.Field("refTile", &GardenStall::refTile).Required();
        type.Field("content", &GardenStall::content).Required();
        type.Method("Refresh", &GardenStall::Refresh);
        type.Method("Close", &GardenStall::Close);
    }

    void Refresh() {
        // Emptying the list as it is walked lets Refresh run again without doubling tiles, and
        // leaves no destroyed ones listed when there is no catalogue.
        for (const Ref<Object>& tile : std::exchange(tiles, {})) tile->Destroy();
        const auto catalogue = LocalItemData::Instance();
        if (!catalogue) return;
        for (const ItemDescriptor* item : catalogue->items) {
            // An item with any text in `availability` is left out, even if its type is "garden".
            if (item->type != "garden" || !item->availability.empty()) continue;
            const Ref<Object> tile = Instantiate(refTile, {.parent = content});
            // Take finds the tile again by this name.
            tile->name = item->itemID;
            // The icon child may be absent, but one that exists must carry an Image; the tile
            // itself must carry a Button.
            if (const Ref<Object> icon = tile->FindChild("icon")) {
                icon->Find<Image>()->sprite = roam::Load<Sprite>(Concat(home_ui::kPictureFolder, item->itemID));
            }
            // The callback keeps its own copy of the id, so a later tap does not depend on the
            // descriptor.
            const std::string id = item->itemID;
            tile->Find<Button>()->clicked.Subscribe(this, [this, id] { Take(id); });
            tiles.push_back(tile);
            ShowOwned(tile, id);
        }
    }

    // Rebuilt at each enabling, so the frames also show what was gained while the stall was
    // closed.
    void OnEnable() override { Refresh(); }
    void Close() {
        AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
        object->SetActive(false);
    }

private:
    // Without an inventory nothing counts as owned, which is why Take tests for the inventory
    // separately.
    static bool Owns(const std::string& id) {
        const auto inventory = InventoryStore::Instance();
        return inventory && inventory->HaveItem(id);
    }

    static void ShowOwned(const Ref<Object>& tile, const std::string& id) {
        if (const Ref<Object> frame = tile->FindChild("frame")) frame->SetActive(Owns(id));
    }

    void Take(const std::string& id) {
        const auto inventory = InventoryStore::Instance();
        // One of each at most: a second tap on the same tile ends here and adds nothing.
        if (!inventory || Owns(id)) {
            AudioSystem::PlaySound(SoundEffect::UI_BUYFAIL);
            return;
        }
        AudioSystem::PlaySound(SoundEffect::UI_BUYSUCCESS);
        inventory->AddItemToInventory(id, 1, "", true);
        // The item is added first, because ShowOwned asks the inventory again. Only the frame
        // changes, so the tile whose click is running stays.
        for (const Ref<Object>& tile : tiles) {
            if (tile->name == id) ShowOwned(tile, id);
        }
        if (const auto editor = home_ui::Instance()) editor->ShowTabOf(id);
    }

    Asset<Template> refTile;
    Ref<Object> content;
    std::vector<Ref<Object>> tiles;
};
ROAM_COMPONENT(GardenStall);

}  // namespace roam
