#pragma once

#include <optional>

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Node;
struct ObjectDefinition;

/// A tree of objects that can be made many times. "food/apple" is templates/food/apple.yaml, or the entry `apple` of
/// the library templates/food.yaml.
class Template {
public:
    static constexpr const char* kKind = "template";
    static std::shared_ptr<Template> Load(const std::string& path);
    static std::shared_ptr<Template> FromNode(const Node& node);
    /// The path of every template in the content.
    static std::vector<std::string> AllPaths();

    explicit Template(ObjectDefinition root);

    /// The name of its root.
    const std::string& Name() const;
    /// Whether its root has a component of exactly this type.
    bool Has(std::string_view typeName) const;
    const ObjectDefinition& Definition() const { return *root; }

private:
    std::shared_ptr<const ObjectDefinition> root;
};

/// Where a new object goes. What is left out stays as in the original, taken as local to the parent.
struct Placement {
    Ref<Object> parent;
    std::optional<Vec3> position;  ///< In the world.
    std::optional<float> angle;    ///< In the world.
    /// Runs on the placed object before anything in it wakes.
    std::function<void(Object&)> prepare;
};

/// Makes a template's objects, which wake before this returns. The root's name ends in "(Clone)".
///   Instantiate(stainEffect, {.parent = object, .position = spot})
Ref<Object> Instantiate(const Asset<Template>& source, const Placement& placement = {});
/// Copies a live object with its children and every described field. References inside the tree lead into the copy.
Ref<Object> Instantiate(Ref<Object> original, const Placement& placement = {});

}  // namespace roam
