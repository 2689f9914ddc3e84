/*
 * Checks how TexLoadManager counts references to texture pages, queues their loading and unloads
 * them after a delay, and how TexLoadClient holds back a view's new skin until its pages are in. A
 * client turns a skin into page requests; the manager loads the pages over later frames, and a
 * released page goes back to the default texture when the unload pass runs. The fixture's manager
 * member is shared by the helpers, so a test assigns it before calling Page, Count, IsLoaded or
 * spawning a view. The last test stands apart and covers the low resolution flag set at system
 * start.
 */
#include "avatar/tex_load_client.h"
#include "avatar/tex_load_manager.h"
#include "core/game_state.h"
#include "platform/device/device.h"
#include "platform/device/screen.h"
#include "platform/log.h"
#include "platform/skeleton/skeleton.h"
#include "platform/storage/preferences.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using testing::ElementsAre;

/// A manager of five sheets, of which the front view's skin files use clothes, hair and extras; body is unused by
/// them, and shoes are drawn on an unmanaged sheet.
constexpr const char* kManager = R"({
    name: pages,
    TexLoadManager: {
        textureDefault: dolls/not_loaded, texturePlaceholder: dolls/placeholder,
        managedMaterials: [
            {mat: {name: Body}, texture_name: dolls/body, texture_path: dolls/body},
            {mat: {name: Clothes}, texture_name: dolls/clothes, texture_path: dolls/clothes},
            {mat: {name: Hair}, texture_name: dolls/hair, texture_path: dolls/hair},
            {mat: {name: Extras}, texture_name: dolls/extras, texture_path: dolls/extras},
            {mat: {name: Spare}, texture_name: dolls/placeholder, texture_path: dolls/placeholder}],
        managedAtlasAsset: [doll/Doll_Front_Clothes, doll/Doll_Front_Hair, doll/Doll_Front_Hats, doll/Doll_Side_Hair],
        %s
    }
})";

// These follow the order of managedMaterials above. Index 4, Spare, has no constant but is
// included in the loops that run to 5.
constexpr int kBody = 0, kClothes = 1, kHair = 2, kExtras = 3;

class TexLoadTest : public EngineTest {
public:
    // The options replace the %s, so they must be entries of the TexLoadManager map, separated by
    // commas. One frame runs before the manager is returned, and the caller has to store it in the
    // member itself.
    Ref<TexLoadManager> Manager(const std::string& options = "") {
        std::string yaml = kManager;
        yaml.replace(yaml.find("%s"), 2, options);
        const auto manager = Spawn(yaml)->Find<TexLoadManager>();
        Step();
        return manager;
    }
    // Gives the material instance, not the mat it was made from; the load and unload requests in
    // these tests are made with the instance. The index is not checked.
    const Material* Page(int idx) const { return manager->managedMaterials[idx].matInstance.get(); }
    int Count(int idx) const { return manager->managedMaterials[idx].referenceCount; }
    // Anything other than the default texture counts as loaded, including the placeholder, which
    // the test modes rely on.
    bool IsLoaded(int idx) const { return Page(idx)->MainTexture() != manager->textureDefault; }

    // A new view counts as hidden: it asks for no pages until LoadMaterials is called.
    Ref<TexLoadClient> View() {
        return Spawn("{name: view, Skeleton: {data: doll/Doll_Front_Main}, SkeletonRenderer: {}, TexLoadClient: {}}")
            ->Find<TexLoadClient>();
    }
    // Returns a copy of the skin. The name must exist in the file, because the result of FindSkin
    // is dereferenced directly.
    Skin SkinOf(const char* file, const char* name) const {
        return *Load<SkeletonData>(std::string("doll/") + file)->FindSkin(name);
    }
    // The name is empty as long as no skin has been put on.
    static std::string Worn(const TexLoadClient& client) { return client.object->Find<Skeleton>()->GetSkin().Name(); }

    Ref<TexLoadManager> manager;
};

TEST_F(TexLoadTest, APageStaysUntilThePassFiveFramesAfterTheLastUnloadCall) {
    manager = Manager();
    // Two requests give two references, so the single release below must leave the page in place
    // however long the pass is given.
    manager->RequestTextureLoad(Page(kClothes));
    manager->RequestTextureLoad(Page(kClothes));
    ASSERT_TRUE(RunUntil([&] { return IsLoaded(kClothes); }));
    // Counted with the page already loaded, so that its removal shows as exactly one asset fewer.
    const int assets = Assets::LoadedCount();

    manager->RequestTextureUnload(Page(kClothes));
    manager->UnloadUnusedMaterials();
    Step(6);
    EXPECT_TRUE(IsLoaded(kClothes));

    manager->RequestTextureUnload(Page(kClothes));
    manager->UnloadUnusedMaterials();
    // Three frames pass, then a second call restarts the countdown. After four more, seven have
    // passed since the first call but only four since the last, so the page is still there; the
    // fifth removes it.
    Step(3);
    manager->UnloadUnusedMaterials();
    Step(4);
    EXPECT_TRUE(IsLoaded(kClothes)) << "a second call puts the pass off";
    Step();
    EXPECT_FALSE(IsLoaded(kClothes));
    EXPECT_EQ(manager->CurrentlyLoaded, 0);
    EXPECT_EQ(Assets::LoadedCount(), assets - 1) << "the page leaves memory";
}

