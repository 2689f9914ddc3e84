/*
 * Colours an item by the light of the scene and, indoors, by the lit lamps near it.
 * GetStartingColors records the untinted colours in childCols, and UpdateTinting computes from
 * those records rather than from what is shown, so repeated calls do not add up. The recording
 * must therefore come first and must not be repeated on an item that is already tinted.
 */
#include "items/tint.h"

#include "core/scene_config.h"
#include "items/item/dollhouse_item.h"
#include "items/item_detector.h"
#include "items/pressable.h"
#include "items/room.h"
#include "items/room_manager.h"
#include "items/unique_id.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite_renderer.h"
#include "platform/text.h"

namespace roam {
namespace {

constexpr float kLampReach = 4;
constexpr float kBrightnessPerUnit = 0.2f;  ///< Gained with each unit nearer to a lamp.

/// 1 away from the room's lit lamps, and more near one.
float LampBrightness(const DollhouseRoom& room, Vec2 position) {
    // Starting at the full reach makes lamps farther off than 4 count for nothing. A lamp at 1.5
    // gives 1 + 0.2 * 2.5 = 1.5, and one right on the spot gives 1.8.
    float nearest = kLampReach;
    const auto consider = [&](Ref<Object> light) {
        if (light) nearest = std::min(nearest, Distance(position, light->Position().XY()));
    };
    for (const Ref<Pressable> lamp : room.lightSources) {
        if (!lamp || !lamp->isActive) continue;
        // A lamp with light points of its own shines from those and not from where it stands.
        if (lamp->lighSourceTransforms.empty()) consider(lamp->object);
        for (const Ref<Object> light : lamp->lighSourceTransforms) consider(light);
    }
    return 1 + kBrightnessPerUnit * (kLampReach - nearest);
}

bool KeepsItsColor(Ref<Object> part) {
    const Ref<Tint> tint = part->Find<Tint>();
    return (tint && !tint->useTint) || Contains(UniqueID::NameOf(part), "flask_liquid");
}

}  // namespace

void DollhouseItem::GetStartingColors() {
    childCols.clear();
    // The sprites of a baby are not recorded, so UpdateTinting leaves them alone.
    if (!isBaby) {
        for (const Ref<SpriteRenderer> sprite : object->FindAllInChildren<SpriteRenderer>(Inactive::Include)) {
            childCols.push_back({.obj = sprite->object, .c = sprite->color});
        }
    }
    for (const Ref<ParticleEmitter> emitter : object->FindAllInChildren<ParticleEmitter>(Inactive::Include)) {
        childCols.push_back({.obj = emitter->object, .psrC = emitter->color});
    }
    for (const auto& zone : object->FindAllInChildren<dollhouseItemDetector>(Inactive::Include)) {
        childCols.push_back({.obj = zone->object, .c = zone->refillColor});
    }
}

void DollhouseItem::UpdateTinting() {
    const Ref<SceneConfig> config = SceneConfig::Instance();
    if (!config) return;
    const Color light = config->lerpCol;
    const bool inRoom = dollRoom && !NetworkRoomManager::IsOutdoors();
    const float brightness = inRoom ? LampBrightness(*dollRoom, object->Position().XY()) : 1;
    for (const childColors& start : childCols) {
        if (!start.obj || KeepsItsColor(start.obj)) continue;
        // An object can have a record of each kind, and the colour that a record does not hold is clear.
        if (start.psrC != kClear) {
            if (const auto emitter = start.obj->Find<ParticleEmitter>()) emitter->color = start.psrC * light;
            continue;
        }
        // A stain replaces the recorded colour on the item's own object only; its parts keep
        // theirs.
        const bool isStained = start.obj == object && specColor.a != 0;
        const Color tinted = light * (isStained ? specColor : start.c);
        if (const auto sprite = start.obj->Find<SpriteRenderer>()) {
            sprite->color = inRoom ? (tinted * brightness).WithAlpha(1) : tinted;
        }
        // The refill colour follows the scene's light but not the lamps.
        if (const auto zone = start.obj->Find<dollhouseItemDetector>()) zone->refillColor = tinted;
    }
}

}  // namespace roam
