#pragma once

#include "platform/scene/definition.h"
#include "platform/scene/template.h"

namespace roam {

/// Makes trees of objects that have not woken. Each comes as the child or children of a holder, which stands in for
/// the world, so that references resolve within the tree alone.
class TreeBuilder {
public:
    static std::unique_ptr<Object> BuildScene(const ObjectDefinition& scene);
    static std::unique_ptr<Object> Build(const ObjectDefinition& root);
    static std::unique_ptr<Object> Copy(const Object& original);

    /// For OnBuilt: the scene that the tree is of; "" for a template or a copy.
    static const std::string& SceneBeingBuilt() { return sceneBeingBuilt; }

    /// Moves the holder's one child into the world, where it wakes.
    static Ref<Object> Place(std::unique_ptr<Object> holder, const Placement& placement);

private:
    static void MakeObjects(Object& parent, const ObjectDefinition& definition, int* nextId);
    static void CopyObjects(Object& parent, const Object& original, CloneMap& copies);
    static std::unique_ptr<Object> Finish(std::unique_ptr<Object> holder, const std::string& scene = "");

    static inline std::string sceneBeingBuilt;
};

}  // namespace roam
