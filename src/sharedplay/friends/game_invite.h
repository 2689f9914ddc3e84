#pragma once

#include <string>
#include <vector>

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Image;
class Label;
class ScrollPageSelector;
class Sprite;
class gameinvitepanel;
struct event_item;

/// The minigames a player can be invited to, four to a page.
class gameslectpanel : public Component {
public:
    struct sMinigameDefinition {
        Asset<Sprite> minigameIcon;
        std::string sceneName;
        int maxPlayerCount = 1;
    };
    static constexpr int kPerPage = 4;
    static constexpr float kPageWidth = 1640;

    static void Describe(Type<gameslectpanel>& type);

    std::vector<std::string> games;    ///< Names in the minigame table, which gives each game's scene and seats.
    std::vector<Asset<Sprite>> icons;  ///< One for each of `games`.
    std::vector<sMinigameDefinition> minigames;
    Ref<Object> gameButtonPrefab;  ///< Has the children "imgGame" and "imgType".
    Ref<Object> contentNode;
    Asset<Sprite> multiplayer;
    Asset<Sprite> multiplayerplus;
    int nPages = 0;
    int iCurrentPage = 0;
    Ref<Label> txtPageNumber;
    Ref<ScrollPageSelector> scrlGames;
    Ref<Object> btnNext;
    Ref<Object> btnPrev;
    Ref<gameinvitepanel> gameinvitePanel;
    bool bInvitePlay = false;
    std::string invite_userID;
    std::string invite_userName;

    void Wake() override;
    void Start() override;
    void Update() override;

    void InvitePlayer(const std::string& user_id, const std::string& user_name);
    void SoloPlay();
    void CreateGameList(bool bMultiOnly);
    void onGameClicked(int iGameIndex);
    void startMinigame(const std::string& scene_name);
    void onCloseClick();
    /// Whether a scene is one of the games on offer for two or more.
    bool OffersTogether(const std::string& sceneName);

private:
    void Define();
    void ShowPage();
};

/// Sends an invitation through the other player's inbox, waits for the answer, shows invitations from others, and
/// sends both players into the same game's room once both agree.
class gameinvitepanel : public Component {
public:
    static constexpr float kSpinStep = 0.1f;  ///< Seconds.
    static constexpr float kSpinDegrees = -45;
    static constexpr float kAnswerTimeout = 60;  ///< Seconds a sent invitation waits for its answer.

    static void Describe(Type<gameinvitepanel>& type);

    Ref<Object> dialog;  ///< The invitation received.
    Ref<Label> txtMessage;
    Ref<Object> dialogWait;
    Ref<Image> imgHourglass;
    Ref<gameslectpanel> gamePicker;  ///< What may be played; an invitation to anything else is refused.
    float fSpinTimer = 0;
    float fWaitTimer = 0;
    bool bUnprocessedEvent = false;
    std::string opponent_userID;
    std::string opponent_userName;
    std::string minigame_scene_name;
    std::string roomKey;  ///< Drawn by the inviter for the invitation's room; only the two know it.

    void Update() override;

    void SendInvite(const std::string& userID, const std::string& userName, const std::string& gameSceneName);
    void onCancelInviteClicked();
    void ShowInvite(const std::string& userID, const std::string& userName, const std::string& gameName);
    void onAcceptInviteClicked();
    void onDeclineInviteClicked();
    void StartInvitePlay(const std::string& opponent);
    void JoinInvitePlay();

    static constexpr int kKeyBytes = 16;
    /// Between the game's scene and the room's key in an invitation's parameter, which the invited player alone can
    /// read: ids are on every card, so a room named by them would be found by anybody.
    static constexpr char kKeySeparator = ':';
    /// The invitation's room, which only the inviter makes and only the invited player joins.
    static std::string RoomName(const std::string& key);

private:
    void Post(const std::string& to, const std::string& eventName, const std::string& param = "");
    void Delete(const std::string& sender);
    void Refuse(const std::string& sender);
    /// False when the event is not one to act on.
    bool Take(event_item& event);
    /// An invitation from a friend with a scene on offer and a key of the right form, or refused.
    void TakeInvitation(const event_item& event);
};

}  // namespace roam
