// The wardrobe as a double tap on a doll opens and closes it.

#include "app/hud.h"
#include "avatar/panels/wardrobe_panel.h"
#include "platform/ui/canvas.h"

namespace roam {

void main_ui::OpenWardrobeFor(Ref<Object> doll) {
    targetDoll = doll;
    onInventoryClick();
}

void main_ui::OpenWardrobeOn(const ItemList& won) {
    if (!Wardrobe()) return;
    inventoryextPanel->FindInParents<Canvas>()->SetEnabled(true);
    inventoryextPanel->SetActive(true);
    Wardrobe()->onOpen(&won, false);
}

void main_ui::CloseWardrobe() {
    if (Wardrobe()) Wardrobe()->onClose();
}

}  // namespace roam
