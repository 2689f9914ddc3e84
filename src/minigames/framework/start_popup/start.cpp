// The start of play, the level badges on the name plates, and the ranking at the end.

#include "backend/backend_hub.h"
#include "items/room_manager.h"
#include "minigames/arcade/basketball/basketball_game.h"
#include "minigames/arcade/basketball/basketball_player.h"
#include "minigames/arcade/crossroad/crossroad_game.h"
#include "minigames/arcade/crossroad/crossroad_player.h"
#include "minigames/arcade/dance/dance_game.h"
#include "minigames/arcade/dance/dance_player.h"
#include "minigames/board/dice_race/click_jump_game.h"
#include "minigames/board/match4/match4_game.h"
#include "minigames/board/match4/match4_player.h"
#include "minigames/board/snap/snap_game.h"
#include "minigames/board/snap/snap_player.h"
#include "minigames/board/tictactoe/tictactoe_game.h"
#include "minigames/board/tictactoe/tictactoe_player.h"
#include "minigames/framework/lobby_player_display.h"
#include "minigames/framework/minigame_exit_popup.h"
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
#include "sharedplay/chat_bubble.h"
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
        Log::Debug("close room");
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
    const auto plates = [this](const std::function<std::string(int)>& text) {
        for (int seat = 0; seat < Count(playerInGameNames) && seat < playerCount; ++seat) {
            SetPlateText(playerInGameNames[seat], text(seat));
        }
    };
    const auto displayNames = [this](int seat) { return DisplayName(seat); };
    const auto hidePlates = [this] {
        for (const Ref<Object>& plate : playerInGameNames) {
            if (plate) plate->SetActive(false);
        }
    };
    const auto takeSeatPicks = [this](int seat) {
        players[seat].color = playerColors[seat];
        players[seat].character = playerChars[seat];
    };
    const auto fillAll = [this] {
        for (int seat = 0; seat < playerCount; ++seat) FillSeat(seat);
    };
    // The human at seat 0 and the computer at seat 1 of the two-player games played alone.
    const auto soloPair = [&](const std::string& ownName) {
        SetRandomCharacters();
        players[0].viewID = 0;
        players[0].bSelf = true;
        takeSeatPicks(0);
        players[0].mode = kHuman;
        players[0].name = ownName;
        if (playerCount > 1) {
            players[1].viewID = 1;
            takeSeatPicks(1);
            players[1].mode = kComputer;
            players[1].minigameXp = kComputerXp;
            players[1].name = Terms::Get("MINIGAME_AI");
        }
    };
    const auto showChat = [](const std::vector<Ref<Object>>& buttons, int seat, bool shown) {
        if (HasIndex(buttons, seat) && buttons[seat]) buttons[seat]->SetActive(shown);
    };
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();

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
                fillAll();
            }
            SetPlayerBadges();
            break;

        case game::MATCH4: {
            if (bSinglePlayer) {
                if (!playerDisplays.empty() && BackendHub::Instance()) {
                    playerDisplays[0]->playerName->SetText(BackendName());
                }
                soloPair(DisplayName(0).empty() ? BackendName() : DisplayName(0));
                hidePlates();
            } else {
                SetRandomCharacters();
                fillAll();
                plates([this](int seat) { return players[seat].name; });
                SetPlayerBadges();
            }
            if (const Ref<Match4Game> match4 = Match4Game::Instance()) {
                match4->isMulti = !bSinglePlayer;
                match4->gameState = Match4Game::state::START;
                match4->gameStart = true;
                match4->popupActive = false;
            }
            if (room) room->SpawnCharacterToGamePosition();
            break;
        }

        case game::CROSSROAD: {
            const Ref<CrossRoadGame> race = CrossRoadGame::Instance();
            if (race) {
                race->popupActive = false;
                race->AnalyticsStart();
            }
            if (bSinglePlayer) {
                players[0].bSelf = true;
                players[0].mode = kHuman;
                if (race) {
                    race->GenerateLevel();
                    race->SpawnSingle();
                }
            } else {
                SetRandomCharacters();
                std::vector<Ref<prefixchatreceiver>> bubbles;
                for (int seat = 0; seat < Count(playerIDs) && seat < playerCount; ++seat) {
                    FillSeat(seat);
                    const Ref<CrossRoadPlayer> runner = Rooms::Find<CrossRoadPlayer>(playerIDs[seat]);
                    bubbles.push_back(runner ? runner->chatReceiver : nullptr);
                }
                chatReceiver = bubbles;
                if (race) race->SetProgressBar();
            }
            if (race) {
                race->gameState = CrossRoadGame::state::COUNTDOWN;
                race->PlayCountDownSound();
            }
            break;
        }

        case game::BASKETBALL: {
            if (const Ref<BasketballGame> basketball = BasketballGame::Instance()) {
                basketball->gameStart = true;
                basketball->popupActive = false;
                if (basketball->timeBoard) basketball->timeBoard->SetActive(false);
            }
            if (room) room->SpawnCharacterToGamePosition();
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
                plates(displayNames);
                SetPlayerBadges();
            } else {
                fillAll();
                plates(displayNames);
                SetPlayerBadges();
            }
            break;
        }

        case game::TICTACTOE: {
            const Ref<TicTacToeGame> board = TicTacToeGame::Instance();
            if (board) {
                board->currentState = TicTacToeGame::state::PLAYER_ONE;
                if (board->info) board->info->SetActive(true);
            }
            // Without the backend's character record the table is filled all the same, so that somebody plays.
            if (bSinglePlayer) {
                soloPair(kDefaultName);
            } else {
                SetRandomCharacters();
                fillAll();
            }
            if (board) {
                if (board->playerOneName) board->playerOneName->SetText(players[0].name);
                if (board->playerTwoName && playerCount > 1) board->playerTwoName->SetText(players[1].name);
                const bool master = !bSinglePlayer && Rooms::IsMaster();
                showChat(board->playerChatButtons, 0, master);
                showChat(board->playerChatButtons, 1, !bSinglePlayer && !master);
            }
            break;
        }

        case game::SNAP: {
            const Ref<SnapGame> cards = SnapGame::Instance();
            if (cards) {
                cards->phase = SnapGame::gamePhase::DECK_SELECTION;
                cards->popupActive = false;
            }
            if (bSinglePlayer) {
                if (cards) cards->computerPlayer = true;
                soloPair(BackendName());
                if (cards) {
                    if (cards->playerName) cards->playerName->SetText(players[0].name);
                    if (cards->enemyName && playerCount > 1) cards->enemyName->SetText(players[1].name);
                    showChat(cards->playerChatButtons, 0, false);
                }
            } else {
                SetRandomCharacters();
                fillAll();
                // Plate 0 is always this side of the card table.
                const int own = Rooms::IsMaster() ? 0 : 1;
                plates([this, own](int seat) {
                    return HasIndex(players, seat == 0 ? own : 1 - own) ? players[seat == 0 ? own : 1 - own].name : "";
                });
                SetPlayerBadges();
                if (cards) showChat(cards->playerChatButtons, 0, true);
            }
            break;
        }

        case game::DANCE:
            if (const Ref<DanceGame> dance = DanceGame::Instance()) {
                dance->playerCount = currentPlayerCount;
                dance->currentState = DanceGame::state::START;
            }
            if (MinigameExitPopup::Instance() && MinigameExitPopup::Instance()->info) {
                MinigameExitPopup::Instance()->info->SetActive(true);
            }
            if (bSinglePlayer) {
                players[0].bSelf = true;
                players[0].mode = kHuman;
            } else {
                SetRandomCharacters();
                for (int seat = 0; seat < Count(playerIDs) && seat < playerCount; ++seat) FillSeat(seat);
            }
            break;

        case game::BOATRUSH:
        case game::ICEE: players[0].bSelf = true; break;

        case game::SOCCER:
        case game::BURGER:
        case game::DONUT: break;
    }
}

