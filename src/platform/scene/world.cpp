#include "platform/scene/world.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/lists.h"
#include "platform/log.h"
#include "platform/scene/definition.h"
#include "platform/scene/time.h"
#include "platform/scene/tree_builder.h"

namespace roam {
namespace {

constexpr float kHeldProgress = 0.9f;
constexpr size_t kPrefetchAhead = 8;

struct PhaseCallback {
    const char* name;
    void (Component::*method)();
};
constexpr PhaseCallback kPhaseCallbacks[] = {{"FixedUpdate", &Component::FixedUpdate},
                                             {"Update", &Component::Update},
                                             {"Animate", &Component::Animate},
                                             {"Pose", &Component::Pose},
                                             {"LateUpdate", &Component::LateUpdate}};

World* current = nullptr;

bool IsBelow(const Object& object, const Object& ancestor) {
    for (const Object* above = &object; above; above = above->Parent().Get()) {
        if (above == &ancestor) return true;
    }
    return false;
}

void SortByTypeOrder(std::vector<Ref<Component>>& components) {
    std::erase_if(components, [](Ref<Component> component) { return !component; });
    const auto order = [](const Ref<Component>& component) { return component->GetType().order; };
    // A list in order already is left as it is: a stable sort would still take a buffer and move every entry.
    if (!std::ranges::is_sorted(components, {}, order)) std::ranges::stable_sort(components, {}, order);
}

}  // namespace

World::World() : top(new Object) {
    if (current) throw std::logic_error("there is an engine already");
    current = this;
    top->activeInHierarchy = true;
    // No two worlds share a revision, so that nothing derived from the last one looks fresh.
    static uint64_t worlds = 0;
    revision = ++worlds << 40;
}

World::~World() {
    Clear();
    current = nullptr;
}

World& World::Current() {
    if (!current) throw std::logic_error("there is no engine");
    return *current;
}

void World::Invoke(Component& component, const char* name, void (Component::*method)()) {
    const Random::Drawer drawing(&component, &ChanceOf);
    try {
        (component.*method)();
    } catch (const std::exception& error) {
        component.ReportFailure(name, error);
    }
}

void World::ServeSceneLoads() {
    if (sceneLoads.empty()) return;
    const std::shared_ptr<SceneLoad> load = sceneLoads.front();
    if (load->progress < kHeldProgress) {
        load->progress = kHeldProgress;
    } else if (load->allowActivation) {
        sceneLoads.pop_front();
        try {
            SwitchScene(load->name);
        } catch (const ContentError& error) {
            Log::Error(error.what());
        }
        load->progress = 1;
        load->isDone = true;
    }
}

const ObjectDefinition& World::SceneDefinition(const std::string& name) {
    const auto found = std::ranges::find(sceneDefinitions, name, &ObjectDefinition::name);
    if (found != sceneDefinitions.end()) {
        sceneDefinitions.splice(sceneDefinitions.begin(), sceneDefinitions, found);
    } else {
        std::optional<ReadingAhead> read;
        if (readingAhead && readingAhead->name == name) read = std::exchange(readingAhead, std::nullopt);
        // A file that could not be read throws here as it would have at once.
        sceneDefinitions.push_front(read ? read->definition.get() : ReadScene(name));
        if (sceneDefinitions.size() > kKeptSceneDefinitions) sceneDefinitions.pop_back();
    }
    return sceneDefinitions.front();
}

// Reading a large scene takes a frame of its own, which the cover that rises before a load hides. What it reads is
// parsed content, which no one changes while the engine runs.
void World::ReadAhead(const std::string& name) {
    if (readingAhead && readingAhead->name == name) return;
    if (std::ranges::find(sceneDefinitions, name, &ObjectDefinition::name) != sceneDefinitions.end()) return;
    readingAhead.reset();
    readingAhead = ReadingAhead{name, std::async(std::launch::async, [name] { return ReadScene(name); })};
}

void World::SwitchScene(const std::string& name) {
    const ObjectDefinition& scene = SceneDefinition(name);
    std::vector<Ref<Object>> old = top->Children();
    std::erase_if(old, [](Ref<Object> root) { return root->persistent; });
    isUnloading = true;
    EndAndFree(old);
    isUnloading = false;

    sceneName = name;
    ++sceneLoadCount;
    NoteSceneEnteredForChance();
    const std::unique_ptr<Object> holder = TreeBuilder::BuildScene(scene);
    // Each new root is marked, for a search kept from before may have known another one at the same address.
    ++revision;
    for (auto& root : std::exchange(holder->children, {})) MarkChanged(top->Adopt(std::move(root)));
    Refresh(*top);
}

void World::NoteChange(Object& at) {
    ++revision;
    MarkChanged(at);
}

void World::MarkChanged(Object& at) {
    for (Object* above = &at; above; above = above->parent) above->subtreeRevision = revision;
}

const Object* World::RootOf(const Object& object) const {
    const Object* root = &object;
    while (root->parent && root->parent != top.get()) root = root->parent;
    return root == top.get() ? nullptr : root;
}

void World::Refresh(Object& object) {
    const bool mayJoin = phaseListRevision == revision && !phaseListsStale && MayJoinPhaseLists(object);
    const uint64_t before = revision;
    const Object* const outer = std::exchange(rootBeingJoined, mayJoin ? &object : nullptr);
    std::vector<Ref<Component>> affected;
    UpdateActiveFlags(object, affected);
    NoteChange(object);
    SortByTypeOrder(affected);
    for (const Ref<Component> component : affected) {
        if (component) Refresh(*component);
    }
    rootBeingJoined = outer;
    // Should the wakes have changed anything else, the lists are gathered again.
    if (mayJoin && revision == before + 1 && !phaseListsStale) {
        if (std::ranges::find(joiningRoots, Ref(&object)) == joiningRoots.end()) joiningRoots.push_back(&object);
        phaseListRevision = revision;
    }
}

bool World::MayJoinPhaseLists(const Object& object) const {
    return object.parent == top.get() && top->children.back().get() == &object && !AnyStarted(object);
}

bool World::AnyStarted(const Object& object) {
    return std::ranges::any_of(object.components, [](const auto& component) { return component->hasStarted; }) ||
           std::ranges::any_of(object.children, [](const auto& child) { return AnyStarted(*child); });
}

void World::UpdateActiveFlags(Object& object, std::vector<Ref<Component>>& affected) {
    const bool isTop = &object == top.get();
    const bool active = isTop || (object.active && object.parent && object.parent->activeInHierarchy);
    if (!isTop && active == object.activeInHierarchy) return;
    object.activeInHierarchy = active;
    for (const auto& component : object.components) {
        affected.push_back(component.get());
        if (!active) component->StopRoutines();
    }
    for (const auto& child : object.children) UpdateActiveFlags(*child, affected);
}

// Each callback may switch things on and off again, so the flags are read afresh after every one.
void World::Refresh(Component& component) {
    if (!component.hasWoken && !component.hasEnded && component.object->activeInHierarchy) {
        component.hasWoken = true;
        Invoke(component, "Wake", &Component::Wake);
    }
    const bool shouldRun = component.hasWoken && !component.hasEnded && component.IsActiveAndEnabled();
    if (shouldRun == component.isRunning) return;
    component.isRunning = shouldRun;
    // Searches find switched-off components too, so this changes no revision: only the lists of what runs each frame
    // may lack it now. One that stops keeps its place there and is passed over; one below a root that is joining them
    // comes with that root.
    if (shouldRun && IsPhased(component) && !(rootBeingJoined && IsBelow(*component.object, *rootBeingJoined))) {
        phaseListsStale = true;
        startedRoots.push_back(RootOf(*component.object));
    }
    if (shouldRun && !component.hasStarted) unstarted.push_back(&component);
    if (shouldRun) {
        Invoke(component, "OnEnable", &Component::OnEnable);
    } else {
        Invoke(component, "OnDisable", &Component::OnDisable);
    }
}

void World::RunStarts() {
    while (!unstarted.empty()) {
        std::vector<Ref<Component>> batch = std::exchange(unstarted, {});
        SortByTypeOrder(batch);
        for (const Ref<Component> component : batch) {
            if (!component || !component->isRunning || component->hasStarted) continue;
            component->hasStarted = true;
            Invoke(*component, "Start", &Component::Start);
        }
    }
}

void World::Run(Phase phase) {
    RunStarts();
    if (phaseListRevision != revision || phaseListsStale) {
        RebuildPhaseLists();
    } else if (!joiningRoots.empty()) {
        JoinPhaseLists();
    }
    const PhaseCallback& callback = kPhaseCallbacks[static_cast<int>(phase)];
    const std::vector<Ref<Component>>& list = phaseLists[static_cast<int>(phase)];
    for (size_t index = 0; index < list.size(); ++index) {
        // The components lie all over memory, and a frame's drawing has since filled the caches.
        if (index + kPrefetchAhead < list.size()) list[index + kPrefetchAhead].Prefetch();
        Component* component = list[index].Get();
        if (component && component->isRunning && component->hasStarted)
            Invoke(*component, callback.name, callback.method);
    }
}

void World::RebuildPhaseLists() {
    // A root that nothing has changed below, and where nothing has begun to run, has what it had: what has stopped
    // since is passed over all the same, as it would be were it still listed.
    const std::vector<const Object*> started = std::exchange(startedRoots, {});
    const bool mayKeep = phasedRootsRevision != 0 && !Includes(started, nullptr);
    std::vector<PhasedRoot> kept = std::exchange(phasedRoots, {});
    auto next = kept.begin();  // The roots keep their order.
    for (const auto& root : top->children) {
        if (!root->active) continue;
        PhasedRoot& entry = phasedRoots.emplace_back(PhasedRoot{root.get(), {}});
        const bool same = mayKeep && root->subtreeRevision <= phasedRootsRevision && !Includes(started, root.get());
        const auto old = same ? std::ranges::find(next, kept.end(), root.get(), &PhasedRoot::root) : kept.end();
        if (old != kept.end()) {
            entry.lists = std::move(old->lists);
            entry.orders = std::move(old->orders);
            next = old + 1;
        } else {
            ListPhased(*root, entry);
        }
    }
    phasedRootsRevision = revision;
    // The roots' lists put together an order at a time, with no order asked of any component.
    for (int phase = 0; phase < kFramePhases; ++phase) {
        std::vector<int> orders;
        for (const PhasedRoot& entry : phasedRoots) {
            for (const auto& [order, count] : entry.orders[phase]) orders.push_back(order);
        }
        std::ranges::sort(orders);
        orders.erase(std::unique(orders.begin(), orders.end()), orders.end());
        std::vector<Ref<Component>>& list = phaseLists[phase];
        list.clear();
        // For each root, the next of its orders, and where that order's entries begin.
        std::vector<std::pair<size_t, size_t>> read(phasedRoots.size());
        for (const int order : orders) {
            for (size_t i = 0; i < phasedRoots.size(); ++i) {
                const PhasedRoot& entry = phasedRoots[i];
                auto& [run, first] = read[i];
                if (run == entry.orders[phase].size() || entry.orders[phase][run].first != order) continue;
                const auto from = entry.lists[phase].begin() + static_cast<std::ptrdiff_t>(first);
                first += entry.orders[phase][run++].second;
                list.insert(list.end(), from, entry.lists[phase].begin() + static_cast<std::ptrdiff_t>(first));
            }
        }
    }
    phaseListRevision = revision;
    phaseListsStale = false;
    joiningRoots.clear();
}

void World::ListPhased(const Object& root, PhasedRoot& entry) {
    std::vector<Component*> phased;
    GatherPhased(root, phased);
    // Few types ask for an order, so one list for each order costs less than sorting.
    std::map<int, std::vector<Component*>> byOrder;
    for (Component* component : phased) byOrder[component->GetType().order].push_back(component);
    for (int phase = 0; phase < kFramePhases; ++phase) {
        for (const auto& [order, components] : byOrder) {
            const size_t before = entry.lists[phase].size();
            for (Component* component : components) {
                if (component->GetType().Overrides(static_cast<Phase>(phase))) entry.lists[phase].push_back(component);
            }
            if (entry.lists[phase].size() > before)
                entry.orders[phase].emplace_back(order, entry.lists[phase].size() - before);
        }
    }
}

void World::JoinPhaseLists() {
    std::vector<Component*> phased;
    for (const Ref<Object>& root : std::exchange(joiningRoots, {})) {
        if (root && root->active) GatherPhased(*root, phased);
    }
    const auto order = [](const Ref<Component>& component) { return component->GetType().order; };
    for (int phase = 0; phase < kFramePhases; ++phase) {
        std::vector<Ref<Component>>& list = phaseLists[phase];
        // What was freed leaves null entries, which would hide the orders from the search.
        std::erase_if(list, [](const Ref<Component>& component) { return !component; });
        for (Component* component : phased) {
            if (!component->GetType().Overrides(static_cast<Phase>(phase))) continue;
            list.insert(std::ranges::upper_bound(list, component->GetType().order, {}, order), component);
        }
    }
}

void World::GatherPhased(const Object& object, std::vector<Component*>& found) {
    if (object.componentPhases % (1 << kFramePhases) != 0) {
        for (const auto& component : object.components) {
            if (component->isRunning && IsPhased(*component)) found.push_back(component.get());
        }
    }
    for (const auto& child : object.children) {
        if (child->active) GatherPhased(*child, found);
    }
}

void World::Broadcast(const char* what, const std::function<void(Component&)>& call) {
    std::vector<Ref<Component>> listeners = top->FindAllInChildren<Component>();
    SortByTypeOrder(listeners);
    for (const Ref<Component> component : listeners) {
        if (component && component->hasWoken) component->RunGuarded(what, [&] { call(*component); });
    }
}

void World::DestroyLater(Object& object, float delay) { doomedObjects.push_back({&object, Time::Now() + delay}); }

void World::DestroyPending() {
    // Ending one thing may doom another, which then goes in the same frame.
    while (true) {
        std::vector<Ref<Object>> due;
        std::erase_if(doomedObjects, [&](const DoomedObject& doomed) {
            if (doomed.dueAt <= Time::Now()) due.push_back(doomed.object);
            return doomed.dueAt <= Time::Now() || !doomed.object;
        });
        if (due.empty()) return;
        EndAndFree(due);
    }
}

void World::Clear() {
    readingAhead.reset();
    isUnloading = true;
    while (top->ChildCount() > 0) EndAndFree(top->Children());
}

void World::EndAndFree(const std::vector<Ref<Object>>& objects) {
    const bool phaseListsWereCurrent = phaseListRevision == revision && !phaseListsStale;
    const uint64_t before = revision;
    // An ending component may add to the tree, and what it adds must end too. A pass that left the tree as it was
    // has ended all there is.
    for (bool more = true; more;) {
        more = false;
        const uint64_t passStart = revision;
        for (const Ref<Object> object : objects) {
            if (!object) continue;
            for (const Ref<Component> component : object->FindAllInChildren<Component>(Inactive::Include)) {
                more |= !component->hasEnded;
                End(*component);
            }
        }
        more &= revision != passStart;
    }
    ++revision;
    for (const Ref<Object> object : objects) {
        if (!object) continue;
        Object& parent = *object->parent;
        object->Detach();
        MarkChanged(parent);
    }
    // What is freed leaves only null entries in the phase lists, which are passed over; so unless the ending changed
    // more, they hold. Cars come and go in the town all the time.
    if (phaseListsWereCurrent && revision == before + 1) phaseListRevision = revision;
}

void World::End(Component& component) {
    if (component.hasEnded) return;
    component.hasEnded = true;
    Refresh(component);
    if (component.hasWoken) Invoke(component, "End", &Component::End);
}

}  // namespace roam
