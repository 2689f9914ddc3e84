// Computer players who pose as online ones, when nobody comes to a room lobby.

#include "items/room_manager.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/device/terms.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/render/sprite.h"
#include "platform/scene/time.h"
#include "platform/text.h"
#include "platform/ui/label.h"
#include "player/player_controller.h"

namespace roam {
namespace {

// Seconds between two joins, drawn anew after each one.
constexpr float kJoinGapMin = 1, kJoinGapMax = 3;
// Seconds between two picks of the computer players.
constexpr float kPickGapMin = 1, kPickGapMax = 4;

}  // namespace

// Runs once a frame from `Update` while `bFakeMultiplayer` is set. Seats fill one at a time, and
// from the second player on the countdown and the picks run beside the joins.
void MinigameStartPopup::RunFakeMultiplayer() {
    if (gameStarted) return;
    if (currentPlayerCount < playerCount) {
        if (fakePlayerJoinTimer > 0) {
            fakePlayerJoinTimer -= Time::Delta();
        } else {
            fakePlayerJoinTimer = Random::Real(kJoinGapMin, kJoinGapMax);
            // A count of 0 or 1 both give seat 1, and the count then becomes 2, so the local
            // player is counted from here on even if nothing had counted them before.
            const int seat = std::max(currentPlayerCount, 1);  // The local player holds seat 0.
            MinigamePlayer& row = players[seat];
            row.mode = kComputer;
            // Any value but 0 marks the seat as taken for `SetPlayerDisplays`, so the seat number
            // serves as the id.
            row.viewID = seat;
            if (NetworkRoomManager::Instance())
                fakeMultiCharacters.push_back(
                    NetworkRoomManager::Instance()->SpawnFakeMultiplayerCharacter(false, seat));
            if (!fakeMultiCharacters.empty() && fakeMultiCharacters.back()) {
                row.name = fakeMultiCharacters.back()->Find<PlayerControlMain>()->characterName;
            }
            currentPlayerCount = seat + 1;
            // `AiSetDefaultColor` ends with the redraw itself, so the other branch has to ask for
            // it.
            if (bColorSelect) {
                AiSetDefaultColor(row);
            } else {
                SetPlayerDisplays();
            }
        }
    }
    if (currentPlayerCount < 2) return;

    // The game goes on as a solo game on this device. `bSinglePlayer` makes `Update` return before
    // it gets here again, while `bFakeMultiplayer` stays set, so `SetPlayerDisplays` still draws
    // all the seats.
    if (multiTimer <= 0) {
        if (NetworkRoomManager::Instance()) NetworkRoomManager::Instance()->bSinglePlayer = true;
        bSinglePlayer = true;
        StartButton();
        return;
    }
    multiTimer -= Time::Delta();
    fakePlayerSelectTimer -= Time::Delta();
    ShowCountdown();
    if (fakePlayerSelectTimer < 0) {
        AiChooseCharacter();
        fakePlayerSelectTimer = Random::Real(kPickGapMin, kPickGapMax);
    }
}

// Gives the row the lowest colour that `playerColors` lacks: with {0, -1, -1} that is 1. There are
// as many colours to try as seats. `playerColors` itself is written when the seat picks in
// `ChooseRandomCharacter`.
void MinigameStartPopup::AiSetDefaultColor(MinigamePlayer& row) {
    for (int color = 0; color < Count(playerColors); ++color) {
        if (Includes(playerColors, color)) continue;
        row.color = color;
        break;
    }
    SetPlayerDisplays();
}

// Lets one computer player who has no character yet pick, so the seats decide one after another.
// Once all have picked, the call does nothing.
void MinigameStartPopup::AiChooseCharacter() {
    std::vector<int> candidates;
    for (int seat = 0; seat < currentPlayerCount && seat < playerCount; ++seat) {
        if (players[seat].mode == kComputer && players[seat].character == -1) candidates.push_back(seat);
    }
    if (!candidates.empty()) ChooseRandomCharacter(players[Random::Pick(candidates)]);
}

// Draws among what no seat holds. If nothing is free, the row keeps its value. Experience is not
// asked for here, unlike in `SetRandomCharacters`.
void MinigameStartPopup::ChooseRandomCharacter(MinigamePlayer& row) {
    if (bColorSelect) {
        std::vector<int> colors;
        for (int color = 0; color < Count(playerColors); ++color) {
            if (!Includes(playerColors, color)) colors.push_back(color);
        }
        if (!colors.empty()) row.color = Random::Pick(colors);
    }
    std::vector<int> characters;
    for (int character = 0; character < characterCount; ++character) {
        if (!Includes(playerChars, character)) characters.push_back(character);
    }
    if (!characters.empty()) row.character = Random::Pick(characters);
    // The seat comes from the row's address, so `row` must be an element of `players` and not a
    // copy.
    const int seat = static_cast<int>(&row - players.data());
    playerColors[seat] = row.color;
    playerChars[seat] = row.character;
    SetPlayerDisplays();
}

}  // namespace roam
