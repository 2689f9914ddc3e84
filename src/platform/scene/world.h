#pragma once

#include <array>
#include <deque>
#include <future>
#include <list>
#include <optional>
#include <unordered_map>

#include "platform/math/random.h"
#include "platform/scene/definition.h"
#include "platform/scene/scenes.h"
#include "platform/scene/scheduler.h"
#include "platform/scene/type_info.h"

namespace roam {

/// Owns every object and carries components through their lives. For the scene module and the engine only.
class World {
public:
    World();
    ~World();
    static World& Current();

    // The steps of a frame, which the engine puts in order.
    void ServeSceneLoads();
    void RunStarts();
    /// Starts whatever has not started yet, and then runs one phase.
    void Run(Phase phase);
    void DestroyPending();
    /// Calls every woken component of an active object.
    void Broadcast(const char* what, const std::function<void(Component&)>& call);
    /// Ends and frees everything, also what is kept across scenes.
    void Clear();
    /// Has the scene's file read and its templates worked in on another thread, for a load of it that is soon to come.
    void ReadAhead(const std::string& name);

    /// Brings the components at and below an object in line with the active flags: wakes, enables or disables them.
    void Refresh(Object& object);
    void Refresh(Component& component);
    /// Steps the revision on for a change of the hierarchy at or below `at`.
    void NoteChange(Object& at);
    void DestroyLater(Object& object, float delay);
    /// The stream of chance of a component, to open a `Random::Drawer` with around what runs on its behalf.
    static RandomStream& ChanceOf(const void* component);

    std::unique_ptr<Object> top;
    Scheduler scheduler;
    uint64_t revision = 0;
    std::string sceneName;
    bool isUnloading = false;
    int sceneLoadCount = 0;
    std::deque<std::shared_ptr<SceneLoad>> sceneLoads;

private:
    static constexpr int kFramePhases = static_cast<int>(Phase::LateUpdate) + 1;
    /// The running components of active objects that have a frame phase, in hierarchy order.
    static void GatherPhased(const Object& object, std::vector<Component*>& found);
    static bool IsPhased(const Component& component) { return component.GetType().phases % (1 << kFramePhases) != 0; }

    /// What runs below one root in each phase, in the order of the types and then of the hierarchy, with how many
    /// there are of each order.
    struct PhasedRoot {
        const Object* root;
        std::array<std::vector<Ref<Component>>, kFramePhases> lists;
        std::array<std::vector<std::pair<int, size_t>>, kFramePhases> orders;
    };

    struct DoomedObject {
        Ref<Object> object;
        double dueAt;
    };

    static void Invoke(Component& component, const char* name, void (Component::*method)());
    void SwitchScene(const std::string& name);
    /// Content does not change while the engine runs, so the scenes entered last are built again from their kept
    /// definitions, with their templates already worked in: a child goes back and forth between the town and a house.
    const ObjectDefinition& SceneDefinition(const std::string& name);
    /// Marks `at` and what lies above it as changed in the current revision.
    void MarkChanged(Object& at);
    /// The child of the top that `object` is in, or the outermost object above it when it is not in the tree; null
    /// for the top itself.
    const Object* RootOf(const Object& object) const;
    void UpdateActiveFlags(Object& object, std::vector<Ref<Component>>& affected);
    void RebuildPhaseLists();
    static void ListPhased(const Object& root, PhasedRoot& entry);
    /// Whether the components that begin to run as `object` is refreshed may join the phase lists in place of a
    /// rebuild: it is the last root, and nothing below it has started, so nothing of it is listed yet.
    bool MayJoinPhaseLists(const Object& object) const;
    static bool AnyStarted(const Object& object);
    /// Adds what runs below the roots that joined to the end of its order in each list, where a rebuild would put it.
    void JoinPhaseLists();
    void EndAndFree(const std::vector<Ref<Object>>& objects);
    void End(Component& component);

    /// Names the stream of a component that draws for the first time since the game was seeded: its scene and the
    /// how-manieth visit of it this is (none for what is kept across scenes), its path and its type, and how many
    /// have drawn under that name before it, for copies of one template side by side.
    std::string ChanceName(const Component& component);
    void NoteSceneEnteredForChance();
    /// Forgets every stream once the game has been seeded again.
    void FollowSeedForChance();

    struct ChanceOfComponent {
        Ref<Component> owner;  ///< Null once it is gone: another may come to the same address.
        RandomStream stream{""};
    };
    std::unordered_map<const Component*, ChanceOfComponent> chanceOfComponents;
    std::unordered_map<std::string, int> chanceNamesTaken;
    std::unordered_map<std::string, int> sceneVisits;
    uint32_t chanceEpoch = 0;

    std::vector<Ref<Component>> unstarted;
    std::array<std::vector<Ref<Component>>, kFramePhases> phaseLists;
    uint64_t phaseListRevision = 0;
    bool phaseListsStale = false;  ///< A component with a frame phase has begun to run since they were gathered.
    /// What each active root had running at `phasedRootsRevision`, gathered again only below the roots that have
    /// changed since or where a component has begun to run (`startedRoots`): most changes are to a few objects, and
    /// the rest of a furnished scene is as it was.
    std::vector<PhasedRoot> phasedRoots;
    uint64_t phasedRootsRevision = 0;
    std::vector<const Object*> startedRoots;
    /// New roots at the end of the tree, whose components join the lists before the next phase runs: a car that drives
    /// into the town does not gather the whole town again.
    std::vector<Ref<Object>> joiningRoots;
    const Object* rootBeingJoined = nullptr;  ///< The root being refreshed, while it may still join them.
    std::vector<DoomedObject> doomedObjects;
    /// The scene and the one left for it, which is where a child most often goes next; any other is read behind the
    /// cover that rises before it.
    static constexpr size_t kKeptSceneDefinitions = 2;
    std::list<ObjectDefinition> sceneDefinitions;  ///< The last entered first.
    /// A scene that is being read on another thread, for `SceneDefinition` to take. Declared last, for it to be waited
    /// for before the rest goes.
    struct ReadingAhead {
        std::string name;
        std::future<ObjectDefinition> definition;
    };
    std::optional<ReadingAhead> readingAhead;
};

}  // namespace roam