void MinigameStartPopup::CallGameStart() {
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    const Ref<Object> own = room ? room->localPlayer : nullptr;
    const auto part = [&own]<class T>(T*) { return own ? own->Find<T>() : nullptr; };
    switch (miniGame) {
        case game::CLICKANDJUMP:
            if (ClickJumpGame::Instance()) ClickJumpGame::Instance()->StartMultiMaster();
            break;
        case game::MATCH4:
            if (Match4Game::Instance()) Match4Game::Instance()->isMulti = true;
            if (const auto player = part(static_cast<Match4Player*>(nullptr))) player->DoStart();
            break;
        case game::CROSSROAD: {
            const Ref<CrossRoadGame> race = CrossRoadGame::Instance();
            if (!race) break;
            DrawStartPositions(race->playerIDs);
            race->GenerateLevelMulti();
            if (const auto player = part(static_cast<CrossRoadPlayer*>(nullptr))) {
                player->DoStart(race->playerIDs, startPositions, race->levelGenMulti, race->coinGen,
                                race->tileAnimShift);
            }
            break;
        }
        case game::BASKETBALL:
            if (const auto player = part(static_cast<BasketballPlayer*>(nullptr))) player->DoStart();
            break;
        case game::TICTACTOE:
            if (const auto player = part(static_cast<TicTacToePlayer*>(nullptr))) player->DoStart();
            break;
        case game::SNAP:
            if (const auto player = part(static_cast<SnapPlayer*>(nullptr))) player->DoStart();
            break;
        case game::DANCE:
            if (const Ref<DanceGame> dance = DanceGame::Instance()) {
                dance->GenerateTrack();
                if (const auto player = part(static_cast<DancePlayer*>(nullptr)))
                    player->DoStart(dance->generatedTrack);
            }
            break;
        default: break;
    }
}

