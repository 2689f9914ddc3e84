/*
 * Leads the player through the account pages, of which one is shown at a time. SubmitToCode checks
 * the address and asks for a code, OnTokenSendFinished opens the code page, SubmitToSuccess sends
 * the code, and OnRegistrationFinished shows the outcome. Both requests show the wait page first,
 * and Update turns a wait that lasts too long into a failure. The flags isReg and bCodeSendFailed
 * remember where the player came from, so that BackToCode can lead from the failure page to the
 * right form.
 */
#include "backend/registration_controller.h"

#include <regex>

#include "backend/backend_hub.h"
#include "platform/log.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/storage/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"

namespace roam {
namespace {

constexpr char kEmailPreference[] = "login_email";
// Shown on the code page when no address is stored in the preferences.
constexpr char kPlaceholderAddress[] = "your@address";
constexpr char kEmptyDigit[] = "-";

constexpr char kHeaderLogin[] = "Welcome Back!";
constexpr char kHeaderRegister[] = "Email Registration";
constexpr char kHeaderCode[] = "Final Step";
constexpr char kHeaderFailed[] = "Authentication";
constexpr char kHeaderDone[] = "Success!";
constexpr char kHeaderStart[] = "Registration";
constexpr char kSendFailed[] = "Can not send token, please try again later!";
constexpr char kRegisterFailed[] =
    "Creating account failed because the id you provided was wrong or it expired, please try again.";
constexpr char kLoginFailed[] =
    "Authentication failed because the id you provided was wrong or it expired, please try again.";
constexpr char kDone[] = "You are successfully logged in to your account!";
constexpr char kBadAddress[] = "Please check the address: it does not look right, or the two differ.";
constexpr char kNoAnswer[] = "The server did not answer. Please try again later!";

}  // namespace

ROAM_COMPONENT(RegistrationController);

void RegistrationController::Describe(Type<RegistrationController>& type) {
    // The other methods use these parts without a null test, hence Required.
    type.Field("headerText", &RegistrationController::headerText).Required();
    type.Field("defaultPanel", &RegistrationController::defaultPanel).Required();
    type.Field("loginPanel", &RegistrationController::loginPanel).Required();
    type.Field("registrationPanel", &RegistrationController::registrationPanel).Required();
    type.Field("codePanel", &RegistrationController::codePanel).Required();
    type.Field("donePanel", &RegistrationController::donePanel).Required();
    type.Field("codeFailPanel", &RegistrationController::codeFailPanel).Required();
    type.Field("loadingPanel", &RegistrationController::loadingPanel).Required();
    type.Field("checkMarks", &RegistrationController::checkMarks).Required();
    // Indices 0 to 3 are used without a size test, so the scene must supply all four fields in the
    // order given at kFieldCount.
    type.Field("inputFields", &RegistrationController::inputFields).Required();
    type.Field("verificationNumbers", &RegistrationController::verificationNumbers).Required();
    type.Field("codeSubmit", &RegistrationController::codeSubmit).Required();
    type.Field("emailText", &RegistrationController::emailText).Required();
    type.Field("failText", &RegistrationController::failText).Required();
    type.Field("doneText", &RegistrationController::doneText).Required();
    type.Field("isReg", &RegistrationController::isReg).InspectOnly();
    type.Method("LoginBtn", &RegistrationController::LoginBtn);
    type.Method("RegisterBtn", &RegistrationController::RegisterBtn);
    type.Method("SubmitToCode", &RegistrationController::SubmitToCode);
    type.Method("SubmitToSuccess", &RegistrationController::SubmitToSuccess);
    type.Method("BackToCode", &RegistrationController::BackToCode);
    type.Method("OnRegEmailChanged", &RegistrationController::OnRegEmailChanged);
    type.Method("VerificationCodeChanged", &RegistrationController::VerificationCodeChanged);
}

void RegistrationController::Wake() {
    Singleton::Wake();
    // A duplicate leaves before it touches the labels or the button.
    if (IsDuplicate()) return;
    for (const Ref<Label>& digit : verificationNumbers) digit->SetText(kEmptyDigit);
    // Locked until VerificationCodeChanged sees a code of full length.
    codeSubmit->interactable = false;
}

void RegistrationController::Update() {
    // The wait page itself marks a pending request; once another page is shown, the count stops.
    if (!loadingPanel->IsActive()) return;
    // Unscaled, so that a paused or slowed game does not stretch the wait.
    waited += Time::UnscaledDelta();
    if (waited >= kLongestWait) {
        Log::Warn("The account request got no answer");
        // This also hides the wait page, so a wait fails only once.
        ShowFailure(kNoAnswer);
    }
}

bool RegistrationController::IsEmailValid(std::string_view email) {
    // Static, so the pattern is compiled on the first call only.
    static const std::regex pattern(
        R"(^(([\w-]+\.)+[\w-]+|([a-zA-Z]{1}|[\w-]{1,}))@((([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])){1}|([a-zA-Z]+[\w-]+\.)+[a-zA-Z]{1,4})$)");
    return !email.empty() && std::regex_match(email.begin(), email.end(), pattern);
}

void RegistrationController::RegistrationPanelOpen() {
    const auto hub = BackendHub::Instance();
    if (hub && hub->IsUserRegistered()) {
        headerText->SetText(kHeaderDone);
        doneText->SetText(kDone);
        return ShowPage(donePanel);
    }
    // A pending request keeps its wait page when the panel is opened again; in other cases a guest
    // starts from the first page.
    if (!loadingPanel->IsActive()) OnLogout();
}

void RegistrationController::RegistrationPanelClose() {
    // Runs before the branch, so typed addresses and codes are dropped for guests and registered
    // players alike.
    ClearFields();
    const auto hub = BackendHub::Instance();
    if (hub && hub->IsUserRegistered()) {
        headerText->SetText(kHeaderDone);
        return ShowPage(donePanel);
    }
    headerText->SetText(kHeaderStart);
    ShowPage(defaultPanel);
}

void RegistrationController::OnLogout() {
    headerText->SetText(kHeaderStart);
    ShowPage(defaultPanel);
    ClearFields();
}

void RegistrationController::LoginBtn() {
    headerText->SetText(kHeaderLogin);
    ShowPage(loginPanel);
}

void RegistrationController::RegisterBtn() {
    headerText->SetText(kHeaderRegister);
    ShowPage(registrationPanel);
}

// SubmitToCode reads the fields and not an argument, so they must be filled first. A registration
// needs the address in both fields 1 and 2, or the comparison there fails.
void RegistrationController::SubmitAddress(const std::string& address, bool bReg) {
    if (bReg) {
        RegisterBtn();
        inputFields[1]->SetText(address);
        inputFields[2]->SetText(address);
    } else {
        LoginBtn();
        inputFields[0]->SetText(address);
    }
    SubmitToCode(bReg);
}

void RegistrationController::SubmitToCode(bool bReg) {
    const auto hub = BackendHub::Instance();
    // Field 1 holds the address for a registration, field 0 the one for a login; only a
    // registration is also compared with field 2.
    const std::string& email = inputFields[bReg ? 1 : 0]->Text();
    const bool valid = IsEmailValid(email) && (!bReg || email == inputFields[2]->Text());
    if (!valid || !hub) {
        // Nothing is sent, and the player is told so rather than left waiting.
        bCodeSendFailed = true;
        // Set on this path too, because BackToCode chooses the form by it.
        if (bReg) isReg = true;
        return ShowFailure(kBadAddress);
    }
    if (bReg) isReg = true;
    // Comes before the request: if the answer arrived within the call, a later Wait would cover
    // the page it had opened.
    Wait();
    hub->SendRegistrationToken(email, [this, self = Ref<RegistrationController>(this)](bool ok, const std::string& m) {
        // The screen may be gone when the reply comes, so self is tested before a member is used.
        if (self) OnTokenSendFinished(ok, m);
    });
    // Taken from the preferences rather than from the field.
    emailText->SetText(Preferences::GetString(kEmailPreference, kPlaceholderAddress));
}

void RegistrationController::OnTokenSendFinished(bool bSuccess, const std::string&) {
    if (!bSuccess) {
        // Tells BackToCode that there is no code to type, so it must lead to the address form.
        bCodeSendFailed = true;
        return ShowFailure(kSendFailed);
    }
    headerText->SetText(kHeaderCode);
    ShowPage(codePanel);
    // Removes the digits of an earlier try.
    inputFields[kCodeField]->SetText("");
    inputFields[kCodeField]->Focus();
}

void RegistrationController::SubmitToSuccess() {
    const auto hub = BackendHub::Instance();
    // The lock is tested here as well, since this method can also be reached without the button.
    if (!hub || !codeSubmit->interactable) return;
    Wait();
    hub->RegisterUserWithToken(inputFields[kCodeField]->Text(),
                               [this, self = Ref<RegistrationController>(this)](bool ok, const std::string& m) {
                                   if (self) OnRegistrationFinished(ok, m);
                               });
}

void RegistrationController::OnRegistrationFinished(bool bSuccess, const std::string&) {
    // The server's message is not shown; isReg chooses between two fixed texts.
    if (!bSuccess) return ShowFailure(isReg ? kRegisterFailed : kLoginFailed);
    // The registration is over, so a later failure gets the login text unless a new registration
    // begins.
    isReg = false;
    headerText->SetText(kHeaderDone);
    doneText->SetText(kDone);
    ShowPage(donePanel);
    if (const auto hub = BackendHub::Instance()) hub->Analytics_LogEvent("login_done");
}

// After a refused code the player types again on the code page. After a failed address step he
// returns to the form: two differing addresses, for example, set both flags, so the registration
// page opens.
void RegistrationController::BackToCode() {
    if (!bCodeSendFailed) {
        headerText->SetText(kHeaderCode);
        ShowPage(codePanel);
        inputFields[kCodeField]->SetText("");  // A new try begins from the first digit.
        return inputFields[kCodeField]->Focus();
    }
    // Used up here, so the next failure is judged on its own.
    bCodeSendFailed = false;
    if (isReg) return RegisterBtn();
    LoginBtn();
}

void RegistrationController::OnRegEmailChanged(int index) {
    // Index 3, the code, has no check mark, and the scene may hold fewer than three marks.
    if (index < 0 || index > 2 || index >= static_cast<int>(checkMarks.size())) return;
    const std::string& text = inputFields[index]->Text();
    // The repeated address needs to be valid and equal to field 1. The marks are only a hint:
    // SubmitToCode makes these tests itself.
    const bool ok = IsEmailValid(text) && (index != 2 || text == inputFields[1]->Text());
    checkMarks[index]->SetActive(ok);
}

void RegistrationController::VerificationCodeChanged() {
    const std::string& code = inputFields[kCodeField]->Text();
    // All are reset first, so a shortened code leaves no old digit: after "123" becomes "12", the
    // third label shows "-" again.
    for (const Ref<Label>& digit : verificationNumbers) digit->SetText(kEmptyDigit);
    // Only the length counts: with a limit of 6, five characters keep the button locked.
    codeSubmit->interactable = static_cast<int>(code.size()) == inputFields[kCodeField]->characterLimit;
    // Bounded by both sizes, as the code may be longer than the row of labels.
    for (size_t i = 0; i < code.size() && i < verificationNumbers.size(); ++i) {
        verificationNumbers[i]->SetText(std::string(1, code[i]));
    }
}

void RegistrationController::ShowPage(const Ref<Object>& page) {
    // A new page must be added to this list, or it is never hidden. A page that is not in it would
    // leave the screen empty.
    for (const Ref<Object>& each :
         {defaultPanel, loginPanel, registrationPanel, codePanel, donePanel, codeFailPanel, loadingPanel}) {
        each->SetActive(each == page);
    }
}

// Leaves bCodeSendFailed alone; a caller whose address step failed sets it beforehand.
void RegistrationController::ShowFailure(const std::string& text) {
    headerText->SetText(kHeaderFailed);
    failText->SetText(text);
    ShowPage(codeFailPanel);
}

void RegistrationController::ClearFields() {
    for (const Ref<InputField>& field : inputFields) field->SetText("");
    for (const Ref<Object>& mark : checkMarks) mark->SetActive(false);
}

void RegistrationController::Wait() {
    // Without this a second request would inherit the seconds of the first and fail early.
    waited = 0;
    ShowPage(loadingPanel);
}

}  // namespace roam
