/*
 * Drives the parental gate inside a HUD loaded from a small scene, once with sums and once with a
 * year of birth, and judges it by which named objects are active afterwards. Ask opens the gate
 * with a question, PressAnswer or EnterNum answers it, and at least one Step lets the result reach
 * the scene before it is checked. OnClose ends a round, and the next Ask has to begin with a
 * question again. The privacy address, the cheats flag and the developer flag outlive a single
 * call, so the tests that change them set them back at their end.
 */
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

constexpr float kWaitSeconds = 10;  ///< After two wrong answers in a row.

// The last entry overrides bMathGate in the HUD, which gives this fixture sums.
// ParentalGateYearTest loads the same list without the override and gets the year question.
constexpr char kScene[] = R"(
- {use: core/catalogue}
- {use: backend/hub}
- {use: core/audio}
- {name: camera, at: [0, 0, -20], Camera: {}}
- {use: app/hud, set: {controls/parents/parentalgate.bMathGate: true}}
)";

class ParentalGateTest : public EngineTest {
protected:
    // The search includes inactive objects because the gate's object is inactive while the gate is
    // closed.
    ParentalGateTest() {
        AddContent("scenes/gate.yaml", kScene);
        LoadScene("gate");
        Step(2);
        gate = Scenes::Find<parentalgate>(Inactive::Include);
    }

    // An object that does not exist counts as not shown, and so does an active one under an
    // inactive parent. A false result therefore does not prove that the name is in the scene.
    static bool Shows(const char* name) {
        const Ref<Object> found = Scenes::FindByName(name, Inactive::Include);
        return found && found->IsActiveInHierarchy();
    }
    bool Waits() const { return Shows("wait_question"); }
    bool Open() const { return gate->object->IsActive(); }
    // Adds an offset of 1 to kAnswerCount - 1 to the right index and wraps round, so the result
    // can never be the right button. With three answers and the right one at 2, the offsets 1 and
    // 2 give 0 and 1.
    int WrongIndex(std::mt19937& draw) const {
        const int offset = std::uniform_int_distribution(1, parentalgate::kAnswerCount - 1)(draw);
        return (gate->rightAnswerIndex + offset) % parentalgate::kAnswerCount;
    }

    /// Lets the wait after two wrong answers in a row run out, as a player would.
    void SitOutAnyWait() {
        // The extra 0.1 s carries the game past the end of the wait instead of just up to it.
        if (gate->IsWaiting()) RunFor(kWaitSeconds + 0.1f);
    }

    Ref<parentalgate> gate;
};

TEST_F(ParentalGateTest, EachQuestionHasOneRightButtonAndWrongLabelsFromTheSumsOwnRange) {
    std::set<int> wrongLabels;
    for (int seed = 0; seed < 200; ++seed) {
        // Seeding before each Ask makes the question repeatable, so the seed named in a failure
        // brings the same one back.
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
                wrongLabels.insert(label);
                EXPECT_GE(label, 8);
                EXPECT_LE(label, 40) << "a number that no sum reaches gives itself away";
            }
        }
        EXPECT_EQ(right, 1) << "seed " << seed;
        EXPECT_EQ(std::set(gate->answerLabels.begin(), gate->answerLabels.end()).size(), 3u)
            << "a label shown twice tells that the third is the sum";
        // Each round is closed again, so that the next seed's Ask opens the gate afresh.
        gate->OnClose(false);
    }
    // Gathered over all 200 seeds, since one question has only two wrong labels to offer.
    EXPECT_TRUE(wrongLabels.contains(8) && wrongLabels.contains(9)) << "so a shown 8 or 9 may be wrong too";
}

