// The start of play, the level badges on the name plates, and the ranking at the end.

#include "backend/backend_hub.h"
#include "items/room_manager.h"
#include "minigames/arcade/basketball/basketball_game.h"
#include "minigames/arcade/basketball/basketball_player.h"
#include "minigames/board/dice_race/click_jump_game.h"
#include "minigames/framework/lobby_player_display.h"
#include "minigames/framework/minigame_start_popup.h"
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
#include "progression/economy/level_definition.h"
#include "progression/mission_system.h"
#include "progression/results/reward_screen.h"
#include "sharedplay/net_system.h"

namespace roam {
namespace {

constexpr int kComputerXp = 600;            ///< What a computer player is taken to have earned in the minigame.
constexpr int kComputerLevelCap = 30;       ///< Computer players show a level below this.
const std::string kDefaultName = "PLAYER";  ///< For a player without a name of their own.

void SetPlateText(Ref<Object> plate, const std::string& text) {
    const Ref<Object> holder = plate && plate->ChildCount() > 0 ? plate->Child(0) : nullptr;
    if (const Ref<Label> label = holder ? holder->Find<Label>() : nullptr) label->SetText(text);
}

std::string PlateText(Ref<Object> plate) {
    const Ref<Object> holder = plate && plate->ChildCount() > 0 ? plate->Child(0) : nullptr;
    const Ref<Label> label = holder ? holder->Find<Label>() : nullptr;
    return label ? label->Text() : "";
}

std::string BackendName() {
    const Ref<BackendHub> hub = BackendHub::Instance();
    return hub && !hub->character.name.empty() ? hub->character.name : kDefaultName;
}

}  // namespace

void MinigameStartPopup::StartButton() {
    if (bStart) return;
    gameStarted = true;
    if (singlePlayButton) singlePlayButton->SetBool("active", false);
    if (lobbyExitPopup->IsActive()) lobbyExitPopup->SetActive(false);
    if (characterSelection) characterSelection->SetBool("active", false);
    lobbyExitButton->SetActive(false);
    for (const Ref<LobbyPlayerDisplay>& display : playerDisplays) display->SetActive(false);
    if (miniGame != game::BOATRUSH && fader) fader->SetBool("active", false);

    if (!bFakeMultiplayer) currentPlayerCount = OtherPlayers() + 1;
    if (!bSinglePlayer || bFakeMultiplayer) {
        if (NetSystem::Instance()) NetSystem::Instance()->SpecifyRoom("", 20);
        Log::Info("close room");
        if (Rooms::InRoom()) {
            Rooms::SetOpen(false);
            Rooms::SetVisible(false);
        }
        startCounter->SetText("");
    }
    StartGame();
    bStart = true;
}

void MinigameStartPopup::FillSeat(int seat) {
    MinigamePlayer& row = players[seat];
    row.viewID = HasIndex(playerIDs, seat) ? playerIDs[seat] : playerIDsSend[seat];
    row.color = playerColors[seat];
    row.character = playerChars[seat];
    row.name = DisplayName(seat);
    if (row.name.empty()) row.name = kDefaultName;
    // The results pay only the local player's row.
    row.bSelf = row.viewID != 0 && row.viewID == OwnViewID();
    row.mode = row.viewID != 0 ? kHuman : kFree;
}

void MinigameStartPopup::StartGame() {
    const auto showPlates = [this] {
        for (int seat = 0; seat < Count(playerInGameNames) && seat < playerCount; ++seat) {
            SetPlateText(playerInGameNames[seat], DisplayName(seat));
        }
    };
    const auto hidePlates = [this] {
        for (const Ref<Object>& plate : playerInGameNames) {
            if (plate) plate->SetActive(false);
        }
    };
    const auto takeSeatPicks = [this](int seat) {
        players[seat].color = playerColors[seat];
        players[seat].character = playerChars[seat];
    };

    switch (miniGame) {
        case game::CLICKANDJUMP:
            if (bSinglePlayer) {
                players[0].bSelf = true;
                for (int seat = 0; seat < playerCount; ++seat) {
                    players[seat].viewID = seat;
                    if (seat > 0) players[seat].minigameXp = kComputerXp;
                }
                if (!playerDisplays.empty() && BackendHub::Instance()) {
                    playerDisplays[0]->playerName->SetText(BackendName());
                }
                SetRandomCharacters();
                if (ClickJumpGame::Instance()) ClickJumpGame::Instance()->StartSingleplayer();
            } else {
                SetRandomCharacters();
                for (int seat = 0; seat < playerCount; ++seat) FillSeat(seat);
            }
            SetPlayerBadges();
            break;

        case game::BASKETBALL: {
            if (const Ref<BasketballGame> basketball = BasketballGame::Instance()) {
                basketball->gameStart = true;
                basketball->popupActive = false;
                if (basketball->timeBoard) basketball->timeBoard->SetActive(false);
            }
            if (NetworkRoomManager::Instance()) NetworkRoomManager::Instance()->SpawnCharacterToGamePosition();
            if (BasketballGame::Instance()) BasketballGame::Instance()->gamePhase = BasketballGame::phase::START;
            SetRandomCharacters();
            if (bSinglePlayer && !bFakeMultiplayer) {
                players[0].bSelf = true;
                takeSeatPicks(0);
                players[0].name = DisplayName(0).empty() ? kDefaultName : DisplayName(0);
                players[0].mode = kHuman;
                hidePlates();
            } else if (bFakeMultiplayer) {
                players[0].bSelf = true;
                for (int seat = 0; seat < playerCount; ++seat) {
                    takeSeatPicks(seat);
                    players[seat].name = DisplayName(seat);
                }
                players[0].mode = kHuman;
                if (playerCount > 1) players[1].mode = kComputer;
                showPlates();
                SetPlayerBadges();
            } else {
                for (int seat = 0; seat < playerCount; ++seat) FillSeat(seat);
                showPlates();
                SetPlayerBadges();
            }
            break;
        }

        case game::BOATRUSH:
        case game::ICEE: players[0].bSelf = true; break;

        case game::SOCCER:
        case game::BURGER:
        case game::DONUT: break;

        default:
            // The games whose controllers are still to come fill the table the same way, so that their rewards reach
            // the local player.
            SetRandomCharacters();
            if (bSinglePlayer) {
                players[0].bSelf = true;
                takeSeatPicks(0);
                players[0].mode = kHuman;
                players[0].name = DisplayName(0).empty() ? BackendName() : DisplayName(0);
                for (int seat = 1; seat < playerCount; ++seat) {
                    takeSeatPicks(seat);
                    players[seat].viewID = seat;
                    players[seat].mode = kComputer;
                    players[seat].minigameXp = kComputerXp;
                    if (players[seat].name.empty()) players[seat].name = Terms::Get("MINIGAME_AI");
                }
            } else {
                for (int seat = 0; seat < playerCount; ++seat) FillSeat(seat);
                showPlates();
                SetPlayerBadges();
            }
            break;
    }
}

void MinigameStartPopup::CallGameStart() {
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    const Ref<Object> own = room ? room->localPlayer : nullptr;
    switch (miniGame) {
        case game::CLICKANDJUMP:
            if (ClickJumpGame::Instance()) ClickJumpGame::Instance()->StartMultiMaster();
            break;
        case game::BASKETBALL:
            if (const Ref<BasketballPlayer> player = own ? own->Find<BasketballPlayer>() : nullptr) player->DoStart();
            break;
        default:
            // Games without a start call of their own begin here, on the master alone.
            StartButton();
            break;
    }
}

void MinigameStartPopup::SetPlayerBadges() {
    const Ref<BackendHub> hub = BackendHub::Instance();
    if (!hub || hub->levelDef.empty()) return;
    const std::string computerName = Terms::Get("MINIGAME_AI");
    for (const Ref<PlayerControlMain>& character : Scenes::FindAll<PlayerControlMain>()) {
        for (int seat = 0; seat < playerCount; ++seat) {
            const MinigamePlayer& row = players[seat];
            int level = 0;
            if (row.mode == kComputer) {
                level = Random::Int(1, kComputerLevelCap);
            } else if (row.name == character->characterName) {
                level = character->userLevel;
            } else if (HasIndex(playerInGameNames, seat) && PlateText(playerInGameNames[seat]) == computerName) {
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
        Log::Info("Player added for results ", seat, ", ID ", row.viewID, ", name ", row.name, ", score ", row.score);
        if (!leftRoom && row.mode == kHuman) {
            if (!screen->roomNamePlayers.empty()) screen->roomNamePlayers += " ";
            screen->roomNamePlayers += DisplayName(seat).empty() ? row.name : DisplayName(seat);
        }
    }
    screen->SpawnMultiDisplays();

    // Dense places: equal scores share one, and the next score takes the next.
    int place = 1;
    int display = 0;
    while (!ranking.empty()) {
        int best = -1;
        for (const int seat : ranking) best = std::max(best, players[seat].score);
        for (const int seat : std::vector(ranking)) {
            const MinigamePlayer& row = players[seat];
            if (row.score != best) continue;
            std::erase(ranking, seat);
            Log::Info("Results Display: ", display, ", name: ", row.name, ", place: ", place,
                      ", isCurrent: ", row.bSelf);
            screen->SetMultiDisplay(display, row.viewID, row.name, place, row.bSelf);
            if (miniGame == game::CLICKANDJUMP && row.bSelf && MissionSystem::Instance()) {
                MissionSystem::Instance()->MinigameFinish("clickandjump", false, false, row.score);
            }
            ++display;
        }
        // A score below -1 would never be taken: the floor keeps the loop finite.
        if (best == -1) std::erase_if(ranking, [this](int seat) { return players[seat].score < -1; });
        ++place;
    }
    screen->Activate(RewardScreen::type::MULTI_PLAYER, false);
}

}  // namespace roam
