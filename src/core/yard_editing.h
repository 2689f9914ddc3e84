#pragma once

#include <optional>

#include "core/registered.h"
#include "platform/math/vector.h"
#include "platform/scene/ref.h"

namespace roam {

class Object;

/// What the camera and the player read of the yard's editor: whether its tools are out, and what a finger drags in
/// the yard. The editor (`home_ui`, menus/yard/yard_editor.h) is the one, and registers as it wakes.
/// `Current()` is the present scene's editor: null where the scene has none, or once it is destroyed.
class YardEditing : public Registered<YardEditing> {
public:
    /// False also in a scene without one.
    static bool IsEditing() { return Current() && Current()->isEditMode; }

    bool isEditMode = false;

    /// The yard item or handle that a finger drags; null for none.
    virtual Ref<Object> DraggedItem() const = 0;
    /// While editing, where the camera may stand for the camera that wants to stand there; none when it is free.
    virtual std::optional<Vec2> KeepCameraInYard(Vec2 camera) const = 0;

protected:
    ~YardEditing() = default;
};

}  // namespace roam
