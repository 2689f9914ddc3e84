#include "core/scene_loader.h"

#include "platform/scene/component.h"

namespace roam {

namespace {

Ref<Component> registered;  // Turns null with the loading screen's component.
SceneLoader* current = nullptr;

}  // namespace

SceneLoader* SceneLoader::Current() { return registered ? current : nullptr; }

void SceneLoader::BecomeCurrent(Component& self) {
    registered = &self;
    current = this;
}

}  // namespace roam
