/*
 * Turns events from the inbox into the system dialog: a login elsewhere, a ban, a message or a
 * gift of coins. The first two are shown only on the title screen, so during play they first send
 * the player there and leave the event for a later check. Messages and coins are the reverse: they
 * are taken only during play. Handled events are renamed in the local list, so that they are not
 * found again.
 */
#include "backend/server_message_panel.h"

#include "backend/backend_hub.h"
#include "core/hud_state.h"
#include "core/scene_loader.h"
#include "core/scene_names.h"
#include "core/shared_room.h"
#include "platform/device/terms.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "platform/ui/label.h"
#include "progression/economy/coin_panel.h"

namespace roam {
namespace {

constexpr char kHandled[] = "processed";

// The result points into the inbox's own list, so callers can mark the event in place; it must not
// be kept once the list changes. Null when the inbox, the class or a match is missing.
template <class Test>
event_item* FindEvent(const std::string& eventClass, Test test) {
    BackendEvents* events = EventInbox::Instance() ? EventInbox::Instance()->GetEvents(eventClass) : nullptr;
    if (!events) return nullptr;
    const auto found = std::ranges::find_if(events->event_list, test);
    return found == events->event_list.end() ? nullptr : &*found;
}

event_item* FindServerEvent(const std::string& name) {
    return FindEvent("server", [&](const event_item& event) { return event.eventName == name; });
}

// Also false when there is no HUD state at all.
bool IsAtTitle() { return HudState::Current() && HudState::Current()->isStartup; }

}  // namespace

ROAM_COMPONENT(servermessagepanel);

void servermessagepanel::Describe(Type<servermessagepanel>& type) {
    type.Field("pnlDialog", &servermessagepanel::pnlDialog).Required();
    type.Field("txtHeader", &servermessagepanel::txtHeader).Required();
    type.Field("txtMessage", &servermessagepanel::txtMessage).Required();
    type.Field("btnOK", &servermessagepanel::btnOK).Required();
    type.Method("OnClosePressed", &servermessagepanel::OnClosePressed);
}

bool servermessagepanel::IsRemoteSignIn() {
    event_item* login = FindEvent("client", [](const event_item& event) {
        // A login whose token matches this session is the player's own and is passed over.
        return event.eventName == "login" && !BackendHub::Instance()->CheckSessionToken(event.eventParam);
    });
    if (!login) return false;
    if (!IsAtTitle()) {
        SendToTitle();
        // The event stays unmarked, so the check finds it again on the title screen.
        return false;
    }
    Show("GUI_LOGGEDOUT", Terms::Get("ERROR_DUPLICATELOGIN"), true);
    login->eventName = kHandled;
    return true;
}

bool servermessagepanel::IsBanned() {
    const event_item* ban = FindServerEvent("banned");
    if (!ban) return false;
    if (!IsAtTitle()) {
        SendToTitle();
        return false;
    }
    // Without an OK button and without a mark: each later check shows the ban again.
    Show("GUI_NEWMESSAGE", ban->eventParam, false);
    return true;
}

bool servermessagepanel::HasMessage() {
    const std::optional<std::string> message = TakeDuringPlay("message");
    if (message) Show("GUI_NEWMESSAGE", *message, true);
    return message.has_value();
}

bool servermessagepanel::ReceivedCoins() {
    const std::optional<std::string> gift = TakeDuringPlay("coins");
    if (!gift) return false;
    // The text comes before the number: "Thanks:50" shows "Thanks" and pays 50 coins.
    const std::vector<std::string> pieces = Split(*gift, ':');
    if (const std::optional<int> coins = pieces.size() >= 2 ? ParseInt(pieces[1]) : std::nullopt) {
        Show("GUI_NEWMESSAGE", pieces[0], true);
        coin_panel::Instance()->Coin_Animate("server", *coins, "");
    }
    // True even if no amount could be read: the event has been taken, though no dialog is shown.
    return true;
}

std::optional<std::string> servermessagepanel::TakeDuringPlay(const std::string& eventName) {
    // The HUD state is tested separately, because IsAtTitle is false without one and that is not
    // play.
    event_item* event = HudState::Current() && !IsAtTitle() ? FindServerEvent(eventName) : nullptr;
    if (!event) return std::nullopt;
    event->eventName = kHandled;  // The local copy outlasts the deletion, and a gift must be paid only once.
    EventInbox::Instance()->DeleteEventsByUserID(gin::userID, event->userID, "server");
    return event->eventParam;
}

void servermessagepanel::Show(const std::string& headerTerm, const std::string& message, bool closeable) {
    pnlDialog->SetActive(true);
    txtHeader->SetTerm(headerTerm);
    txtMessage->SetText(message);
    btnOK->SetActive(closeable);
}

void servermessagepanel::SendToTitle() {
    // Only the first call goes on; the event is still in the list while the scene changes, and
    // further checks must not load it again.
    if (std::exchange(bSendUserToMainScreen, true)) return;
    BackendHub::Instance()->ReloadUser();
    // The shared room is left before its scene is replaced.
    if (SharedRoom* const net = SharedRoom::Current()) net->LeaveRoom(true, false);
    SceneLoader::Current()->Load(kTitleScene);
}

}  // namespace roam
