#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace roam {

class Image;
class InputField;
class Label;
class Widget;

/// The family's tablet, held in two hands of the avatar's skin: today's mission, pictures and the date on its first
/// pages, then settings, a form that starts an account, a bug report and the account page. A prop in the home's
/// living room opens it as a panel of the HUD (`tablet/HudPanel.Open`).
class tablet_ui : public Component {
public:
    static constexpr int kPageCount = 8;
    static constexpr int kKeptPages = 3;  ///< Pages below this one stay chosen between openings.
    static constexpr int kSettingsPage = 3;
    static constexpr int kRegistrationPage = 4;
    static constexpr int kBugReportPage = 5;
    static constexpr int kAccountPage = 6;
    static constexpr int kHomePage = 7;
    static constexpr int kSteps = 4;  ///< Name, password, parent's address, age.
    static constexpr float kStepSpacing = 2000;
    static constexpr int kAges = 99;
    static constexpr float kAgeSpacing = 128;

    static void Describe(Type<tablet_ui>& type);
    void Wake() override;
    void Update() override;

    void onOpen();
    void onClose();
    void onClickTab(int page);
    void onClickButton(int index);

    // The form that starts an account.
    void onClickNext();
    void onRegisterClick();
    void OnRegUsernameEndEdit(const std::string& name);
    void OnUserNameChecked(const std::string& name, bool taken);
    void OnRegPasswordChanged(const std::string& password);
    void OnRegEmailChanged(const std::string& email);
    void onBoyClick();
    void onGirlClick();
    static bool IsUserNameValid(const std::string& name);
    static bool IsPasswordValid(const std::string& password);
    static bool IsEmailValid(const std::string& email);
    /// The age whose number stands nearest the middle when the strip of ages lies at `x`.
    static int AgeAt(float x);
    /// The pages that ask what a child should not answer alone: the account forms and the report, whose text goes to
    /// the game's keepers.
    static bool IsForGrownUps(int page);

    void onSendReport();
    void onLoginClick();
    void onStartNewClick();
    void ResetTutorial();

    int currentPage = kPageCount;  ///< So that the first opening shows the home page.
    int currentRegistrationStep = 0;
    int age = 4;
    bool bBoy = true;
    float regPhase = 0;
    bool bGrownUpAnswered = false;  ///< The parents' gate was passed since the tablet opened.

private:
    void ShowPage();
    void ColourHands();
    void BuildAges();
    void AnimateForm();
    void ShowNameMarks(bool ok, bool error, bool waiting, bool taken);
    void ShowNext(bool shown);
    /// Closes the tablet for the parents' gate, and opens it again on that page once a grown-up has answered.
    void AskGrownUpFor(int page);

    Ref<Image> handImage;
    Ref<Image> handHighlightImage;
    std::vector<Ref<Object>> pages;
    std::vector<Ref<Object>> settingsButtons;
    Ref<Label> nameText;
    Ref<Label> accountButtonText;
    Ref<Label> signInButtonText;
    Ref<Label> missionText;
    Ref<Object> noMission;
    Ref<Label> dateText;
    Ref<InputField> editRegUsername;
    Ref<InputField> editRegPassword;
    Ref<InputField> editParentEmail;
    Ref<Object> regUserNameOK;
    Ref<Object> regUserNameError;
    Ref<Object> regUserNameHourGlass;
    Ref<Object> regUserNameTakenText;
    Ref<Object> regPasswordOK;
    Ref<Object> regPasswordError;
    Ref<Object> regEmailOK;
    Ref<Object> regEmailError;
    Ref<Object> GenderBoySelected;
    Ref<Object> GenderGirlSelected;
    Ref<Object> regNextButton;
    Ref<Widget> regScrolledArea;
    Ref<Object> regRefNumber;
    Ref<Widget> regRefAgeContent;
    std::vector<Ref<Object>> regProgressPhases;
    std::vector<Ref<Object>> regProgressGlows;
    Color regLightBlue;
    Ref<Object> closeButton;
    Ref<Label> versionText;
    Ref<Object> cheatButton;
    Ref<Object> createNewButton;
    Ref<InputField> editLoginUsername;
    Ref<InputField> editLoginPassword;
    Ref<InputField> editBugReport;
    Ref<Object> btnBugReportSend;
    Ref<Object> bugReportFieldBg;
    Ref<Object> bugReportThanks;

    std::vector<Ref<Label>> regNumbers;
    float regHourGlassTimer = 0;
    bool bLoggedIn = false;
};

}  // namespace roam
