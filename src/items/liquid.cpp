/*
 * Puts a liquid's level and colour on a sprite. The item writes both once on waking, into the
 * controller it finds among its children, and the controller then copies the level to its renderer
 * every frame.
 */
#include "items/liquid.h"

#include "platform/render/sprite_renderer.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(WaterSpriteController);
ROAM_COMPONENT(LiquidItem);

void WaterSpriteController::Describe(Type<WaterSpriteController>& type) {
    type.Field("fill", &WaterSpriteController::fill);
}

void WaterSpriteController::SetColor(Color color) {
    if (const Ref<SpriteRenderer> renderer = object->Find<SpriteRenderer>()) renderer->color = color;
}

void WaterSpriteController::Update() {
    if (const Ref<SpriteRenderer> renderer = object->Find<SpriteRenderer>()) renderer->liquidLevel = fill;
}

void LiquidItem::Describe(Type<LiquidItem>& type) {
    type.Field("color", &LiquidItem::color);
    type.Field("scale", &LiquidItem::scale);
    type.Field("maxScale", &LiquidItem::maxScale);
    type.Field("minScale", &LiquidItem::minScale);
}

void LiquidItem::Wake() {
    const Ref<WaterSpriteController> controller = object->FindInChildren<WaterSpriteController>();
    if (!controller) return;
    // Only stored here: the sprite shows it from the controller's next Update, whereas the colour
    // goes to the renderer at once.
    controller->fill = Level();
    controller->SetColor(color);
}

}  // namespace roam
