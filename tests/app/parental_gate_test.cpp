#include "app/parental_gate.h"

#include <random>
#include <set>

#include "app/cheat_panel.h"
#include "app/settings_panel.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/build_settings.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio.h"
#include "platform/device/clock.h"
#include "platform/math/random.h"
#include "platform/scene/scenes.h"
#include "platform/text.h"
#include "platform/ui/label.h"
#include "support/engine_test.h"

namespace roam {
namespace {

constexpr char kScene[] = R"(
- {use: core/catalogue}
- {use: backend/hub}
- {use: core/audio}
- {name: camera, at: [0, 0, -20], Camera: {}}
- {use: app/hud, set: {controls/parents/parentalgate.bMathGate: true}}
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

TEST_F(ParentalGateTest, PrivacyShowsWhatIsKeptWhereUnlessAPolicyIsConfigured) {
    for (const std::string address : {"", "https://example.org/privacy"}) {
        SCOPED_TRACE(address);
        globalconfig::privacyPageAddress = address;
        parentalgate::Ask(parentalgate::PARENTS_MENU);
        gate->PressAnswer(gate->rightAnswerIndex);
        Step();
        gate->PrivacyPolicyLink();
        Step();
        EXPECT_EQ(Shows("privacy"), address.empty());
        EXPECT_EQ(Shows("menu"), !address.empty()) << "the policy opens beside the game";
        if (address.empty()) {
            EXPECT_TRUE(Shows("privacy/panel/content/back"));
            EXPECT_TRUE(Contains(Scenes::FindByName("usage_text")->Find<Label>()->Text(), "analytics.jsonl"));
        }
        gate->OnClose(true);
        Step();
    }
    globalconfig::privacyPageAddress.clear();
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

TEST(ParentalGateYear, PassesFrom1901ToEighteenYearsBack) {
    const struct {
        const char* year;
        bool passes;
    } cases[] = {{"1900", false}, {"1901", true},  {"1975", true}, {"2008", true},  {"2009", false},
                 {"2026", false}, {"0999", false}, {"200", false}, {"20a8", false}, {"99999", false}};
    for (const auto& each : cases) EXPECT_EQ(parentalgate::IsAdultYear(each.year, 2026), each.passes) << each.year;
}

/// The gate of the HUD in play asks for a year of birth.
class ParentalGateYearTest : public EngineTest {
protected:
    ParentalGateYearTest() {
        Clock::Simulate(DateTime(2026, 1, 5, 10, 0));
        AddContent("scenes/gate.yaml", R"(
- {use: core/catalogue}
- {use: backend/hub}
- {use: core/audio}
- {name: camera, at: [0, 0, -20], Camera: {}}
- {use: app/hud}
)");
        LoadScene("gate");
        Step(2);
        gate = Scenes::Find<parentalgate>(Inactive::Include);
        parentalgate::Ask(parentalgate::PARENTS_MENU);
        Step();
    }

    void Type(const std::string& digits) {
        for (const char digit : digits) gate->EnterNum(digit - '0');
        Step();
    }
    static bool Shows(const char* name) { return Scenes::FindByName(name, Inactive::Include)->IsActiveInHierarchy(); }
    static std::string Box(int i) {
        return Scenes::FindByName(Concat("year_", i, "/number"), Inactive::Include)->Find<Label>()->Text();
    }

    Ref<parentalgate> gate;
};

TEST_F(ParentalGateYearTest, AWrongYearShakesAndClearsARightOneOpensTheMenu) {
    EXPECT_TRUE(Shows("year_question"));
    EXPECT_FALSE(Shows("sum_question"));
    Type("20091");  // The fifth digit is not taken.
    EXPECT_EQ(gate->enteredYear, "2009");
    EXPECT_EQ(Box(4), "9");
    EXPECT_FALSE(Shows("year_tick"));
    const auto shaker = Scenes::FindByName("parents/gate", Inactive::Include)->Find<Animator>();
    EXPECT_TRUE(shaker->StateName(0) == "wrong" || shaker->StateName(1) == "wrong");
    RunFor(parentalgate::kYearJudgeDelay + 0.1f);
    EXPECT_EQ(gate->enteredYear, "") << "asks anew";
    EXPECT_EQ(Box(1), " ");
    EXPECT_TRUE(Shows("gate"));

    Type("1");
    gate->EnterDelete();
    gate->EnterDelete();
    EXPECT_EQ(gate->enteredYear, "");
    Type("1985");
    EXPECT_TRUE(Shows("year_tick"));
    EXPECT_FALSE(Shows("menu")) << "judged a moment later";
    RunFor(parentalgate::kYearJudgeDelay + 0.1f);
    EXPECT_TRUE(Shows("menu"));
    EXPECT_FALSE(Shows("gate"));
}

TEST_F(ParentalGateYearTest, FiftySeededRandomKeyPressesNeverOpenIt) {
    std::mt19937 draw(2026);
    for (int press = 0; press < 50; ++press) {
        gate->EnterNum(std::uniform_int_distribution(0, 9)(draw));
        RunFor(0.25f);
        ASSERT_TRUE(Shows("gate")) << "press " << press;
        ASSERT_FALSE(Shows("menu")) << "press " << press;
    }
}

TEST_F(ParentalGateYearTest, TheDevelopersPanelStaysShutForAPlayer) {
    const Ref<cheatpanel> panel = Scenes::Find<cheatpanel>(Inactive::Include);
    ASSERT_TRUE(panel);
    panel->OpenDialog();
    EXPECT_FALSE(panel->object->IsActive());
    TakeErrors();
    BackendHub::Instance()->user.developer = true;
    panel->OpenDialog();
    EXPECT_TRUE(panel->object->IsActive());
    BackendHub::Instance()->user.developer = false;
    Step();
    EXPECT_FALSE(panel->object->IsActive()) << "it shuts when the profile is no longer a developer's";
    globalconfig::allowcheats = true;
    panel->OpenDialog();
    Step();
    EXPECT_TRUE(panel->object->IsActive());
    globalconfig::allowcheats = false;
}

}  // namespace
}  // namespace roam
