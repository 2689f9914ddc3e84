#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Image;
class InputField;
class Label;
class Sprite;

/// Stands before whatever is meant for grown-ups: a sum to work out, answered with one of three buttons, or a year of
/// birth typed on a keypad, which must lie at least 18 years back (`bMathGate` chooses). Its panel opens as a
/// `HudPanel` and holds the question, the parents menu and the feedback page, one shown at a time. An opener asks by
/// purpose (`parentalgate.Ask(parents_menu)`); nothing else in the HUD knows of it.
class parentalgate : public Component {
public:
    /// What an opening is for; the values are those that analytics reports.
    enum ParentalGateID { NONE = 0, PRIVACY = 1, FEEDBACK = 7, MAIL = 8, DOWNLOAD = 9, PARENTS_MENU = 12 };

    static constexpr int kAnswerCount = 3;
    static constexpr int kYearDigits = 4;
    static constexpr float kYearJudgeDelay = 0.7f;  ///< Seconds from the last digit until a whole year is judged.
    static constexpr int kAdultAge = 18;
    static constexpr int kWrongBeforeWait = 2;  ///< Wrong answers in a row after which the gate waits.
    static constexpr float kWaitSeconds = 10;

    /// Whether a typed year of birth lets one past: four digits after 1900 and at least 18 years before `thisYear`.
    static bool IsAdultYear(const std::string& year, int thisYear);

    static void Describe(Type<parentalgate>& type);
    void Validate(ContentReport& report) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    /// Opens the scene's gate for that purpose; false when the scene has none.
    static bool Ask(ParentalGateID gate);
    /// Opens this gate for that purpose; false when its panel does not open now.
    bool Open(ParentalGateID gate);
    /// Opens the scene's gate, which past its question closes and does `then` in place of its own route.
    static bool AskThen(ParentalGateID gate, std::function<void()> then);
    /// Asks before the registration screen takes over an address typed elsewhere: past the question it mails a code
    /// there, to make an account (`registering`) or to sign in to one. `asked` when a grown-up has just answered the
    /// question for the same form.
    static bool AskForAccount(const std::string& address, bool registering, bool asked = false);
    /// For buttons: the purpose by its name in lower case.
    void AskFor(const std::string& purpose);

    /// Starts one opening: a new question.
    void SetGate(int gate);
    void PressAnswer(int index);
    /// The keypad of the year question.
    void EnterNum(int digit);
    void EnterDelete();
    /// Cancels; `fromButton` when the player pressed the close button.
    void OnClose(bool fromButton);

    void SwitchToParents();
    void OpenFeedback();
    void SendFeedback();
    void PrivacyPolicyLink();
    /// Whether the gate waits after wrong answers before it asks again.
    bool IsWaiting() const;

    /// The privacy policy at its configured address, or else the page in here that says what is kept where.
    void OpenPrivacy();

    // The account: the registration screen for a guest, the address, log-out and deletion for an account.
    void AccountBtn();
    /// Shows the account page when the player has an account.
    void SetLoginPanel();
    void LogoutReg();
    /// Asks before the deletion.
    void AskDeleteAccount();
    void OnDeleteAccountClicked();
    void OnAccountDeleted(bool success, const std::string& message);

    int GateID = NONE;  ///< What the present opening is for.
    int numberA = 0;
    int numberB = 0;
    int answer = 0;
    int rightAnswerIndex = 0;
    std::vector<int> answerLabels;  ///< What each button shows.
    bool bMathGate = true;          ///< The sum; else the year of birth.
    std::string pendingAddress;     ///< For the registration screen, once the question is passed.
    bool pendingRegistration = false;
    std::function<void()> pendingThen;  ///< What a pass does for the opener that asked with `AskThen`.
    std::string enteredYear;            ///< The digits typed so far.
    float enterTimer = 0;
    int wrongInARow = 0;   ///< Kept across openings, so that closing and opening again does not start afresh.
    double waitUntil = 0;  ///< Unscaled time until which the gate asks nothing.

private:
    void Pass();
    void OpenAccountFor(const std::string& address);
    void ShowPublicName() const;
    void ShowOnly(const Ref<Object>& page) const;
    void ShowQuestion() const;
    void ShowPrivacyPage(bool backToMenu);
    void ClearYear();
    /// Shakes, and after the second wrong answer in a row waits before the next question.
    void Wrong();
    void CountWrong();
    void UpdateWait();

    Ref<Object> parentalGateUI;  ///< Its animator has the trigger "wrong".
    Ref<Object> gateObj;
    Ref<Object> parentsObj;
    Ref<Object> feedbackObj;
    Ref<Object> feedbackForm;
    Ref<InputField> feedbackInput;
    Ref<Object> feedbackThanks;
    Ref<Object> privacyObj;      ///< What is kept where, when no address is configured.
    Ref<Object> privacyBack;     ///< Back to the parents menu, when the page was opened from there.
    Ref<Label> privacyUnopened;  ///< Names the configured address when it could not be opened.
    Ref<Object> regParent;       ///< The registration screen.
    Ref<Object> loginParent;     ///< The account page.
    Ref<Object> deleteConfirm;   ///< Asks before the account goes.
    Ref<Label> emailText;
    Ref<Label> publicNameText;  ///< The name that other players find the account by.
    std::vector<Ref<Image>> answerButtons;
    std::vector<Ref<Label>> answerTexts;
    Ref<Label> equationText;
    Ref<Object> sumQuestion;   ///< The sum and its three buttons.
    Ref<Object> yearQuestion;  ///< The keypad and the four boxes.
    std::vector<Ref<Label>> yearText;
    Ref<Object> checkmark;  ///< Shown while the typed year is one that passes.
    Ref<Object> waitObj;    ///< An hourglass and the seconds left, in place of the question while the gate waits.
    Ref<Label> waitText;
    /// The looks of the answer buttons, at least three. Each opening deals them out afresh, and the look of a button
    /// says nothing of its answer.
    std::vector<Asset<Sprite>> buttonSprites;
};

}  // namespace roam
