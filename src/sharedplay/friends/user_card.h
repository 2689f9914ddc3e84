#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class BackendCharacter;
class BackendUser;
class CharacterRenderer;
class DateTime;
class Image;
class Label;
class Template;
class friendconfirmpanel;
class gameslectpanel;

/// Another player's card: name, look and when last online, with buttons to add, remove, invite and report them. It
/// has no mail, visit or block buttons: the game has none of those to offer.
class userinfopanel : public Component {
public:
    static void Describe(Type<userinfopanel>& type);

    Ref<Label> txtUserName;
    Ref<Label> txtCharName;
    Ref<Label> txtLastSeen;
    Ref<CharacterRenderer> characterRenderer;  ///< Made from the template on the first card.
    Asset<Template> refCharacterRenderer;
    Ref<Object> characterObject;
    Ref<Image> previewImage;  ///< Shows what the preview's camera sees.
    // Each has a child "icon" (its picture) and a child "glow" (the button). The card shows no mail, visit or block
    // button, and a scene that gives one has it hidden.
    Ref<Object> btnAddFriend;
    Ref<Object> btnRemoveFriend;
    Ref<Object> btnInvitePlay;
    Ref<Object> btnSendMail;
    Ref<Object> btnVisitHome;
    Ref<Object> btnBlockUser;
    Ref<Object> btnReportUser;
    Ref<Object> reportConfirm;  ///< Asks before a report goes.
    Ref<gameslectpanel> gameselectPanel;
    Ref<friendconfirmpanel> confirmPanel;
    std::string current_userID;
    std::string current_userName;
    bool bIsUserDataReceived = false;
    bool bGuestUser = false;
    bool bReported = false;  ///< The player shown has been reported from this card.

    void LoadUser(const std::string& userID, const std::string& userName, const std::string& characterName);
    void RefreshUser();
    void OnProfileLoaded(const BackendUser& profile);
    void OnCharacterLoaded(const BackendCharacter& character);

    void onCloseClick();
    void onAddFriendClick();
    void onRemoveFriendClick();
    void onInvitePlayClick();
    void onFriendsAdded();
    void onFriendsRemoved();
    void onVisitHomeClick() {}
    void onSendMailClick() {}
    /// Asks whether to tell the game's keepers of the player shown.
    void onReportUserClick();
    /// Tells them, once a card.
    void onReportConfirmed();
    void onReportCancelled();
    void onBlockUserClick() {}

    static void SetButtonActive(Ref<Object> btn, bool bActive);
    /// "" for 0, "Online" for 1, else how long ago `online` (Unix milliseconds) was.
    static std::string LastSeenText(int64_t online, const DateTime& now);

    void Update() override;

private:
    /// Asks for a player's profile; an answer that comes after another player was shown is dropped.
    void RequestProfile();

    /// Puts the player's look on the figure.
    void Dress(const BackendCharacter& character);

    std::shared_ptr<const BackendCharacter> pendingLook;  ///< Until the figure can wear it.
    /// The figure waits for its player's skins, so that it never shows the last player's meanwhile.
    bool bAwaitingLook = false;
};

}  // namespace roam
