/*
 * Tints a room's scenery with the scene's colour and feeds its lamps back into how strong that
 * tint is. Wake collects the sprites and detectors, and Update recolours them while the scene is
 * tinting, adds up the lamps and, in the current room alone, writes the tinting power to the
 * shared SceneConfig. The background pictures are handled apart from this, by paths made from the
 * scene's and the object's names.
 */
#include "items/room.h"

#include "core/scene_config.h"
#include "items/fluid.h"
#include "items/hooks.h"
#include "items/item_detector.h"
#include "items/pressable.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/content_check.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type.h"
#include "platform/text.h"

namespace roam {

namespace {

/// Whether something other than the room decides this sprite's colour.
bool HasOwnColor(const UntintedColor& entry) {
    // An entry drawn by anything but a SpriteRenderer stays in the room's list, whatever else its
    // object carries.
    if (!entry.renderer.As<SpriteRenderer>()) return false;
    const Object& owner = *entry.renderer->object;
    const Ref<Pressable> hotspot = owner.Find<Pressable>();
    return (hotspot && hotspot->lightSource) || owner.Find<Tint>() || owner.Find<LitFromWithin>() ||
           owner.FindInParents<DollhouseFluid>();
}

std::string BackgroundPath(const std::string& scene, const std::string& name) {
    // The sky is shared by all scenes; a picture "wall" in a scene "home" would give
    // "room_bgs/home/wall".
    return name == "sky" ? "room_bgs/sky" : Concat("room_bgs/", scene, "/", name);
}

}  // namespace

ROAM_COMPONENT(DollhouseRoom);

void DollhouseRoom::Describe(Type<DollhouseRoom>& type) {
    type.Field("minX", &DollhouseRoom::minX);
    type.Field("maxX", &DollhouseRoom::maxX);
    type.Field("roomDefaultLight", &DollhouseRoom::roomDefaultLight);
    type.Field("lightSources", &DollhouseRoom::lightSources);
    type.Field("background", &DollhouseRoom::background);
    type.Field("bActive", &DollhouseRoom::bActive).InspectOnly();
}

void DollhouseRoom::GetStartingColors() {
    childCols = UntintedColor::OfScenery(*object);
    std::erase_if(childCols, HasOwnColor);
    // A detector's sprite shows what it fills things with.
    for (UntintedColor& entry : childCols) {
        const Ref<dollhouseItemDetector> detector = entry.renderer->object->Find<dollhouseItemDetector>();
        if (detector && entry.renderer.As<SpriteRenderer>()) entry.color = detector->refillColor;
    }
    // Inactive ones are taken too, so that a detector switched on later is tinted like the rest.
    detectors = object->FindAllInChildren<dollhouseItemDetector>(Inactive::Include);
}

void DollhouseRoom::UpdateTinting() {
    const Ref<SceneConfig> config = SceneConfig::Instance();
    if (!config) return;
    for (const UntintedColor& entry : childCols) entry.Apply(config->lerpCol);
    for (const Ref<dollhouseItemDetector>& detector : detectors) {
        if (detector) detector->TintBrush(config->lerpCol);
    }
}

void DollhouseRoom::Update() {
    const Ref<SceneConfig> config = SceneConfig::Instance();
    if (!config) return;
    bActive = config->currentRoom == this;
    if (config->bTinting) UpdateTinting();

    // Summed in every room and not just the current one, because TeleportTinting reads these sums
    // when it makes this room current.
    lightsourcesTintingDay = lightsourcesTintingNight = 0;
    for (const Ref<Pressable>& source : lightSources) {
        if (!source) continue;
        if (source->isActive) {
            lightsourcesTintingNight += source->lightTintingPowerNight;
        } else {
            lightsourcesTintingDay += source->lightTintingPowerDay;
        }
    }
    // The power is shared by the whole scene, so the other rooms must not write it, or the last
    // one updated would win.
    if (!bActive) return;
    // With useTinting on, two lit lamps of 0.05 and a default light of 0.1 give 1 - 0.1 - 0.1 =
    // 0.8. With it off, two unlit lamps of 0.05 give 0.1.
    config->tintingPower =
        config->useTinting ? 1 - lightsourcesTintingNight - roomDefaultLight : lightsourcesTintingDay;
}

void DollhouseRoom::LoadRoomBackgrounds() {
    if (!background) return;
    for (const Ref<SpriteRenderer>& picture : background->FindAllInChildren<SpriteRenderer>()) {
        // A picture that has a sprite keeps it, so a repeated call fills only those still empty.
        if (!picture->GetSprite()) {
            picture->SetSprite(Load<Sprite>(BackgroundPath(Scenes::ActiveName(), picture->object->name)));
        }
    }
}

void DollhouseRoom::Validate(ContentReport& report) {
    if (!background || report.sceneName.empty()) return;
    for (const Ref<SpriteRenderer>& picture : background->FindAllInChildren<SpriteRenderer>(Inactive::Include)) {
        if (picture->GetSprite()) continue;
        const std::string path = BackgroundPath(report.sceneName, picture->object->name);
        if (!Load<Sprite>(path)) report.Problem(Concat("the background has no picture ", path));
    }
}

void DollhouseRoom::UnloadRoomBackgrounds() {
    if (!background) return;
    for (const Ref<SpriteRenderer>& picture : background->FindAllInChildren<SpriteRenderer>()) picture->SetSprite({});
    // Comes after the sprites are cleared, since a picture that still held its art would keep it
    // in use.
    Assets::ReleaseUnused();
}

void DollhouseRoom::TeleportTinting() {
    const Ref<SceneConfig> config = SceneConfig::Instance();
    if (!config) return;
    config->currentRoom = this;
    config->tintingPower = config->useTinting ? 1 - lightsourcesTintingNight : lightsourcesTintingDay;
    // While this is set, each room recolours its scenery in its own Update.
    config->bTinting = true;
}

}  // namespace roam
