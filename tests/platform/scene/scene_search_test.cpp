/*
 * Puts one SceneSearch through a chain of scene edits and compares its answer with a new
 * Scenes::FindAll after each. The search outlives all the edits, a reload of the scene included,
 * so a result kept too long shows up as a difference. The edits build on one another, which makes
 * their order part of the test.
 */
#include "platform/scene/scene_search.h"

#include <functional>

#include "platform/scene/type.h"
#include "support/engine_test.h"

namespace roam {
namespace {

class Mark : public Component {};
ROAM_COMPONENT(Mark);

class SceneSearchTest : public EngineTest {};

// Each change is made between two searches, so that a search kept from before it must see what it changed.
TEST_F(SceneSearchTest, FindsWhatASearchOfTheWholeSceneFindsAfterEveryKindOfChange) {
    AddContent("scenes/marked.yaml", R"([
        {name: a, Mark: {}, children: [{name: b, Mark: {}}, {name: off, active: false, Mark: {}}]},
        {name: c, children: [{name: d}]}, {name: e, Mark: {}}])");
    LoadScene("marked");
    // Runs when a change runs, not when the table is built. Inactive objects must be included, or
    // off and the switched-off c could not be found to be switched on.
    const auto find = [](std::string_view name) { return Scenes::FindByName(name, Inactive::Include); };
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"a component added", [&] { find("d")->Add<Mark>(); }},
        {"an object switched on", [&] { find("off")->SetActive(true); }},
        {"a root switched off", [&] { find("c")->SetActive(false); }},
        {"a root switched on", [&] { find("c")->SetActive(true); }},
        {"an object moved to another root", [&] { find("b")->SetParent(find("d")); }},
        {"an object made a root", [&] { find("off")->SetParent(nullptr); }},
        {"a root moved below another", [&] { find("e")->SetParent(find("a")); }},
        {"a root made", [&] { Spawn("{name: f, Mark: {}, children: [{name: g, Mark: {}}]}"); }},
        {"an object made", [&] { Spawn("{name: h, Mark: {}}", find("a")); }},
        {"an object freed",
         [&] {
             // By now d has a mark of its own and b below it, so the branch destroyed here holds
             // two.
             find("d")->Destroy();
             Step();
         }},
        {"a root freed",
         [&] {
             find("a")->Destroy();
             Step();
         }},
        {"the scene loaded again", [&] { LoadScene("marked"); }},
        {"another root made", [&] { Spawn("{name: i, Mark: {}}"); }},
    };
    SceneSearch<Mark> search;
    for (const auto& [change, make] : changes) {
        make();
        EXPECT_EQ(search.All(), Scenes::FindAll<Mark>()) << "after " << change;
    }
}

}  // namespace
}  // namespace roam
