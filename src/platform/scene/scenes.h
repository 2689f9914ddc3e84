#pragma once

#include "platform/scene/component.h"

namespace roam {

class Node;

/// A scene load under way.
struct SceneLoad {
    std::string name;
    /// While false the load stops at progress 0.9, with the old scene still running.
    bool allowActivation = true;
    float progress = 0;
    /// The old scene has ended and the new one has woken; or the load failed, which is logged as an error.
    bool isDone = false;
};

/// The running scene, scenes/<name>.yaml, together with the roots that are kept across scenes.
class Scenes {
public:
    static bool Exists(std::string_view name);
    static std::vector<std::string> AllNames();
    /// What the scene's file says of the scene as a whole, in an entry `- scene: {...}` beside its objects, for the
    /// game to read; null when it says nothing, or there is no such scene. The engine itself reads nothing of it.
    static Node Traits(const std::string& name);
    static const std::string& ActiveName();
    /// While the components of a scene that is being left are ending.
    static bool IsUnloading();
    /// How many scenes have been loaded since the engine started.
    static int LoadCount();

    /// Replaces the scene at the start of a later frame. Loads are served in order.
    static std::shared_ptr<SceneLoad> Load(std::string name);
    /// Reads the scene's file on another thread, for a load of it soon after to find it read. Harmless when it is read
    /// already, or when no load follows.
    static void ReadAhead(const std::string& name);

    /// The first one in hierarchy order, or all of them.
    template <class T>
    static Ref<T> Find(Inactive inactive = Inactive::Skip) {
        return Top().FindInChildren<T>(inactive);
    }
    template <class T>
    static std::vector<Ref<T>> FindAll(Inactive inactive = Inactive::Skip) {
        return Top().FindAllInChildren<T>(inactive);
    }

    /// By name or the end of a path.
    static Ref<Object> FindByName(std::string_view pathEnd, Inactive inactive = Inactive::Skip);
    static std::vector<Ref<Object>> FindAllByName(std::string_view pathEnd, Inactive inactive = Inactive::Skip);
    /// Active objects only.
    static std::vector<Ref<Object>> FindAllByTag(std::string_view tag);

    /// The unseen object whose children are the roots.
    static const Object& Top();
    /// Changes whenever an object or component is made, destroyed, re-parented or reordered, an object is switched on
    /// or off or given another layer: whatever was derived from the hierarchy can be kept for as long as this stays the
    /// same. Switching a component on or off changes nothing here, for searches find it either way.
    static uint64_t Revision();
};

}  // namespace roam
