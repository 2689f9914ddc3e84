/*
 * Lists friends and nearby players in a tabbed panel, and walks the player through friend requests
 * in a dialog. In friendspanel a tab choice clears the rows and builds them again from the
 * backend's friend list or from the scene; a click on a row leads to the user info panel or to a
 * callback. In friendconfirmpanel, Update scans the same friend list for entries that need an
 * answer and shows them one at a time. When none is left it refreshes whichever panels are open.
 */
#include "sharedplay/friends/friends_panel.h"

#include <algorithm>

#include "backend/backend_hub.h"
#include "core/game_state.h"
#include "platform/backend/player_names.h"
#include "platform/log.h"
#include "platform/render/sprite.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"
#include "player/follow_cam.h"
#include "player/hud_panel.h"
#include "player/player_controller.h"
#include "sharedplay/friends/user_card.h"
#include "sharedplay/room_hub.h"

namespace roam {
namespace {

constexpr float kTabShown = 1273;
constexpr float kTabHidden = 1233;
constexpr Vec2 kNearIconSize{160, 160};
constexpr Vec2 kPendingIconSize{96, 128};
constexpr float kDialogPause = 1;                           ///< Seconds between one dialog and the next.
constexpr const char* kNameless = player_names::kNameless;  ///< The row of a player whose doll has no name yet.

void ShowIcon(Ref<Object> row, const Asset<Sprite>& sprite, Vec2 size) {
    const Ref<Object> icon = row->FindChild("icon");
    // A row without an icon child is accepted and simply shows none.
    if (!icon) return;
    icon->Find<Image>()->sprite = sprite;
    Widget::Of(icon)->SetSize(size);
    icon->SetActive(true);
}

}  // namespace

ROAM_COMPONENT(friendspanel);
ROAM_COMPONENT(friendconfirmpanel);

void friendspanel::Describe(Type<friendspanel>& type) {
    type.Field("tabActive", &friendspanel::tabActive).Required();
    type.Field("tabInactive", &friendspanel::tabInactive).Required();
    type.Field("panelOnline", &friendspanel::panelOnline).Required();
    type.Field("panelOffline", &friendspanel::panelOffline).Required();
    type.Field("pendingIcon", &friendspanel::pendingIcon).Required();
    type.Field("nearIcon", &friendspanel::nearIcon).Required();
    type.Field("tabs", &friendspanel::tabs).Required();
    type.Field("titleText", &friendspanel::titleText).Required();
    type.Field("userInfoPanel", &friendspanel::userInfoPanel);
    type.Field("contentNode", &friendspanel::contentNode).Required();
    type.Field("userEntryPanel", &friendspanel::userEntryPanel).Required();
    type.Field("edtUserName", &friendspanel::edtUserName);
    type.Field("currentTab", &friendspanel::currentTab);
    type.Method("onTabClick", &friendspanel::onTabClick);
    type.Method("Refresh", &friendspanel::Refresh);
    type.Method("onFindUserClicked", &friendspanel::onFindUserClicked);
    type.Method("onCloseClick", &friendspanel::onCloseClick);
}

void friendspanel::Start() {
    // The row model stays hidden; AddRow activates the copies. Resetting currentTab matters
    // because the field can be filled in from outside, and onTabClick ignores a click on the
    // current tab.
    userEntryPanel->SetActive(false);
    currentTab = -1;
    onTabClick(userInfoPanel ? kNearby : kAllFriends);
}

void friendspanel::Update() {
    // A friend list that changed while the panel shows rebuilds it.
    const int version = BackendHub::Instance() ? BackendHub::Instance()->FriendsVersion() : 0;
    // The exchange runs on either tab, so a change seen while Nearby is open is not acted on
    // later. Nothing is lost, since choosing All Friends loads the list afresh.
    if (std::exchange(shownVersion, version) != version && currentTab == kAllFriends) Refresh();
    // The tabs are restyled only in the first Update after a choice. A Refresh from the line above
    // sets the flag too, so its restyling happens in the same frame.
    if (!std::exchange(bTabChanged, false)) return;
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
        if (!tabs[i]) continue;
        Widget::Of(tabs[i])->SetHeight(i == currentTab ? kTabShown : kTabHidden);
        if (const Ref<Image> look = tabs[i]->Find<Image>()) look->sprite = i == currentTab ? tabActive : tabInactive;
    }
}

