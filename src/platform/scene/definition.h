#pragma once

#include "platform/scene/type_info.h"

namespace roam {

/// The fields that content gives a component or an object, after all overrides.
struct FieldSettings {
    struct Setting {
        const FieldInfo* field;
        Node value;
    };

    std::string key;  ///< "BoxCollider", or "BoxCollider#2" for a second one.
    const TypeInfo* type = nullptr;
    Node source;
    std::vector<Setting> settings;
};

/// An object as content describes it, with templates, parameters and overrides worked in.
struct ObjectDefinition {
    std::string name;
    std::string templatePath;
    Node source;
    FieldSettings own;
    std::vector<FieldSettings> components;
    std::vector<ObjectDefinition> children;
};

// A faulty child or field is logged and left out, so that one run shows every fault. Anything worse throws
// ContentError.

/// A definition named after the scene, whose children are the scene's roots.
ObjectDefinition ReadScene(const std::string& name);
/// An entry of a scene's file that is no object: what the file says of the scene as a whole, for the game to read.
inline constexpr char kSceneTraitsKey[] = "scene";
/// That entry's map; null when the file has none, or there is no such scene.
Node ReadSceneTraits(const std::string& name);
ObjectDefinition ReadObject(const Node& node);
/// The template as it is with no parameters given.
ObjectDefinition ReadTemplate(const std::string& path);

/// What is written for a template; null when there is none.
Node FindTemplate(const std::string& path);
/// Where the scenes' files lie, below the content's roots.
constexpr std::string_view kSceneFolder = "scenes";
std::string SceneFile(std::string_view name);
/// The YAML files below a content folder, without the folder and the extension.
std::vector<std::string> YamlNamesIn(const std::string& folder);

}  // namespace roam
