/*
 * Covers the state the whole game shares: the singleton rule for managers, the values that gin
 * keeps in Preferences, the quality level, the table line splitter and the audio system. The
 * preference tests write through gin and read the raw keys or reload the store, which shows both
 * the stored form and what was flushed. The audio tests spawn the packaged audio object and look
 * at its sources directly.
 */
#include "core/game_state.h"

#include <gmock/gmock.h>

#include "core/audio/audio_system.h"
#include "core/audio/sound_helpers.h"
#include "platform/audio/sound_source.h"
#include "platform/device/device.h"
#include "platform/scene/type.h"
#include "platform/storage/preferences.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using testing::ElementsAre;
using GameStateTest = EngineTest;
using AudioSystemTest = EngineTest;

class CountingManager : public Singleton<CountingManager> {
public:
    // Static, because the second manager is gone before its own count could be read.
    static inline int starts = 0;

    void Start() override { ++starts; }
    void End() override {}
};
ROAM_COMPONENT(CountingManager);

TEST_F(GameStateTest, ASecondManagerGoesWithoutStartingAndTheNextSceneMayBringAnother) {
    const auto first = Spawn("{name: first, CountingManager: {}}");
    const auto second = Spawn("{name: second, CountingManager: {}}");
    Step(2);
    EXPECT_FALSE(second);
    EXPECT_EQ(CountingManager::starts, 1);
    EXPECT_EQ(CountingManager::Instance()->object, first);

    first->Destroy();
    // Destruction takes effect in the course of a frame, so Instance is asked only after one.
    Step();
    EXPECT_FALSE(CountingManager::Instance());
    Spawn("{name: third, CountingManager: {}}");
    EXPECT_EQ(CountingManager::Instance()->object->name, "third");
}

TEST_F(GameStateTest, ADollIsShownOnlyByItsWholeName) {
    gin::SetLastDollShowed("kidsis_email");
    // kidsis is the start of kidsis_email, so a plain search of the stored text would wrongly find
    // it. Each name is stored with a comma behind it.
    EXPECT_FALSE(gin::IsDollShowed("kidsis"));
    gin::SetLastDollShowed("kidsis");
    EXPECT_TRUE(gin::IsDollShowed("kidsis"));
    EXPECT_EQ(Preferences::GetString("dollsshowed"), "kidsis_email,kidsis,");
}

TEST_F(GameStateTest, OnlyFlushedWritesSurviveACrash) {
    gin::SaveDollScene("kidsis", "dollhouse_home");
    // Nothing was owned, and the count goes below zero: -1 is what gets stored.
    gin::RemoveFromInventory(gin::ItemType::COLLECTIBLE, "can", 1);
    // Asking is itself a write: the first call answers false and marks the scene as played, so the
    // same question after the reload answers true. IsNewVersion likewise answers true only once.
    EXPECT_FALSE(gin::IsComingSoonPlayed("store_ko"));
    EXPECT_TRUE(gin::IsNewVersion());
    gin::SaveIfNeeded();
    gin::SaveDollScene("dad", "treehouse");

    // Rereads the store as a new start would, which drops dad's scene, set after the flush.
    Preferences::Load();
    EXPECT_EQ(gin::GetDollScene("kidsis"), "dollhouse_home");
    EXPECT_EQ(gin::GetDollScene("dad"), "default");
    EXPECT_EQ(Preferences::GetInt("inventory_collectible_can"), -1);
    EXPECT_TRUE(gin::IsComingSoonPlayed("store_ko"));
    EXPECT_FALSE(gin::IsNewVersion());
}

TEST_F(GameStateTest, QualityFollowsTheDeviceUnlessChosenByHand) {
    EXPECT_EQ(gin::QualityLevelFor(1024, 256, 1920), 2);
    EXPECT_EQ(gin::QualityLevelFor(2048, 1024, 1920), 1);
    // Differs from the next case only in the last argument, which alone moves the level from 1 to
    // 0.
    EXPECT_EQ(gin::QualityLevelFor(4096, 1024, 1280), 1);
    EXPECT_EQ(gin::QualityLevelFor(4096, 1024, 1920), 0);

    gin::initialized = false;  // It is set up once a process, and another test may have come first.
    Preferences::SetInt("currQuality", 2);
    gin::InitSystem();
    // The second InitSystem must do nothing, so this 0 is never applied.
    Preferences::SetInt("currQuality", 0);
    gin::InitSystem();
    EXPECT_EQ(Device::QualityLevel(), 2);
}

TEST_F(GameStateTest, SplitsTableLines) {
    EXPECT_THAT(gin::SplitCSV("a,\"b,c\",d"), ElementsAre("a", "\"b,c\"", "d"));
    // A semicolon separates like a comma, and a separator at the end yields one more, empty field.
    EXPECT_THAT(gin::SplitCSV("a;b,,c,"), ElementsAre("a", "b", "", "c", ""));
}

TEST_F(AudioSystemTest, EveryEffectAndTrackHasItsClip) {
    Spawn("{use: core/audio}");
    const auto audio = AudioSystem::Instance();
    ASSERT_EQ(audio->soundList.size(), static_cast<size_t>(SoundEffect::UI_RECORDING_SNAP) + 1);
    for (int i = 0; i < static_cast<int>(audio->soundList.size()); ++i) {
        // Compares both ways: these four effects must have no clip and all the others must have
        // one.
        EXPECT_EQ(!audio->soundList[i], i == 33 || i == 41 || i == 49 || i == 52) << i;
    }
    EXPECT_EQ(audio->musicList.size(), static_cast<size_t>(Music::MISSION_GARBAGE) + 1);

    AudioSystem::PlayMusic(Music::MAIN_MENU);
    RunFor(1);
    EXPECT_TRUE(audio->musicSource->IsPlaying());
    AudioSystem::StopMusic();
    EXPECT_FALSE(audio->musicSource->IsPlaying());
}

TEST_F(AudioSystemTest, TheSharedSourceKeepsItsLevelsAndOneShotsClearUp) {
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);  // Between scenes there is nobody to play it.
    const auto root = Spawn("{use: core/audio, AudioSystem: {minigameEffectList: [fx/dice]}}");
    const auto source = root->Find<SoundSource>();
    AudioSystem::PlayMinigameSound(0, 0.5f, 2, -1);
    // The list holds one effect, so index 7 must be ignored.
    AudioSystem::PlayMinigameSound(7);
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
    // The volume and pan of the first call outlast the click, while the pitch is back at 1.
    EXPECT_EQ(std::tie(source->volume, source->pitch, source->pan), std::tuple(0.5f, 1.0f, -1.0f));

    AudioSystem::PlayCustomSound(Load<Sound>("fx/doorbell"), {3, 2, 7});
    const auto shot = root->FindInChildren<AudioItem>();
    Step(3);
    // The sound is placed in the plane: z becomes 0.
    EXPECT_EQ(shot->object->Position(), Vec3(3, 2, 0));
    EXPECT_TRUE(RunUntil([&] { return !shot; }));
}

}  // namespace
}  // namespace roam