// Follows one gate through a fixed course: a slip made good by a right answer, two slips with a
// close between them, a close during the wait, and the end of the wait. The steps build on each
// other, because both the count of wrong answers and the wait outlast a close.
TEST_F(ParentalGateTest, TwoWrongAnswersInARowWaitTenSecondsAndShowIt) {
    std::mt19937 draw(7);
    parentalgate::Ask(parentalgate::PARENTS_MENU);
    gate->PressAnswer(WrongIndex(draw));
    Step();
    EXPECT_FALSE(Waits()) << "one slip is asked again at once";
    EXPECT_TRUE(Shows("sum_question"));
    // Sets the count back to nothing. Without this right answer the next slip would already be the
    // second in a row, and the wait would begin one press too early for the checks below.
    gate->PressAnswer(gate->rightAnswerIndex);
    Step();
    ASSERT_TRUE(Shows("menu")) << "a right answer ends the run of wrong ones";
    gate->OnClose(true);
    Step();

    parentalgate::Ask(parentalgate::PARENTS_MENU);
    gate->PressAnswer(WrongIndex(draw));
    // Closing and opening again does not start the count afresh.
    gate->OnClose(true);
    Step();
    parentalgate::Ask(parentalgate::PARENTS_MENU);
    gate->PressAnswer(WrongIndex(draw));
    Step();
    ASSERT_TRUE(Waits());
    EXPECT_TRUE(Shows("wait_question"));
    EXPECT_FALSE(Shows("sum_question")) << "no button to tap while it waits";
    EXPECT_EQ(Scenes::FindByName("wait_seconds")->Find<Label>()->Text(), "10");
    gate->PressAnswer(gate->rightAnswerIndex);
    Step();
    EXPECT_FALSE(Shows("menu")) << "not even the right button counts while it waits";

    RunFor(5);
    EXPECT_EQ(Scenes::FindByName("wait_seconds")->Find<Label>()->Text(), "5");
    gate->OnClose(true);
    Step();
    parentalgate::Ask(parentalgate::PARENTS_MENU);
    Step();
    EXPECT_TRUE(Shows("wait_question")) << "nor does closing and opening again end the wait";
    // The 5 s above, the few single steps and these 4.8 s come to just under 10 s, so the wait
    // still holds. The 0.4 s that follow lead past the end.
    RunFor(4.8f);
    EXPECT_TRUE(Waits());
    RunFor(0.4f);
    EXPECT_FALSE(Waits());
    EXPECT_TRUE(Shows("sum_question"));
    EXPECT_FALSE(Shows("wait_question"));
    gate->PressAnswer(gate->rightAnswerIndex);
    Step();
    EXPECT_TRUE(Shows("menu"));
}

TEST_F(ParentalGateTest, FiftySeededRandomWrongPressesNeverOpenIt) {
    std::mt19937 draw(2026);
    Random::Seed(11);
    parentalgate::Ask(parentalgate::PARENTS_MENU);
    std::set<std::pair<int, int>> questions;
    for (int press = 0; press < 50; ++press) {
        // Noted before the press, because a wrong answer replaces both numbers.
        questions.insert({gate->numberA, gate->numberB});
        gate->PressAnswer(WrongIndex(draw));
        Step();
        // A press during the wait counts for nothing, so without this pause many of the 50 presses
        // would not be judged and no new question would follow them.
        SitOutAnyWait();
        ASSERT_TRUE(Open());
        ASSERT_TRUE(Shows("gate")) << "press " << press;
        ASSERT_FALSE(Shows("menu")) << "press " << press;
    }
    // Half of the 50 is enough, since the same pair may be drawn more than once by chance.
    EXPECT_GT(questions.size(), 25u) << "a wrong answer asks anew";
    gate->PressAnswer(WrongIndex(draw));
    Step();
    const auto shaker = Scenes::FindByName("parents/gate", Inactive::Include)->Find<Animator>();
    // The state may turn up at either index, so both are looked at.
    EXPECT_TRUE(shaker->StateName(0) == "wrong" || shaker->StateName(1) == "wrong") << "and shakes";
}

