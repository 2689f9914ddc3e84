// The lobby before play: the solo and the room lobby, the countdown, the seats, leaving it, and its chat.

#include "app/loading_screen.h"
#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "core/minigame_table.h"
#include "core/scene_state.h"
#include "items/room_manager.h"
#include "minigames/framework/character_selection.h"
#include "minigames/framework/lobby_player_display.h"
#include "minigames/framework/minigame.h"
#include "minigames/framework/minigame_exit_popup.h"
#include "minigames/framework/minigame_start_popup.h"
#include "minigames/framework/player_color_select.h"
#include "platform/animation/animator.h"
#include "platform/device/terms.h"
#include "platform/input/input.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "player/player_controller.h"
#include "sharedplay/chat_bubble.h"
#include "sharedplay/chat_panel.h"
#include "sharedplay/net_system.h"

namespace roam {
namespace {

// The solo lobby has a single display and draws it larger than the row of displays in a room.
constexpr float kSoloDisplayScale = 2;
constexpr float kRoomDisplayScale = 1.5f;
constexpr float kDisplaySpacing = 400;
constexpr float kHideRoomBelow = 3;  ///< Seconds of countdown left when the room leaves the room list.

// Fields such as `characterSelection` may be unset in a scene, so a missing animator is passed
// over.
void SetBool(Ref<Animator> animator, const char* name, bool value) {
    if (animator) animator->SetBool(name, value);
}

}  // namespace

ROAM_COMPONENT(MinigameStartPopup);

void MinigameStartPopup::Describe(Type<MinigameStartPopup>& type) {
    type.Field("miniGame", &MinigameStartPopup::miniGame);
    type.Field("keepFader", &MinigameStartPopup::keepFader);
    // `OnBuilt` overwrites this and `characterCount` when the minigame table has a row for
    // `miniGame`.
    type.Field("playerCount", &MinigameStartPopup::playerCount).InspectOnly();
    type.Field("characterCount", &MinigameStartPopup::characterCount).InspectOnly();
    type.Field("bColorSelect", &MinigameStartPopup::bColorSelect);
    type.Field("fader", &MinigameStartPopup::fader).Required();
    type.Field("singlePlayButton", &MinigameStartPopup::singlePlayButton).Required();
    type.Field("characterSelection", &MinigameStartPopup::characterSelection);
    type.Field("currentChars", &MinigameStartPopup::currentChars);
    type.Field("colorTints", &MinigameStartPopup::colorTints);
    type.Field("lobbyExitButton", &MinigameStartPopup::lobbyExitButton).Required();
    type.Field("lobbyExitPopup", &MinigameStartPopup::lobbyExitPopup).Required();
    type.Field("disconnectPopup", &MinigameStartPopup::disconnectPopup).Required();
    type.Field("startCounter", &MinigameStartPopup::startCounter).Required();
    type.Field("prefixchatPanel", &MinigameStartPopup::prefixchatPanel);
    type.Field("chatReceiver", &MinigameStartPopup::chatReceiver);
    type.Field("playerInGameNames", &MinigameStartPopup::playerInGameNames);
    type.Field("playerBadges", &MinigameStartPopup::playerBadges);
    type.Field("characterXpTable", &MinigameStartPopup::characterXpTable);
    type.Field("startPositionsLeft", &MinigameStartPopup::startPositionsLeft);
    type.Field("playerDisplayTemplate", &MinigameStartPopup::playerDisplayTemplate).Required();
    type.Field("playerDisplaysParent", &MinigameStartPopup::playerDisplaysParent).Required();
    type.Field("networkPlayerTemplate", &MinigameStartPopup::networkPlayerTemplate);
    type.Field("multiTimer", &MinigameStartPopup::multiTimer);
    type.Field("waitForPlayersTimer", &MinigameStartPopup::waitForPlayersTimer);
    type.Field("playerChars", &MinigameStartPopup::playerChars).InspectOnly();
    type.Field("playerColors", &MinigameStartPopup::playerColors).InspectOnly();
    type.Field("playerIDs", &MinigameStartPopup::playerIDs).InspectOnly();
    type.Field("playerIDsSend", &MinigameStartPopup::playerIDsSend).InspectOnly();
    type.Field("selectedChar", &MinigameStartPopup::selectedChar).InspectOnly();
    type.Field("selectedColor", &MinigameStartPopup::selectedColor).InspectOnly();
    type.Field("currentPlayerCount", &MinigameStartPopup::currentPlayerCount).InspectOnly();
    type.Field("bSinglePlayer", &MinigameStartPopup::bSinglePlayer).InspectOnly();
    type.Field("bFakeMultiplayer", &MinigameStartPopup::bFakeMultiplayer).InspectOnly();
    type.Field("gameInstanced",
               &MinigameStartPopup::gameInstanced);  // A scene without a game's controller sets it itself.
    type.Field("gameStarted", &MinigameStartPopup::gameStarted).InspectOnly();
    type.Field("bStart", &MinigameStartPopup::bStart).InspectOnly();
    type.Field("bResults", &MinigameStartPopup::bResults).InspectOnly();
    type.Field("leftRoom", &MinigameStartPopup::leftRoom).InspectOnly();
    // The strings are names of their own: renaming a method in C++ leaves its registered name as
    // it was, and a caller by name depends on the string.
    type.Method("StartButton", &MinigameStartPopup::StartButton);
    type.Method("StartButtonMulti", &MinigameStartPopup::StartButtonMulti);
    type.Method("LobbyExitButton", &MinigameStartPopup::LobbyExitButton);
    type.Method("LobbExitCancel", &MinigameStartPopup::LobbExitCancel);
    type.Method("LobbyExitConfirm", &MinigameStartPopup::LobbyExitConfirm);
    type.Method("OnChatClicked", &MinigameStartPopup::OnChatClicked);
    type.Method("DisconnectToEnd", &MinigameStartPopup::DisconnectToEnd);
    type.Method("onClick", &MinigameStartPopup::onClick);
    type.Method("onNotification", &MinigameStartPopup::onNotification);
}

// The seat count sets the length of the lists in `Start`, so it has to be known before that.
// Without a row the three values stay as they were.
void MinigameStartPopup::OnBuilt() {
    if (const std::optional<MinigameRow> row = MinigameTable::Find(miniGame)) {
        playerCount = row->seats;
        characterCount = row->characters;
        hasLobby = row->lobby;
    }
}

void MinigameStartPopup::Start() {
    // The scene's game must have its row, by which the results screen pays.
    if (!MinigameTable::Find(miniGame)) Log::Error("The minigame \"", miniGame, "\" has no row in the minigame table");
    // The rows start afresh, while `resize` below keeps the entries that `playerChars` and
    // `playerColors` already have and adds -1, meaning no pick, for the rest.
    players.assign(playerCount, MinigamePlayer{});
    fakeMultiCharacters.clear();
    playerDisplays.clear();
    // The scene gives one entry per seat; the lobby relies on that length everywhere.
    playerChars.resize(playerCount, -1);
    playerColors.resize(playerCount, -1);
    // An id of 0 marks an empty seat, and both `SetPlayerDisplays` and `SeatOf` rely on that.
    playerIDsSend.assign(playerCount, 0);
    Rooms::Listen(this);
}

// Launches the lobby once and then drives one of three modes each frame: solo needs no polling,
// computer players have their own routine, and a real room goes through `RunRoom`.
void MinigameStartPopup::Update() {
    // Every start of the scene has run before this first update, so a game in the scene is ready by now.
    if (!gameInstanced) gameInstanced = Minigame::InScene() != nullptr;
    if (!gameInstanced) return;
    if (!initiate) Launch();
    // Stands before the returns below, so the Escape key works in every mode.
    HandleEscape();
    // Must come before the test of `bFakeMultiplayer`: when the computer players' countdown ends,
    // both flags are set and this one has to win.
    if (bSinglePlayer) return;
    if (bFakeMultiplayer) {
        RunFakeMultiplayer();
        return;
    }
    if (NetSystem::Instance() && !NetSystem::Instance()->bConnection) {
        Disconnected();
        return;
    }
    RunRoom();
}

// Picks the solo or the room lobby by what the room manager says; without a room manager the game
// is solo.
void MinigameStartPopup::Launch() {
    // Set before anything else, so `Update` calls this a single time.
    initiate = true;
    SetBool(fader, "active", true);
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    if (room && room->IsMultiplayerGame()) {
        Log::Debug("launch_multi");
        LaunchMulti();
    } else {
        Log::Debug("launch_single");
        LaunchSingle();
    }
    // Both lists are emptied after the launch, so entries made while it runs do not survive.
    playerIDsSend.assign(playerCount, 0);
    playerObjects.clear();
    AudioSystem::PlaySound(SoundEffect::UI_PANELOPEN);
}

void MinigameStartPopup::LaunchSingle() {
    bSinglePlayer = true;
    if (NetworkRoomManager::Instance()) NetworkRoomManager::Instance()->bSinglePlayer = true;
    // With nothing to choose, or no lobby in the table, play starts at once and no display is
    // made. `SetPlayerDisplays` and `DisplayName` therefore check for a display before using it.
    if (characterCount == 0 || !hasLobby) {
        StartButton();
        return;
    }
    MakeDisplay({}, kSoloDisplayScale);
    SetPlayerDisplays();
    SetBool(characterSelection, "active", true);
    if (bColorSelect && Picker()) {
        Picker()->ActivateColorButtons();
        Picker()->LoadItems();
        // In the solo lobby the first free colour can be taken at once, as there is no master
        // whose answer must come first.
        StartColor();
    }
}

// Prepares an empty lobby and then joins the room. The start colour is not chosen here but with
// the master's first answer, in `SetColorSelections`, when the colours of the others are known.
void MinigameStartPopup::LaunchMulti() {
    bSinglePlayer = false;
    if (NetworkRoomManager::Instance()) NetworkRoomManager::Instance()->bSinglePlayer = false;
    playerIDs.clear();
    if (characterCount > 0) SetBool(characterSelection, "active", true);
    if (bColorSelect && Picker()) Picker()->ActivateColorButtons();
    for (int seat = 0; seat < playerCount; ++seat) {
        // Places the displays in a row, 400 apart. Four seats give -600, -200, 200 and 600,
        // centred on 0.
        const float x = kDisplaySpacing * seat - kDisplaySpacing / 2 * playerCount +
                        (playerCount % 2 == 0 ? kDisplaySpacing / 2 : 0);
        MakeDisplay({x, 0}, kRoomDisplayScale);
    }
    // All seats look empty until `SetPlayerDisplays` finds a player for them.
    for (const Ref<LobbyPlayerDisplay>& display : playerDisplays) display->LeftGame();
    // Comes last, so that the displays exist by the time players are shown in them.
    JoinGameRoom();
}

// Adds to the end of `playerDisplays`, whose index is the seat, so calls must come in the order of
// the seats.
void MinigameStartPopup::MakeDisplay(Vec3 at, float scale) {
    const Ref<Object> made = Instantiate(playerDisplayTemplate, {.parent = playerDisplaysParent});
    made->SetLocalPosition(at);
    made->SetLocalScale({scale, scale, 0});
    const Ref<LobbyPlayerDisplay> display = made->Find<LobbyPlayerDisplay>();
    display->SetActive(true);
    playerDisplays.push_back(display);
}

// Escape opens the question whether to leave and, pressed again, closes it. Once `bStart` is set
// the lobby no longer answers the key.
void MinigameStartPopup::HandleEscape() {
    if (!Input::KeyPressed(Key::Escape) || bStart) return;
    if (lobbyExitPopup->IsActive()) {
        LobbExitCancel();
    } else {
        LobbyExitButton();
    }
}

// One frame of a real room: new players, countdown or waiting, departures, and the end when nobody
// else is left. Until the room is joined nothing runs, the waiting time included.
void MinigameStartPopup::RunRoom() {
    if (!Rooms::InRoom()) return;
    // The master hands out the seats. With a count of 2 and three ids, the third id goes to seat
    // 2, the whole table is sent, and the count becomes 3. Ids beyond the number of seats are not
    // copied.
    if (Rooms::IsMaster() && currentPlayerCount < Count(playerIDs)) {
        for (int i = 0; i < Count(playerIDs) && i < playerCount; ++i) playerIDsSend[i] = playerIDs[i];
        SendPicks();
        currentPlayerCount = Count(playerIDs);
    }

    // Counts the players other than this one, so the comparisons further down add 1.
    const int others = OtherPlayers();
    if (others > 0) {
        if (multiTimer > 0 && !gameStarted) {
            // Every device runs its own countdown for display, but at zero only the master acts,
            // so the game is started from one place.
            multiTimer -= Time::Delta();
            ShowCountdown();
            if (multiTimer < kHideRoomBelow && Rooms::IsVisible()) Rooms::SetVisible(false);
        } else if (Rooms::IsMaster() && !gameStarted) {
            StartSequence();
        }
    } else if (!gameStarted) {
        // Being alone resets the countdown, so a newcomer gets the full time even if somebody had
        // come and gone before.
        multiTimer = kRoomCountdown;
        startCounter->SetTerm("MINIGAME_WAITING");
        // This timer is not reset when somebody joins, so the times spent alone add up: with 10
        // seconds set, 6 alone before a visit leave 4 after it.
        if (waitForPlayersTimer > 0) waitForPlayersTimer -= Time::Delta();
        if (waitForPlayersTimer <= 0) {
            // From the next frame `Update` runs the computer players instead of this method, and
            // they use the full countdown set above. Hiding the room keeps it from being listed
            // for real players.
            bFakeMultiplayer = true;
            Rooms::SetVisible(false);
        }
    }
    // With a count of 3 and one other player in the room, 2 is below 3, so somebody has left.
    if (others + 1 < currentPlayerCount) DetectDisconnectedPlayer();
    // Needs a departure that was really noticed, so a low count alone does not end the game.
    // `leftRoom` keeps it from happening twice.
    if (bStart && !leftRoom && disconnectedPlayerID != 0 && currentPlayerCount <= 1) CloseMulti();
}

// Shows whole seconds, rounded down: 3.7 reads as 3. At 1 or below the label is left alone, so the
// last number shown is 1 and not 0.
void MinigameStartPopup::ShowCountdown() {
    if (multiTimer <= 1) return;
    const int seconds = static_cast<int>(std::floor(multiTimer));
    startCounter->SetText(Replace(Terms::Get("MINIGAME_COUNTDOWN"), "[t]", Concat(seconds)));
}

// Sends the characters and the colours as two calls, each with the same table of ids, so a
// receiver can match picks to seats. Before the own player object exists nothing is sent.
void MinigameStartPopup::SendPicks() {
    const Ref<PlayerColorSelect> own = Rooms::Find<PlayerColorSelect>(OwnViewID());
    if (!own) return;
    own->DoCharacterSend(playerChars, playerIDsSend);
    own->DoColorSend(playerColors, playerIDsSend);
}

// Runs on the master alone, from `RunRoom`, when the countdown is over.
void MinigameStartPopup::StartSequence() {
    // Fills the open picks before they are sent, so all devices get the same random choice instead
    // of drawing their own.
    SetRandomCharacters();
    SendPicks();
    for (int i = 0; i < Count(playerIDs) && i < playerCount; ++i) playerIDsSend[i] = playerIDs[i];
    CallGameStart();
    // Keeps `RunRoom` from calling the start again on the next frame.
    gameStarted = true;
    masterClientAtStart = true;
}

// Ends the countdown of this device only. On the master, or with computer players, the game starts
// on a following frame; on other devices the display stops, and alone in a room `RunRoom` sets the
// time back to full.
void MinigameStartPopup::StartButtonMulti() {
    multiTimer = 0;
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
}

// Redraws names and portraits from the source that fits the mode: the local character when solo,
// the rows with computer players, the networked objects in a room. It ends with the icons and
// colours.
void MinigameStartPopup::SetPlayerDisplays() {
    Log::Debug("set player displays");
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    const auto portrait = [&](int seat) -> Asset<Texture> {
        return room && HasIndex(room->characterSlotTextures, seat) ? room->characterSlotTextures[seat]
                                                                   : Asset<Texture>{};
    };
    const auto show = [&](int seat, const std::string& name) {
        // There may be fewer displays than seats, as in the solo lobby, or none at all.
        if (!HasIndex(playerDisplays, seat)) return;
        const Ref<LobbyPlayerDisplay> display = playerDisplays[seat];
        display->playerName->SetText(name);
        display->characterRender->texture = portrait(seat);
        display->Joined();
    };

    // Once the computer players' countdown is over both flags are set; such a game must still take
    // the next branch, or only seat 0 would be drawn.
    if (bSinglePlayer && !bFakeMultiplayer) {
        const Ref<Object> own = room ? room->localCharacter : nullptr;
        const std::string name = own ? own->Find<PlayerControlMain>()->characterName : players[0].name;
        show(0, name.empty() ? Terms::Get("MINIGAME_ME") : name);
    } else if (bFakeMultiplayer) {
        for (int seat = 0; seat < playerCount; ++seat) {
            // Seat 0 belongs to the local player, whose id may be 0 here, so it is shown
            // regardless.
            if (players[seat].viewID != 0 || seat == 0) show(seat, players[seat].name);
        }
    } else {
        const int ownID = OwnViewID();
        for (int seat = 0; seat < playerCount; ++seat) {
            const int id = playerIDsSend[seat];
            if (id == 0) continue;
            if (id == ownID) Log::Debug("set camera pos: ", seat);
            const Ref<PlayerColorSelect> player = Rooms::Find<PlayerColorSelect>(id);
            // An id can be known before its object is found. The seat is then left as it is until
            // a later redraw.
            if (!player) continue;
            players[seat].name = player->characterName;
            player->PlacePortrait(seat);
            show(seat, player->characterName);
        }
        // Seats past the last known id are empty: with two ids and four displays, seats 2 and 3
        // are cleared.
        for (int seat = Count(playerIDs); seat < Count(playerDisplays) && seat < Count(playerChars); ++seat) {
            playerDisplays[seat]->LeftGame();
        }
    }
    SetPlayerCharacters();
}

// Only hides the lobby behind the question. `Update` goes on, so a countdown keeps running and the
// game can start meanwhile.
void MinigameStartPopup::LobbyExitButton() {
    if (bSingleButtonActive) SetBool(singlePlayButton, "active", false);
    SetBool(characterSelection, "active", false);
    for (const Ref<LobbyPlayerDisplay>& display : playerDisplays) display->SetActive(false);
    lobbyExitButton->SetActive(false);
    lobbyExitPopup->SetActive(true);
    AudioSystem::PlaySound(SoundEffect::UI_PANELOPEN);
}

void MinigameStartPopup::LobbExitCancel() {
    // `SelectChar` sets this flag in a solo game, so the play button does not come back before a
    // character has been picked.
    if (bSingleButtonActive) SetBool(singlePlayButton, "active", true);
    SetBool(characterSelection, "active", characterCount > 0);
    for (const Ref<LobbyPlayerDisplay>& display : playerDisplays) display->SetActive(true);
    lobbyExitButton->SetActive(true);
    lobbyExitPopup->SetActive(false);
    AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
}

void MinigameStartPopup::LobbyExitConfirm() { MinigameExitPopup::LeaveToParent(); }

// Works as a switch: a panel that is open gets closed, and otherwise it is set up and opened.
void MinigameStartPopup::OnChatClicked() {
    if (!prefixchatPanel) return;
    if (prefixchatPanel->object->IsActive()) {
        prefixchatPanel->OnCloseClicked();
        return;
    }
    AudioSystem::PlaySound(SoundEffect::UI_PANELOPEN);
    // The callback holds a bare pointer to this popup, so the panel must not call it after the
    // popup is destroyed.
    prefixchatPanel->callback = [this](const std::string& line) { OnChatMessage(line); };
    prefixchatPanel->Prepare();
    prefixchatPanel->Open();
}

// A solo line goes straight to a bubble on this device. In a room it goes out through the own
// player with its view id, by which `ShowChatLine` finds the seat.
void MinigameStartPopup::OnChatMessage(const std::string& message) {
    Log::Debug("Send message: ", message);
    if (SceneState::IsSinglePlay()) {
        const Ref<Minigame> game = Minigame::InScene();
        SinglePlayerChatMessage(message, game ? game->BubbleOf(*this, 0) : 0);
    } else {
        const Ref<Object> own = NetworkRoomManager::Instance()->localPlayer;
        const Ref<PlayerColorSelect> select = own ? own->Find<PlayerColorSelect>() : nullptr;
        if (select) select->DoMessageSend(message, select->ViewID());
    }
    if (const Ref<Minigame> game = Minigame::InScene()) game->ChatSent();
}

void MinigameStartPopup::SinglePlayerChatMessage(const std::string& message, int _player) {
    if (!HasIndex(chatReceiver, _player) || !chatReceiver[_player]) return;
    const prefixchatreceiver& receiver = *chatReceiver[_player];
    // A line that comes while the receiver still shows a bubble is dropped, not queued.
    if (receiver.chatBubble->IsActive() || receiver.emojiBubble->IsActive()) return;
    chatReceiver[_player]->ReceiveMessage(message);
}

void MinigameStartPopup::onClick() { AudioSystem::PlaySound(SoundEffect::UI_CLICK); }

void MinigameStartPopup::onNotification() { AudioSystem::PlaySound(SoundEffect::UI_NOTIFICATION); }

// Looks up the seat in the table the master sends; -1 means that the id has none.
int MinigameStartPopup::SeatOf(int viewID) const {
    // Empty seats hold 0, so without this test an id of 0 would return the first empty seat.
    if (viewID == 0) return -1;
    for (int seat = 0; seat < Count(playerIDsSend); ++seat) {
        if (playerIDsSend[seat] == viewID) return seat;
    }
    return -1;
}

// Gives 0 as long as there is no own player object, the same value that marks an empty seat.
int MinigameStartPopup::OwnViewID() const {
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    const Ref<Object> own = room ? room->localPlayer : nullptr;
    const Ref<PlayerColorSelect> select = own ? own->Find<PlayerColorSelect>() : nullptr;
    return select ? select->ViewID() : 0;
}

// Null when the scene has no selection panel, so callers test it. The pointer is not owned and
// should not be kept.
CharacterSelection* MinigameStartPopup::Picker() const {
    return characterSelection ? characterSelection->object->Find<CharacterSelection>().Get() : nullptr;
}

// Outside a room this is 0, so callers that add 1 count just the local player.
int MinigameStartPopup::OtherPlayers() const { return Rooms::InRoom() ? Count(Rooms::OtherPlayers()) : 0; }

// Prefers the text on screen, then the name in the row, and gives an empty name for a seat that
// has neither.
std::string MinigameStartPopup::DisplayName(int seat) const {
    if (HasIndex(playerDisplays, seat)) return playerDisplays[seat]->playerName->Text();
    return HasIndex(players, seat) ? players[seat].name : "";
}

}  // namespace roam
