/*
 * Puts a question before the pages for grown-ups and, once it is answered right, goes on to what
 * the opener asked for. An opening runs through Open to SetGate, which stores the purpose and
 * deals a new sum. PressAnswer judges a sum at once, while a typed year is judged by Update a
 * moment later. A right answer ends in Pass, which prefers a waiting callback to the route of
 * GateID; a wrong one goes to CountWrong, which can start a wait. ShowOnly switches the pages
 * within the panel, and OnDisable clears the state of an opening when the panel has closed.
 */
#include "app/parental_gate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "app/hud.h"
#include "app/title.h"
#include "backend/backend_hub.h"
#include "backend/registration_controller.h"
#include "core/audio/audio_system.h"
#include "core/build_settings.h"
#include "platform/animation/animator.h"
#include "platform/device/clock.h"
#include "platform/device/device.h"
#include "platform/device/terms.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/render/sprite.h"
#include "platform/resources/content_check.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/storage/preferences.h"
#include "platform/text.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "player/hud_panel.h"

namespace roam {
namespace {

// Both ends of each range can be drawn, since SetGate adds one to the upper bound. Sums therefore
// run from 5 + 3 = 8 to 25 + 15 = 40.
constexpr int kSmallestA = 5, kLargestA = 25;
constexpr int kSmallestB = 3, kLargestB = 15;
constexpr char kEmailPreference[] = "login_email";
// What the account page shows as the address when the preference holds none.
constexpr char kUnset[] = "na";
// A wrong label is drawn from the very numbers that sums take, and no two labels are alike, so that nothing but the
// sum itself tells the right button.
constexpr int kSmallestWrong = kSmallestA + kSmallestB, kLargestWrong = kLargestA + kLargestB;

struct Purpose {
    parentalgate::ParentalGateID id;
    const char* name;
};
// Read both ways: NameOf turns an id into a name for the log, and AskFor turns the name that a
// button passes into an id. Changing a name here breaks the buttons that pass it.
constexpr std::array kPurposes{
    Purpose{parentalgate::NONE, "none"},         Purpose{parentalgate::PRIVACY, "privacy"},
    Purpose{parentalgate::FEEDBACK, "feedback"}, Purpose{parentalgate::MAIL, "mail"},
    Purpose{parentalgate::DOWNLOAD, "download"}, Purpose{parentalgate::PARENTS_MENU, "parents_menu"}};

const char* NameOf(int id) {
    for (const Purpose& purpose : kPurposes) {
        if (purpose.id == id) return purpose.name;
    }
    return "none";
}

// Without a hub the event is dropped.
void LogEvent(const std::string& event) {
    if (const auto hub = BackendHub::Instance()) hub->Analytics_LogEvent(event);
}

}  // namespace

ROAM_COMPONENT(parentalgate);

void parentalgate::Describe(Type<parentalgate>& type) {
    type.Field("parentalGateUI", &parentalgate::parentalGateUI).Required();
    type.Field("gateObj", &parentalgate::gateObj).Required();
    type.Field("parentsObj", &parentalgate::parentsObj).Required();
    type.Field("feedbackObj", &parentalgate::feedbackObj).Required();
    type.Field("feedbackForm", &parentalgate::feedbackForm).Required();
    type.Field("feedbackInput", &parentalgate::feedbackInput).Required();
    type.Field("feedbackThanks", &parentalgate::feedbackThanks).Required();
    type.Field("privacyObj", &parentalgate::privacyObj).Required();
    type.Field("privacyBack", &parentalgate::privacyBack).Required();
    type.Field("privacyUnopened", &parentalgate::privacyUnopened).Required();
    type.Field("regParent", &parentalgate::regParent).Required();
    type.Field("loginParent", &parentalgate::loginParent).Required();
    type.Field("deleteConfirm", &parentalgate::deleteConfirm).Required();
    type.Field("emailText", &parentalgate::emailText).Required();
    // Not required, so ShowPublicName checks for it before use.
    type.Field("publicNameText", &parentalgate::publicNameText);
    type.Field("answerButtons", &parentalgate::answerButtons).Required();
    type.Field("answerTexts", &parentalgate::answerTexts).Required();
    type.Field("equationText", &parentalgate::equationText).Required();
    type.Field("buttonSprites", &parentalgate::buttonSprites).Required();
    type.Field("bMathGate", &parentalgate::bMathGate);
    type.Field("sumQuestion", &parentalgate::sumQuestion).Required();
    type.Field("yearQuestion", &parentalgate::yearQuestion).Required();
    type.Field("yearText", &parentalgate::yearText).Required();
    type.Field("checkmark", &parentalgate::checkmark).Required();
    type.Field("waitObj", &parentalgate::waitObj).Required();
    type.Field("waitText", &parentalgate::waitText).Required();
    type.Field("enteredYear", &parentalgate::enteredYear).InspectOnly();
    type.Field("GateID", &parentalgate::GateID).InspectOnly();
    type.Field("answer", &parentalgate::answer).InspectOnly();
    type.Field("rightAnswerIndex", &parentalgate::rightAnswerIndex).InspectOnly();
    type.Field("wrongInARow", &parentalgate::wrongInARow).InspectOnly();
    type.Property("waiting", &parentalgate::IsWaiting);
    // Content reaches AskFor under the name Ask, which takes the purpose as text; the static Ask
    // takes the enum and is for code.
    type.Method("Ask", &parentalgate::AskFor);
    type.Method("PressAnswer", &parentalgate::PressAnswer);
    type.Method("EnterNum", &parentalgate::EnterNum);
    type.Method("EnterDelete", &parentalgate::EnterDelete);
    type.Method("OnClose", &parentalgate::OnClose);
    type.Method("SwitchToParents", &parentalgate::SwitchToParents);
    type.Method("OpenFeedback", &parentalgate::OpenFeedback);
    type.Method("SendFeedback", &parentalgate::SendFeedback);
    type.Method("PrivacyPolicyLink", &parentalgate::PrivacyPolicyLink);
    type.Method("AccountBtn", &parentalgate::AccountBtn);
    type.Method("SetLoginPanel", &parentalgate::SetLoginPanel);
    type.Method("LogoutReg", &parentalgate::LogoutReg);
    type.Method("AskDeleteAccount", &parentalgate::AskDeleteAccount);
    type.Method("OnDeleteAccountClicked", &parentalgate::OnDeleteAccountClicked);
}

// SetGate and Update index these lists without checking, so their sizes are checked here. More
// looks than buttons are welcome, but with fewer than three the dealing in SetGate would run out,
// as each look is used once.
void parentalgate::Validate(ContentReport& report) {
    if (answerButtons.size() != kAnswerCount || answerTexts.size() != kAnswerCount) {
        report.Problem("the gate needs three answer buttons, each with its text");
    }
    if (buttonSprites.size() < kAnswerCount) report.Problem("the gate needs a look for each of its three buttons");
    if (yearText.size() != kYearDigits) report.Problem("the year question needs four boxes");
}

bool parentalgate::IsAdultYear(const std::string& year, int thisYear) {
    // Four digits compare as text just as they do as numbers.
    const std::string latest = std::to_string(thisYear - kAdultAge);
    // The length and digit checks come first because the text comparison holds only for four
    // digits. If this year is 2030, latest is "2012": "2012" and "1901" pass, "2013" and "1900" do
    // not.
    return year.size() == kYearDigits && std::ranges::all_of(year, [](char c) { return c >= '0' && c <= '9'; }) &&
           year > "1900" && year <= latest;
}

void parentalgate::Start() { ShowQuestion(); }

// Keeps exactly one of the three parts showing: the sum, the keypad or the wait. It must run again
// whenever a wait begins or ends.
void parentalgate::ShowQuestion() const {
    const bool waiting = IsWaiting();
    sumQuestion->SetActive(bMathGate && !waiting);
    yearQuestion->SetActive(!bMathGate && !waiting);
    waitObj->SetActive(waiting);
}

// waitUntil starts at 0, so a new gate does not wait.
bool parentalgate::IsWaiting() const { return Time::UnscaledNow() < waitUntil; }

bool parentalgate::Ask(ParentalGateID gate) {
    // The search includes inactive objects because the gate's panel is switched off until it
    // opens.
    const Ref<parentalgate> own = Scenes::Find<parentalgate>(Inactive::Include);
    return own && own->Open(gate);
}

bool parentalgate::Open(ParentalGateID gate) {
    HudPanel::Open(object);
    // HudPanel may refuse to open, so the panel's own state tells whether it did. No question is
    // dealt for a refused opening.
    if (!object->IsActive()) return false;
    SetGate(gate);
    return true;
}

bool parentalgate::AskThen(ParentalGateID gate, std::function<void()> then) {
    if (!Ask(gate)) return false;
    // Stored only once the gate is open, so a refused opening leaves no callback behind for a
    // later pass. Closing the gate without passing drops it in OnDisable.
    Scenes::Find<parentalgate>(Inactive::Include)->pendingThen = std::move(then);
    return true;
}

bool parentalgate::AskForAccount(const std::string& address, bool registering, bool asked) {
    if (!Ask(PARENTS_MENU)) return false;
    const Ref<parentalgate> own = Scenes::Find<parentalgate>(Inactive::Include);
    own->pendingAddress = address;
    own->pendingRegistration = registering;
    // Pass reads the pending address and GateID, so both must be set by now. The question dealt by
    // Ask is then skipped and the registration screen opens straight away.
    if (asked) own->Pass();
    return true;
}

void parentalgate::AskFor(const std::string& purpose) {
    // The match is exact. An unknown name logs an error and leaves the gate shut.
    const auto found = std::ranges::find_if(kPurposes, [&](const Purpose& each) { return purpose == each.name; });
    if (found == kPurposes.end()) return Log::Error("The parental gate has no purpose ", purpose);
    Open(found->id);
}

// Also runs with the unchanged GateID after a wrong sum and when a wait ends, so each of these
// brings fresh numbers. It leaves the pending address and callback alone, and they last through
// any number of tries.
void parentalgate::SetGate(int gate) {
    GateID = gate;
    Log::Debug("Parental Gate ID: ", NameOf(gate));
    ShowOnly(gateObj);
    ShowQuestion();
    ClearYear();

    numberA = Random::Int(kSmallestA, kLargestA + 1);
    numberB = Random::Int(kSmallestB, kLargestB + 1);
    answer = numberA + numberB;
    equationText->SetText(Concat(numberA, " + ", numberB, " ="));
    rightAnswerIndex = Random::Int(0, kAnswerCount);

    // A copy, because each look is taken out as it is dealt and the content's list must stay whole
    // for the next question.
    std::vector<Asset<Sprite>> looks = buttonSprites;
    // Every slot starts as the answer, so the count below catches a wrong label that equals the
    // answer as well as one that equals an earlier label. With answer 20 in the middle, a first
    // draw of 20 is thrown back and 13 is kept; the last button then throws back both 13 and 20.
    answerLabels.assign(kAnswerCount, answer);
    for (int i = 0; i < kAnswerCount; ++i) {
        if (i != rightAnswerIndex) {
            do {
                answerLabels[i] = Random::Int(kSmallestWrong, kLargestWrong + 1);
            } while (std::ranges::count(answerLabels, answerLabels[i]) > 1);
        }
        answerTexts[i]->SetText(std::to_string(answerLabels[i]));
        const int look = Random::Int(0, static_cast<int>(looks.size()));
        answerButtons[i]->sprite = looks[look];
        // Taken out so that no two buttons get the same entry of the list.
        looks.erase(looks.begin() + look);
    }
}

void parentalgate::PressAnswer(int index) {
    // A press that comes while the year question, another page or the wait is showing is ignored,
    // and does not count as wrong.
    if (!bMathGate || !gateObj->IsActive() || IsWaiting()) return;
    if (index != rightAnswerIndex) return Wrong();
    wrongInARow = 0;
    LogEvent("parental_passed");
    Pass();
}

void parentalgate::Wrong() {
    AudioSystem::PlaySound(SoundEffect::UI_BUYFAIL);
    parentalGateUI->Find<Animator>()->SetTrigger("wrong");
    // Must come before SetGate, which decides between question and wait by the waitUntil set here.
    CountWrong();
    SetGate(GateID);
}

void parentalgate::CountWrong() {
    // With a limit of two, the first miss only counts and the second starts the wait. The count
    // then begins again from zero, so it takes two more misses for another wait. A right answer
    // also sets it to zero.
    if (++wrongInARow < kWrongBeforeWait) return;
    wrongInARow = 0;
    waitUntil = Time::UnscaledNow() + kWaitSeconds;
}

void parentalgate::UpdateWait() {
    if (!waitObj->IsActive()) return;
    // The wait has just run out: a new question takes the place of the hourglass.
    if (!IsWaiting()) return SetGate(GateID);
    // Rounded up, so 9.2 seconds left shows as 10, and the last moment shows 1 and not 0.
    waitText->SetText(std::to_string(static_cast<int>(std::ceil(waitUntil - Time::UnscaledNow()))));
}

void parentalgate::EnterNum(int digit) {
    if (bMathGate || !gateObj->IsActive() || IsWaiting() || std::ssize(enteredYear) >= kYearDigits || digit < 0 ||
        digit > 9) {
        return;
    }
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
    enteredYear += static_cast<char>('0' + digit);
    // Each digit restarts the delay, but it matters only when the year is whole. The check below
    // merely gives the mark or the shake at once; Update does the judging that passes or counts a
    // miss.
    enterTimer = kYearJudgeDelay;
    if (std::ssize(enteredYear) < kYearDigits) return;
    if (IsAdultYear(enteredYear, Clock::LocalNow().Year())) {
        checkmark->SetActive(true);
    } else {
        AudioSystem::PlaySound(SoundEffect::UI_BUYFAIL);
        parentalGateUI->Find<Animator>()->SetTrigger("wrong");
    }
}

void parentalgate::EnterDelete() {
    if (bMathGate || !gateObj->IsActive()) return;
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
    if (!enteredYear.empty()) enteredYear.pop_back();
    // With a digit gone the year is no longer whole, so it cannot be one that passes.
    checkmark->SetActive(false);
}

void parentalgate::Update() {
    // Comes before the return below, because the account page shows while the question is hidden.
    ShowPublicName();
    if (!gateObj->IsActive()) return;
    UpdateWait();
    if (bMathGate || IsWaiting()) return;
    for (int i = 0; i < kYearDigits; ++i) {
        // Boxes not yet filled get a space: after "19" they show 1, 9 and two blanks.
        yearText[i]->SetText(i < std::ssize(enteredYear) ? enteredYear.substr(i, 1) : " ");
    }
    if (enterTimer > 0) enterTimer -= Time::UnscaledDelta();
    if (enterTimer > 0 || std::ssize(enteredYear) < kYearDigits) return;
    // A whole year is judged a moment after its last digit, so that the player sees what was typed.
    const bool passed = IsAdultYear(enteredYear, Clock::LocalNow().Year());
    // The verdict is taken before this, since clearing empties the very text that it judges.
    // Clearing also keeps the next frame from judging the same year again.
    ClearYear();
    if (!passed) {
        // Its shake and sound came with the last digit.
        CountWrong();
        // Puts up the hourglass if this miss began a wait; otherwise the keypad stays, with its
        // boxes empty.
        return ShowQuestion();
    }
    wrongInARow = 0;
    LogEvent("parental_passed");
    Pass();
}

void parentalgate::ClearYear() {
    enteredYear.clear();
    enterTimer = 0;
    checkmark->SetActive(false);
}

// The one way on from a right answer. A callback from AskThen comes before the route of the
// purpose.
void parentalgate::Pass() {
    if (pendingThen) {
        // Taken out before the panel closes, because OnDisable drops pendingThen. As the member is
        // already empty when the callback runs, the callback may ask the gate again with one of
        // its own.
        const std::function<void()> then = std::exchange(pendingThen, nullptr);
        HudPanel::Close(object);
        return then();
    }
    switch (GateID) {
        case PARENTS_MENU:
            // The exchange empties the address, so it is used for one pass only and a later one
            // goes to the menu.
            if (!pendingAddress.empty()) return OpenAccountFor(std::exchange(pendingAddress, ""));
            return SwitchToParents();
        case FEEDBACK: return OpenFeedback();
        case MAIL:
        case DOWNLOAD:
            HudPanel::Close(object);
            if (const auto hud = main_ui::Instance()) hud->ReturnFromParentalGate(GateID, true);
            return;
        // Privacy and openings without a purpose come here. A title screen, if the scene has one,
        // takes over with the panel still open; without one the panel just closes.
        default:
            if (const auto title = Scenes::Find<title_ui>()) return title->ReturnFromParentalGate(true);
            HudPanel::Close(object);
    }
}

// The flag decides only whether a cancel is logged; the closing is the same either way.
void parentalgate::OnClose(bool fromButton) {
    if (fromButton) LogEvent("parental_canceled");
    AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
    // Copied before closing, since OnDisable sets GateID back to NONE.
    const int gate = GateID;
    HudPanel::Close(object);
    // For these two the HUD hears of the cancel as well as of the pass; other purposes close
    // without telling it.
    if (gate == MAIL || gate == DOWNLOAD) {
        if (const auto hud = main_ui::Instance()) hud->ReturnFromParentalGate(gate, false);
    }
}

// While the object still counts as active the panel has not been closed, and its page and pending
// work are kept. A running wait is left alone on purpose of the rule that reopening does not
// shorten it.
void parentalgate::OnDisable() {
    // However it closed, the next opening begins with a question.
    if (object->IsActive()) return;
    ShowOnly(gateObj);
    ClearYear();
    // The registration flag needs no clearing, as AskForAccount sets it together with the address.
    pendingAddress.clear();
    pendingThen = nullptr;
    GateID = NONE;
}

void parentalgate::SwitchToParents() {
    AudioSystem::PlaySound(SoundEffect::UI_PANELOPEN);
    ShowOnly(parentsObj);
}

void parentalgate::OpenFeedback() {
    AudioSystem::PlaySound(SoundEffect::UI_PANELOPEN);
    // An earlier sending leaves its text in the field and the thanks in place of the form, so all
    // three are put back.
    feedbackInput->SetText("");
    feedbackThanks->SetActive(false);
    feedbackForm->SetActive(true);
    ShowOnly(feedbackObj);
}

void parentalgate::SendFeedback() {
    // Trimmed first, so a message of spaces alone counts as empty and is turned down with the form
    // still up.
    const std::string text = Trim(feedbackInput->Text());
    if (text.empty()) return AudioSystem::PlaySound(SoundEffect::UI_BUYFAIL);
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
    if (const auto hub = BackendHub::Instance()) hub->SendBugReport(text);
    feedbackForm->SetActive(false);
    feedbackThanks->SetActive(true);
}

void parentalgate::PrivacyPolicyLink() {
    AudioSystem::PlaySound(SoundEffect::UI_PANELOPEN);
    OpenPrivacy();
}

void parentalgate::OpenPrivacy() {
    // Noted now, because the answer to the opening may come when another page is showing.
    const bool fromMenu = parentsObj->IsActive();
    privacyUnopened->object->SetActive(false);
    if (globalconfig::privacyPageAddress.empty()) return ShowPrivacyPage(fromMenu);
    const std::string address = globalconfig::privacyPageAddress;
    // The callback holds a Ref and checks it, as the gate may be gone when the answer comes. The
    // address is captured by value, so the message names the one that was tried.
    Device::OpenAddress(address, [self = Ref<parentalgate>(this), fromMenu, address](bool opened) {
        if (opened || !self) return;
        // The page in here says what is kept where, and names the address for a grown-up to open elsewhere.
        HudPanel::Open(self->object);
        // The way back is offered only if the menu was the starting point and is still showing.
        self->ShowPrivacyPage(fromMenu && self->parentsObj->IsActive());
        self->privacyUnopened->SetText(Concat(Terms::Get("GUI_UNOPENED"), " ", address));
        self->privacyUnopened->object->SetActive(true);
    });
    // Opened from elsewhere, the panel has nothing more to show; the callback opens it again if
    // the address fails.
    if (!fromMenu) HudPanel::Close(object);
}

void parentalgate::ShowPrivacyPage(bool backToMenu) {
    // Set on each showing, since the same page serves both with and without a menu behind it.
    privacyBack->SetActive(backToMenu);
    ShowOnly(privacyObj);
}

void parentalgate::AccountBtn() {
    AudioSystem::PlaySound(SoundEffect::UI_PANELOPEN);
    const auto hub = BackendHub::Instance();
    // A player without an account, or a game without a hub, goes on to the registration screen.
    if (hub && hub->IsUserRegistered()) return SetLoginPanel();
    ShowOnly(regParent);
    regParent->Find<RegistrationController>()->RegistrationPanelOpen();
}

void parentalgate::OpenAccountFor(const std::string& address) {
    AudioSystem::PlaySound(SoundEffect::UI_PANELOPEN);
    ShowOnly(regParent);
    const Ref<RegistrationController> screen = regParent->Find<RegistrationController>();
    screen->RegistrationPanelOpen();
    // Hands over the address already typed, so the player need not enter it again; the flag tells
    // making an account from signing in.
    screen->SubmitAddress(address, pendingRegistration);
}

void parentalgate::SetLoginPanel() {
    const auto hub = BackendHub::Instance();
    // Without an account the page now showing simply stays.
    if (!hub || !hub->IsUserRegistered()) return;
    emailText->SetText(Preferences::GetString(kEmailPreference, kUnset));
    ShowPublicName();
    ShowOnly(loginParent);
}

void parentalgate::ShowPublicName() const {
    // The name comes from the server a moment after an account is made, so the page shows it once it is in.
    const auto hub = BackendHub::Instance();
    // Called every frame by Update, so it does its work only while the account page shows.
    if (!publicNameText || !loginParent->IsActive() || !hub) return;
    const std::string name = hub->GetCurrentUserName();
    // No name yet gives a blank line, not the phrase with a gap in it.
    publicNameText->SetText(name.empty() ? "" : Replace(Terms::Get("GUI_PUBLIC_NAME"), "[name]", name));
}

void parentalgate::LogoutReg() {
    const auto hub = BackendHub::Instance();
    if (!hub) return;
    Log::Info("Account logouted!");
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
    hub->Logout();
    ShowOnly(regParent);
    // Tells the registration screen of the log-out after it has become the page that shows.
    regParent->Find<RegistrationController>()->OnLogout();
}

void parentalgate::AskDeleteAccount() {
    AudioSystem::PlaySound(SoundEffect::UI_PANELOPEN);
    ShowOnly(deleteConfirm);
}

void parentalgate::OnDeleteAccountClicked() {
    const auto hub = BackendHub::Instance();
    if (!hub) return;
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
    // The confirmation page stays up until the hub answers. The Ref is checked because the gate
    // may be gone by then.
    hub->DeleteAccount([self = Ref<parentalgate>(this)](bool success, const std::string& message) {
        if (self) self->OnAccountDeleted(success, message);
    });
}

void parentalgate::OnAccountDeleted(bool success, const std::string& message) {
    if (!success) {
        Log::Warn("Delete account failed: ", message);
        AudioSystem::PlaySound(SoundEffect::UI_BUYFAIL);
        // The account still stands after a failure, so the player goes back to its page. If the
        // hub no longer reports one, SetLoginPanel changes nothing.
        return SetLoginPanel();
    }
    Log::Info("Account deleted!");
    // From here a deletion ends just as a log-out does, on the registration screen.
    ShowOnly(regParent);
    regParent->Find<RegistrationController>()->OnLogout();
}

// Every page of the panel must be in this list: one left out would stay visible beneath the
// others, and passing it here would hide all the listed ones.
void parentalgate::ShowOnly(const Ref<Object>& page) const {
    for (const Ref<Object>& each :
         {gateObj, parentsObj, feedbackObj, privacyObj, regParent, loginParent, deleteConfirm}) {
        if (each) each->SetActive(each == page);
    }
}

}  // namespace roam
