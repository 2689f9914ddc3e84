/*
 * Mirrors the slot into the player's animator flags on each frame, while two animation events move
 * the cassette's picture between sorting layers. Both paths read the slot through one filter, so
 * an item that is not a cassette counts as none. `tucked` carries the cassette from the first
 * event to the second, because the slot may be empty by then.
 */
#include "gadgets/machines/boombox.h"

#include <utility>

#include "items/item/dollhouse_item.h"
#include "items/surface.h"
#include "platform/animation/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

constexpr const char* kColourFlags[] = {"red", "blue", "yellow"};

Ref<DollhouseItem> CassetteIn(const DollhouseSurface& slot) {
    if (!slot.occupiedBy) return nullptr;
    const Ref<DollhouseItem> item = slot.occupiedBy->Find<DollhouseItem>();
    return item && item->category == DollhouseItemCategory::CASETTE ? item : nullptr;
}

}  // namespace

ROAM_COMPONENT(Dollhouse_boombox);

void Dollhouse_boombox::Describe(Type<Dollhouse_boombox>& type) {
    type.Field("attachSurface", &Dollhouse_boombox::attachSurface).Required();
    type.Method("PutInsideRecorder", &Dollhouse_boombox::PutInsideRecorder);
    type.Method("PullOutFromRecorder", &Dollhouse_boombox::PullOutFromRecorder);
}

void Dollhouse_boombox::Update() {
    const Ref<Animator> player = object->Find<Animator>();
    if (!player) return;
    if (!attachSurface->occupiedBy) {
        for (const char* flag : kColourFlags) player->SetBool(flag, false);
        return;
    }
    const Ref<DollhouseItem> cassette = CassetteIn(*attachSurface);
    if (!cassette || cassette->casetteType == CasetteType::NONE) return;
    // The enum value is the index, so `kColourFlags` must keep the order of `CasetteType`, and
    // NONE has to be turned away before this.
    player->SetBool(kColourFlags[static_cast<int>(cassette->casetteType)], true);
}

void Dollhouse_boombox::PutInsideRecorder() {
    const Ref<DollhouseItem> cassette = CassetteIn(*attachSurface);
    if (!cassette) return;
    if (const Ref<SpriteRenderer> picture = cassette->object->Find<SpriteRenderer>()) {
        picture->sortingLayer = SortingLayer::Bg;
        tucked = cassette;
    }
}

void Dollhouse_boombox::PullOutFromRecorder() {
    const Ref<DollhouseItem> cassette = CassetteIn(*attachSurface);
    // Both entries are often the same cassette, and setting its layer twice changes nothing. The
    // exchange empties `tucked`, so a later call cannot touch a cassette that has already been let
    // go.
    for (const Ref<DollhouseItem>& item : {cassette, std::exchange(tucked, nullptr)}) {
        if (!item) continue;
        if (const Ref<SpriteRenderer> picture = item->object->Find<SpriteRenderer>()) {
            picture->sortingLayer = SortingLayer::Default;
        }
    }
}

}  // namespace roam
