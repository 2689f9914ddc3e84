#include "gadgets/dispensers/piggy_bank.h"

#include "core/audio/audio_system.h"
#include "gadgets/twin_links.h"
#include "items/item/dollhouse_item.h"
#include "items/surface.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(dollhouse_coin);
ROAM_COMPONENT(dollhouse_piggybank);

void dollhouse_coin::Describe(Type<dollhouse_coin>& type) {
    type.Field("piggy", &dollhouse_coin::piggy);
    type.Field("drop", &dollhouse_coin::drop);
    type.Field("surfaces", &dollhouse_coin::surfaces);
    type.Field("inside", &dollhouse_coin::inside).InspectOnly();
}

// A twin in a shared room takes the bank from the scene's coin that it stands in for.
void dollhouse_coin::Start() {
    const Ref<DollhouseItem> coin = object->Find<DollhouseItem>();
    if (piggy || !coin || !coin->bNetInstantiated) return;
    const Ref<Object> original = StoodInFor(*object);
    if (const Ref<dollhouse_coin> scenes = original ? original->Find<dollhouse_coin>() : nullptr) {
        piggy = scenes->piggy;
        surfaces = scenes->surfaces;
        if (!drop) drop = scenes->drop;
    }
}

void dollhouse_coin::Update() {
    const Ref<DollhouseItem> coin = object->Find<DollhouseItem>();
    const Ref<DollhouseItem> bank = PlayingPart(piggy);
    if (!coin || !bank) return;  // A coin carried off to another scene has no bank there.
    if (coin->moveSurface && !inside) {
        if (const Ref<Animator> animator = bank->object->Find<Animator>()) animator->SetTrigger("coin");
        if (drop) AudioSystem::PlayCustomSound(drop, object->Position());
        inside = true;
    }
    OpenSlots(!bank->isBroken);
    if (bank->isBroken) LetGo(*coin);
}

// A broken bank takes no coin, so that those it lets go fall past it.
void dollhouse_coin::OpenSlots(bool open) const {
    for (const Ref<Object>& sceneSlot : surfaces) {
        const Ref<Object> slot = PlayingPart(sceneSlot);
        if (!slot) continue;
        if (const Ref<DollhouseSurface> surface = slot->Find<DollhouseSurface>()) surface->SetEnabled(open);
        if (const Ref<Collider> collider = slot->Find<Collider>()) collider->SetEnabled(open);
    }
}

void dollhouse_coin::LetGo(DollhouseItem& coin) {
    const bool wasInside = coin.moveSurface && inside;
    coin.moveSurface = nullptr;
    for (const Ref<Object>& slot : surfaces) {
        const Ref<DollhouseSurface> surface = slot ? PlayingPart(slot)->Find<DollhouseSurface>() : nullptr;
        if (!surface) continue;
        surface->occupiedBy = nullptr;
        surface->isOccupiedSitting = false;
    }
    inside = false;
    if (wasInside) coin.DropToGround();  // Out of the broken bank, and down to whatever lies below.
}

void dollhouse_piggybank::Describe(Type<dollhouse_piggybank>& type) {
    type.Field("coins", &dollhouse_piggybank::coins);
    type.Field("surfaces", &dollhouse_piggybank::surfaces);
    type.Field("piggy", &dollhouse_piggybank::piggy);
}

}  // namespace roam