// Someone who always taps the first button gets in exactly when the sum happens to be there, and
// in no other round.
TEST_F(ParentalGateTest, TheFirstButtonPassesOnlyWhenItHoldsTheSum) {
    std::set<int> places;
    for (int seed = 0; seed < 50; ++seed) {
        Random::Seed(seed);
        parentalgate::Ask(parentalgate::PARENTS_MENU);
        // Read before the press, since a wrong press asks a new question and may move the sum to
        // another button.
        const bool right = gate->rightAnswerIndex == 0;
        places.insert(gate->rightAnswerIndex);
        gate->PressAnswer(0);
        Step();
        EXPECT_EQ(Shows("menu"), right) << "seed " << seed;
        gate->OnClose(false);
        Step();
        // Wrong presses in two rounds running start the wait, which goes on while the gate is
        // closed. Unless it is sat out here, the next round's press would be ignored even on the
        // right button.
        SitOutAnyWait();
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
    // The earlier pass must not carry over: if the menu were still showing here, one right answer
    // would admit whoever opens the gate next.
    parentalgate::Ask(parentalgate::PARENTS_MENU);
    Step();
    EXPECT_TRUE(Shows("gate"));
    EXPECT_FALSE(Shows("menu")) << "a new opening begins with a question";
}

TEST_F(ParentalGateTest, PrivacyShowsWhatIsKeptWhereUnlessAPolicyIsConfiguredAndOpens) {
    // A game without a window has no browser, as a machine without one has none: the configured address cannot be
    // opened, and the page says so beside what is kept where.
    for (const std::string address : {"", "https://example.org/privacy"}) {
        SCOPED_TRACE(address);
        globalconfig::privacyPageAddress = address;
        parentalgate::Ask(parentalgate::PARENTS_MENU);
        gate->PressAnswer(gate->rightAnswerIndex);
        Step();
        gate->PrivacyPolicyLink();
        Step(2);
        EXPECT_TRUE(Shows("privacy"));
        EXPECT_FALSE(Shows("menu"));
        EXPECT_TRUE(Shows("privacy/panel/content/back"));
        EXPECT_TRUE(Contains(Scenes::FindByName("usage_text")->Find<Label>()->Text(), "analytics.jsonl"));
        // Found even while inactive, because the object has to exist in both rounds and only its
        // visibility differs. The ASSERT keeps the lines below from using a null reference.
        const Ref<Object> unopened = Scenes::FindByName("privacy_unopened", Inactive::Include);
        ASSERT_TRUE(unopened);
        EXPECT_EQ(unopened->IsActiveInHierarchy(), !address.empty());
        if (!address.empty()) {
            EXPECT_TRUE(Contains(unopened->Find<Label>()->Text(), address));
        }
        gate->OnClose(true);
        Step();
    }
    // The address is shared by the whole program and would otherwise carry over into later tests.
    globalconfig::privacyPageAddress.clear();
}

TEST_F(ParentalGateTest, TheSettingsSwitchSoundsAndMusicApartAndKeepThem) {
    parentalgate::Ask(parentalgate::PARENTS_MENU);
    gate->PressAnswer(gate->rightAnswerIndex);
    Step();
    const auto settings = Scenes::Find<settingspanel>();
    ASSERT_TRUE(settings);
    // The flag passed to Audio chooses the channel: true is music and false is sounds. Switching
    // music off must therefore mute only the first.
    settings->OnMusicChanged(false);
    EXPECT_TRUE(Audio::IsMuted(true));
    EXPECT_FALSE(Audio::IsMuted(false));
    settings->OnSoundChanged(false);
    EXPECT_TRUE(Audio::IsMuted(false));
    // Unmutes both channels behind the settings' back, so that a muted channel after ApplySettings
    // can only come from the stored choice.
    Audio::SetMuted(true, false);
    Audio::SetMuted(false, false);
    AudioSystem::ApplySettings();
    EXPECT_TRUE(Audio::IsMuted(true)) << "read back from the preferences";
    settings->OnMusicChanged(true);
    settings->OnSoundChanged(true);
    EXPECT_FALSE(Audio::IsMuted(true) || Audio::IsMuted(false));
}

TEST(ParentalGateYear, PassesFrom1901ToEighteenYearsBack) {
    // Judged against 2026, the year 2008 is 18 years back and passes, while 2009 is 17 back and
    // fails. 1900 lies just under the lower bound. The last rows have too few digits, too many, or
    // a letter among them, and "0999" has four digits but is too early.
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
        // The clock is fixed before the scene loads, so that the ages are reckoned from 2026 on
        // whatever day the tests run. The constructor also opens the gate, and each test starts
        // with the year question showing.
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

    // All digits go in without a step between them, so they arrive within one frame, and only then
    // does the scene get a step to show them.
    void Type(const std::string& digits) {
        for (const char digit : digits) gate->EnterNum(digit - '0');
        Step();
    }
    static bool Shows(const char* name) { return Scenes::FindByName(name, Inactive::Include)->IsActiveInHierarchy(); }
    // The boxes are counted from 1, so after 2009 the 9 stands in box 4. A cleared box holds a
    // single blank.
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
    // The shake comes at once, but the entry stays until kYearJudgeDelay has run out. New digits
    // typed before that would not meet an empty entry.
    RunFor(parentalgate::kYearJudgeDelay + 0.1f);
    EXPECT_EQ(gate->enteredYear, "") << "asks anew";
    EXPECT_EQ(Box(1), " ");
    EXPECT_TRUE(Shows("gate"));

    // One digit and two deletions: the second finds nothing left to delete and has to leave the
    // entry empty.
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
    // Of the 10000 possible four-digit entries, the years 1901 to 2008 are 108, about one in a
    // hundred. Random keys could hit one by luck, so the fixed seed matters: another seed may open
    // the gate without anything being broken.
    std::mt19937 draw(2026);
    for (int press = 0; press < 50; ++press) {
        gate->EnterNum(std::uniform_int_distribution(0, 9)(draw));
        RunFor(0.25f);
        ASSERT_TRUE(Shows("gate")) << "press " << press;
        ASSERT_FALSE(Shows("menu")) << "press " << press;
    }
}

// The panel opens for a developer's profile or when cheats are allowed, and each of the two is
// tried alone.
TEST_F(ParentalGateYearTest, TheDevelopersPanelStaysShutForAPlayer) {
    const Ref<cheatpanel> panel = Scenes::Find<cheatpanel>(Inactive::Include);
    ASSERT_TRUE(panel);
    panel->OpenDialog();
    EXPECT_FALSE(panel->object->IsActive());
    TakeErrors();
    BackendHub::Instance()->user.developer = true;
    panel->OpenDialog();
    EXPECT_TRUE(panel->object->IsActive());
    // The profile is looked at while the panel is open too, not just when it opens, so one step
    // after the flag goes the panel has to be shut.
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