void MinigameStartPopup::DrawStartPositions(const std::vector<int>& raceIDs) {
    startPositions.assign(playerCount, 0);
    for (int seat = 0; seat < playerCount && seat < Count(raceIDs); ++seat) {
        if (raceIDs[seat] == 0 || startPositionsLeft.empty()) continue;
        const int index = Random::Int(0, Count(startPositionsLeft));
        startPositions[seat] = startPositionsLeft[index];
        startPositionsLeft.erase(startPositionsLeft.begin() + index);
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

std::vector<std::pair<int, int>> MinigameStartPopup::DensePlaces(const std::vector<std::pair<int, int>>& seatScores) {
    std::vector<std::pair<int, int>> left = seatScores;
    std::vector<std::pair<int, int>> placed;
    for (int place = 1; !left.empty(); ++place) {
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
        if (!leftRoom && row.mode == kHuman) {
            if (!screen->roomNamePlayers.empty()) screen->roomNamePlayers += " ";
            screen->roomNamePlayers += DisplayName(seat).empty() ? row.name : DisplayName(seat);
        }
    }
    screen->SpawnMultiDisplays();

    std::vector<std::pair<int, int>> seatScores;
    for (const int seat : ranking) seatScores.emplace_back(seat, players[seat].score);
    int display = 0;
    for (const auto& [seat, place] : DensePlaces(seatScores)) {
        const MinigamePlayer& row = players[seat];
        Log::Debug("Results Display: ", display, ", name: ", row.name, ", place: ", place, ", isCurrent: ", row.bSelf);
        screen->SetMultiDisplay(display, row.viewID, row.name, place, row.bSelf);
        if (miniGame == game::CLICKANDJUMP && row.bSelf && MissionSystem::Instance()) {
            MissionSystem::Instance()->MinigameFinish("clickandjump", false, false, row.score);
        }
        ++display;
    }
    screen->Activate(RewardScreen::type::MULTI_PLAYER, false);
}

}  // namespace roam