TEST_F(TexLoadTest, CountsNeverFallBelowZero) {
    manager = Manager("DebugReportMaterials: true");
    std::vector<std::string> lines;
    Log::Observe([&](Log::Level, const std::string& line) { lines.push_back(line); });
    // Releasing a page that has no references is ignored without a warning.
    manager->RequestTextureUnload(Page(kHair));
    EXPECT_EQ(Count(kHair), 0);
    EXPECT_TRUE(lines.empty());

    manager->AddRefCount(kHair, 1);
    // One reference minus three would be -2; the count is held at 0 and the warning is logged.
    manager->AddRefCount(kHair, -3);
    EXPECT_EQ(Count(kHair), 0);
    EXPECT_THAT(lines, ElementsAre("TexLoad: WARNING: Texture Manager reference counter is less than 0"));
    // The observer refers to the local lines vector, so it has to be removed before the test
    // returns.
    Log::Observe(nullptr);
}

TEST_F(TexLoadTest, AQueueLoadsInRequestOrderAtMostTheLimitAtATime) {
    manager = Manager("DebugLimitThreads: true, DebugMaxConcurrentThread: 2");
    // With a limit of two, the first frame starts pages 4 and 0 and leaves 1, 2 and 3 waiting,
    // with clothes at the front. Extras is released and requested again while queued and must not
    // take a second place.
    for (const int idx : {4, 0, 1, 2, 3}) manager->RequestTextureLoad(Page(idx));
    manager->RequestTextureUnload(Page(kExtras));
    manager->RequestTextureLoad(Page(kExtras));
    Step();
    EXPECT_EQ(manager->ConcurrentThreads, 2);
    ASSERT_EQ(manager->loadingQueue->size(), 3u) << "the page released and asked for again is queued once";
    EXPECT_EQ(manager->loadingQueue->front().get(), Page(kClothes));

    // An empty queue is not enough, as the last pages may still be loading.
    ASSERT_TRUE(RunUntil([&] { return manager->loadingQueue->empty() && manager->ConcurrentThreads == 0; }));
    EXPECT_EQ(manager->CurrentlyLoaded, 5) << "each page loaded once";
}

TEST_F(TexLoadTest, SynchronousLoadsEmptyTheQueueInOneFrame) {
    manager = Manager("DebugLimitThreads: true, DebugMaxConcurrentThread: 2, DebugLoadSync: true");
    for (int idx = 0; idx < 5; ++idx) manager->RequestTextureLoad(Page(idx));
    // Even synchronous loads wait for the manager's next frame; a request alone loads nothing.
    // That one frame then loads all five in spite of the limit of two.
    EXPECT_EQ(manager->CurrentlyLoaded, 0);
    Step();
    EXPECT_EQ(manager->CurrentlyLoaded, 5);
    EXPECT_TRUE(manager->loadingQueue->empty());
}

TEST_F(TexLoadTest, TheTestModesShowThePlaceholderUntilThePass) {
    const struct {
        const char* mode;
        // Whether textureToUnload holds a texture while the placeholder is shown: with
        // DebugDontLoad it is empty, with DebugDontUse it is set and must be cleared by the pass.
        bool keepsThePage;
    } cases[] = {{"DebugDontLoad: true", false}, {"DebugDontUse: true", true}};
    for (const auto& each : cases) {
        manager = Manager(each.mode);
        manager->RequestTextureLoad(Page(kHair));
        ASSERT_TRUE(RunUntil([&] { return IsLoaded(kHair); })) << each.mode;
        EXPECT_EQ(Page(kHair)->MainTexture(), manager->texturePlaceholder) << each.mode;
        EXPECT_EQ(static_cast<bool>(manager->managedMaterials[kHair].textureToUnload), each.keepsThePage) << each.mode;

        manager->RequestTextureUnload(Page(kHair));
        manager->UnloadUnusedMaterials();
        Step(TexLoadManager::kUnloadDelayFrames);
        EXPECT_EQ(Page(kHair)->MainTexture(), manager->textureDefault) << each.mode;
        EXPECT_FALSE(manager->managedMaterials[kHair].textureToUnload) << each.mode;
        // Each mode gets a manager of its own, so the old one is destroyed and given a frame to go
        // before the next is spawned.
        manager->object->Destroy();
        Step();
    }
}

