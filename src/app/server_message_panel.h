#pragma once

#include <optional>

#include "backend/event_inbox.h"

namespace roam {

class Label;

/// Turns the operators' messages in the inbox into a dialog. Each check answers whether it found one to deal with.
class servermessagepanel : public Component {
public:
    Ref<Object> pnlDialog;
    Ref<Label> txtHeader;
    Ref<Label> txtMessage;
    Ref<Object> btnOK;

    static void Describe(Type<servermessagepanel>& type);

    /// These two show at the title. During play they send the player there.
    bool IsRemoteSignIn();
    bool IsBanned();
    /// These two show during play, once.
    bool HasMessage();
    bool ReceivedCoins();
    void OnClosePressed() { pnlDialog->SetActive(false); }

private:
    void Show(const std::string& headerTerm, const std::string& message, bool closeable);
    void SendToTitle();
    /// Removes the operators' first event of that name from the inbox, and gives its parameter.
    static std::optional<std::string> TakeDuringPlay(const std::string& eventName);

    bool bSendUserToMainScreen = false;
};

}  // namespace roam
