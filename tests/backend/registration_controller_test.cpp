/*
 * Drives the registration screen through its buttons and text fields and reads back which page is
 * showing. The fixture builds a small scene and passes the parental gate as a player would, so a
 * test begins on the start page. With no server in reach, a request for a code has to end on the
 * failure page.
 */
#include "backend/registration_controller.h"

#include "app/parental_gate.h"
#include "platform/scene/scenes.h"
#include "platform/text.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "support/engine_test.h"

namespace roam {
namespace {

// A numeric host passes, but an ending of five letters does not. The last case puts two addresses
// on two lines, which must not pass as one.
TEST(RegistrationAddressTest, ReadsAsTheScreenExpects) {
    const struct {
        const char* address;
        bool valid;
    } cases[] = {
        {"parent@example.org", true},    {"a.b-c@mail.example.co", true},
        {"x@10.0.0.255", true},          {"x@y.abcde", false},
        {"@example.org", false},         {"parent@", false},
        {"parent example@x.org", false}, {"", false},
        {"a@b.c\nd@e.f", false},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(RegistrationController::IsEmailValid(each.address), each.valid) << each.address;
    }
}

constexpr char kScene[] = R"(
- {use: core/catalogue}
- {use: backend/hub}
- {name: camera, at: [0, 0, -20], Camera: {}}
- {use: app/hud}
)";

/// Offline, as every test is: no request can succeed, and each must end on the failure page.
class RegistrationScreenTest : public EngineTest {
protected:
    RegistrationScreenTest() {
        AddContent("scenes/registration.yaml", kScene);
        LoadScene("registration");
        Step(2);
        parentalgate::Ask(parentalgate::PARENTS_MENU);
        const auto gate = Scenes::Find<parentalgate>();
        // The right answer is read from the gate itself, so the test does not depend on the
        // question.
        gate->PressAnswer(gate->rightAnswerIndex);
        gate->AccountBtn();
        Step();
        screen = RegistrationController::Instance();
    }

    static bool Shows(const char* page) {
        // Hidden pages must be searched too, or asking about one would find no object.
        return Scenes::FindByName(Concat("registration/panel/content/", page), Inactive::Include)->IsActive();
    }
    // Hidden objects are not asked for here, so the page with the field has to be opened first.
    static void Type(const char* field, const char* text) {
        Scenes::FindByName(field)->Find<InputField>()->SetText(text);
    }
    static std::string Failure() { return Scenes::FindByName("fail_text")->Find<Label>()->Text(); }

    Ref<RegistrationController> screen;
};

TEST_F(RegistrationScreenTest, AnAddressThatIsWrongOrNotRepeatedIsToldAndGoesBackToItsPage) {
    // Checked here because a fatal assertion cannot be used in the fixture's constructor.
    ASSERT_TRUE(screen);
    ASSERT_TRUE(Shows("start"));
    screen->RegisterBtn();
    Type("address", "parent@example.org");
    // Differs from the first address only by a capital letter, which is enough to refuse it.
    Type("address_again", "Parent@example.org");
    screen->SubmitToCode(true);
    EXPECT_TRUE(Shows("failed")) << "not a wait that never ends";
    EXPECT_FALSE(Shows("waiting"));
    screen->BackToCode();
    EXPECT_TRUE(Shows("register"));
}

TEST_F(RegistrationScreenTest, WithoutANetworkTheCodeRequestFailsAndTheNextTryAsksAgain) {
    screen->LoginBtn();
    Type("login_address", "parent@example.org");
    // False stands for the login page, to which BackToCode then returns; true leads back to the
    // registration page.
    screen->SubmitToCode(false);
    RunUntil([] { return !Shows("waiting"); }, RegistrationController::kLongestWait + 1);
    EXPECT_TRUE(Shows("failed"));
    EXPECT_EQ(Failure(), "Can not send token, please try again later!");
    screen->BackToCode();
    EXPECT_TRUE(Shows("login"));
}

TEST_F(RegistrationScreenTest, TheCodeButtonWaitsForEveryDigit) {
    const auto code = Scenes::FindByName("code_field", Inactive::Include)->Find<InputField>();
    const auto submit = Scenes::FindByName("code_ok", Inactive::Include)->Find<Button>();
    // Five digits leave the button off; the sixth turns it on and appears in its own box.
    code->SetText("12345");
    EXPECT_FALSE(submit->interactable);
    code->SetText("123456");
    EXPECT_TRUE(submit->interactable);
    EXPECT_EQ(Scenes::FindByName("digit_6/number", Inactive::Include)->Find<Label>()->Text(), "6");
}

}  // namespace
}  // namespace roam
