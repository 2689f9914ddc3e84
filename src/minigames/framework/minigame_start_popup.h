#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/math/color.h"
#include "platform/resources/asset.h"
#include "platform/rooms/listeners.h"

namespace roam {

class Animator;
class CharacterSelection;
class Label;
class LobbyPlayerDisplay;
class prefixchatpanel;
class prefixchatreceiver;
class Sprite;
class Template;

/// The lobby and start popup that every minigame scene carries. It holds the scene's game and the table of its
/// players, and runs all that comes before play: the solo lobby (pick a character, press play), the room lobby (players
/// gather, a countdown runs, the master fills the missing picks and starts the game everywhere), computer players who
/// stand in when nobody comes, and the ranking at the end of a game that ranks.
class MinigameStartPopup : public Singleton<MinigameStartPopup>, public RoomListener {
public:
    /// What occupies a seat.
    enum PlayerMode { kFree = -1, kLeft = 0, kComputer = 1, kHuman = 2 };

    /// One seat of the table. The lobby writes who sits there; the game writes what they achieved.
    struct MinigamePlayer {
        int viewID = 0;  ///< The network view of the player's object; a computer's seat number; 0 free.
        int mode = kFree;
        int color = -1;      ///< Index of a colour button; -1 none.
        int character = -1;  ///< Index into the scene's characters; -1 none.
        std::string name;
        int score = 0;  ///< -1 once the player has left.
        int result = 0;
        int coin = 0;  ///< -1 once the player has left.
        int xp = 0;
        int place = 0;
        int minigameXp = -1;  ///< The player's experience in this minigame; -1 until known.
        bool bSelf = false;   ///< The local player.
        int missedTurns = 0;
        int rolledSix = 0;
        int knockedOut = -1;
    };

    static constexpr int kComputerXp = 600;       ///< What a computer player is taken to have earned in the minigame.
    static constexpr float kRoomCountdown = 20;   ///< Seconds, from the moment a second player is there.
    static constexpr float kWaitForPlayers = 10;  ///< Seconds alone before computer players come.

    static void Describe(Type<MinigameStartPopup>& type);

    /// Whether a character number, such as one that a peer sent, indexes the scene's characters.
    bool IsCharacter(int character) const { return character >= 0 && character < characterCount; }

    // Scene data
    std::string miniGame;  ///< The scene's game: its row of the minigame table, in lower case.
    // From the game's row
    int playerCount = 1;
    int characterCount = 0;  ///< 0: the game has no pick.
    bool hasLobby = true;    ///< False: a solo game starts at once.
    bool bColorSelect = false;
    bool keepFader = false;                   ///< The lobby's fader stays up over the game.
    Ref<Animator> fader;                      ///< Bool "active".
    Ref<Animator> singlePlayButton;           ///< Bool "active".
    Ref<Animator> characterSelection;         ///< The picker, with a CharacterSelection; bool "active".
    std::vector<Asset<Sprite>> currentChars;  ///< Character c in colour k at `c + characterCount * k`.
    std::vector<Color> colorTints;            ///< What each colour looks like on a seat.
    Ref<Object> lobbyExitButton;
    Ref<Object> lobbyExitPopup;
    Ref<Object> disconnectPopup;
    Ref<Label> startCounter;
    Ref<prefixchatpanel> prefixchatPanel;
    std::vector<Ref<prefixchatreceiver>> chatReceiver;  ///< By seat; by colour in the dice race.
    std::vector<Ref<Object>> playerInGameNames;         ///< By seat; the first child holds the text.
    std::vector<Ref<Object>> playerBadges;              ///< By seat; an image whose first child holds the level.
    std::vector<int> characterXpTable;  ///< The minigame experience that lets a random pick give each character.
    std::vector<int> startPositionsLeft;
    Asset<Template> playerDisplayTemplate;  ///< An object with a LobbyPlayerDisplay and an animator bool "active".
    Ref<Object> playerDisplaysParent;
    std::string networkPlayerTemplate;  ///< Each player's network object in a room, with a PlayerColorSelect.
    float multiTimer = kRoomCountdown;
    float waitForPlayersTimer = kWaitForPlayers;

    // The table
    std::vector<MinigamePlayer> players;
    std::vector<int> playerIDs;      ///< Network view ids of the players' objects, in seat order.
    std::vector<int> playerIDsSend;  ///< `playerIDs`, padded with 0 to `playerCount`: what goes on the wire.
    std::vector<int> playerChars;    ///< By seat; -1 none.
    std::vector<int> playerColors;   ///< By seat; -1 none.
    std::vector<int> startPositions;
    std::vector<Ref<Object>> playerObjects;  ///< The players' network objects, as they registered.
    std::vector<Ref<LobbyPlayerDisplay>> playerDisplays;
    std::vector<Ref<Object>> fakeMultiCharacters;  ///< The computer players' characters, in order of arrival.
    /// The first computer player's character while computers pose as online players; null otherwise.
    Ref<Object> PosingComputer() const {
        return bFakeMultiplayer && !fakeMultiCharacters.empty() ? fakeMultiCharacters.front() : nullptr;
    }
    int selectedChar = -1;
    int selectedColor = -1;
    int currentPlayerCount = 0;
    int disconnectedPlayerID = 0;

