/*
 * Turns YAML scenes, objects and templates into trees of ObjectDefinition. Expand and
 * ExpandTemplate call each other along a chain of "use": the innermost template lays the base, and
 * each user on the way out applies its fields, components, children and overrides on top. Children
 * go through the same steps by way of AddChild. Faults in single entries are logged and skipped,
 * so the rest still loads. The traits of scenes are shared between threads under a mutex and
 * dropped when the content revision changes.
 */
#include "platform/scene/definition.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#include "platform/lists.h"
#include "platform/log.h"
#include "platform/resources/content.h"

namespace roam {
namespace {

constexpr int kMaxTemplateDepth = 32;
// Keys that are handled by name elsewhere. Apply passes over them, or they would be reported as
// unknown components.
constexpr std::string_view kStructureKeys[] = {"name", "use",  "with",     "params", "partial",
                                               "if",   "each", "children", "set"};

using Entries = std::vector<Node::Entry>;

/// What the place where a template is used hands to it.
struct Use {
    std::string name;          ///< Of the object being made, which the template sees as $name.
    std::string templatePath;  ///< The outermost template of the object, seen as $template.
    Entries arguments;
    int depth = 0;
};

ObjectDefinition Expand(const Node& node, Use use);
void Apply(ObjectDefinition& definition, const Node& node, int depth);

const TypeInfo& ObjectType() { return *TypeInfo::Named("Object"); }
const TypeInfo* ComponentType(const std::string& key) {
    // What follows a "#" only tells several components of one type apart: "Animator#2" has the
    // type Animator, while the whole key identifies it.
    const TypeInfo* type = TypeInfo::Named(key.substr(0, key.find('#')));
    return type && type->create ? type : nullptr;
}

template <class Step>
void LogFaults(const Step& step) {
    try {
        step();
    } catch (const ContentError& error) {
        Log::Error(error.what());
    }
}

void Put(Entries& entries, const Node::Entry& entry) {
    // The newest entry wins and moves to the end.
    std::erase_if(entries, [&](const Node::Entry& old) { return old.key == entry.key; });
    entries.push_back(entry);
}

/// A null leaves the field as it was, which is what a parameter that was not given should do.
void SetField(FieldSettings& target, const std::string& name, const Node& value) {
    // The name is checked before the value, so a misspelt field is reported even when its value is
    // null.
    const FieldInfo* field = target.type->FindField(name);
    if (!field || field->inspectOnly) value.Fail(Concat("unknown field \"", name, "\" of ", target.key));
    if (!value) return;
    // Each field keeps one setting, so a user's value replaces the template's.
    std::erase_if(target.settings, [&](const FieldSettings::Setting& old) { return old.field == field; });
    target.settings.push_back({field, value});
}

void ApplyComponent(ObjectDefinition& definition, const std::string& key, const Node& fields) {
    const TypeInfo* type = ComponentType(key);
    if (!type) fields.Fail("unknown component \"" + key + "\"");
    auto& components = definition.components;
    auto component = std::ranges::find(components, key, &FieldSettings::key);
    // A scalar false, as in "Animator: false", takes away an inherited component. A true one adds
    // the component with no settings, or leaves the present one as it is.
    if (fields.IsScalar() && !fields.AsBool()) {
        if (component != components.end()) components.erase(component);
        return;
    }
    if (component == components.end()) component = components.insert(component, {key, type, fields, {}});
    if (fields.IsScalar()) return;
    for (const Node::Entry& entry : fields.Entries()) LogFaults([&] { SetField(*component, entry.key, entry.value); });
}

/// The shallowest object below `root` whose path ends so.
ObjectDefinition& FindBelow(ObjectDefinition& root, const std::string& pathEnd, const Node& where) {
    // A breadth-first walk, by index because the queue grows meanwhile. The slash in front makes
    // "panel/icon" match "/menu/panel/icon" but not "/sidepanel/icon". The root has an empty path,
    // so it never matches itself.
    std::vector<std::pair<ObjectDefinition*, std::string>> queue{{&root, ""}};
    for (size_t next = 0; next < queue.size(); ++next) {
        if (queue[next].second.ends_with("/" + pathEnd)) return *queue[next].first;
        for (ObjectDefinition& child : queue[next].first->children) {
            queue.emplace_back(&child, queue[next].second + "/" + child.name);
        }
    }
    where.Fail("there is no object \"" + pathEnd + "\" to override");
}

/// `key` is "[path/]Component.field" or "path.field".
void ApplyOverride(ObjectDefinition& root, const std::string& key, const Node& value) {
    // The last dot splits off the field: "door/Animator.speed" gives owner "door/Animator", field
    // "speed" and last part "Animator".
    const size_t dot = key.rfind('.');
    if (dot == key.npos) value.Fail("expected \"[path/]Component.field\" or \"path.field\"");
    const std::string owner = key.substr(0, dot);
    const std::string field = key.substr(dot + 1);
    const size_t lastBegin = owner.rfind('/') + 1;
    const std::string last = owner.substr(lastBegin);
    const TypeInfo* type = ComponentType(last);
    // An object may be named like a component type. Then the field decides: one that the type
    // lacks but objects have is set on the object.
    if (!type || (!type->FindField(field) && ObjectType().FindField(field))) {
        SetField(FindBelow(root, owner, value).own, field, value);
        return;
    }
    ObjectDefinition& target = lastBegin ? FindBelow(root, owner.substr(0, lastBegin - 1), value) : root;
    const auto component = std::ranges::find(target.components, last, &FieldSettings::key);
    // An override changes a component that is there; unlike ApplyComponent, it does not add one.
    if (component == target.components.end()) value.Fail("\"" + target.name + "\" has no " + last);
    SetField(*component, field, value);
}

bool IsLeftOut(const Node& node) {
    // Without an "if" the node stays. A null or the text "false" leaves it out, while other text
    // counts as yes, so a parameter holding a name can serve as the condition.
    return node.Has("if") && (!node["if"] || (node["if"].IsScalar() && node["if"].AsText() == "false"));
}

std::string NameOf(const Node& node) {
    if (node["name"]) return node["name"].AsText();
    if (!node["use"]) node.Fail("an object needs a name or a template");
    // "props/door" gives "door"; without a slash the whole text is the name.
    return node["use"].AsText().substr(node["use"].AsText().rfind('/') + 1);
}

/// A child that bears the name of an inherited one, and no template of its own, adds to that one.
void AddChild(ObjectDefinition& parent, int inheritedCount, const Node& node, int depth) {
    if (!node || IsLeftOut(node)) return;
    if (node.IsList()) {  // A list that came in through a parameter.
        for (const Node& child : node.Items()) AddChild(parent, inheritedCount, child, depth);
        return;
    }
    const std::string name = NameOf(node);
    // Only children present before this list began count as inherited, so two new siblings of one
    // name stay two objects. New children go on the end, which keeps the count right.
    const auto inheritedEnd = parent.children.begin() + inheritedCount;
    const auto inherited = std::ranges::find(parent.children.begin(), inheritedEnd, name, &ObjectDefinition::name);
    if (inherited != inheritedEnd && !node.Has("use")) {
        Apply(*inherited, node, depth);
    } else if (node.Has("each")) {
        int number = 0;
        for (const Node& place : node["each"].Items()) {
            // Each place gets a fresh expansion: "lamp" with two places makes lamp_1 and lamp_2.
            // The place is set afterwards and so wins over an "at" in the node itself.
            parent.children.push_back(Expand(node, {.name = Concat(name, "_", ++number), .depth = depth}));
            SetField(parent.children.back().own, "at", place);
        }
    } else {
        parent.children.push_back(Expand(node, {.name = name, .depth = depth}));
    }
}

void AddChildren(ObjectDefinition& parent, const Node& list, int depth) {
    const int inheritedCount = Count(parent.children);
    for (const Node& child : list.Items()) LogFaults([&] { AddChild(parent, inheritedCount, child, depth); });
}

void Apply(ObjectDefinition& definition, const Node& node, int depth) {
    for (const Node::Entry& entry : node.Entries()) {
        if (Includes(kStructureKeys, entry.key)) continue;
        LogFaults([&] {
            // Fields of the object come first; a key that is none of them must be a component.
            ObjectType().FindField(entry.key) ? SetField(definition.own, entry.key, entry.value)
                                              : ApplyComponent(definition, entry.key, entry.value);
        });
    }
    AddChildren(definition, node["children"], depth);
    // Overrides come last, so that they can reach children that were inherited or have just been
    // added.
    const Node overrides = node["set"];
    for (const Node::Entry& entry : overrides.Entries()) {
        LogFaults([&] { ApplyOverride(definition, entry.key, entry.value); });
    }
}

/// Fills in the template's parameters. Arguments that it does not declare go on to the template that it extends.
ObjectDefinition ExpandTemplate(const Node& reference, Use use) {
    const Node body = FindTemplate(reference.AsText());
    if (!body) reference.Fail("unknown template \"" + reference.AsText() + "\"");
    // The depth is handed on to children too, so a template that contains itself at any level ends
    // in an error at the 33rd nesting instead of recursing forever.
    if (++use.depth > kMaxTemplateDepth) reference.Fail("\"" + reference.AsText() + "\" contains itself");
    if (use.templatePath.empty()) use.templatePath = reference.AsText();

    Entries values{{"name", reference.MakeScalar(use.name)}, {"template", reference.MakeScalar(use.templatePath)}};
    const Node parameters = body["params"];
    for (const auto& [key, fallback] : parameters.Entries()) {
        const auto given = std::ranges::find(use.arguments, key, &Node::Entry::key);
        const bool isGiven = given != use.arguments.end() && given->value;
        // A default sees the built-in values and the parameters declared before it: after "width:
        // 2", "height: $width" gives 2. A null argument counts as not given.
        Put(values, {key, isGiven ? given->value : fallback.Substitute(body.MakeMap(values))});
        // What is left over goes on to the template that this one extends.
        if (given != use.arguments.end()) use.arguments.erase(given);
    }
    return Expand(body.Substitute(body.MakeMap(std::move(values))), std::move(use));
}

ObjectDefinition Expand(const Node& node, Use use) {
    ObjectDefinition definition;
    if (node["use"]) {
        Entries arguments = node["with"].Entries();
        for (const Node::Entry& outer : use.arguments) {
            // Arguments from further out win over "with". If door uses base with colour red, and
            // does not declare colour itself, a door made with colour blue hands blue to base. A
            // null from outside leaves the "with" value alone.
            if (outer.value) Put(arguments, outer);
        }
        use.arguments = std::move(arguments);
        // A copy of "use" is passed, so the depth raised inside does not change the one used for
        // this node below.
        definition = ExpandTemplate(node["use"], use);
    } else {
        // The chain ends here, so an argument still left was declared by no template along it.
        for (const auto& [key, value] : use.arguments) value.Fail("unknown parameter \"" + key + "\"");
        if (node.Has("with")) node.Fail("\"with\" needs \"use\"");
        definition.name = use.name;
        definition.templatePath = use.templatePath;
        definition.own = {"the object", &ObjectType(), node, {}};
    }
    // Each level overwrites this on the way out, so the outermost node expanded remains.
    definition.source = node;
    Apply(definition, node, use.depth);
    return definition;
}

// A scene's file is read whole as the scene loads and let go after, for only one scene lives at a time; what it says of
// the scene as a whole is asked for at other times, and kept.
// Guarded, for a scene that is soon to load is read on another thread.
std::mutex keepingTraits;
std::map<std::string, Node, std::less<>> sceneTraits;
int sceneTraitsRevision = -1;

Node KeepTraits(const std::string& name, const Node& file) {
    Node traits;
    for (const Node& root : file.Items()) {
        // If several entries carry traits, the last one counts.
        if (root.Has(kSceneTraitsKey)) traits = root[kSceneTraitsKey];
    }
    const std::lock_guard lock(keepingTraits);
    // Stores the present revision and compares the one before it; when they differ, the traits of
    // every scene are dropped, not just this one's.
    if (std::exchange(sceneTraitsRevision, Content::Revision()) != Content::Revision()) sceneTraits.clear();
    // A scene without traits is kept as an empty node, which spares reading its file again.
    return sceneTraits[name] = traits;
}

}  // namespace

ObjectDefinition ReadScene(const std::string& name) {
    ObjectDefinition scene{.name = name};
    const Node file = Content::YamlOnce(SceneFile(name));
    // The traits are kept while the file is at hand, so ReadSceneTraits need not read it again.
    KeepTraits(name, file);
    for (const Node& root : file.Items()) {
        if (root.Has(kSceneTraitsKey)) {
            root.AllowOnly({kSceneTraitsKey});
            continue;
        }
        // Nothing is inherited at the top of a scene, hence the 0: roots of the same name are not
        // merged.
        LogFaults([&] { AddChild(scene, 0, root, 0); });
    }
    return scene;
}

Node ReadSceneTraits(const std::string& name) {
    {
        // The lock must end with this block, because KeepTraits takes the same mutex and would
        // otherwise deadlock. Two threads may therefore both read the file; the later result
        // stays.
        const std::lock_guard lock(keepingTraits);
        const auto kept = sceneTraits.find(name);
        if (kept != sceneTraits.end() && sceneTraitsRevision == Content::Revision()) return kept->second;
    }
    if (!Content::Exists(SceneFile(name))) return {};
    return KeepTraits(name, Content::YamlOnce(SceneFile(name)));
}

// A missing name or unknown template of the object itself is not logged here but thrown to the
// caller.
ObjectDefinition ReadObject(const Node& node) { return Expand(node, {.name = NameOf(node)}); }

ObjectDefinition ReadTemplate(const std::string& path) {
    const Node body = FindTemplate(path);
    const std::string name = body["name"] ? body["name"].AsText() : path.substr(path.rfind('/') + 1);
    return ExpandTemplate(body.MakeScalar(path), {.name = name});
}

Node FindTemplate(const std::string& path) {
    if (const std::string file = "templates/" + path + ".yaml"; Content::Exists(file)) {
        const Node body = Content::Yaml(file);
        // A file with a "templates" key is a library, not a template. So "props/door" is sought
        // first in templates/props/door.yaml, then as the entry "door" of templates/props.yaml.
        if (!body.Has("templates")) return body;
    }
    const size_t slash = path.rfind('/');
    const std::string library = "templates/" + path.substr(0, slash) + ".yaml";
    // Without a slash there is no library to name, and the path built above goes unused.
    if (slash == path.npos || !Content::Exists(library)) return {};
    return Content::Yaml(library)["templates"][path.substr(slash + 1)];
}

std::string SceneFile(std::string_view name) { return Concat(kSceneFolder, "/", name, ".yaml"); }

std::vector<std::string> YamlNamesIn(const std::string& folder) {
    constexpr std::string_view kExtension = ".yaml";
    std::vector<std::string> names = Content::List(folder, kExtension);
    // Cuts the extension, then the folder and its slash: "scenes/menu.yaml" in "scenes" becomes
    // "menu".
    for (std::string& name : names) name = name.substr(0, name.size() - kExtension.size()).substr(folder.size() + 1);
    return names;
}

}  // namespace roam
