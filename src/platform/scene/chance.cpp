// Each component that draws chance has a stream of its own, so that adding, moving or removing any object or scene
// changes no other's draws.
#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace roam {
namespace {

constexpr std::string_view kKeptName = "kept/";

}  // namespace

RandomStream& World::ChanceOf(const void* drawer) {
    World& world = Current();
    const auto* component = static_cast<const Component*>(drawer);
    world.FollowSeedForChance();
    ChanceOfComponent& chance = world.chanceOfComponents[component];
    if (chance.owner.Get() != component) {
        chance.owner = const_cast<Component*>(component);
        chance.stream = RandomStream(world.ChanceName(*component));
    }
    return chance.stream;
}

std::string World::ChanceName(const Component& component) {
    const Object* root = component.object.Get();
    while (root->parent && root->parent != top.get()) root = root->parent;
    std::string name =
        root->persistent ? std::string(kKeptName) : sceneName + "#" + std::to_string(sceneVisits[sceneName]) + "/";
    name += component.object->Path() + "/" + component.GetType().name;
    return name + "#" + std::to_string(chanceNamesTaken[name]++);
}

void World::FollowSeedForChance() {
    if (chanceEpoch == Random::Epoch()) return;
    // A new seed starts everything again, as at the game's start.
    chanceEpoch = Random::Epoch();
    chanceOfComponents.clear();
    chanceNamesTaken.clear();
    sceneVisits.clear();
}

void World::NoteSceneEnteredForChance() {
    FollowSeedForChance();
    ++sceneVisits[sceneName];
    // The scene left draws no more, and the names of a visit are never used again; only what is kept goes on.
    std::erase_if(chanceOfComponents, [](const auto& entry) { return !entry.second.owner; });
    std::erase_if(chanceNamesTaken, [](const auto& entry) { return !entry.first.starts_with(kKeptName); });
}

}  // namespace roam
