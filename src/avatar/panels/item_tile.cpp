#include "avatar/panels/item_tile.h"

#include "app/scene_names.h"
#include "core/catalogue/catalogue.h"
#include "core/game_state.h"
#include "menus/decoration_picker.h"
#include "platform/render/sprite.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"

namespace roam {

namespace {

/// While a tutorial has the player decorate, only its own choice answers.
bool MayPreview(const std::string& decoration) {
    if (decoration == "bbq_area_01" || decoration == "sofa_normal_01") return true;
    if (Scenes::ActiveName() != kTreehouseScene) return gin::GetTutorialState() > TutorialState::BUILDCLOSE;
    return gin::GetTreehouseTutorialState() >= TreehouseTutorialState::TUTORIALENDTEXT;
}

}  // namespace

ROAM_COMPONENT(itempanelext);

void itempanelext::Describe(Type<itempanelext>& type) {
    type.Field("iconObject", &itempanelext::iconObject).Required();
    type.Field("newIndicatorObject", &itempanelext::newIndicatorObject).Required();
    type.Field("colorUnselected", &itempanelext::colorUnselected);
    type.Field("colorSelected", &itempanelext::colorSelected);
    type.Method("onClick", &itempanelext::onClick);
}

void itempanelext::SetItem(const ItemDescriptor* desc, const ItemSlot*) {
    itemDescriptor = desc;
    iconObject->sprite = Load<Sprite>(desc->PicturePath());
    const usageStat* usage = LocalItemData::Instance()->GetUsageStats(desc->itemID);
    newIndicatorObject->SetActive(usage && usage->isNew);
}

void itempanelext::SetState(bool selected) {
    object->Find<Image>()->color = selected ? colorSelected : colorUnselected;
}

void itempanelext::onClick() {
    newIndicatorObject->SetActive(false);
    if (MayPreview(itemDescriptor->itemID)) customization_ui::Instance()->ClickItem(itemDescriptor->itemID);
}

}  // namespace roam
