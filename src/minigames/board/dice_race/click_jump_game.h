#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "minigames/framework/minigame.h"
#include "platform/math/vector.h"
#include "platform/resources/asset.h"

namespace roam {

class Animator;
class ClickJumpPawn;
class ClickJumpPlayer;
class ClickJumpStep;
class Image;
class Label;
class Sprite;
class SpriteRenderer;
class Template;
class Texture;

/// The dice race "click_and_jump": two to four colours roll one die in turn and race four pawns each round a ring of
/// steps into their own lane. It waits in TITLE until the lobby starts it. In a room every device runs the whole race;
/// only the player whose turn it is decides, and ClickJumpPlayer carries the decision to all.
class ClickJumpGame : public Singleton<ClickJumpGame>, public Minigame {
public:
    void SeatsReady(MinigameStartPopup& lobby) override;
    void MasterStart(MinigameStartPopup& lobby) override;
    void SetPaused(bool paused) override;
    bool Resumed(const MinigameExitPopup& popup) override;
    void PlayerLeft(int viewID) override { Disconnect(viewID); }
    void OthersLeft() override;
    void EndWithoutOthers() override { CallResults(); }
    /// The dice race's bubbles go by colour.
    int BubbleOf(const MinigameStartPopup& lobby, int seat) const override;
    void Ranked(int score, int place) override;
    /// A race that the others left pays by the score of its current player, whatever the place.
    std::string PlaceOutcome(int place) const override;

    enum class phase { TITLE, START, DICE, CHECK_STEP, STEP, MOVE, CHECK_GOAL, END, DISCONNECT, RESTART };
    enum class player { BLUE, RED, GREEN, YELLOW };
    static constexpr int kColors = 4;
    static constexpr int kPawnsHome = 4;  ///< Pawns on goal steps that win.
    static constexpr float kBarWidth = 425;

    static void Describe(Type<ClickJumpGame>& type);

    // The board, as the scene lays it out.
    std::vector<Ref<ClickJumpStep>> startPositions;  ///< A pawn's index here is its id.
    std::vector<Ref<ClickJumpStep>> normalSteps;     ///< A step's index here is its number on the wire.
    std::vector<Ref<ClickJumpStep>> goalSteps;
    Asset<Template> pawnPrefab;
    Asset<Template> chest;
    Asset<Template> coin;

    // What shows the turn.
    Ref<Animator> diceBubble;  ///< The die to tap: bool "active", trigger "roll".
    Ref<SpriteRenderer> dice;
    std::vector<Asset<Sprite>> diceSides;  ///< By face - 1.
    Ref<SpriteRenderer> rollNumber;
    std::vector<Asset<Sprite>> numbers;    ///< By face - 1.
    std::vector<Ref<Animator>> islands;    ///< By colour, bool "glow".
    std::vector<Ref<Animator>> playerUIs;  ///< By colour, bool "active_player".
    Ref<Animator> idleTimerDisplay;        ///< A room's turn timer: bool "active"; its second child is the bar.

    // The player panels, by colour unless said otherwise.
    Ref<Object> info;
    std::vector<Ref<Label>> playerNames;
    std::vector<Ref<Image>> characterRenderers;
    std::vector<Asset<Texture>> characterTextures;  ///< By table row.
    std::vector<Ref<Object>> playerCoinDisplays;
    std::vector<Ref<Object>> playerChatButtons;
    std::vector<Ref<Image>> playerBadges;    ///< A label as first child.
    std::vector<Asset<Sprite>> pawnSprites;  ///< By colour x the lobby's characterCount + character.

    phase gamePhase = phase::TITLE;
    player activePlayer = player::BLUE;
    int playerWithActiveColor = 0;        ///< The table row of `activePlayer`.
    player currentPlayer = player::BLUE;  ///< The local player's colour.
    int currentRoll = 0;                  ///< 1 to 6; 0 while none is pending.
    bool roll = false;
    float rollTimer = 0;
    float waitTime = 0;
    std::vector<Ref<ClickJumpPawn>> activePawns;  ///< Of the active colour, that can move `currentRoll`.
    bool playerCanMove = false;
    int spawnedPawns = 0;
    int pawnsChecked = 0;
    int sync = 0;        ///< Turn-end messages counted.
    int chestTimer = 0;  ///< Changes of turn to the next chest.
    int chestCount = 0;
    bool popupActive = true;
    float idleTimer = 10;
    bool idle = false;  ///< The local player let a turn lapse and has not acted since.
    bool bEndDueDisconnect = false;
    int currentPlayerScore = 0;
    float fakeChatTimer = 1;
    std::vector<int> fakePlayerHello;  ///< Colours that have not greeted yet.
    int playersStarted = 0;

    // The turns.
    void RollDice();
    void NextPlayer();
    void GetPlayerWithActiveColor();
    void CheckGoal();
    void CallResults();
    void SpawnChest();
    /// The moving pawn has landed its last hop.
    void EndMove();

    // The start, the panels and leaving players.
    void StartSingleplayer();
    void StartMultiMaster();
    void StartMultiplayer(int _randomStart, const std::vector<int>& _playerIDs);
    void SetRandomStart(int _randomStart);
    void SetPlayerUIs(bool _single);
    void Disconnect(int _disconnectedPlayerID);
    void InGameExitPopup();

    // What another device decided, rebuilt here.
    void SpawnChestMulti(int _step, int _type);
    void SpawnCoins(Vec3 _startStep, const std::vector<int>& _targetStep);
    /// The receivers of ClickJumpPlayer's calls, once their sender has been checked.
    void ApplyRoll(int face);
    void ApplyStep(int pawnID, int steps);
    void ApplyNextPlayer();
    void ApplySync();

    /// Answers for the local device: solo and posing games are single play.
    static bool IsSolo();
    /// The row that plays that colour on this device, or -1.
    int RowOfColor(int color) const;
    /// Whether the pawns of that colour belong to the local player.
    bool IsLocalColor(int color) const;
    /// A line of a computer that poses as an online player, from a colour other than the first row's.
    void FakeChat(const std::vector<std::string>& lines, int color);
    /// The local player's network part, when in a room.
    Ref<ClickJumpPlayer> LocalNetPlayer() const;
    std::vector<Ref<ClickJumpPawn>> Pawns() const;

    void Wake() override;
    void Update() override;

private:
    void SetUp();
    void SpawnPawns();
    void UpdateChat();
    void UpdateDice();
    void UpdateCheckStep();
    void UpdateStep();
    void UpdateCheckGoal();
    void RunTurnTimer();
    /// What a fresh press of the pointer lands on, nearest first; nothing without one, or over the interface.
    std::vector<Ref<Object>> TappedObjects() const;
    void ChoosePawn(ClickJumpPawn& pawn, int steps);
    void ComputerChoice();
    void ShowActiveColor();
    void ShowRoll(int face);
    void SendSync();
    void SetBadges();
    int OtherPlayers() const;
    bool IsRoom() const { return !IsSolo(); }
    bool IsPosing() const;
};

}  // namespace roam
