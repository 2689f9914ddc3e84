#include "gadgets/mixer_flask.h"

#include "items/item/dollhouse_item.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(DollhouseMixerFlask);

void DollhouseMixerFlask::Describe(Type<DollhouseMixerFlask>& type) {
    type.Field("insideFluids", &DollhouseMixerFlask::insideFluids);
}

void DollhouseMixerFlask::ResetFlask() {
    fluidLevels = {};
    for (const Ref<SpriteRenderer> fluid : insideFluids) fluid->color = kClear;
}

void DollhouseMixerFlask::OnItemReset(DollhouseItem& item) {
    if (item.object == object && item.isAMixerFlask) ResetFlask();
}

}  // namespace roam