void friendspanel::onTabClick(int index) {
    // The reload index stands for Nearby but gets past the check below, which would otherwise
    // ignore a click on the tab already open.
    if (index == kReloadNearby) {
        currentTab = -1;
        index = kNearby;
    } else if (index == currentTab) {
        return;
    }
    currentTab = index;
    bTabChanged = true;
    if (index == kAllFriends) {
        titleText->SetText("All Friends");
        ClearList();
        LoadFriends();
    } else {
        titleText->SetText("Nearby");
        // Another index still changes the title and the tabs, but leaves the rows as they are.
        if (index != kNearby) return;
        ClearList();
        LoadNearby();
    }
}

// Forgets the current tab first, so that onTabClick does not take the reload for a repeated click.
// A panel that has no tab yet (-1) goes to tab 0.
void friendspanel::Refresh() {
    const int shown = std::exchange(currentTab, -1);
    onTabClick(shown == kNearby ? kReloadNearby : std::max(shown, 0));
}

void friendspanel::ClearList() {
    const std::vector<Ref<Object>> rows = contentNode->Children();
    // Counts down to 1 and leaves the first child alone: with four children it visits 3, 2 and 1.
    // With none or one the loop does not run. Inactive children and the row model are kept as
    // well, because AddRow needs the model for the next list.
    for (size_t i = rows.size(); i-- > 1;) {
        if (rows[i]->IsActive() && rows[i] != userEntryPanel) rows[i]->Destroy();
    }
}

// Copies the hidden model and places the copy below it by row number, with row 0 exactly on the
// model. The IDs are captured by value, as the caller's strings may be gone when the click comes.
// Returns the row so that the caller can add an icon or a background.
Ref<Object> friendspanel::AddRow(int row, const std::string& text, const std::string& userID,
                                 const std::string& characterName) {
    const Ref<Object> entry = Instantiate(userEntryPanel, {.parent = contentNode});
    entry->name = "row_" + text;  // Play-throughs find a player's row by name.
    entry->SetLocalPosition(userEntryPanel->LocalPosition() - Vec3{0, kRowSpacing * static_cast<float>(row), 0});
    if (const Ref<Object> label = entry->FindChild("text")) label->Find<Label>()->SetText(text);
    const Ref<friendspanel> self = this;
    entry->Find<Button>()->clicked.Subscribe(this, [self, userID, characterName] {
        if (self) self->onUserClick(userID, characterName);
    });
    entry->SetActive(true);
    return entry;
}

void friendspanel::LoadFriends() {
    const Ref<BackendHub> hub = BackendHub::Instance();
    if (!hub) return;
    const std::vector<Ref<PlayerControlMain>> players = Scenes::FindAll<PlayerControlMain>();
    int row = 0;
    // Each entry gets a row, whatever its status. An active friend with a figure in this scene
    // gets the online background and the near icon, an active one elsewhere just the offline
    // background. Any other status counts as pending, including the "popup" that
    // friendconfirmpanel writes.
    for (const friend_item& entry : hub->friends.friend_list) {
        const Ref<Object> shown = AddRow(row++, entry.username, entry.userID, "");
        const Ref<Image> background = shown->Find<Image>();
        if (entry.status == "active" && IsFriendOnline(players, entry.userID)) {
            background->sprite = panelOnline;
            ShowIcon(shown, nearIcon, kNearIconSize);
        } else if (entry.status == "active") {
            background->sprite = panelOffline;
        } else {
            background->sprite = panelOffline;
            ShowIcon(shown, pendingIcon, kPendingIconSize);
        }
    }
}