TEST_F(TexLoadTest, PartsNameThePagesTheyAreDrawnOn) {
    manager = Manager();
    EXPECT_EQ(manager->GetMaterialIdxByPartName(TexLoadManager::kFront, "dolls/clothes/tee-body"), kClothes);
    EXPECT_EQ(manager->GetMaterialIdxByPartName(TexLoadManager::kFront, "dolls/extras/cap-hat"), kExtras);
    EXPECT_EQ(manager->GetMaterialIdxByPartName(TexLoadManager::kSide, "dolls/hair/crop-front"), kHair);
    // For the side view the manager lists only the hair file, so a clothes part that resolves in
    // the front view gives -1 here.
    EXPECT_EQ(manager->GetMaterialIdxByPartName(TexLoadManager::kSide, "dolls/clothes/tee-body"), -1);
    EXPECT_EQ(manager->GetMaterialIdxByPartName(TexLoadManager::kFront, "no/such/part"), -1);
    // An unmanaged texture name gives -2, whereas an unknown part gives -1, so a check for -1
    // alone does not cover both lookups.
    EXPECT_EQ(manager->GetMaterialIdxByTextureName("dolls/shoes"), -2);
    // The two lookups are not interchangeable: a source material is found by GetMaterialIdx but
    // gives -1 as an instance. The instance carries the source's name with _I added.
    EXPECT_EQ(manager->GetMaterialInstanceIdx(&manager->managedMaterials[kBody].mat), -1);
    EXPECT_EQ(manager->GetMaterialIdx(&manager->managedMaterials[kBody].mat), kBody);
    EXPECT_EQ(Page(kBody)->name, "Body_I");
}

