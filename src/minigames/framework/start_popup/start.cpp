// The start of play, the level badges on the name plates, and the ranking at the end.

#include "backend/backend_hub.h"
#include "backend/level_definition.h"
#include "items/room_manager.h"
#include "minigames/framework/lobby_player_display.h"
#include "minigames/framework/minigame.h"
#include "minigames/framework/minigame_finish.h"
#include "minigames/framework/minigame_start_popup.h"
#include "minigames/framework/results/reward_screen.h"
#include "platform/animation/animator.h"
#include "platform/device/terms.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/render/sprite.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/scenes.h"
#include "platform/text.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "player/player_controller.h"
#include "sharedplay/chat_bubble.h"
#include "sharedplay/net_system.h"

namespace roam {
namespace {

constexpr int kComputerLevelCap = 30;  ///< Computer players show a level below this.

// The text sits in a Label on the plate's first child. A null plate, a plate without children or a
// child without a Label is passed over without a word, so callers need no checks of their own.
void SetPlateText(Ref<Object> plate, const std::string& text) {
    const Ref<Object> holder = plate && plate->ChildCount() > 0 ? plate->Child(0) : nullptr;
    if (const Ref<Label> label = holder ? holder->Find<Label>() : nullptr) label->SetText(text);
}

// Reads back what SetPlateText wrote, by the same path. A missing link on the way gives empty
// text.
std::string PlateText(Ref<Object> plate) {
    const Ref<Object> holder = plate && plate->ChildCount() > 0 ? plate->Child(0) : nullptr;
    const Ref<Label> label = holder ? holder->Find<Label>() : nullptr;
    return label ? label->Text() : "";
}

}  // namespace

const std::string MinigameStartPopup::kDefaultName = "PLAYER";

// The default name stands in both when there is no hub and when the hub's character has no name
// yet.
std::string MinigameStartPopup::BackendName() {
    const Ref<BackendHub> hub = BackendHub::Instance();
    return hub && !hub->character.name.empty() ? hub->character.name : kDefaultName;
}

// Turns the lobby into the game, once: bStart, set at the very end, stops a second press.
// gameStarted goes up first, because OnRoomJoined and the join retry look at it and must do
// nothing more from here on. The lobby's interface goes next, then the room is closed, and only
// then are the seats filled through StartGame.
void MinigameStartPopup::StartButton() {
    if (bStart) return;
    gameStarted = true;
    if (singlePlayButton) singlePlayButton->SetBool("active", false);
    if (lobbyExitPopup->IsActive()) lobbyExitPopup->SetActive(false);
    if (characterSelection) characterSelection->SetBool("active", false);
    lobbyExitButton->SetActive(false);
    for (const Ref<LobbyPlayerDisplay>& display : playerDisplays) display->SetActive(false);
    if (!keepFader && fader) fader->SetBool("active", false);

    // A fake multiplayer game keeps the count it already has; otherwise it is the others plus this
    // player, so three others make 4.
    if (!bFakeMultiplayer) currentPlayerCount = OtherPlayers() + 1;
    if (!bSinglePlayer || bFakeMultiplayer) {
        if (NetSystem::Instance()) NetSystem::Instance()->SpecifyRoom("", 20);
        Log::Debug("close room");
        // Closed and hidden before the seats are filled, so that nobody comes in once play has
        // begun.
        if (Rooms::InRoom()) {
            Rooms::SetOpen(false);
            Rooms::SetVisible(false);
        }
        startCounter->SetText("");
        // The analytics heard of a room game as waiting for others at the scene's wake; play begins now.
        StartMinigameWithOthers(miniGame, bFakeMultiplayer);
    }
    StartGame();
    bStart = true;
}

// Builds one row of players from the lists kept by seat. The seat must be valid in players,
// playerColors and playerChars, which are indexed without a check.
void MinigameStartPopup::FillSeat(int seat) {
    MinigamePlayer& row = players[seat];
    // playerIDsSend stands in for a seat that playerIDs does not reach.
    row.viewID = HasIndex(playerIDs, seat) ? playerIDs[seat] : playerIDsSend[seat];
    row.color = playerColors[seat];
    row.character = playerChars[seat];
    row.name = DisplayName(seat);
    if (row.name.empty()) row.name = kDefaultName;
    // The results pay only the local player's row.
    row.bSelf = row.viewID != 0 && row.viewID == OwnViewID();
    // A view ID of 0 means that nobody sits here. The seat becomes kFree, and Results then leaves
    // it out; FillSeat makes no computer players.
    row.mode = row.viewID != 0 ? kHuman : kFree;
}

void MinigameStartPopup::FillSeats() {
    for (int seat = 0; seat < playerCount; ++seat) FillSeat(seat);
}

// Copies the looks only: the row's ID, name and mode stay as the caller set them.
void MinigameStartPopup::TakeSeatPicks(int seat) {
    players[seat].color = playerColors[seat];
    players[seat].character = playerChars[seat];
}

// Seats the local player at 0 and, when there is room for two, a computer player at 1. Later seats
// keep the rows they had. SetRandomCharacters runs before TakeSeatPicks copies the colours and
// characters into the rows.
void MinigameStartPopup::SoloPair(const std::string& ownName) {
    SetRandomCharacters();
    // The mode and bSelf are set by hand here, since FillSeat would take a view ID of 0 for a free
    // seat.
    players[0].viewID = 0;
    players[0].bSelf = true;
    TakeSeatPicks(0);
    players[0].mode = kHuman;
    players[0].name = ownName;
    if (playerCount > 1) {
        players[1].viewID = 1;
        TakeSeatPicks(1);
        players[1].mode = kComputer;
        players[1].minigameXp = kComputerXp;
        players[1].name = Terms::Get("MINIGAME_AI");
    }
}

// Stops at the shorter of the plates and the players: with four plates and playerCount 2, text is
// asked for seats 0 and 1 only.
void MinigameStartPopup::ShowPlates(const std::function<std::string(int)>& text) {
    for (int seat = 0; seat < Count(playerInGameNames) && seat < playerCount; ++seat) {
        SetPlateText(playerInGameNames[seat], text(seat));
    }
}

// Unlike ShowPlates, this also reaches the plates beyond playerCount.
void MinigameStartPopup::HidePlates() {
    for (const Ref<Object>& plate : playerInGameNames) {
        if (plate) plate->SetActive(false);
    }
}

// The seating for a scene without a Minigame of its own. The badges come last because they are
// chosen by the modes and names in the rows.
void MinigameStartPopup::SeatEveryone() {
    SetRandomCharacters();
    if (bSinglePlayer) {
        players[0].bSelf = true;
        players[0].mode = kHuman;
    } else {
        FillSeats();
    }
    SetPlayerBadges();
}

// A Minigame in the scene takes over the seating through SeatsReady; SeatEveryone is then not
// called from here.
void MinigameStartPopup::StartGame() {
    if (const Ref<Minigame> game = Minigame::InScene()) {
        game->SeatsReady(*this);
    } else {
        SeatEveryone();
    }
}

void MinigameStartPopup::CallGameStart() {
    if (const Ref<Minigame> game = Minigame::InScene()) game->MasterStart(*this);
}

// Deals each taken seat a random entry of startPositionsLeft and removes it, so no entry is dealt
// twice. With raceIDs {7, 0, 9}, playerCount 4 and {1, 2, 3} left, seats 0 and 2 get two different
// entries, while seats 1 and 3 stay at 0. The list is not refilled here: another call draws from
// what remains.
void MinigameStartPopup::DrawStartPositions(const std::vector<int>& raceIDs) {
    startPositions.assign(playerCount, 0);
    for (int seat = 0; seat < playerCount && seat < Count(raceIDs); ++seat) {
        if (raceIDs[seat] == 0 || startPositionsLeft.empty()) continue;
        const int index = Random::Int(0, Count(startPositionsLeft));
        startPositions[seat] = startPositionsLeft[index];
        startPositionsLeft.erase(startPositionsLeft.begin() + index);
    }
}

// Pairs the characters in the scene with the seats by name, so the rows must have their names
// first. A computer's row needs no match: it gets a random level from 1 to 29.
void MinigameStartPopup::SetPlayerBadges() {
    const Ref<BackendHub> hub = BackendHub::Instance();
    // An empty level table ends the work here, so ForLevel below has rows to look in.
    if (!hub || hub->levelDef.empty()) return;
    const std::string computerName = Terms::Get("MINIGAME_AI");
    for (const Ref<PlayerControlMain>& character : Scenes::FindAll<PlayerControlMain>()) {
        for (int seat = 0; seat < playerCount; ++seat) {
            const MinigamePlayer& row = players[seat];
            // 0 stands for no level found. The badge is then left alone, and another character of
            // the outer loop may still match the seat.
            int level = 0;
            if (row.mode == kComputer) {
                level = Random::Int(1, kComputerLevelCap);
            } else if (row.name == character->characterName) {
                level = character->userLevel;
            } else if (HasIndex(playerInGameNames, seat) && PlateText(playerInGameNames[seat]) == computerName) {
                // The plate bears the computer's name although the row is not a computer's. There
                // is no level to show, so the badge goes and the name moves to the plate's origin.
                const Ref<Object> holder = playerInGameNames[seat]->Child(0);
                holder->SetLocalPosition({});
                if (HasIndex(playerBadges, seat) && playerBadges[seat]) playerBadges[seat]->SetActive(false);
            }
            if (level == 0 || !HasIndex(playerBadges, seat) || !playerBadges[seat]) continue;
            const levelDefinition* badge = levelDefinition::ForLevel(hub->levelDef, level);
            if (const Ref<Image> image = playerBadges[seat]->Find<Image>()) image->sprite = badge->badge_sprite;
            const Ref<Object> holder = playerBadges[seat]->ChildCount() > 0 ? playerBadges[seat]->Child(0) : nullptr;
            if (const Ref<Label> text = holder ? holder->Find<Label>() : nullptr) {
                text->SetText(Concat(level));
                text->color = badge->textColor;
            }
        }
    }
}

// Ties share a place, and the next score takes the very next number. Seats 0 to 3 with 50, 80, 50
// and 10 give (1, 1), (0, 2), (2, 2), (3, 3): by place, and within a place in the order given.
std::vector<std::pair<int, int>> MinigameStartPopup::DensePlaces(const std::vector<std::pair<int, int>>& seatScores) {
    std::vector<std::pair<int, int>> left = seatScores;
    std::vector<std::pair<int, int>> placed;
    for (int place = 1; !left.empty(); ++place) {
        // The floor of -1 also ends the loop: a score of -5 compared as it stands would never
        // equal best, and its entry would never leave the list.
        int best = -1;
        for (const auto& [seat, score] : left) best = std::max(best, score);
        // Scores below the floor count as the floor, so that every seat is placed.
        const auto takes = [best](const std::pair<int, int>& entry) { return std::max(entry.second, -1) == best; };
        for (const auto& entry : left) {
            if (takes(entry)) placed.emplace_back(entry.first, place);
        }
        std::erase_if(left, takes);
    }
    return placed;
}

// Fills the reward screen from the rows. The first loop counts the human and computer seats, the
// displays are spawned once that count is complete, and the places are then written into them.
// bResults is set even when there is no reward screen.
void MinigameStartPopup::Results() {
    bResults = true;
    const Ref<RewardScreen> screen = RewardScreen::Instance();
    if (!screen) return;
    screen->finishedPlayers = 0;
    std::vector<int> ranking;
    for (int seat = 0; seat < playerCount; ++seat) {
        const MinigamePlayer& row = players[seat];
        if (row.mode != kComputer && row.mode != kHuman) continue;
        ++screen->finishedPlayers;
        ranking.push_back(seat);
        Log::Debug("Player added for results ", seat, ", ID ", row.viewID, ", name ", row.name, ", score ", row.score);
        // Gathers the human players' names, parted by spaces, for as long as this player is still
        // in the room. The row's name serves when DisplayName gives nothing.
        if (!leftRoom && row.mode == kHuman) {
            if (!screen->roomNamePlayers.empty()) screen->roomNamePlayers += " ";
            screen->roomNamePlayers += DisplayName(seat).empty() ? row.name : DisplayName(seat);
        }
    }
    screen->SpawnMultiDisplays();

    const Ref<Minigame> game = Minigame::InScene();
    std::vector<std::pair<int, int>> seatScores;
    for (const int seat : ranking) seatScores.emplace_back(seat, players[seat].score);
    // Displays are numbered by place, not by seat: display 0 shows a winner, whichever seat that
    // player had.
    int display = 0;
    for (const auto& [seat, place] : DensePlaces(seatScores)) {
        const MinigamePlayer& row = players[seat];
        Log::Debug("Results Display: ", display, ", name: ", row.name, ", place: ", place, ", isCurrent: ", row.bSelf);
        screen->SetMultiDisplay(display, row.viewID, row.name, place, row.bSelf);
        if (row.bSelf && game) game->Ranked(row.score, place);
        ++display;
    }
    screen->Activate(RewardScreen::type::MULTI_PLAYER, false);
}

}  // namespace roam
