/*
 * Answers for the running scene out of the current World, and for scenes at rest out of the
 * content. Searches by name or tag walk the tree below the unseen top object and gather matches in
 * hierarchy order. Loading only adds a request to the world's list and hands back the record in
 * which it can be followed.
 */
#include "platform/scene/scenes.h"

#include "platform/resources/content.h"
#include "platform/scene/definition.h"
#include "platform/scene/world.h"

namespace roam {
namespace {

template <class Test>
void CollectBelow(const Object& object, Inactive inactive, const Test& test, std::vector<Ref<Object>>& found) {
    for (const auto& child : object.OwnedChildren()) {
        // Skipping an object skips all that is below it too.
        if (inactive == Inactive::Skip && !child->IsActive()) continue;
        // Tested before its children are visited, which puts a parent ahead of its descendants in
        // the result.
        if (test(*child)) found.push_back(child.get());
        CollectBelow(*child, inactive, test, found);
    }
}

}  // namespace

bool Scenes::Exists(std::string_view name) { return Content::Exists(SceneFile(name)); }

std::vector<std::string> Scenes::AllNames() { return YamlNamesIn("scenes"); }

Node Scenes::Traits(const std::string& name) { return ReadSceneTraits(name); }

const std::string& Scenes::ActiveName() { return World::Current().sceneName; }

std::shared_ptr<SceneLoad> Scenes::Load(std::string name) {
    // The list and the caller share one record, so the caller can still clear allowActivation
    // after this returns.
    return World::Current().sceneLoads.emplace_back(std::make_shared<SceneLoad>(SceneLoad{.name = std::move(name)}));
}

void Scenes::ReadAhead(const std::string& name) {
    // A name without a scene file is passed over in silence.
    if (Exists(name)) World::Current().ReadAhead(name);
}

Ref<Object> Scenes::FindByName(std::string_view pathEnd, Inactive inactive) {
    const std::vector<Ref<Object>> all = FindAllByName(pathEnd, inactive);
    return all.empty() ? nullptr : all.front();
}

std::vector<Ref<Object>> Scenes::FindAllByName(std::string_view pathEnd, Inactive inactive) {
    std::vector<Ref<Object>> found;
    CollectBelow(
        Top(), inactive, [&](const Object& object) { return object.PathEndsWith(pathEnd); }, found);
    return found;
}

std::vector<Ref<Object>> Scenes::FindAllByTag(std::string_view tag) {
    std::vector<Ref<Object>> found;
    CollectBelow(
        Top(), Inactive::Skip, [&](const Object& object) { return object.tag == tag; }, found);
    return found;
}

const Object& Scenes::Top() { return *World::Current().top; }

bool Scenes::IsUnloading() { return World::Current().isUnloading; }

int Scenes::LoadCount() { return World::Current().sceneLoadCount; }

uint64_t Scenes::Revision() { return World::Current().revision; }

}  // namespace roam
