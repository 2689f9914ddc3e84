/*
 * Steps a screen through a ring of aircraft in two halves. `Update` turns the animator's "left"
 * and "right" into a `Step`, which moves the index and triggers "fade"; `SwitchImage` then changes
 * the picture and the models. Between the halves `clickBack` remembers the hologram's "click",
 * which `Step` lowers and `SwitchImage` raises again.
 */
#include "gadgets/screens/plane_info.h"

#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(DollhousePlaneInfo);

void DollhousePlaneInfo::Describe(Type<DollhousePlaneInfo>& type) {
    type.Field("infoScreenImages", &DollhousePlaneInfo::infoScreenImages).Required();
    type.Field("planeModels", &DollhousePlaneInfo::planeModels).Required();
    type.Field("holoObject", &DollhousePlaneInfo::holoObject);
    type.Field("currentPlaneModel", &DollhousePlaneInfo::currentPlaneModel).InspectOnly();
    type.Field("clickBack", &DollhousePlaneInfo::clickBack).InspectOnly();
    type.Method("SwitchImage", &DollhousePlaneInfo::SwitchImage);
}

void DollhousePlaneInfo::SwitchImage() {
    // An aircraft without a picture of its own leaves the last picture on the screen, while its
    // model still changes.
    if (const Ref<SpriteRenderer> screen = object->Find<SpriteRenderer>();
        screen && HasIndex(infoScreenImages, currentPlaneModel)) {
        screen->SetSprite(infoScreenImages[currentPlaneModel]);
    }
    if (clickBack && holoObject) holoObject->SetBool("click", true);
    for (int i = 0; i < Count(planeModels); ++i) {
        if (planeModels[i]->IsActive() != (i == currentPlaneModel)) planeModels[i]->SetActive(i == currentPlaneModel);
    }
}

void DollhousePlaneInfo::Update() {
    const Ref<Animator> display = object->Find<Animator>();
    if (!display) return;
    if (display->GetBool("left")) {
        // Lowered at once, so that one request makes one step and not one in every frame.
        display->SetBool("left", false);
        Step(-1);
    }
    if (display->GetBool("right")) {
        display->SetBool("right", false);
        Step(+1);
    }
}

void DollhousePlaneInfo::Step(int by) {
    const int count = Count(planeModels);
    currentPlaneModel += by;
    // The ring closes at both ends: with 3 models, 0 - 1 gives 2 and 2 + 1 gives 0.
    if (currentPlaneModel < 0) currentPlaneModel = count - 1;
    if (currentPlaneModel >= count) currentPlaneModel = 0;
    // Read before the next line lowers it, or there would be nothing to give back.
    clickBack = holoObject && holoObject->GetBool("click");
    if (holoObject) holoObject->SetBool("click", false);
    object->Find<Animator>()->SetTrigger("fade");
}

}  // namespace roam
