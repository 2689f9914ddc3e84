/*
 * Checks that the loading screen changes scenes behind its cover, whatever is asked of it and
 * whenever. The fixture registers three bare scenes and spawns one cover, and the tests request
 * loads and run frames until Arrives reports the end. Some tests replace a scene's content before
 * loading it, to follow what survives the change.
 */
#include "app/loading_screen.h"

#include "platform/audio/sound.h"
#include "platform/audio/sound_source.h"
#include "platform/render/art/picture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/scenes.h"
#include "support/engine_test.h"

namespace roam {
namespace {

class LoadingScreenTest : public EngineTest {
protected:
    void SetUp() override {
        for (const std::string name : {"garden", "beach", "dollhouse_town"}) {
            AddContent("scenes/" + name + ".yaml", "- {name: camera, Camera: {}}");
        }
        Spawn("{use: app/loading_cover}");
        Step();
        loading = loadingscreen::Instance();
    }

    // Waits for both the load and the cover to finish, then compares the scene, so arriving in the
    // wrong place fails as well.
    bool Arrives(const std::string& scene) {
        return RunUntil([&] { return loading->isFullyLoaded && loading->IsLoadingScreenDisappeared(); }) &&
               Scenes::ActiveName() == scene;
    }

    Ref<loadingscreen> loading;
};

TEST_F(LoadingScreenTest, ChangesSceneBehindTheCoverAndLetsItSettle) {
    loading->Load("garden");
    // An empty scene is active between the old and the new one, and the cover must be closed by
    // then.
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "empty"; }));
    EXPECT_TRUE(loading->IsFadeinCompleted());
    ASSERT_TRUE(RunUntil([&] { return !loading->isLoading; }));
    RunFor(0.4f);
    // Loading has ended, but 0.4 seconds later the scene is still held back to settle.
    EXPECT_FALSE(loading->isFullyLoaded);
    EXPECT_TRUE(Arrives("garden"));

    // This name has no scene in the fixture, and the load ends in the town.
    loading->Load("test_03");
    EXPECT_TRUE(Arrives("dollhouse_town"));
}

TEST_F(LoadingScreenTest, WhatTheNextSceneLoadsByPathIsKeptForItAndWhatWasMadeInPlaceStartsAfresh) {
    AddContent("scenes/garden.yaml",
               "- {name: camera, Camera: {}}\n"
               "- {name: chime, SoundSource: {sound: fx/click}}\n"
               "- {name: bell, SoundSource: {sound: fx/bell}}\n"
               "- {name: screen, SpriteRenderer: {texture: {size: [4, 4]}}}\n");
    AddContent("scenes/beach.yaml", "- {name: camera, Camera: {}}\n- {name: chime, SoundSource: {sound: fx/click}}\n");
    const auto sound = [](const char* name) { return Scenes::FindByName(name)->Find<SoundSource>()->GetSound(); };
    loading->Load("garden");
    ASSERT_TRUE(Arrives("garden"));
    // Weak pointers, so that the test does not itself keep the bytes alive and spoil the check for
    // what was released.
    const std::weak_ptr<const std::string> chime = sound("chime")->Bytes();
    const std::weak_ptr<const std::string> bell = sound("bell")->Bytes();
    const auto screen = [] { return Scenes::FindByName("screen")->Find<SpriteRenderer>()->texture; };
    // Marks the picture made in place. A zero after the reload shows that a new one was made.
    screen()->Pixels().pixels[0] = 0xFFFFFFFF;

    loading->Load("garden");
    ASSERT_TRUE(Arrives("garden"));
    EXPECT_EQ(screen()->Pixels().pixels[0], 0u) << "the screen is made again";

    loading->Load("beach");
    ASSERT_TRUE(Arrives("beach"));
    // Equal addresses mean the same bytes in memory, not merely equal content.
    EXPECT_EQ(sound("chime")->Bytes().get(), chime.lock().get()) << "the clip is not read again";
    EXPECT_TRUE(bell.expired()) << "what the beach does not use has gone";
}

TEST_F(LoadingScreenTest, RefusesNamesThatAreNoPlace) {
    for (const char* name : {"", "nowhere", "empty", "splash", "../templates/core"}) {
        loading->Load(name);
        // Both ways of asking for a scene must refuse the name and leave the cover away.
        loading->ActionIconSceneLoad(true, name, 1);
        EXPECT_TRUE(loading->IsLoadingScreenDisappeared()) << name;
    }
}

TEST_F(LoadingScreenTest, TheLastRequestWinsWheneverItComes) {
    // The gap grows from 0 to 89 frames, so the second request meets the first at many different
    // stages.
    for (int frames = 0; frames < 90; ++frames) {
        loading->Load("garden");
        Step(frames);
        loading->Load("beach");
        ASSERT_TRUE(Arrives("beach")) << "after " << frames << " frames";
    }
}

TEST_F(LoadingScreenTest, AProfileWaitHoldsTheCoverUntilALoad) {
    loading->LoadBackendProfile();
    // No scene was requested, so nothing may lift the cover, however long the wait.
    RunFor(3);
    EXPECT_TRUE(loading->IsFadeinCompleted());
    loading->Load("garden");
    Step(2);
    EXPECT_TRUE(loading->IsFadeinCompleted());
    EXPECT_TRUE(Arrives("garden"));
}

TEST_F(LoadingScreenTest, AReconnectionCoversTheSceneAndKeepsIt) {
    loading->Load("garden");
    ASSERT_TRUE(Arrives("garden"));
    const Ref<Object> camera = Scenes::FindByName("camera");
    loading->LoadReconnectOnly();
    EXPECT_TRUE(RunUntil([&] { return loading->IsFadeinCompleted(); }));
    EXPECT_TRUE(Arrives("garden"));
    // The reference would be empty if the scene had been loaded again.
    EXPECT_TRUE(camera);
}

TEST_F(LoadingScreenTest, ASecondCoverRemovesItself) {
    const Ref<Object> second = Spawn("{use: app/loading_cover}");
    Step();
    // The reference turns false once its object is destroyed, and the first cover must remain the
    // instance.
    EXPECT_FALSE(second);
    EXPECT_EQ(loadingscreen::Instance(), loading);
}

}  // namespace
}  // namespace roam
