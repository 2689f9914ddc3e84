#include "gadgets/twin_links.h"

#include "items/unique_id.h"
#include "platform/scene/scenes.h"

namespace roam {

namespace {

/// The other object of that unique name that is active, or put away, as asked.
Ref<Object> Namesake(const Object& of, bool active) {
    const Ref<UniqueID> own = of.Find<UniqueID>();
    if (!own || own->UniqueName.empty()) return nullptr;
    for (const Ref<UniqueID>& id : Scenes::FindAll<UniqueID>(Inactive::Include)) {
        if (id->object.Get() == &of || id->UniqueName != own->UniqueName) continue;
        if (id->object->IsActiveInHierarchy() == active) return id->object;
    }
    return nullptr;
}

}  // namespace

Ref<Object> PlayingPart(const Ref<Object>& sceneObject) {
    if (!sceneObject || sceneObject->IsActiveInHierarchy()) return sceneObject;
    const Ref<Object> twin = Namesake(*sceneObject, true);
    return twin ? twin : sceneObject;
}

Ref<Object> StoodInFor(const Object& twin) { return Namesake(twin, false); }

}  // namespace roam
