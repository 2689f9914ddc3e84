#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"

namespace roam {

class Button;
class InputField;
class Label;

/// The screen on which a guest becomes an e-mail account, or signs in to one on another device: an address, the code
/// that the server mails to it, and the outcome. It is a page of the parents menu. Every request ends on the success or
/// the failure page, also when it gets no answer.
class RegistrationController : public Singleton<RegistrationController> {
public:
    static constexpr int kFieldCount = 4;  ///< Login address, address, the address again, the code.
    static constexpr int kCodeField = 3;
    /// Longer than a request may take, so that only a reply that never comes reaches it.
    static constexpr float kLongestWait = 30;

    static void Describe(Type<RegistrationController>& type);
    void Wake() override;
    void Update() override;

    /// The address test of the screen.
    static bool IsEmailValid(std::string_view email);

    void RegistrationPanelOpen();
    void RegistrationPanelClose();
    /// Back to the first page, after a logout or a deletion.
    void OnLogout();
    void LoginBtn();
    void RegisterBtn();
    void SubmitToCode(bool bReg);
    /// Asks for a code for an address typed elsewhere, as though it had been typed on the screen's own page.
    void SubmitAddress(const std::string& address, bool bReg);
    void OnTokenSendFinished(bool bSuccess, const std::string& sMessage);
    void SubmitToSuccess();
    void OnRegistrationFinished(bool bSuccess, const std::string& sMessage);
    void BackToCode();
    void OnRegEmailChanged(int index);
    void VerificationCodeChanged();

    bool isReg = false;
    bool bCodeSendFailed = false;

private:
    /// Hides every page but `page`.
    void ShowPage(const Ref<Object>& page);
    void ShowFailure(const std::string& text);
    void ClearFields();
    void Wait();

    Ref<Label> headerText;
    Ref<Object> defaultPanel;
    Ref<Object> loginPanel;
    Ref<Object> registrationPanel;
    Ref<Object> codePanel;
    Ref<Object> donePanel;
    Ref<Object> codeFailPanel;
    Ref<Object> loadingPanel;
    std::vector<Ref<Object>> checkMarks;
    std::vector<Ref<InputField>> inputFields;
    std::vector<Ref<Label>> verificationNumbers;
    Ref<Button> codeSubmit;
    Ref<Label> emailText;
    Ref<Label> failText;
    Ref<Label> doneText;
    float waited = 0;  ///< Seconds on the wait page.
};

}  // namespace roam
