#include "app/loading_screen.h"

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

    bool Arrives(const std::string& scene) {
        return RunUntil([&] { return loading->isFullyLoaded && loading->IsLoadingScreenDisappeared(); }) &&
               Scenes::ActiveName() == scene;
    }

    Ref<loadingscreen> loading;
};

TEST_F(LoadingScreenTest, ChangesSceneBehindTheCoverAndLetsItSettle) {
    loading->Load("garden");
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "empty"; }));
    EXPECT_TRUE(loading->IsFadeinCompleted());
    ASSERT_TRUE(RunUntil([&] { return !loading->isLoading; }));
    RunFor(0.4f);
    EXPECT_FALSE(loading->isFullyLoaded);
    EXPECT_TRUE(Arrives("garden"));

    loading->Load("test_03");
    EXPECT_TRUE(Arrives("dollhouse_town"));
}

TEST_F(LoadingScreenTest, RefusesNamesThatAreNoPlace) {
    for (const char* name : {"", "nowhere", "empty", "splash", "../templates/core"}) {
        loading->Load(name);
        loading->ActionIconSceneLoad(true, name, 1);
        EXPECT_TRUE(loading->IsLoadingScreenDisappeared()) << name;
    }
}

TEST_F(LoadingScreenTest, TheLastRequestWinsWheneverItComes) {
    for (int frames = 0; frames < 90; ++frames) {
        loading->Load("garden");
        Step(frames);
        loading->Load("beach");
        ASSERT_TRUE(Arrives("beach")) << "after " << frames << " frames";
    }
}

TEST_F(LoadingScreenTest, AProfileWaitHoldsTheCoverUntilALoad) {
    loading->LoadBackendProfile();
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
    EXPECT_TRUE(camera);
}

TEST_F(LoadingScreenTest, ASecondCoverRemovesItself) {
    const Ref<Object> second = Spawn("{use: app/loading_cover}");
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(loadingscreen::Instance(), loading);
}

}  // namespace
}  // namespace roam