void friendspanel::LoadNearby() {
    // The figures of the scene, then whoever shares the room with the player and has no figure here.
    std::vector<std::pair<std::string, std::string>> nearby;
    for (const Ref<PlayerControlMain>& player : Scenes::FindAll<PlayerControlMain>()) {
        nearby.emplace_back(player->userID, player->characterName);
    }
    for (const Ref<NetRPCManager>& hub : Scenes::FindAll<NetRPCManager>())
        nearby.emplace_back(hub->userID, hub->characterName);
    std::vector<std::string> listed;
    int row = 0;
    for (const auto& [userID, characterName] : nearby) {
        // Skips players without an ID, the player's own ID, and IDs already listed. Figures come
        // first in the list, so for someone who has both a figure and a room hub, the figure's
        // name is used.
        if (userID.empty() || userID == gin::userID || std::ranges::find(listed, userID) != listed.end()) continue;
        listed.push_back(userID);
        // Takes the first line of the name: "Ann\nGuide" is listed as "Ann". The placeholder for
        // an empty name goes to the row's text alone, while the click still passes the empty name
        // on.
        const std::string name = Split(characterName, '\n').front();
        // The row number grows only for players who are listed, so skipped ones leave no gap.
        ShowIcon(AddRow(row++, name.empty() ? kNameless : name, userID, name), nearIcon, kNearIconSize);
    }
}

// The info panel takes precedence over the callback; with neither, the click does nothing. The
// user name is passed empty, because a row hands over just the ID and the character name.
void friendspanel::onUserClick(const std::string& userID, const std::string& characterName) {
    if (userInfoPanel) {
        userInfoPanel->object->SetActive(true);
        userInfoPanel->LoadUser(userID, "", characterName);
    } else if (callback) {
        callback(userID, characterName);
    }
}

void friendspanel::onFindUserClicked() {
    const Ref<BackendHub> hub = BackendHub::Instance();
    if (!hub || !edtUserName) return;
    const Ref<friendspanel> self = this;
    hub->FindUserID(Trim(edtUserName->Text()), [self](const std::string& userID, const std::string& userName) {
        // Tests self when the answer arrives, since the panel may be gone by then.
        if (self) self->onUserFound(userID, userName);
    });
}

void friendspanel::onUserFound(const std::string& userID, const std::string& userName) {
    // A failed search reports itself through the ID, as text that contains "Error ".
    if (Contains(userID, "Error ")) return Log::Debug("User not found");
    Log::Debug("User found - ID: ", userID);
    // Without an info panel this ends at the callback. With one, LoadUser is called directly,
    // since here the user name is known and the character name is not, the reverse of a click on a
    // row.
    if (!userInfoPanel) return onUserClick(userID, "");
    userInfoPanel->object->SetActive(true);
    userInfoPanel->LoadUser(userID, userName, "");
}

void friendspanel::onCloseClick() {
    if (userInfoPanel) {
        if (FollowCam::Instance()) FollowCam::Instance()->ExitSlider();
        userInfoPanel->object->SetActive(false);
    }
    // A HudPanel on the same object does the closing itself; without one the object is just
    // switched off.
    if (const Ref<HudPanel> panel = object->Find<HudPanel>()) return panel->Close();
    object->SetActive(false);
}

// Online means here that a figure in the given list carries the friend's ID. An empty ID matches
// nobody, or a friend without an ID would match any figure that has none.
bool friendspanel::IsFriendOnline(const std::vector<Ref<PlayerControlMain>>& players, const std::string& userID) {
    return std::ranges::any_of(players, [&](const Ref<PlayerControlMain>& player) {
        return player && !userID.empty() && player->userID == userID;
    });
}

void friendconfirmpanel::Describe(Type<friendconfirmpanel>& type) {
    type.Field("dialog_userinfo", &friendconfirmpanel::dialog_userinfo);
    type.Field("dialog_friendsPanel", &friendconfirmpanel::dialog_friendsPanel);
    type.Field("dialog", &friendconfirmpanel::dialog).Required();
    type.Field("txtMessage", &friendconfirmpanel::txtMessage).Required();
    type.Field("btnAccept", &friendconfirmpanel::btnAccept).Required();
    type.Field("btnReject", &friendconfirmpanel::btnReject).Required();
    type.Field("btnFinalize", &friendconfirmpanel::btnFinalize).Required();
    type.Field("btnDelete", &friendconfirmpanel::btnDelete).Required();
    type.Field("btnOK", &friendconfirmpanel::btnOK).Required();
    type.Method("onAcceptClicked", &friendconfirmpanel::onAcceptClicked);
    type.Method("onDeclineClicked", &friendconfirmpanel::onDeclineClicked);
    type.Method("onFinalizeClicked", &friendconfirmpanel::onFinalizeClicked);
    type.Method("onDeleteClicked", &friendconfirmpanel::onDeleteClicked);
    type.Method("onOKClicked", &friendconfirmpanel::onOKClicked);
}