    // Where the lobby stands
    bool bSinglePlayer = false;
    bool bFakeMultiplayer = false;  ///< Computer players pose as online ones.
    bool gameInstanced = false;     ///< The game of the scene is ready: the frame sees it there.
    bool gameStarted = false;
    bool bStart = false;  ///< Play has begun.
    bool leftRoom = false;
    bool masterClientAtStart = false;
    bool bResults = false;

    void OnBuilt() override;
    void Start() override;
    void Update() override;
    void OnPause(bool paused) override;
    void End() override;

    // The minigame's own room (start_popup/room.cpp)
    void OnRoomJoined() override;
    void OnJoinFailed(JoinFailure reason) override;

    // The lobby (start_popup/lobby.cpp)
    void LaunchSingle();
    void LaunchMulti();
    void StartButtonMulti();
    void SetPlayerDisplays();
    void LobbyExitButton();
    void LobbExitCancel();
    void LobbyExitConfirm();
    void OnChatClicked();
    void OnChatMessage(const std::string& message);
    /// Shows a computer player's line in that seat's bubble, unless a bubble shows already.
    void SinglePlayerChatMessage(const std::string& message, int _player);
    void onClick();
    void onNotification();

    // Departures (start_popup/departures.cpp)
    void DetectDisconnectedPlayer();
    void CloseMulti();
    void Disconnected();
    void DisconnectToEnd();

    // Picks and messages (start_popup/picks.cpp)
    void SelectChar(int _selected);
    void SelectColor(int _color);
    void StartColor();
    void SetColorSelections(const std::vector<int>& _playerIDs, const std::vector<int>& _playerColors);
    void SetCharacterSelections(const std::vector<int>& _playerIDs, const std::vector<int>& _playerCharacters);
    void StorePlayerXp(int _xp, int _playerID);
    void Disconnect(int _disconnectedPlayerID);
    void ShowChatLine(const std::string& message, int senderID);
    void SetPlayerCharacters();
    void SetRandomCharacters();

    // Computer players (start_popup/computer_players.cpp)
    void AiSetDefaultColor(MinigamePlayer& row);
    void AiChooseCharacter();
    void ChooseRandomCharacter(MinigamePlayer& row);

    // The start and the end (start_popup/start.cpp)
    /// Turns the lobby into play, once.
    void StartButton();
    void SetPlayerBadges();
    /// Ranks the table and opens the results.
    void Results();
    /// Seats with their scores, in seat order, become seats with dense places in the order of the results: equal
    /// scores share a place, in seat order, and the next score takes the next place. -1 is the lowest score.
    static std::vector<std::pair<int, int>> DensePlaces(const std::vector<std::pair<int, int>>& seatScores);

    // What the games' starts share (start_popup/start.cpp)
    /// A seat takes its player as the lobby has them: view id, picks, name, whether it is the local one.
    void FillSeat(int seat);
    /// Every seat of the table, as `FillSeat`.
    void FillSeats();
    /// The plain seating, for a game that asks nothing more: every seat gets its picks; alone, the player sits at
    /// seat 0, and in a room everybody sits where the lobby placed them; the badges show their levels.
    void SeatEveryone();
    /// A seat takes the picks that the lobby holds for it.
    void TakeSeatPicks(int seat);
    /// The human at seat 0 and the computer at seat 1 of a two-player game played alone.
    void SoloPair(const std::string& ownName);
    /// The in-game name plates of the seats show a text each.
    void ShowPlates(const std::function<std::string(int)>& text);
    void HidePlates();
    /// The lobby's seat display name, or "" for a seat without one.
    std::string DisplayName(int seat) const;
    /// The lane race's start places, one for each seat that it lists.
    void DrawStartPositions(const std::vector<int>& raceIDs);
    /// The name of the player's backend character, or "PLAYER".
    static std::string BackendName();
    static const std::string kDefaultName;  ///< For a player without a name of their own.

    /// The seat of a view id in `playerIDsSend`, or -1.
    int SeatOf(int viewID) const;
    /// The local player's network object's view id; 0 without one.
    int OwnViewID() const;
    CharacterSelection* Picker() const;

private:
    void Launch();
    void HandleEscape();
    void RunRoom();
    void RunFakeMultiplayer();
    void StartSequence();
    void CallGameStart();
    void MakeDisplay(Vec3 at, float scale);
    void ShowCountdown();
    void SendPicks();
    void StartGame();
    int OtherPlayers() const;
    void JoinGameRoom();
    void LeaveGameRoom();

    bool bSingleButtonActive = false;
    bool initiate = false;
    bool bStartingColorSet = false;
    float friendWait = 0;  ///< Seconds spent trying to join the friend's room.
    float fakePlayerJoinTimer = 0;
    float fakePlayerSelectTimer = 2;
};

}  // namespace roam
