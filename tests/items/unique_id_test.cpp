/*
 * Checks the names by which objects are found and saved. A name follows from the scene and the
 * path where an object is authored, unless the content sets one, and namesakes are told apart by a
 * number. The tests then rename objects, destroy one of two with the same name, and let the
 * content check find a name used by two scenes.
 */
#include "items/unique_id.h"

#include "platform/resources/content_check.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "support/engine_test.h"

namespace roam {
namespace {

class IdentityTest : public EngineTest {
protected:
    IdentityTest() {
        AddContent("templates/kit/tray.yaml", "{UniqueID: {}, children: [{name: top, UniqueID: {}}]}");
        AddContent("scenes/den.yaml", R"(
- name: kitchen
  children:
    - {use: kit/tray}
    - {use: kit/tray}
    - {name: shelf, active: false, UniqueID: {}}
    - {name: lamp, UniqueID: {UniqueName: old_lamp, UniqueOrigin: main}}
)");
        LoadScene("den");
    }
};

TEST_F(IdentityTest, FollowsFromWhereAnObjectIsAuthored) {
    // The second tray has the same path as the first, so its name gets #2, and its part continues
    // from there as den/kitchen/tray#2/top. The object's path itself keeps no number. The source
    // is known for the root of a template but not for its parts.
    const struct {
        std::string name, path, origin, source;
    } cases[] = {
        {"den/kitchen/tray", "kitchen/tray", "den", "kit/tray"},
        {"den/kitchen/tray#2", "kitchen/tray", "den", "kit/tray"},
        {"den/kitchen/tray#2/top", "kitchen/tray/top", "den", "UNKNOWN"},
        {"den/kitchen/shelf", "kitchen/shelf", "den", "UNKNOWN"},
        {"old_lamp", "kitchen/lamp", "main", "UNKNOWN"},
    };
    for (const auto& each : cases) {
        const Ref<UniqueID> id = UniqueID::Get<UniqueID>(each.name);
        ASSERT_TRUE(id) << each.name;
        EXPECT_EQ(id->object->Path(), each.path);
        EXPECT_EQ(id->UniqueOrigin, each.origin) << each.name;
        EXPECT_EQ(id->UniquePrefabName, each.source) << each.name;
    }
    EXPECT_EQ(UniqueID::GetCount("den/kitchen/shelf"), 0) << "inactive objects are found but not counted";
}

TEST_F(IdentityTest, ARenamedObjectGivesUpItsOldNameAndTakesItsPartsAlong) {
    const Ref<Object> tray = Instantiate(Load<Template>("kit/tray"));
    // Made outside a scene's content, the tray is named after its template.
    EXPECT_EQ(UniqueID::Get("kit/tray"), tray);

    tray->Find<UniqueID>()->TakeIdentity("attic/tray", "attic", "");
    EXPECT_FALSE(UniqueID::Get("kit/tray"));
    // The part was not renamed itself. Its name follows the tray's, so kit/tray/top has become
    // attic/tray/top.
    EXPECT_EQ(UniqueID::Get("attic/tray/top"), tray->Child(0));
    EXPECT_EQ(tray->Find<UniqueID>()->UniqueOriginInPrefab, "") << "its size is not that of the scene it was made in";
}

TEST_F(IdentityTest, TheSurvivorOfTwoNamesakesIsFound) {
    const Ref<Object> first = Instantiate(Load<Template>("kit/tray"));
    const Ref<Object> second = Instantiate(Load<Template>("kit/tray"));
    EXPECT_EQ(UniqueID::GetCount("kit/tray"), 2);
    // The later of two namesakes is found. Once it is destroyed, the lookup has to fall back to
    // the first and not come up empty.
    EXPECT_EQ(UniqueID::Get("kit/tray"), second);
    second->Destroy();
    Step();
    EXPECT_EQ(UniqueID::Get("kit/tray"), first);
}

TEST_F(IdentityTest, TheContentCheckReportsANameThatTwoScenesUse) {
    ContentReport report;
    const Ref<UniqueID> lamp = UniqueID::Get<UniqueID>("old_lamp");
    // The same lamp is checked twice under different scene names, as if both scenes had it. The
    // test for errors at the start of the second round shows that den alone reports nothing, so
    // the error comes from attic.
    for (const char* scene : {"den", "attic"}) {
        EXPECT_EQ(TakeErrors(), "");
        report.sceneName = scene;
        lamp->Validate(report);
    }
    EXPECT_THAT(TakeErrors(), testing::HasSubstr("\"old_lamp\" is already used"));
}

}  // namespace
}  // namespace roam
