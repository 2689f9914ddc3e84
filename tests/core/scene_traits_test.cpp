/*
 * Checks the traits that a scene file may declare in a "scene" entry beside its objects.
 * SceneTraits::Of finds them by the scene's name, whether or not that scene is loaded, and falls
 * back to defaults for what it cannot read.
 */
#include "core/scene_traits.h"

#include "platform/scene/scenes.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using SceneTraitsTest = EngineTest;

TEST_F(SceneTraitsTest, ASceneSaysWhatItIsBesideItsObjects) {
    AddContent("scenes/arcade.yaml",
               "# A game with music of its own.\n"
               "- scene: {music: own, dollMenu: false, ground: false, gameEnteredAgain: true, roomTitle: Arcade}\n"
               "- {name: camera, Camera: {}}\n");
    AddContent("scenes/park.yaml", "- {name: camera, Camera: {}}\n");
    LoadScene("arcade");
    EXPECT_TRUE(Scenes::FindByName("camera"));
    EXPECT_EQ(Scenes::Top().ChildCount(), 1) << "the traits are no object";

    const SceneTraits arcade = SceneTraits::Of("arcade");
    EXPECT_EQ(arcade.music, SceneTraits::Music::Own);
    EXPECT_FALSE(arcade.hasDollMenu);
    EXPECT_FALSE(arcade.hasGround);
    EXPECT_TRUE(arcade.isGameEnteredAgain);
    EXPECT_EQ(arcade.roomTitle, "Arcade");

    // park has a file without traits, nowhere has no file: both get the defaults.
    for (const char* ordinary : {"park", "nowhere"}) {
        const SceneTraits traits = SceneTraits::Of(ordinary);
        EXPECT_EQ(traits.music, SceneTraits::Music::None) << ordinary;
        EXPECT_TRUE(traits.hasDollMenu && traits.hasGround && !traits.isGameEnteredAgain) << ordinary;
    }
}

TEST_F(SceneTraitsTest, AMisspeltTraitIsAnErrorThatNamesTheFile) {
    AddContent("scenes/arcade.yaml", "- scene: {music: loud, dolMenu: false}\n- {name: camera, Camera: {}}\n");
    // An unknown value falls back to None; the logged error is then taken, and must give the file
    // and the line.
    EXPECT_EQ(SceneTraits::Of("arcade").music, SceneTraits::Music::None);
    EXPECT_THAT(TakeErrors(), testing::HasSubstr("scenes/arcade.yaml:1"));
}

}  // namespace
}  // namespace roam
