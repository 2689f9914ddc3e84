#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "minigames/framework/minigame.h"
#include "platform/resources/asset.h"

namespace roam {

class Animator;
class Card;
class Label;
class NetworkView;
class Sprite;
class SpriteRenderer;
class Template;
struct CallInfo;

/// The card game "snap": two players flip a card of their three in turn onto their pile; when the last two cards show
/// the same picture on the same front, the first to slap the table gets a point, and a wrong slap gives the point to
/// the other. Five points win. Alone, the opponent is the computer; in a room each device runs its own table, and each
/// flip travels with its card, each slap with the room's time of it (`SnapPlayer`).
class SnapGame : public Singleton<SnapGame>, public Minigame {
public:
    static void Describe(Type<SnapGame>& type);

    void SeatsReady(MinigameStartPopup& lobby) override;
    void MasterStart(MinigameStartPopup& lobby) override;
    void SetPaused(bool paused) override;
    bool Back() override;
    bool Resumed(const MinigameExitPopup& popup) override;
    int BubbleOf(const MinigameStartPopup& lobby, int seat) const override;
    void EndWithoutOthers() override;
    void Ranked(int score, int place) override;
    std::string PlaceOutcome(int place) const override;

    enum class gamePhase { START, DECK_SELECTION, PLAYERONE, PLAYERTWO, CHECKRESULTS, END };
    /// A player's move: the flip of the card in one of their slots, or a slap.
    enum class Moves { CARD0, CARD1, CARD2, CENTER };

    static constexpr int kWinningPoints = 5;
    static constexpr int kFrontsPerDeck = 4;
    static constexpr int kMostStacked = 8;
    static constexpr float kTurnTime = 10;

    void Wake() override;
    void Update() override;

    void SelectDeck(int deck);
    void InGameExitPopup();
    void SpawnCards();
    void NextPhase();
    void AiSnap();
    void OpponentMove(Moves move, int card, int face, double eventTime);
    void Click();
    void Snap(bool isPlayer);
    void RefreshScore();
    void ShowResults();

    /// The master's deck, taken once while the deck is chosen.
    void DeckArrived(int row, int deck);
    /// A move of the other device's player: a flip in their turn of a card of the chosen deck, or a slap.
    void MoveArrived(int row, int move, int card, int face, double eventTime);

    int DeckCount() const { return static_cast<int>(cardBackSprites.size()); }
    int FaceCount() const { return static_cast<int>(cardFaceSprites.size()); }
    /// Whether a card type and face belong to the chosen deck.
    bool IsDealt(int card, int face) const;
    /// The local player's row of the table, and the other's.
    int OwnRow() const;
    int Score(int row) const;

    bool checkPlayerConnected = false;
    bool gameFinished = false;
    bool computerPlayer = false;
    bool gameStart = false;
    Ref<Animator> snapHand1;
    Ref<Animator> snapHand2;
    bool playerOneSnap = false;
    bool playerTwoSnap = false;
    bool firstSnap = false;
    Ref<SpriteRenderer> bg;
    std::vector<Asset<Sprite>> bgSprites;
    Asset<Template> card;
    Ref<Object> snapOut;
    Ref<Object> stackOne;
    Ref<Object> stackTwo;
    std::vector<Ref<Object>> slotsPlayerOne;
    std::vector<Ref<Object>> slotsPlayerTwo;
    std::vector<Ref<Card>> stackCards;  ///< Both piles, oldest first.
    bool snapStart = false;
    gamePhase phase = gamePhase::START;
    float phaseDelay = 0;
    float aiDelay = 0;
    bool aiSnapDetected = false;
    float aiReactionLeast = 0.6f;  ///< Seconds the computer takes to see a pair.
    float aiReactionMost = 1.2f;
    Ref<Label> playerName;
    Ref<Label> playerScore;
    Ref<Label> enemyName;
    Ref<Label> enemyScore;
    Ref<Label> snapText;  ///< Its object's animator has the trigger "show" and the bool "deck".
    bool popupActive = true;
    Ref<Object> info;
    std::vector<Ref<Object>> playerChatButtons;
    Ref<Object> timerBar;
    Ref<Animator> timerDisplay;
    float timerBarWidth = 85;  ///< For each second left.
    float timer = kTurnTime;
    double hitTime = 0;
    Ref<Animator> deckSelector;
    int selectedDeck = 0;
    std::vector<Asset<Sprite>> cardFrontSprites;
    std::vector<Asset<Sprite>> cardBackSprites;
    std::vector<Asset<Sprite>> cardFaceSprites;
    int stackCounter = 0;
    int snapInRow = 0;
    bool isMulti = false;
    /// This device's row: in a room the master's is 0, from the start to the end, whoever leaves.
    int ownRow = 0;
    bool endedAlone = false;  ///< Everybody else left: no reward.
    /// A flip of the other device that came before its card was back in the slot here.
    std::optional<Moves> pendingFlip;
    int pendingCard = 0;
    int pendingFace = 0;

private:
    void DealTimer(float delta);
    void ComputerFlip();
    void JudgeSlaps();
    void ComputerSlap();
    void Hand(const Ref<Animator>& hand, bool late, const char* trigger);
    void Banner(const std::string& text);
    void Send(Moves move, int card, int face) const;
    Ref<Card> SlotCard(const std::vector<Ref<Object>>& slots, int slot) const;
    void AddPoint(int row);
};

/// A card game player's calls in a room, on their network object beside the frame's seat.
class SnapPlayer : public Component {
public:
    static void Describe(Type<SnapPlayer>& type);
    void Wake() override;

    void DoDeckSelect(int _deck);
    void DoMove(SnapGame::Moves move, int card, int face);
    /// Taken from the master's own object only.
    void SnapDeckSelect(int _deck, const CallInfo& info);
    /// Taken from the object's owner only; the sender's own device played it already.
    void SnapMove(int move, int card, int face, const CallInfo& info);

private:
    Ref<NetworkView> view;
};

}  // namespace roam
