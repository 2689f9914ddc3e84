#include "gadgets/apparatus.h"

#include "platform/animation/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(DollhouseApparatus);

void DollhouseApparatus::Describe(Type<DollhouseApparatus>& type) {
    type.Field("boilingObject", &DollhouseApparatus::boilingObject);
    type.Field("glassBallObject", &DollhouseApparatus::glassBallObject);
}

void DollhouseApparatus::ResetApparatus() {
    for (const Ref<SpriteRenderer> liquid : {boilingObject, glassBallObject}) {
        if (liquid) liquid->color.a = 0;
    }
    if (const auto animator = object->Find<Animator>()) animator->SetTrigger("reset");
}

}  // namespace roam
