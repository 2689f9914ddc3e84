/*
 * Runs a two-sided card game in which turns alternate, each flip adds a card to the table, and a
 * slap on two matching top cards scores. On every device PLAYERONE means this side's turn and
 * PLAYERTWO the other's, whether that is the computer or a remote player. Clicks, the computer and
 * remote calls only raise slap flags and set phaseDelay; once the delay is out, JudgeSlaps settles
 * who was first and Snap scores, sweeps the table and passes the turn. SnapPlayer carries the deck
 * choice and the moves between devices.
 */
#include "minigames/board/snap/snap_game.h"

#include <algorithm>

#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "minigames/board/board_game.h"
#include "minigames/board/snap/card.h"
#include "minigames/framework/minigame_exit_popup.h"
#include "minigames/framework/minigame_finish.h"
#include "minigames/framework/minigame_seat.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/rooms/network_view.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"
#include "player/touch_data.h"

namespace roam {
namespace {

constexpr char kGame[] = "snap";
constexpr char kSlotParent[] = "test_03";  ///< The scene from which the game is played on the other table.
constexpr float kTimerShown = 5;           ///< The turn timer shows for the last seconds of a turn.
constexpr float kSlotAngle = 90;
constexpr float kComputerFlipWait = 1;
constexpr float kLocalSlapWait = 0.16f;
constexpr float kComputerSlapWait = 0.4f;
constexpr float kRemoteSlapWait = 0.5f;
constexpr float kComputerGivesWay = 0.2f;  ///< A computer slap this near gives way to the player's no more.
constexpr float kRightSweep = 1.5f;
constexpr float kRightWait = 2.5f;
constexpr float kWrongSweep = 0.5f;
constexpr float kWrongWait = 1.5f;
constexpr float kEndWait = 1;
// In radians; Snap converts it, so the banner leans by up to about 8.6 degrees.
constexpr float kBannerTilt = 0.15f;
constexpr int kMostStreak = 4;
constexpr int kFalseSlapChance = 5;  ///< The computer takes one pair of fronts in five for a match.
constexpr float kPlayerFlipLeast = 1.2f;
constexpr float kPlayerFlipMost = 1.6f;
constexpr float kRoomFlipWait = 1;

// The scene's minigame sounds.
constexpr int kDeckSound = 0;
constexpr int kTheirPointSound = 2;
constexpr int kStreakSound = 2;  ///< Plus the streak, 1 to 4.
constexpr int kMissSound = 7;
constexpr int kWinSound = 8;

Ref<MinigameStartPopup> Lobby() { return MinigameStartPopup::Instance(); }

// Both the front and the picture must agree. A shared front alone is not a match, though AiSnap
// may mistake it for one.
bool Matches(const Card& a, const Card& b) { return a.cardType == b.cardType && a.faceType == b.faceType; }

}  // namespace

ROAM_COMPONENT(SnapGame);
ROAM_COMPONENT(SnapPlayer);

void SnapGame::Describe(Type<SnapGame>& type) {
    type.Field("snapHand1", &SnapGame::snapHand1).Required();
    type.Field("snapHand2", &SnapGame::snapHand2).Required();
    type.Field("bg", &SnapGame::bg);
    type.Field("bgSprites", &SnapGame::bgSprites);
    type.Field("card", &SnapGame::card).Required();
    type.Field("snapOut", &SnapGame::snapOut).Required();
    type.Field("stackOne", &SnapGame::stackOne).Required();
    type.Field("stackTwo", &SnapGame::stackTwo).Required();
    type.Field("slotsPlayerOne", &SnapGame::slotsPlayerOne).Required();
    type.Field("slotsPlayerTwo", &SnapGame::slotsPlayerTwo).Required();
    type.Field("aiReactionLeast", &SnapGame::aiReactionLeast);
    type.Field("aiReactionMost", &SnapGame::aiReactionMost);
    type.Field("playerName", &SnapGame::playerName);
    type.Field("playerScore", &SnapGame::playerScore);
    type.Field("enemyName", &SnapGame::enemyName);
    type.Field("enemyScore", &SnapGame::enemyScore);
    type.Field("snapText", &SnapGame::snapText);
    type.Field("info", &SnapGame::info);
    type.Field("playerChatButtons", &SnapGame::playerChatButtons);
    type.Field("timerBar", &SnapGame::timerBar);
    type.Field("timerDisplay", &SnapGame::timerDisplay);
    type.Field("timerBarWidth", &SnapGame::timerBarWidth);
    type.Field("deckSelector", &SnapGame::deckSelector);
    type.Field("cardFrontSprites", &SnapGame::cardFrontSprites).Required();
    type.Field("cardBackSprites", &SnapGame::cardBackSprites).Required();
    type.Field("cardFaceSprites", &SnapGame::cardFaceSprites).Required();
    type.Field("phase", &SnapGame::phase).InspectOnly();
    type.Field("phaseDelay", &SnapGame::phaseDelay).InspectOnly();
    type.Field("gameFinished", &SnapGame::gameFinished).InspectOnly();
    type.Field("computerPlayer", &SnapGame::computerPlayer).InspectOnly();
    type.Field("popupActive", &SnapGame::popupActive).InspectOnly();
    type.Field("snapStart", &SnapGame::snapStart).InspectOnly();
    type.Field("selectedDeck", &SnapGame::selectedDeck).InspectOnly();
    type.Field("snapInRow", &SnapGame::snapInRow).InspectOnly();
    type.Field("isMulti", &SnapGame::isMulti).InspectOnly();
    type.Field("ownRow", &SnapGame::ownRow).InspectOnly();
    type.Field("stackCards", &SnapGame::stackCards).InspectOnly();
    type.Field("aiSnapDetected", &SnapGame::aiSnapDetected).InspectOnly();
    type.Method("SelectDeck", &SnapGame::SelectDeck);
    type.Method("InGameExitPopup", &SnapGame::InGameExitPopup);
}

void SnapGame::Wake() {
    Singleton::Wake();
    // A duplicate leaves the background and the music to the instance that already runs.
    if (IsDuplicate()) return;
    if (bg) {
        const std::size_t shown = gin::parentSceneName == kSlotParent ? 0 : 1;
        if (HasIndex(bgSprites, shown)) bg->SetSprite(bgSprites[shown]);
    }
    AudioSystem::PlayMusic(Music::SNAP);
}

int SnapGame::OwnRow() const { return ownRow; }

int SnapGame::Score(int row) const { return board::Score(row); }

bool SnapGame::IsDealt(int card, int face) const {
    // The test for a negative card is needed beside the division: integer division rounds toward
    // zero, so a small negative number would otherwise pass as a card of deck 0.
    return card / kFrontsPerDeck == selectedDeck && card >= 0 && HasIndex(cardFrontSprites, card) && face >= 0 &&
           face < FaceCount();
}

void SnapGame::Update() {
    if (IsDuplicate()) return;
    const float delta = Time::Delta();
    const Ref<MinigameStartPopup> lobby = Lobby();
    // Armed when a round starts and cleared here, so the loss of the other player stops play once
    // per start.
    if (checkPlayerConnected && isMulti && Rooms::OtherPlayers().empty() && lobby && !lobby->bSinglePlayer) {
        gameFinished = true;
        checkPlayerConnected = false;
    }
    // SelectDeck and DeckArrived only raise gameStart. The deal happens here, after selectedDeck
    // is set, because SpawnCards picks the card backs by it.
    if (gameStart) {
        gameFinished = false;
        timer = kTurnTime;
        checkPlayerConnected = true;
        gameStart = false;
        SpawnCards();
        if (timerDisplay) timerDisplay->object->SetActive(isMulti);
        // The master plays first.
        if (isMulti && ownRow == 1) NextPhase();
    }
    if (phaseDelay > 0) phaseDelay -= delta;
    if (aiDelay > 0) aiDelay -= delta;
    if (phase == gamePhase::DECK_SELECTION) {
        if (ownRow == 0) {
            if (deckSelector) deckSelector->SetBool("active", true);
        } else if (snapText) {
            snapText->SetText("Selecting Deck...");
            if (const Ref<Animator> banner = snapText->object->Find<Animator>()) banner->SetBool("deck", true);
        }
    }
    if (isMulti) DealTimer(delta);
    // The other device's flip whose card was still on its way back here.
    if (pendingFlip && phase == gamePhase::PLAYERTWO && SlotCard(slotsPlayerTwo, static_cast<int>(*pendingFlip))) {
        // The move is copied and cleared before the flip, which leaves room for the next one to be
        // held.
        const Moves move = *pendingFlip;
        pendingFlip.reset();
        SlotCard(slotsPlayerTwo, static_cast<int>(move))->Flip(pendingCard, pendingFace);
    }
    // A pause stops clicks, computer moves and judging, but not the countdowns or a held remote
    // flip above: the other device plays on meanwhile.
    if (popupActive || phase == gamePhase::END) return;
    if (Input::PointerPressed()) Click();
    // The computer doesn't flip while a slap is raised or still coming. A new card would change
    // the top pair before that slap is judged.
    if (phase == gamePhase::PLAYERTWO && phaseDelay <= 0 && !playerOneSnap && !playerTwoSnap && !aiSnapDetected &&
        computerPlayer && !gameFinished) {
        ComputerFlip();
    } else if (phaseDelay <= 0) {
        JudgeSlaps();
    }
    ComputerSlap();
}

// Runs in two-player games only, and counts down only in this side's turn. The other device times
// its own player and sends the forced flip as an ordinary move.
void SnapGame::DealTimer(float delta) {
    if (phase == gamePhase::PLAYERTWO && timerDisplay) timerDisplay->SetBool("active", false);
    if (phase != gamePhase::PLAYERONE) return;
    if (timer > 0) {
        timer -= delta;
        // Reached only in the frame in which the timer crosses zero, since the outer test fails
        // afterwards. One overrun therefore flips at most one card.
        if (timer <= 0 && !gameFinished) {
            // Too long: one of the player's own cards goes by itself.
            std::vector<int> ready;
            for (int slot = 0; slot < Count(slotsPlayerOne); ++slot) {
                if (SlotCard(slotsPlayerOne, slot)) ready.push_back(slot);
            }
            if (!ready.empty()) {
                const int slot = ready[Random::Int(0, Count(ready))];
                const int front = kFrontsPerDeck * selectedDeck + Random::Int(0, kFrontsPerDeck);
                const int picture = Random::Int(0, std::max(FaceCount(), 1));
                SlotCard(slotsPlayerOne, slot)->Flip(front, picture);
                Send(static_cast<Moves>(slot), front, picture);
            }
        }
    }
    // The phase is tested again because the forced flip above has already passed the turn.
    if (phase != gamePhase::PLAYERONE || !timerDisplay) return;
    timerDisplay->SetBool("active", timer < kTimerShown);
    if (timer < kTimerShown && timerBar) {
        // timerBarWidth is the width for one second: with 2.5 s left the bar is half as wide as it
        // was at 5 s.
        if (const Ref<Widget> widget = timerBar->Find<Widget>())
            widget->SetWidth(std::max(timer, 0.0f) * timerBarWidth);
    }
}

// A flipped card stays a child of its slot until it joins the table, so the state has to be
// checked too. The result is null for a bad index, an empty slot or a card in flight.
Ref<Card> SnapGame::SlotCard(const std::vector<Ref<Object>>& slots, int slot) const {
    if (!HasIndex(slots, slot) || !slots[slot]) return nullptr;
    for (int index = 0; index < slots[slot]->ChildCount(); ++index) {
        const Ref<Card> held = slots[slot]->Child(index)->Find<Card>();
        if (held && held->state == Card::cardState::SLOT) return held;
    }
    return nullptr;
}

void SnapGame::ComputerFlip() {
    std::vector<int> ready;
    for (int slot = 0; slot < Count(slotsPlayerTwo); ++slot) {
        if (SlotCard(slotsPlayerTwo, slot)) ready.push_back(slot);
    }
    if (ready.empty()) return;
    SlotCard(slotsPlayerTwo, ready[Random::Int(0, Count(ready))])->Flip(-1, -1);
    phaseDelay = kComputerFlipWait;
}

// At most one of the two slaps is scored. With both flags up, firstSnap picks the side to judge
// and the other slap is just dropped; both flags are cleared either way, so the next pair starts
// fresh.
void SnapGame::JudgeSlaps() {
    if (playerOneSnap) {
        if (firstSnap) {
            Snap(true);
            if (snapHand1) snapHand1->SetTrigger("back");
        }
        aiSnapDetected = false;
        playerOneSnap = false;
    }
    if (playerTwoSnap) {
        if (!firstSnap) {
            Snap(false);
            if (snapHand2) snapHand2->SetTrigger("back");
        }
        playerTwoSnap = false;
    }
}

// Waits out the reaction time that AiSnap drew. The test of snapStart holds the slap back while a
// newly flipped card is still on its way.
void SnapGame::ComputerSlap() {
    if (!aiSnapDetected || aiDelay > 0 || !computerPlayer || gameFinished || !snapStart) return;
    // Late when the player has slapped already: the hand comes down on theirs.
    firstSnap = playerOneSnap;
    Hand(snapHand2, firstSnap, firstSnap ? "late" : "snap");
    aiSnapDetected = false;
    // Starts the wait anew, which leaves the player 0.4 s to bring a late hand down before the
    // slap is judged.
    phaseDelay = kComputerSlapWait;
    playerTwoSnap = true;
}

// The late hand is drawn at order 1 and the first at 0, so the later one lies on top.
void SnapGame::Hand(const Ref<Animator>& hand, bool late, const char* trigger) {
    if (!hand) return;
    for (const Ref<SpriteRenderer>& drawn : hand->object->FindAllInChildren<SpriteRenderer>())
        drawn->order = late ? 1 : 0;
    hand->SetTrigger(trigger);
}

void SnapGame::Click() {
    if (gin::IsPointerOverUI()) return;
    Ref<Card> touched;
    for (const Ref<Collider>& hit : Physics::AtPoint(PointerWorldPoint())) {
        if ((touched = hit->object->Find<Card>())) break;
    }
    if (!touched || gameFinished) return;
    // Cards destroyed since the last look leave empty references. They must go before the count
    // below, or they would pass for cards on the table.
    std::erase_if(stackCards, [](const Ref<Card>& each) { return !each; });
    if (!playerOneSnap && !playerTwoSnap && phase == gamePhase::PLAYERONE && touched->playerCard &&
        touched->state == Card::cardState::SLOT && phaseDelay <= 0) {
        touched->Flip(-1, -1);
        // Against the computer this is the time before it flips in turn, since ComputerFlip waits
        // for phaseDelay to run out.
        phaseDelay = computerPlayer ? Random::Real(kPlayerFlipLeast, kPlayerFlipMost) : kRoomFlipWait;
        if (isMulti) {
            timer = kTurnTime;
            // Sent after the flip, because Flip is what draws the front and the picture; the other
            // device must show the same card.
            Send(static_cast<Moves>(touched->cardPos), touched->cardType, touched->faceType);
        }
        return;
    }
    // A slap may touch a card that is still settling, and it needs neither the player's turn nor
    // an expired phaseDelay. It does need the newest card to have landed and two cards to compare.
    const bool onTable = touched->state == Card::cardState::MOVE || touched->state == Card::cardState::STACK;
    if (playerOneSnap || !onTable || !snapStart || Count(stackCards) < 2) return;
    firstSnap = !playerTwoSnap;
    Hand(snapHand1, playerTwoSnap, playerTwoSnap ? "late" : "snap");
    playerOneSnap = true;
    if (isMulti) {
        timer = kTurnTime;
        Send(Moves::CENTER, 0, 0);
    }
    hitTime = Rooms::Now();
    phaseDelay = kLocalSlapWait;
    // With 0.35 s still to go the computer drops its slap. With 0.1 s to go it still comes down,
    // late, before the 0.16 s wait ends.
    if (aiDelay > kComputerGivesWay) aiSnapDetected = false;
}

// The side that has just played goes dark after 0.4 s and the other lights up after 0.5 s, so the
// two are not lit together. Any phase but PLAYERONE leads to PLAYERONE, END included, so this must
// not run after the results are shown.
void SnapGame::NextPhase() {
    const bool fromOwn = phase == gamePhase::PLAYERONE;
    for (const Ref<Object>& slot : slotsPlayerOne) {
        if (const Ref<Card> held = slot ? SlotCard({slot}, 0) : nullptr) held->cardDelay = fromOwn ? 0.4f : 0.5f;
    }
    for (const Ref<Object>& slot : slotsPlayerTwo) {
        if (const Ref<Card> held = slot ? SlotCard({slot}, 0) : nullptr) held->cardDelay = fromOwn ? 0.5f : 0.4f;
    }
    phase = fromOwn ? gamePhase::PLAYERTWO : gamePhase::PLAYERONE;
}

// Can be called at any time: a slot that still has a child is passed over, so only the gaps are
// filled. A card without a Card component is skipped.
void SnapGame::SpawnCards() {
    const auto fill = [this](const std::vector<Ref<Object>>& slots, bool own) {
        for (int index = 0; index < Count(slots); ++index) {
            const Ref<Object>& slot = slots[index];
            if (!slot || slot->ChildCount() > 0) continue;
            const Ref<Object> made = Instantiate(
                card, {.parent = slot, .position = slot->Position(), .angle = own ? -kSlotAngle : kSlotAngle});
            const Ref<Card> dealt = made ? made->Find<Card>() : nullptr;
            if (!dealt) continue;
            dealt->stack = own ? stackOne : stackTwo;
            dealt->main = object;
            dealt->playerCard = own;
            dealt->cardPos = index;
            dealt->state = Card::cardState::SLOT;
            // The same renderer shows the back now and the front after Card::SpriteSwap.
            if (const Ref<SpriteRenderer> back = made->Find<SpriteRenderer>();
                back && HasIndex(cardBackSprites, selectedDeck)) {
                back->SetSprite(cardBackSprites[selectedDeck]);
            }
        }
    };
    fill(slotsPlayerOne, true);
    fill(slotsPlayerTwo, false);
}

// Called as each card lands, so its verdict always concerns the newest pair. It also runs in
// two-player games, where ComputerSlap ignores the result.
void SnapGame::AiSnap() {
    std::erase_if(stackCards, [](const Ref<Card>& each) { return !each; });
    if (Count(stackCards) < 2) return;
    const Card& last = *stackCards.back();
    const Card& before = *stackCards[stackCards.size() - 2];
    if (Matches(last, before)) {
        aiSnapDetected = true;
        aiDelay = Random::Real(aiReactionLeast, aiReactionMost);
    } else if (last.cardType == before.cardType && Random::Int(0, kFalseSlapChance) == 0) {
        aiSnapDetected = true;
        aiDelay = Random::Real(aiReactionLeast, aiReactionMost);
    } else {
        // Takes back a slap that was meant for the previous pair.
        aiSnapDetected = false;
    }
}

// MoveArrived has checked the move by now. Every move below CENTER is the number of a slot on the
// other side, and CENTER is a slap.
void SnapGame::OpponentMove(Moves move, int card, int face, double eventTime) {
    timer = kTurnTime;
    if (move != Moves::CENTER) {
        if (const Ref<Card> flipped = SlotCard(slotsPlayerTwo, static_cast<int>(move))) {
            flipped->Flip(card, face);
        } else {
            // The other device may already have a fresh card in a slot whose last card is still in
            // flight here. Update plays the flip as soon as the slot is filled.
            pendingFlip = move;
            pendingCard = card;
            pendingFace = face;
        }
        return;
    }
    std::erase_if(stackCards, [](const Ref<Card>& each) { return !each; });
    if (Count(stackCards) < 2) return;
    // Both devices must agree on a tie: the master's slap counts as the first.
    const bool localFirst = eventTime > hitTime || (eventTime == hitTime && ownRow == 0);
    // Slaps are ordered by when they were made, not by when they arrive. With hitTime at 12.30 and
    // a call sent at 12.35, this side was first even if its own slap is still waiting to be
    // judged.
    if (playerOneSnap && localFirst) {
        firstSnap = true;
        Hand(snapHand2, true, "late");
    } else if (playerOneSnap) {
        // The local hand came down as the first, but the other slap was made earlier, so it is
        // shown again as the late one.
        firstSnap = false;
        Hand(snapHand2, false, "snap");
        Hand(snapHand1, true, "late");
    } else {
        firstSnap = false;
        Hand(snapHand2, false, "snap");
    }
    aiSnapDetected = false;
    phaseDelay = kRemoteSlapWait;
    playerTwoSnap = true;
}

void SnapGame::AddPoint(int row) {
    if (const Ref<MinigameStartPopup> lobby = Lobby(); lobby && HasIndex(lobby->players, row)) {
        ++lobby->players[row].score;
    }
}

// Scores the slap of one side. With fewer than two cards left nothing changes, and the turn does
// not pass either.
void SnapGame::Snap(bool isPlayer) {
    std::erase_if(stackCards, [](const Ref<Card>& each) { return !each; });
    if (Count(stackCards) < 2) return;
    const bool right = Matches(*stackCards.back(), *stackCards[stackCards.size() - 2]);
    const int own = OwnRow();
    const int slapper = isPlayer ? own : 1 - own;
    // A wrong slap pays the other side: if row 0 slaps two different cards, row 1 gets the point.
    AddPoint(right ? slapper : 1 - slapper);
    if (right && isPlayer) {
        snapInRow = std::min(snapInRow + 1, kMostStreak);
        // The streak is already counted, so the first point plays sound 3 and the fourth and later
        // ones sound 6.
        AudioSystem::PlayMinigameSound(kStreakSound + snapInRow);
    } else if (right) {
        snapInRow = 0;
        AudioSystem::PlayMinigameSound(kTheirPointSound);
    } else {
        // A miss by the other side leaves the player's streak alone, while their good slap ends
        // it.
        if (isPlayer) snapInRow = 0;
        AudioSystem::PlayMinigameSound(kMissSound);
    }
    for (const Ref<Card>& swept : stackCards) {
        // The cards lie still for this long before they fly out. Play resumes a second later, as
        // the waits below are longer than the sweeps by that much.
        swept->cardDelay = right ? kRightSweep : kWrongSweep;
        swept->state = Card::cardState::SNAP;
    }
    stackCards.clear();
    phaseDelay = right ? kRightWait : kWrongWait;
    Banner(right ? "SNAP!" : "Miss!");
    if (right && snapText) snapText->object->SetLocalAngle(Random::Real(-kBannerTilt, kBannerTilt) * 180 / 3.14159265f);
    timer = kTurnTime;
    // The table is empty, so drawing orders can start from the bottom again.
    stackCounter = 0;
    RefreshScore();
    // Flipping the last card had already passed the turn, so this gives it back: whoever flipped
    // that card flips next. It must come before ShowResults, whose END it would overwrite.
    NextPhase();
    ShowResults();
}

void SnapGame::Banner(const std::string& text) {
    if (!snapText) return;
    snapText->SetText(text);
    if (const Ref<Animator> banner = snapText->object->Find<Animator>()) banner->SetTrigger("show");
}

void SnapGame::RefreshScore() {
    // Each side sees its own points beside its own name, wherever the table keeps them.
    const int own = OwnRow();
    if (playerScore) playerScore->SetText(std::to_string(Score(own)));
    if (enemyScore) enemyScore->SetText(std::to_string(Score(1 - own)));
    // Stops further clicks and computer moves at once, while the results wait for ShowResults.
    if (Score(0) >= kWinningPoints || Score(1) >= kWinningPoints) {
        gameFinished = true;
        phaseDelay = kEndWait;
    }
}

void SnapGame::ShowResults() {
    // Keeps the results from opening twice, for instance when the other player leaves after the
    // last point.
    if (phase == gamePhase::END) return;
    if (!endedAlone && Score(0) < kWinningPoints && Score(1) < kWinningPoints) return;
    if (Score(OwnRow()) >= kWinningPoints) AudioSystem::PlayMinigameSound(kWinSound);
    phase = gamePhase::END;
    pendingFlip.reset();
    if (const Ref<MinigameStartPopup> lobby = Lobby()) lobby->Results();
}

void SnapGame::Ranked(int score, int) {
    // Decided by the points alone, so a round cut short can still count as won here; endedAlone
    // then sends it to the log instead.
    const bool won = score >= kWinningPoints;
    // The missions hear of a won game only.
    if (won && !endedAlone) {
        FinishMinigame(kGame, {.score = score, .multi = isMulti, .won = true});
    } else {
        LogMinigameScore(kGame, score);
    }
}

std::string SnapGame::PlaceOutcome(int place) const { return endedAlone ? "" : PlaceName(place); }

void SnapGame::EndWithoutOthers() {
    // Must be set before ShowResults, which would otherwise turn back while neither side has
    // enough points.
    endedAlone = true;
    gameFinished = true;
    ShowResults();
}

void SnapGame::SelectDeck(int deck) {
    // A second press finds the phase already changed and does nothing.
    if (phase != gamePhase::DECK_SELECTION || !HasIndex(cardBackSprites, deck)) return;
    AudioSystem::PlayMinigameSound(kDeckSound);
    selectedDeck = deck;
    if (deckSelector) deckSelector->SetBool("active", false);
    gameStart = true;
    phase = gamePhase::PLAYERONE;
    if (info) info->SetActive(true);
    if (!isMulti) return;
    const Ref<Object> own = OwnPlayer();
    if (const Ref<SnapPlayer> player = own ? own->Find<SnapPlayer>() : nullptr) player->DoDeckSelect(deck);
}

// Takes the deck only from row 0. The call goes to everyone, so the sender gets it back too and is
// turned away by its own row.
void SnapGame::DeckArrived(int row, int deck) {
    if (!isMulti || ownRow == 0 || row != 0 || phase != gamePhase::DECK_SELECTION) return;
    if (!HasIndex(cardBackSprites, deck)) return;
    selectedDeck = deck;
    gameStart = true;
    phase = gamePhase::PLAYERONE;
    if (info) info->SetActive(true);
    if (snapText) {
        snapText->SetText("");
        if (const Ref<Animator> banner = snapText->object->Find<Animator>()) banner->SetBool("deck", false);
    }
}

void SnapGame::MoveArrived(int row, int move, int card, int face, double eventTime) {
    // Only the row across the table is heard, which also drops the echo of this side's own moves.
    // The range has to be checked before the cast to Moves.
    if (!isMulti || row != 1 - OwnRow() || move < 0 || move > static_cast<int>(Moves::CENTER)) return;
    // A slap may arrive in either turn, so this test is all that the phase asks of it; flips are
    // held to more below.
    if (phase != gamePhase::PLAYERONE && phase != gamePhase::PLAYERTWO) return;
    const Moves kind = static_cast<Moves>(move);
    if (kind != Moves::CENTER) {
        // A flip is the other player's in their turn, of a card that the chosen deck holds.
        if (phase != gamePhase::PLAYERTWO || pendingFlip || !IsDealt(card, face)) return;
        // A number can be below CENTER and still have no slot on this table.
        if (move >= Count(slotsPlayerTwo)) return;
    }
    OpponentMove(kind, card, face, eventTime);
}

void SnapGame::InGameExitPopup() {
    if (const Ref<MinigameExitPopup> popup = MinigameExitPopup::Instance()) popup->Activate();
    // SetPaused writes the same flag, so it can lift the pause again.
    popupActive = true;
}

// Without a player object of its own, this side simply sends nothing.
void SnapGame::Send(Moves move, int card, int face) const {
    const Ref<Object> own = OwnPlayer();
    if (const Ref<SnapPlayer> player = own ? own->Find<SnapPlayer>() : nullptr) player->DoMove(move, card, face);
}

void SnapPlayer::Describe(Type<SnapPlayer>& type) {
    // A fixed ceiling for the declared arguments. The chosen deck is known only during play, so
    // IsDealt does the exact check.
    constexpr int kMostCards = 256;
    type.RemoteCall("SnapDeckSelect", &SnapPlayer::SnapDeckSelect)
        .ByMaster()
        .Int(0, kMostCards / SnapGame::kFrontsPerDeck);
    type.RemoteCall("SnapMove", &SnapPlayer::SnapMove)
        .ByOwner()
        .Int(0, static_cast<int>(SnapGame::Moves::CENTER))
        .Int(0, kMostCards)
        .Int(0, kMostCards);
}

void SnapPlayer::Wake() { view = object->Find<NetworkView>(); }

void SnapPlayer::DoDeckSelect(int _deck) {
    if (view && view->IsMine()) view->Call(To::All, "SnapDeckSelect", _deck);
}

void SnapPlayer::DoMove(SnapGame::Moves move, int card, int face) {
    // Only the owner's copy sends; on the other copies of this object the call does nothing.
    if (view && view->IsMine()) view->Call(To::All, "SnapMove", static_cast<int>(move), card, face);
}

void SnapPlayer::SnapDeckSelect(int _deck, const CallInfo& info) {
    // The row comes from who sent the call, not from an argument, and a negative one is ignored.
    const int row = MinigameSeat::SenderRow(view, info);
    if (const Ref<SnapGame> game = SnapGame::Instance(); game && row >= 0) game->DeckArrived(row, _deck);
}

void SnapPlayer::SnapMove(int move, int card, int face, const CallInfo& info) {
    const int row = MinigameSeat::SenderRow(view, info);
    if (const Ref<SnapGame> game = SnapGame::Instance(); game && row >= 0) {
        // Passes on the time of sending, which OpponentMove compares with hitTime.
        game->MoveArrived(row, move, card, face, info.sentAt);
    }
}

}  // namespace roam
