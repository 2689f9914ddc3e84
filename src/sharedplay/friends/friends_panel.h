#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class InputField;
class Label;
class PlayerControlMain;
class Sprite;
class userinfopanel;

/// Lists the player's friends, or the players in this scene, and finds players by user name. A chosen player's card
/// opens, or, where the panel picks a recipient, the callback hears of them.
class friendspanel : public Component {
public:
    using UserSelectCallback = std::function<void(const std::string& userID, const std::string& characterName)>;
    static constexpr int kAllFriends = 0;
    static constexpr int kNearby = 1;
    static constexpr int kReloadNearby = 2;
    static constexpr float kRowSpacing = 146;

    static void Describe(Type<friendspanel>& type);

    Asset<Sprite> tabActive;
    Asset<Sprite> tabInactive;
    Asset<Sprite> panelOnline;
    Asset<Sprite> panelOffline;
    Asset<Sprite> pendingIcon;
    Asset<Sprite> nearIcon;
    std::vector<Ref<Object>> tabs;
    Ref<Label> titleText;
    Ref<userinfopanel> userInfoPanel;  ///< Null where the panel serves as a picker.
    Ref<Object> contentNode;           ///< Its first child is never cleared away.
    Ref<Object> userEntryPanel;        ///< A row: a background, a "text" child, an "icon" child and a button.
    Ref<InputField> edtUserName;
    int currentTab = -1;
    bool bTabChanged = false;
    UserSelectCallback callback;

    void Start() override;
    void Update() override;

    void onTabClick(int index);
    /// Rebuilds the rows of the tab shown.
    void Refresh();
    void onUserClick(const std::string& userID, const std::string& characterName);
    void onFindUserClicked();
    void onUserFound(const std::string& userID, const std::string& userName);
    void onCloseClick();
    void SetCallback(UserSelectCallback select) { callback = std::move(select); }
    static bool IsFriendOnline(const std::vector<Ref<PlayerControlMain>>& players, const std::string& userID);

private:
    void ClearList();
    void LoadFriends();
    int shownVersion = 0;
    void LoadNearby();
    Ref<Object> AddRow(int row, const std::string& text, const std::string& userID, const std::string& characterName);
};

/// Shows a friend request from another player, the answer to one of the player's own, and the card's confirmations.
class friendconfirmpanel : public Component {
public:
    static void Describe(Type<friendconfirmpanel>& type);

    Ref<userinfopanel> dialog_userinfo;
    Ref<friendspanel> dialog_friendsPanel;
    Ref<Object> dialog;
    Ref<Label> txtMessage;
    Ref<Object> btnAccept;
    Ref<Object> btnReject;
    Ref<Object> btnFinalize;
    Ref<Object> btnDelete;
    Ref<Object> btnOK;
    bool bCheckFriendsData = false;
    std::string current_userid;
    std::string current_username;
    float fTimer = 3;  ///< Seconds before the list is looked at again.

    void Update() override;

    void ShowRequestSent();
    void ShowFriendRemoved();
    void WantsToBeYourFriend(const std::string& userid, const std::string& username);
    void AcceptedRequest(const std::string& userid, const std::string& username);
    void DeclinedRequest(const std::string& userid, const std::string& username);

    void onAcceptClicked();
    void onDeclineClicked();
    void onFinalizeClicked();
    void onDeleteClicked();
    void onOKClicked() { Close(); }
    void RefreshPanels();

private:
    enum Buttons { kAccept = 1, kReject = 2, kFinalize = 4, kDelete = 8, kOK = 16 };
    void Show(const std::string& message, int buttons);
    void Close();
};

}  // namespace roam