// Shows at most one dialog per call, and none during the pause or while one is open.
// bCheckFriendsData stays set between dialogs, so one change in the data leads through all entries
// that wait. With A requesting, B active and C declined, the first scan shows A; after the answer
// and the pause the next finds A marked and shows C. A scan that finds nothing clears the flag and
// refreshes the panels.
void friendconfirmpanel::Update() {
    if (fTimer > 0) {
        fTimer -= Time::Delta();
        return;
    }
    if (dialog->IsActive()) return;
    const Ref<BackendHub> hub = BackendHub::Instance();
    if (!hub) return;
    if (hub->IsFriendsDataChanged()) bCheckFriendsData = true;
    if (!bCheckFriendsData) return;
    for (friend_item& entry : hub->friends.friend_list) {
        // A copy, because the entry's own status is overwritten before the copy decides which
        // dialog to show.
        const std::string status = entry.status;
        if (status != "requesting" && status != "accepted" && status != "declined") continue;
        // Marked in memory only: a dialog that a quit cuts short shows again at the next start.
        entry.status = "popup";
        if (status == "requesting") WantsToBeYourFriend(entry.userID, entry.username);
        if (status == "accepted") AcceptedRequest(entry.userID, entry.username);
        if (status == "declined") DeclinedRequest(entry.userID, entry.username);
        return;
    }
    bCheckFriendsData = false;
    RefreshPanels();
}

// Takes the buttons as bits, so kAccept | kReject shows those two. Each button is set on or off,
// which leaves none over from the dialog before.
void friendconfirmpanel::Show(const std::string& message, int buttons) {
    txtMessage->SetText(message);
    btnAccept->SetActive(buttons & kAccept);
    btnReject->SetActive(buttons & kReject);
    btnFinalize->SetActive(buttons & kFinalize);
    btnDelete->SetActive(buttons & kDelete);
    btnOK->SetActive(buttons & kOK);
    dialog->SetActive(true);
}

void friendconfirmpanel::Close() {
    dialog->SetActive(false);
    // Holds back the next scan in Update, so that the next dialog does not follow at once.
    fTimer = kDialogPause;
}

void friendconfirmpanel::ShowRequestSent() { Show("Friend request sent!", kOK); }
void friendconfirmpanel::ShowFriendRemoved() { Show("Friend removed!", kOK); }

void friendconfirmpanel::WantsToBeYourFriend(const std::string& userid, const std::string& username) {
    // The button handlers get no arguments, so the user has to be remembered here before the
    // dialog opens. Every dialog about a particular user does the same.
    current_userid = userid;
    current_username = username;
    Show("User " + username + " wants to be your friend.\nAccept?", kAccept | kReject);
}

void friendconfirmpanel::AcceptedRequest(const std::string& userid, const std::string& username) {
    current_userid = userid;
    current_username = username;
    Show("User " + username + " accepted your friend request.", kFinalize);
}

void friendconfirmpanel::DeclinedRequest(const std::string& userid, const std::string& username) {
    current_userid = userid;
    current_username = username;
    Show("User " + username + " declined your friend request.", kDelete);
}

void friendconfirmpanel::onAcceptClicked() {
    // The dialog closes whether or not there is a backend to take the answer; the other answer
    // handlers keep this order too.
    Close();
    if (BackendHub::Instance()) BackendHub::Instance()->AnswerFriendRequest(current_userid, true);
}

void friendconfirmpanel::onDeclineClicked() {
    Close();
    if (BackendHub::Instance()) BackendHub::Instance()->AnswerFriendRequest(current_userid, false);
}

void friendconfirmpanel::onFinalizeClicked() {
    Close();
    if (BackendHub::Instance()) BackendHub::Instance()->SetFriendStatus(current_userid, "active");
}

void friendconfirmpanel::onDeleteClicked() {
    Close();
    if (BackendHub::Instance()) BackendHub::Instance()->SetFriendStatus(current_userid, "");
}

void friendconfirmpanel::RefreshPanels() {
    // Both panels are optional, and one that is hidden is not refreshed.
    if (dialog_userinfo && dialog_userinfo->object->IsActive()) dialog_userinfo->RefreshUser();
    if (dialog_friendsPanel && dialog_friendsPanel->object->IsActive()) dialog_friendsPanel->Refresh();
}

}  // namespace roam
