#include "app/parental_gate.h"

#include <random>
#include <set>

#include "core/audio/audio_system.h"
#include "menus/settings_panel.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio.h"
#include "platform/math/random.h"
#include "platform/scene/scenes.h"
#include "platform/ui/label.h"
#include "support/engine_test.h"

namespace roam {
namespace {

constexpr char kScene[] = R"(
- {use: core/catalogue}
- {use: backend/hub}
- {use: core/audio}
- {name: camera, at: [0, 0, -20], Camera: {}}
- {use: app/hud}
)";

class ParentalGateTest : public EngineTest {
protected:
    ParentalGateTest() {
        AddContent("scenes/gate.yaml", kScene);
        LoadScene("gate");
        Step(2);
        gate = Scenes::Find<parentalgate>(Inactive::Include);
    }

    static bool Shows(const char* name) { return Scenes::FindByName(name, Inactive::Include)->IsActiveInHierarchy(); }
    bool Open() const { return gate->object->IsActive(); }
    int WrongIndex(std::mt19937& draw) const {
        const int offset = std::uniform_int_distribution(1, parentalgate::kAnswerCount - 1)(draw);
        return (gate->rightAnswerIndex + offset) % parentalgate::kAnswerCount;
    }

    Ref<parentalgate> gate;
};

TEST_F(ParentalGateTest, EachQuestionHasOneRightButtonAndWrongLabelsInTheirRange) {
    for (int seed = 0; seed < 200; ++seed) {
        Random::Seed(seed);
        ASSERT_TRUE(parentalgate::Ask(parentalgate::PARENTS_MENU));
        ASSERT_GE(gate->answer, 8);
        ASSERT_LE(gate->answer, 40);
        int right = 0;
        for (int i = 0; i < parentalgate::kAnswerCount; ++i) {
            const int label = gate->answerLabels[i];
            if (label == gate->answer) {
                ++right;
                EXPECT_EQ(i, gate->rightAnswerIndex);
            } else {
                EXPECT_GE(label, 10);
                EXPECT_LE(label, 49);
            }
        }
        EXPECT_EQ(right, 1) << "seed " << seed;
        gate->OnClose(false);
    }
}

TEST_F(ParentalGateTest, FiftySeededRandomWrongPressesNeverOpenIt) {
    std::mt19937 draw(2026);
    Random::Seed(11);
    parentalgate::Ask(parentalgate::PARENTS_MENU);
    std::set<std::pair<int, int>> questions;
    for (int press = 0; press < 50; ++press) {
        questions.insert({gate->numberA, gate->numberB});
        gate->PressAnswer(WrongIndex(draw));
        Step();
        ASSERT_TRUE(Open());
        ASSERT_TRUE(Shows("gate")) << "press " << press;
        ASSERT_FALSE(Shows("menu")) << "press " << press;
    }
    EXPECT_GT(questions.size(), 25u) << "a wrong answer asks anew";
    const auto shaker = Scenes::FindByName("parents/gate", Inactive::Include)->Find<Animator>();
    EXPECT_TRUE(shaker->StateName(0) == "wrong" || shaker->StateName(1) == "wrong") << "and shakes";
}

TEST_F(ParentalGateTest, TheFirstButtonPassesOnlyWhenItHoldsTheSum) {
    std::set<int> places;
    for (int seed = 0; seed < 50; ++seed) {
        Random::Seed(seed);
        parentalgate::Ask(parentalgate::PARENTS_MENU);
        const bool right = gate->rightAnswerIndex == 0;
        places.insert(gate->rightAnswerIndex);
        gate->PressAnswer(0);
        Step();
        EXPECT_EQ(Shows("menu"), right) << "seed " << seed;
        gate->OnClose(false);
        Step();
    }
    EXPECT_EQ(places.size(), 3u) << "the sum is not always in one place";
}

TEST_F(ParentalGateTest, TheRightAnswerOpensTheParentsMenuAndAClosedGateAsksAgain) {
    parentalgate::Ask(parentalgate::PARENTS_MENU);
    gate->PressAnswer(gate->rightAnswerIndex);
    Step();
    EXPECT_TRUE(Shows("menu"));
    EXPECT_FALSE(Shows("gate"));
    gate->OnClose(true);
    Step();
    EXPECT_FALSE(Open());
    parentalgate::Ask(parentalgate::PARENTS_MENU);
    Step();
    EXPECT_TRUE(Shows("gate"));
    EXPECT_FALSE(Shows("menu")) << "a new opening begins with a question";
}

TEST_F(ParentalGateTest, TheSettingsSwitchSoundsAndMusicApartAndKeepThem) {
    parentalgate::Ask(parentalgate::PARENTS_MENU);
    gate->PressAnswer(gate->rightAnswerIndex);
    Step();
    const auto settings = Scenes::Find<settingspanel>();
    ASSERT_TRUE(settings);
    settings->OnMusicChanged(false);
    EXPECT_TRUE(Audio::IsMuted(true));
    EXPECT_FALSE(Audio::IsMuted(false));
    settings->OnSoundChanged(false);
    EXPECT_TRUE(Audio::IsMuted(false));
    Audio::SetMuted(true, false);
    Audio::SetMuted(false, false);
    AudioSystem::ApplySettings();
    EXPECT_TRUE(Audio::IsMuted(true)) << "read back from the preferences";
    settings->OnMusicChanged(true);
    settings->OnSoundChanged(true);
    EXPECT_FALSE(Audio::IsMuted(true) || Audio::IsMuted(false));
}

}  // namespace
}  // namespace roam
