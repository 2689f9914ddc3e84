/*
 * Turns a definition or a live object into a tree of unwoken objects under a temporary holder, and
 * moves such a tree into the world. Building takes two passes: the objects and components are all
 * made first, and then their fields are loaded or copied. Finish calls OnBuilt once both are done.
 * Placing is a separate step, so a caller can still change the tree or throw it away.
 */
#include "platform/scene/tree_builder.h"

#include <algorithm>
#include <unordered_map>

#include "platform/lists.h"
#include "platform/log.h"
#include "platform/scene/world.h"

namespace roam {
namespace {

/// Authored ids begin at a multiple of this that follows from the scene's name, to keep clear of those of kept objects.
constexpr int kIdsPerScene = 1 << 15;
// The last range begins at 32767 * 32768 + 1 = 1073709057, which still fits an int.
constexpr int kIdRanges = 1 << 15;

/// Of a type's fields, those that content must give, in their order. Looked up at every build, and a component may
/// have a hundred fields of which none is required.
const std::vector<const FieldInfo*>& RequiredFields(const TypeInfo& type) {
    // The lists point into the types' own field tables, so a table must be complete before the
    // first build that uses it.
    static std::unordered_map<const TypeInfo*, std::vector<const FieldInfo*>> known;
    const auto [entry, isNew] = known.try_emplace(&type);
    if (isNew) {
        for (const FieldInfo& field : type.fields) {
            if (field.required) entry->second.push_back(&field);
        }
    }
    return entry->second;
}

void LoadSettings(Referable& target, const FieldSettings& given, Object& object, const Node& objectSource) {
    for (const auto& [field, value] : given.settings) {
        // Each setting has its own try, so that one bad value does not keep the later fields from
        // loading.
        try {
            field->Load(&target, value, {&object});
        } catch (const ContentError& error) {
            Log::Error(error.what(), " (", object.Path(), ", ", field->name, ")");
        } catch (const std::exception& error) {
            Log::Error(value.Where(), ": ", error.what());
        }
    }
    for (const FieldInfo* field : RequiredFields(*given.type)) {
        // A field counts as given once content names it, even if its value failed to load above.
        if (!std::ranges::count(given.settings, field, &FieldSettings::Setting::field)) {
            Log::Error(objectSource.Where(), ": ", given.key, " of ", object.Path(), " needs \"", field->name, "\"");
        }
    }
}

/// A second pass, once every object exists, so that references can point forward.
void LoadFields(Object& object, const ObjectDefinition& definition) {
    LoadSettings(object, definition.own, object, definition.source);
    // MakeObjects attached components and adopted children in the definition's order, so equal
    // indexes belong together here and below.
    for (int i = 0; i < Count(definition.components); ++i) {
        LoadSettings(*object.OwnedComponents()[i], definition.components[i], object, definition.source);
    }
    for (int i = 0; i < Count(definition.children); ++i) LoadFields(*object.Child(i), definition.children[i]);
}

// Needs the whole tree in `copies` beforehand, since a field may refer to an object that comes
// later in the tree.
void CopyFields(Object& copy, const Object& original, const CloneMap& copies) {
    for (int i = 0; i < Count(original.OwnedComponents()); ++i) {
        const Component* from = original.OwnedComponents()[i].get();
        for (const FieldInfo& field : from->GetType().fields) field.Copy(copy.OwnedComponents()[i].get(), from, copies);
    }
    for (int i = 0; i < original.ChildCount(); ++i) CopyFields(*copy.Child(i), *original.Child(i), copies);
}

}  // namespace

std::unique_ptr<Object> TreeBuilder::BuildScene(const ObjectDefinition& scene) {
    std::unique_ptr<Object> holder(new Object);
    // A name whose hash leaves 3 gets ids from 3 * 32768 + 1 = 98305 upwards. They depend on the
    // name and the order of objects, so inserting an object shifts the ids of those after it.
    int nextId = static_cast<int>(StableHash(scene.name) % kIdRanges) * kIdsPerScene + 1;
    for (const ObjectDefinition& root : scene.children) MakeObjects(*holder, root, &nextId);
    for (int i = 0; i < Count(scene.children); ++i) LoadFields(*holder->Child(i), scene.children[i]);
    return Finish(std::move(holder), scene.name);
}

std::unique_ptr<Object> TreeBuilder::Build(const ObjectDefinition& root) {
    std::unique_ptr<Object> holder(new Object);
    MakeObjects(*holder, root, nullptr);
    LoadFields(*holder->Child(0), root);
    return Finish(std::move(holder));
}

std::unique_ptr<Object> TreeBuilder::Copy(const Object& original) {
    std::unique_ptr<Object> holder(new Object);
    CloneMap copies;
    CopyObjects(*holder, original, copies);
    CopyFields(*holder->Child(0), original, copies);
    return Finish(std::move(holder));
}

Ref<Object> TreeBuilder::Place(std::unique_ptr<Object> holder, const Placement& placement) {
    World& world = World::Current();
    // Without a parent the object becomes a root of the world.
    const Ref<Object> root = &(placement.parent ? *placement.parent : *world.top).Adopt(holder->Child(0)->Detach());
    // Position and angle are world values, so they are set only after adoption, when the new
    // parent is known.
    if (placement.position) root->SetPosition(*placement.position);
    if (placement.angle) root->SetAngle(*placement.angle);
    if (placement.prepare) placement.prepare(*root);
    // This wakes the tree, and so it has to follow the placing and `prepare`.
    world.Refresh(*root);
    return root;
}

void TreeBuilder::MakeObjects(Object& parent, const ObjectDefinition& definition, int* nextId) {
    Object& object = parent.Adopt(std::unique_ptr<Object>(new Object));
    object.name = definition.name;
    object.templatePath = definition.templatePath;
    // The counter is shared by the whole recursion, and a parent takes its number before its
    // children. Templates pass null and leave the id alone.
    if (nextId) object.instanceId = (*nextId)++;
    for (const FieldSettings& component : definition.components) object.Attach(*component.type);
    for (const ObjectDefinition& child : definition.children) MakeObjects(object, child, nextId);
}

void TreeBuilder::CopyObjects(Object& parent, const Object& original, CloneMap& copies) {
    Object& copy = parent.Adopt(std::unique_ptr<Object>(new Object));
    // These members are copied by hand, as CopyFields goes through the components' fields only.
    // The original's instanceId is not taken over.
    copy.name = original.name;
    copy.tag = original.tag;
    copy.templatePath = original.templatePath;
    copy.layer = original.layer;
    copy.active = original.active;
    copy.localPosition = original.localPosition;
    copy.localAngle = original.localAngle;
    copy.localScale = original.localScale;
    copies.Add(original, copy);
    // Attaching in the original's order lets CopyFields pair the components by index.
    for (const auto& component : original.components) copies.Add(*component, copy.Attach(component->GetType()));
    for (const auto& child : original.children) CopyObjects(copy, *child, copies);
}

std::unique_ptr<Object> TreeBuilder::Finish(std::unique_ptr<Object> holder, const std::string& scene) {
    // An OnBuilt may itself build a template, which sets this to "" for a while. Putting the outer
    // name back keeps it right for the components still to come.
    const std::string outer = std::exchange(sceneBeingBuilt, scene);
    // Components on inactive objects are told as well, long before they may wake.
    for (const Ref<Component> component : holder->FindAllInChildren<Component>(Inactive::Include)) {
        component->RunGuarded("OnBuilt", [&] { component->OnBuilt(); });
    }
    sceneBeingBuilt = outer;
    return holder;
}

}  // namespace roam
