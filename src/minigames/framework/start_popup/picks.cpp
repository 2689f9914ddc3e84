// The picks of characters and colours, what the master's answers do to the table, and the random fill at the start.

#include "items/room_manager.h"
#include "minigames/framework/character_selection.h"
#include "minigames/framework/lobby_player_display.h"
#include "minigames/framework/minigame.h"
#include "minigames/framework/minigame_start_popup.h"
#include "minigames/framework/player_color_select.h"
#include "minigames/framework/results/reward_screen.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/render/sprite.h"
#include "platform/rooms/rooms.h"
#include "platform/ui/control.h"
#include "sharedplay/chat_bubble.h"

namespace roam {
namespace {

/// The values from 0 up to `count` that no entry of `held` holds, in ascending order.
std::vector<int> FreeValues(int count, const std::vector<int>& held) {
    // With a count of 4 and {0, -1, 2} held, the result is {1, 3}: the -1 of a seat without a pick
    // matches nothing.
    std::vector<int> free;
    for (int value = 0; value < count; ++value) {
        if (!Includes(held, value)) free.push_back(value);
    }
    return free;
}

// Null until the own player object has been spawned; callers then send nothing.
Ref<PlayerColorSelect> OwnSelect() {
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    const Ref<Object> own = room ? room->localPlayer : nullptr;
    return own ? own->Find<PlayerColorSelect>() : nullptr;
}

}  // namespace

// Takes the local player's pick. Solo and with computer players it counts at once; in a room it is
// only a request, and `playerChars` changes when the answer reaches `SetCharacterSelections`.
void MinigameStartPopup::SelectChar(int _selected) {
    selectedChar = _selected;
    if (Picker()) Picker()->SelectButton();
    if (bSinglePlayer) {
        playerChars[0] = _selected;
        // Remembered so that `LobbExitCancel` can bring the play button back.
        bSingleButtonActive = true;
        if (singlePlayButton) singlePlayButton->SetBool("active", true);
    } else if (bFakeMultiplayer) {
        // Nobody else is there to ask: the local player holds seat 0.
        playerChars[0] = players[0].character = _selected;
    } else if (const Ref<PlayerColorSelect> own = OwnSelect()) {
        own->DoCharacterSelect(own->ViewID(), _selected);
    }
    SetPlayerCharacters();
}

// Follows the same split as `SelectChar`, but writes the row as well, because the tints and the
// marks on held colours are taken from there.
void MinigameStartPopup::SelectColor(int _color) {
    selectedColor = _color;
    if (Picker()) Picker()->SetColors();
    if (bSinglePlayer) {
        playerColors[0] = _color;
        players[0].color = _color;
    } else if (bFakeMultiplayer) {
        playerColors[0] = players[0].color = _color;
    } else if (const Ref<PlayerColorSelect> own = OwnSelect()) {
        own->DoColorSelect(own->ViewID(), _color);
    }
    SetPlayerDisplays();
}

// Presses the button of the lowest colour that no row holds, so the picker reacts as it does to a
// player's own choice. With all colours held it does nothing.
void MinigameStartPopup::StartColor() {
    if (!Picker()) return;
    std::vector<int> held;
    for (const MinigamePlayer& row : players) held.push_back(row.color);
    const std::vector<int> free = FreeValues(Count(Picker()->colorButtons), held);
    if (!free.empty()) Picker()->ColorButton(free.front());
}

// Takes over the master's table of colours. Both lists need at least `playerCount` entries, since
// the loop reads them by seat without a check.
void MinigameStartPopup::SetColorSelections(const std::vector<int>& _playerIDs, const std::vector<int>& _playerColors) {
    // Replaces the ids already known but adds none, so the number of players noticed here stays
    // the same.
    for (int i = 0; i < Count(playerIDs) && i < Count(_playerIDs); ++i) playerIDs[i] = _playerIDs[i];
    for (int seat = 0; seat < playerCount; ++seat) {
        playerColors[seat] = _playerColors[seat];
        players[seat].viewID = _playerIDs[seat];
        players[seat].color = _playerColors[seat];
        Log::Debug("Player ID: ", _playerIDs[seat], ", player color: ", _playerColors[seat]);
    }
    playerIDsSend = _playerIDs;
    if (bColorSelect && !bStartingColorSet) {
        // Set before the call, so that an answer to the own choice does not choose a second time.
        bStartingColorSet = true;
        StartColor();
    }
    SetPlayerDisplays();
}

// Takes over the master's table of characters, with the same demand on the length of the lists as
// `SetColorSelections`.
void MinigameStartPopup::SetCharacterSelections(const std::vector<int>& _playerIDs,
                                                const std::vector<int>& _playerCharacters) {
    for (int i = 0; i < Count(playerIDs) && i < Count(_playerIDs); ++i) playerIDs[i] = _playerIDs[i];
    const Ref<PlayerColorSelect> own = OwnSelect();
    for (int seat = 0; seat < playerCount; ++seat) {
        playerChars[seat] = _playerCharacters[seat];
        players[seat].viewID = _playerIDs[seat];
        players[seat].character = _playerCharacters[seat];
        Log::Debug("Player ID: ", _playerIDs[seat], ", player character: ", _playerCharacters[seat]);
        // Until its own experience has come back to it, a client sends it with every answer of the master.
        if (own && players[seat].viewID == own->ViewID() && players[seat].minigameXp == -1) {
            own->DoMinigameXpSend(RewardScreen::Instance() ? RewardScreen::Instance()->minigameXp : 0, own->ViewID());
        }
    }
    playerIDsSend = _playerIDs;
    SetPlayerDisplays();
}

// The stored value replaces the -1 that makes `SetCharacterSelections` send it again, and
// `SetRandomCharacters` later compares it with what a character needs.
void MinigameStartPopup::StorePlayerXp(int _xp, int _playerID) {
    for (int seat = 0; seat < playerCount; ++seat) {
        if (players[seat].viewID != _playerID) continue;
        players[seat].minigameXp = _xp;
        Log::Debug("player ", seat, ". xp = ", _xp);
    }
}

// Before the start the row is emptied, so the seat can be taken again. After it the row keeps its
// name, id and picks and is only marked as left, since the game may still refer to that seat.
void MinigameStartPopup::Disconnect(int _disconnectedPlayerID) {
    for (int seat = 0; seat < playerCount; ++seat) {
        MinigamePlayer& row = players[seat];
        if (row.viewID != _disconnectedPlayerID) continue;
        row.score = -1;
        row.coin = -1;
        if (gameStarted) {
            row.mode = kLeft;
        } else {
            row.mode = kFree;
            row.color = -1;
            row.character = -1;
            row.name.clear();
            row.viewID = 0;
            SetPlayerDisplays();
        }
        Log::Debug("Player ", seat, " disconnected and data reseted!");
        // Only a running game is told; in the lobby the redraw above is enough.
        if (const Ref<Minigame> game = Minigame::InScene(); game && gameStarted)
            game->PlayerLeft(_disconnectedPlayerID);
    }
}

void MinigameStartPopup::ShowChatLine(const std::string& message, int senderID) {
    const auto showAt = [&](int index) {
        if (HasIndex(chatReceiver, index) && chatReceiver[index]) chatReceiver[index]->ReceiveMessage(message);
    };
    const Ref<Minigame> game = Minigame::InScene();
    for (int seat = 0; seat < playerCount; ++seat) {
        // Free rows have the id 0, so a sender of 0 would otherwise speak from every empty seat.
        if (players[seat].viewID != senderID || senderID == 0) continue;
        // The game may place its bubbles in another order than the seats; without a game the seat
        // is the index.
        showAt(game ? game->BubbleOf(*this, seat) : seat);
    }
}

// Draws each seat's icon and tint, then marks in the picker which colours are taken.
void MinigameStartPopup::SetPlayerCharacters() {
    if (characterCount > 0) {
        for (int seat = 0; seat < Count(playerDisplays) && seat < playerCount; ++seat) {
            const int character = playerChars[seat];
            const int color = std::max(playerColors[seat], 0);
            // The icons lie in blocks, one block of all characters per colour. With 6 characters,
            // character 2 in colour 3 is at 2 + 6 * 3 = 20. Without a colour the first block is
            // used.
            const int icon = character + characterCount * color;
            // The row comes first because a computer player's default colour is there before
            // `playerColors` has it.
            const int tint = players[seat].color >= 0 ? players[seat].color : playerColors[seat];
            if (bColorSelect && HasIndex(colorTints, tint)) playerDisplays[seat]->SetColor(colorTints[tint]);
            // In a game with colours both picks are needed before the icon appears.
            if (IsCharacter(character) && (playerColors[seat] >= 0 || !bColorSelect) && HasIndex(currentChars, icon)) {
                playerDisplays[seat]->SetCharacterIcon(currentChars[icon]);
            } else if (seat < Count(playerIDs) || bSinglePlayer) {
                playerDisplays[seat]->TurnOffCharacterIcon();
            }
        }
    }
    CharacterSelection* picker = Picker();
    if (!picker) return;
    for (int color = 0; color < Count(picker->colorButtons); ++color) {
        bool held = false;
        // The own colour is left out, so the player's current choice is not marked as held by
        // somebody else.
        for (int seat = 0; seat < playerCount; ++seat) {
            if (players[seat].color == color && color != selectedColor) held = true;
        }
        picker->SetColorHeld(color, held);
    }
    picker->SetMultiSelections();
}

// Gives every seat without a pick a random one, empty seats included. Picks already made are kept.
void MinigameStartPopup::SetRandomCharacters() {
    // There are as many colours to draw from as seats.
    std::vector<int> freeColors = FreeValues(Count(playerColors), playerColors);
    for (int seat = 0; seat < playerCount; ++seat) {
        if (playerColors[seat] != -1 || freeColors.empty()) continue;
        const int index = Random::Int(0, Count(freeColors));
        playerColors[seat] = freeColors[index];
        Log::Debug("Random Color: ", playerColors[seat]);
        // Taking the drawn colour out of the list keeps two seats from getting the same one.
        freeColors.erase(freeColors.begin() + index);
    }

    if (characterCount <= 0) return;
    for (int seat = 0; seat < playerCount; ++seat) {
        if (IsCharacter(playerChars[seat])) continue;
        std::vector<int> available;
        for (int character = 0; character < characterCount; ++character) {
            // A character without an entry needs -1, which even a player whose experience has not
            // arrived, and is still -1, can meet. With a table of {0, 100, 500}, an experience of
            // 120 allows characters 0 and 1.
            const int needed = HasIndex(characterXpTable, character) ? characterXpTable[character] : -1;
            if (players[seat].minigameXp >= needed && !Includes(playerChars, character)) available.push_back(character);
        }
        Log::Debug("available characters: ", Count(available));
        if (!available.empty()) {
            // Written at once, so the seats that follow no longer find this character free.
            playerChars[seat] = available[Random::Int(0, Count(available))];
        } else {
            // Every seat plays somebody: the lowest character that nobody holds, or the first.
            const std::vector<int> free = FreeValues(characterCount, playerChars);
            playerChars[seat] = free.empty() ? 0 : free.front();
        }
        Log::Debug("Random Character: ", playerChars[seat]);
    }
}

}  // namespace roam
