/*
 * Finds templates in the content and makes new objects from them or from live objects. A template
 * holds one constant definition, from which each Instantiate has a fresh tree built, marked as a
 * clone and placed.
 */
#include "platform/scene/template.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/resources/content.h"
#include "platform/scene/tree_builder.h"

namespace roam {
namespace {

Ref<Object> PlaceAsClone(std::unique_ptr<Object> holder, const Placement& placement) {
    // Renamed while still under the holder, so that `prepare` and waking components see the final
    // name. A copy of "Apple(Clone)" becomes "Apple(Clone)(Clone)".
    holder->Child(0)->name += "(Clone)";
    return TreeBuilder::Place(std::move(holder), placement);
}

}  // namespace

Template::Template(ObjectDefinition root) : root(std::make_shared<const ObjectDefinition>(std::move(root))) {}

std::shared_ptr<Template> Template::Load(const std::string& path) {
    const Node body = FindTemplate(path);
    // A partial entry gives null, like a path that finds nothing. AllPaths lists partial entries
    // too, so whoever loads its paths must expect null.
    return body && !body["partial"] ? std::make_shared<Template>(ReadTemplate(path)) : nullptr;
}

std::shared_ptr<Template> Template::FromNode(const Node& node) { return std::make_shared<Template>(ReadObject(node)); }

std::vector<std::string> Template::AllPaths() {
    std::vector<std::string> paths;
    for (const std::string& name : YamlNamesIn("templates")) {
        try {
            const Node file = Content::Yaml("templates/" + name + ".yaml");
            const Node library = file["templates"];
            // Without `templates` the file is itself one template, and its own name is the path.
            if (!library) paths.push_back(name);
            for (const Node::Entry& entry : library.Entries()) paths.push_back(name + "/" + entry.key);
        } catch (const ContentError& error) {
            // One broken file is logged and the listing goes on with the next.
            Log::Error(error.what());
        }
    }
    return paths;
}

const std::string& Template::Name() const { return root->name; }

bool Template::Has(std::string_view typeName) const {
    return std::ranges::count(root->components, TypeInfo::Named(typeName), &FieldSettings::type) > 0;
}

Ref<Object> Instantiate(const Asset<Template>& source, const Placement& placement) {
    return PlaceAsClone(TreeBuilder::Build(source->Definition()), placement);
}

Ref<Object> Instantiate(Ref<Object> original, const Placement& placement) {
    return PlaceAsClone(TreeBuilder::Copy(*original), placement);
}

}  // namespace roam