TEST_F(TexLoadTest, LoadingEverythingUpFrontNeverLetsGo) {
    manager = Manager("AlwaysLoad: true");
    ASSERT_TRUE(RunUntil([&] { return manager->CurrentlyLoaded == 5; }));
    for (int idx = 0; idx < 5; ++idx) manager->RequestTextureUnload(Page(idx));
    manager->UnloadUnusedMaterials();
    RunFor(1);
    EXPECT_EQ(manager->iUnloadTimer, TexLoadManager::kUnloadDelayFrames) << "the countdown never runs";
    for (int idx = 0; idx < 5; ++idx) EXPECT_TRUE(IsLoaded(idx)) << idx;

    const auto client = View();
    bool called = false;
    // With every page loaded the skin is put on and the callback runs before SetSkin returns,
    // although LoadMaterials has not been called on this view.
    client->SetSkin(SkinOf("Doll_Front_Hair", "Bob Style"), [&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_EQ(Worn(*client), "Bob Style");
    EXPECT_TRUE(client->IsMaterialReady());
    client->LoadMaterials();
    EXPECT_FALSE(client->bVisible);
}

TEST_F(TexLoadTest, ANewSkinWaitsForItsPagesWhileTheLastOneStays) {
    manager = Manager();
    const auto client = View();
    // Marks the view as shown, without which the skin would wait, as the hidden view test
    // demonstrates.
    client->LoadMaterials();
    client->SetSkin(SkinOf("Doll_Front_Hair", "Bob Style"), {});
    EXPECT_FALSE(client->IsMaterialReady());
    ASSERT_TRUE(RunUntil([&] { return client->IsMaterialReady(); }));
    EXPECT_EQ(Worn(*client), "Bob Style");

    // The first of two skins in a row is never worn; the pages of the one before it go when the second is asked for.
    int shown = 0;
    client->SetSkin(SkinOf("Doll_Front_Clothes", "Star Tee"), [&] { shown = 1; });
    EXPECT_EQ(Count(kHair), 1);
    client->SetSkin(SkinOf("Doll_Front_Hats", "Cap"), [&] { shown = 2; });
    EXPECT_EQ(Count(kHair), 0);
    // The view now holds Star Tee's page in place of Bob Style's, and lets it go once Cap is on.
    EXPECT_EQ(Count(kClothes), 1);
    EXPECT_EQ(Worn(*client), "Bob Style");
    ASSERT_TRUE(RunUntil([&] { return shown != 0; }));
    // Had the callback of the skipped skin run, shown would be 1 here.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(Worn(*client), "Cap");
    EXPECT_EQ(Count(kClothes), 0);
    EXPECT_EQ(Count(kExtras), 1);

    // A page that both skins need is asked for again before the old reference goes.
    client->SetSkin(SkinOf("Doll_Front_Hats", "Hair Bow"), {});
    // The count goes 1, 2, 1 and so does not touch 0, at which the page could be unloaded while
    // still needed. As the page is already loaded, one frame is enough for the change.
    EXPECT_EQ(Count(kExtras), 2);
    Step();
    EXPECT_EQ(Count(kExtras), 1);
    EXPECT_EQ(Worn(*client), "Hair Bow");
}

TEST_F(TexLoadTest, AHiddenViewHoldsNothingAndIsShownOnceItsPagesAreBack) {
    manager = Manager();
    const auto client = View();
    client->SetSkin(SkinOf("Doll_Front_Hair", "Long Style"), {});
    RunFor(0.5f);
    EXPECT_EQ(Count(kHair), 0);
    EXPECT_EQ(Worn(*client), "") << "a skin set while hidden waits for the view to be shown";

    client->LoadMaterials();
    // A repeated LoadMaterials takes no second reference, and a repeated UnloadMaterials below
    // gives none back twice, so callers need not pair them exactly.
    client->LoadMaterials();
    EXPECT_EQ(Count(kHair), 1);
    ASSERT_TRUE(RunUntil([&] { return client->IsMaterialReady(); }));
    EXPECT_EQ(Worn(*client), "Long Style");
    const auto renderer = client->object->Find<SkeletonRenderer>();
    EXPECT_GT(renderer->Bounds().Height(), 1);

    client->UnloadMaterials();
    client->UnloadMaterials();
    EXPECT_EQ(Count(kHair), 0);
    // The test does not ask the manager for a pass itself; hiding the view has to be enough to
    // bring it about.
    Step(TexLoadManager::kUnloadDelayFrames + 1);
    EXPECT_FALSE(IsLoaded(kHair));
    EXPECT_EQ(renderer->Bounds().Height(), 0) << "what is bound to an unloaded page draws nothing";

    client->LoadMaterials();
    EXPECT_FALSE(client->IsMaterialReady());
    ASSERT_TRUE(RunUntil([&] { return client->IsMaterialReady(); }));
    EXPECT_GT(renderer->Bounds().Height(), 1);
}

TEST_F(TexLoadTest, ADestroyedViewLeavesNoReferences) {
    manager = Manager();
    const auto client = View();
    client->LoadMaterials();
    client->SetSkin(SkinOf("Doll_Front_Clothes", "Star Tee"), {});
    Step();
    client->SetSkin(SkinOf("Doll_Front_Hats", "Cap"), {});
    // The view is destroyed in the middle of a change of skin, so references for the earlier skin
    // and for the one asked for last must both be returned.
    client->object->Destroy();
    Step();
    for (int idx = 0; idx < 5; ++idx) EXPECT_EQ(Count(idx), 0) << idx;
}

TEST_F(TexLoadTest, AViewThatNeverWokeLeavesNoReferences) {
    manager = Manager();
    // The parent is inactive, so the view beneath it does not wake, yet it still takes references
    // when called. Releasing them must not depend on the view having been awake.
    const Ref<Object> hidden = Spawn("{name: doll, active: false}");
    const auto client =
        Spawn("{name: view, Skeleton: {data: doll/Doll_Front_Main}, TexLoadClient: {}}", hidden)->Find<TexLoadClient>();
    client->LoadMaterials();
    client->SetSkin(SkinOf("Doll_Front_Clothes", "Star Tee"), {});
    // Makes sure there is a reference to give back; otherwise the zero counts at the end would
    // prove nothing.
    ASSERT_EQ(Count(kClothes), 1);
    hidden->Destroy();
    Step();
    for (int idx = 0; idx < 5; ++idx) EXPECT_EQ(Count(idx), 0) << idx;
}

TEST_F(TexLoadTest, ASmallDeviceIsMarkedLowResolutionAtItsFirstStartOnly) {
    // A saved level of -1 stands for a first start. At 1280 wide that sets the flag and at 1920 it
    // does not; with level 1 already saved, 1280 leaves it clear.
    const struct {
        int savedLevel;
        int screenWidth;
        bool lowRes;
    } cases[] = {{-1, 1280, true}, {-1, 1920, false}, {1, 1280, false}};
    const int width = Screen::Width();
    const int height = Screen::Height();
    for (const auto& each : cases) {
        // Both flags are cleared in each round, so that InitSystem does its work again and a true
        // result does not carry over from the round before.
        gin::initialized = false;
        gin::bLowRes = false;
        Preferences::SetInt("currQuality", each.savedLevel);
        Screen::Resize(each.screenWidth, 720);
        gin::InitSystem();
        EXPECT_EQ(gin::bLowRes, each.lowRes) << each.screenWidth << " " << each.savedLevel;
    }
    EXPECT_EQ(Device::QualityLevel(), 1);
    // The screen size outlives this test, so it is put back.
    Screen::Resize(width, height);
}

}  // namespace
}  // namespace roam
