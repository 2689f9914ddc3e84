/*
 * Takes a dice race from the lobby to its first turn and keeps its table in order: seats, panels,
 * pawns, chests, coins and the computers' chat. A start fills the lobby's rows with colour,
 * character, mode and name, chooses the starting colour and draws the panels, in that order,
 * because the later steps read the rows. SetUp then puts the pieces on the board and opens play.
 * Colours index the panels, islands and badges, whereas rows index the lobby's lists, so the two
 * numbers must not be mixed. In a room the master draws what has to be the same for everyone and
 * sends it out.
 */
#include "minigames/board/dice_race/click_jump_game.h"

#include <algorithm>

#include "backend/backend_hub.h"
#include "backend/level_definition.h"
#include "core/audio/audio_system.h"
#include "core/scene_state.h"
#include "items/room_manager.h"
#include "minigames/board/dice_race/board.h"
#include "minigames/board/dice_race/click_jump_player.h"
#include "minigames/board/dice_race/sounds.h"
#include "minigames/framework/lobby_player_display.h"
#include "minigames/framework/minigame_exit_popup.h"
#include "minigames/framework/minigame_finish.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/animation/animator.h"
#include "platform/device/screen.h"
#include "platform/device/terms.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "player/player_controller.h"
#include "progression/economy/coin_bar.h"
#include "sharedplay/net_system.h"

namespace roam {
namespace {

constexpr int kComputerMinigameXp = 600;
constexpr int kMaxComputerLevel = 30;  ///< Computers show a level below this.

// These are term keys, which UpdateChat translates before use.
const std::vector<std::string> kGreetings = {"BACKEND_PREDEF_001", "BACKEND_PREDEF_009", "BACKEND_PREDEF_010",
                                             "BACKEND_PREDEF_007", "BACKEND_PREDEF_005"};
// These go to the chat as they stand, without a lookup in the terms.
const std::vector<std::string> kIdleLines = {
    ":emoji_01:", ":emoji_02:", ":emoji_03:", ":emoji_04:", ":emoji_05:", ":emoji_06:",
    ":emoji_07:", ":emoji_08:", ":emoji_09:", ":emoji_10:", ":emoji_11:", ":emoji_12:",
    ":emoji_13:", ":emoji_14:", ":emoji_15:", ":emoji_16:", "Zzz..."};

Ref<MinigameStartPopup> Lobby() { return MinigameStartPopup::Instance(); }

// An index outside the list gives null, just like an empty slot, so callers need a single check.
// That matters for colours, which a row may not have.
template <class T>
Ref<T> At(const std::vector<Ref<T>>& list, int index) {
    return HasIndex(list, index) ? list[index] : nullptr;
}

// Reads the text shown on a lobby plate, the first one by default. It is empty when the lobby, the
// plate or its label is missing, so callers bring their own fallback.
std::string FirstDisplayName(int index = 0) {
    const Ref<MinigameStartPopup> lobby = Lobby();
    const Ref<LobbyPlayerDisplay> display = lobby ? At(lobby->playerDisplays, index) : nullptr;
    return display && display->playerName ? display->playerName->Text() : "";
}

}  // namespace

ROAM_COMPONENT(ClickJumpGame);

// The optional lists, such as playerNames and playerBadges, are read through At below, so a scene
// may leave them out or fill them in part.
void ClickJumpGame::Describe(Type<ClickJumpGame>& type) {
    type.Field("startPositions", &ClickJumpGame::startPositions).Required();
    type.Field("normalSteps", &ClickJumpGame::normalSteps).Required();
    type.Field("goalSteps", &ClickJumpGame::goalSteps).Required();
    type.Field("pawnPrefab", &ClickJumpGame::pawnPrefab).Required();
    type.Field("chest", &ClickJumpGame::chest).Required();
    type.Field("coin", &ClickJumpGame::coin).Required();
    type.Field("diceBubble", &ClickJumpGame::diceBubble).Required();
    type.Field("dice", &ClickJumpGame::dice).Required();
    type.Field("diceSides", &ClickJumpGame::diceSides).Required();
    type.Field("rollNumber", &ClickJumpGame::rollNumber).Required();
    type.Field("numbers", &ClickJumpGame::numbers).Required();
    type.Field("islands", &ClickJumpGame::islands).Required();
    type.Field("playerUIs", &ClickJumpGame::playerUIs).Required();
    type.Field("idleTimerDisplay", &ClickJumpGame::idleTimerDisplay);
    type.Field("info", &ClickJumpGame::info);
    type.Field("playerNames", &ClickJumpGame::playerNames);
    type.Field("characterRenderers", &ClickJumpGame::characterRenderers);
    type.Field("characterTextures", &ClickJumpGame::characterTextures);
    type.Field("playerCoinDisplays", &ClickJumpGame::playerCoinDisplays);
    type.Field("playerChatButtons", &ClickJumpGame::playerChatButtons);
    type.Field("playerBadges", &ClickJumpGame::playerBadges);
    type.Field("pawnSprites", &ClickJumpGame::pawnSprites).Required();
    type.Field("gamePhase", &ClickJumpGame::gamePhase).InspectOnly();
    type.Field("activePlayer", &ClickJumpGame::activePlayer).InspectOnly();
    type.Field("currentPlayer", &ClickJumpGame::currentPlayer).InspectOnly();
    type.Field("currentRoll", &ClickJumpGame::currentRoll).InspectOnly();
    type.Field("spawnedPawns", &ClickJumpGame::spawnedPawns).InspectOnly();
    type.Field("chestTimer", &ClickJumpGame::chestTimer).InspectOnly();
    type.Field("chestCount", &ClickJumpGame::chestCount).InspectOnly();
    type.Field("popupActive", &ClickJumpGame::popupActive).InspectOnly();
    type.Field("currentPlayerScore", &ClickJumpGame::currentPlayerScore).InspectOnly();
    type.Field("bEndDueDisconnect", &ClickJumpGame::bEndDueDisconnect).InspectOnly();
    type.Method("InGameExitPopup", &ClickJumpGame::InGameExitPopup);
    type.Method("CallResults", &ClickJumpGame::CallResults);
}

bool ClickJumpGame::IsSolo() { return SceneState::IsSinglePlay(); }

bool ClickJumpGame::IsPosing() const { return Lobby() && Lobby()->bFakeMultiplayer; }

int ClickJumpGame::OtherPlayers() const { return IsSolo() ? 0 : static_cast<int>(Rooms::OtherPlayers().size()); }

// Searches from the last row to the first, so the higher row wins if two hold the same colour; -1
// means nobody has it.
int ClickJumpGame::RowOfColor(int color) const {
    const Ref<MinigameStartPopup> lobby = Lobby();
    if (!lobby) return -1;
    for (int row = static_cast<int>(lobby->players.size()) - 1; row >= 0; --row) {
        if (lobby->players[row].color == color) return row;
    }
    return -1;
}

bool ClickJumpGame::IsLocalColor(int color) const {
    // The start marks the local player's row: the first in single play, the one of its own network object in a room.
    // That holds on after the others have left the room and the race goes on as single play.
    const Ref<MinigameStartPopup> lobby = Lobby();
    return lobby && std::ranges::any_of(lobby->players, [&](const MinigameStartPopup::MinigamePlayer& row) {
               return row.bSelf && row.color == color;
           });
}

// Null without a room manager or a local avatar; those who send through it have to check, and then
// nothing is sent.
Ref<ClickJumpPlayer> ClickJumpGame::LocalNetPlayer() const {
    const Ref<NetworkRoomManager> manager = NetworkRoomManager::Instance();
    return manager && manager->localPlayer ? manager->localPlayer->Find<ClickJumpPlayer>() : nullptr;
}

// Searches the scene on each call and returns a list of its own, so callers may destroy pawns
// while they walk through it.
std::vector<Ref<ClickJumpPawn>> ClickJumpGame::Pawns() const { return Scenes::FindAll<ClickJumpPawn>(); }

void ClickJumpGame::Wake() {
    Singleton::Wake();
    // A second instance stops here, before it restarts the music or sets up a race of its own.
    if (IsDuplicate()) return;
    // Held up as if a popup were open until SetUp lowers the flag.
    popupActive = true;
    gamePhase = phase::TITLE;
    // The upper bound is left out: 20 to 24.
    chestTimer = Random::Int(20, 25);
    AudioSystem::PlayMusic(Music::CLICKANDJUMP);
    // Every colour still owes a greeting; SetUp strikes out the player's own.
    fakePlayerHello = {0, 1, 2, 3};
}

// Seats the player in row 0 and computers in the rest. The phase check lets this run once, since
// the last line leaves TITLE.
void ClickJumpGame::StartSingleplayer() {
    const Ref<MinigameStartPopup> lobby = Lobby();
    const Ref<NetworkRoomManager> manager = NetworkRoomManager::Instance();
    if (!lobby || gamePhase != phase::TITLE) return;
    const Ref<BackendHub> hub = BackendHub::Instance();
    for (int index = 0; index < static_cast<int>(lobby->players.size()); ++index) {
        MinigameStartPopup::MinigamePlayer& row = lobby->players[index];
        if (HasIndex(lobby->playerColors, index)) row.color = lobby->playerColors[index];
        if (HasIndex(lobby->playerChars, index)) row.character = lobby->playerChars[index];
        if (index == 0) {
            row.mode = MinigameStartPopup::kHuman;
            row.bSelf = true;
            row.name = FirstDisplayName();
            if (row.name.empty() && PlayerControlMain::Local()) row.name = PlayerControlMain::Local()->characterName;
            // Clamped because a row without a valid colour would otherwise give a value outside
            // the enum: -1 becomes 0.
            currentPlayer = static_cast<player>(std::clamp(row.color, 0, kColors - 1));
            const Ref<Object> display = At(playerCoinDisplays, row.color);
            if (const Ref<UiCoinBar> bar = display ? display->Find<UiCoinBar>() : nullptr; bar && hub) {
                // The bar of the player's colour takes the user's totals at the start of the race
                // as its base.
                bar->coinBase = hub->user.coins_obsolete;
                bar->xpBase = hub->user.xp;
            }
            // Alone, the chat button appears only when computers pose as other players, as there
            // is nobody to write to otherwise.
            if (IsPosing()) {
                if (const Ref<Object> chat = At(playerChatButtons, row.color)) chat->SetActive(true);
            }
            continue;
        }
        // Colour and character were still refreshed above; name and mode stay as they are.
        if (IsPosing()) continue;  // The lobby seated its computers already.
        row.mode = MinigameStartPopup::kComputer;
        row.minigameXp = kComputerMinigameXp;
        if (manager) lobby->fakeMultiCharacters.push_back(manager->SpawnFakeMultiplayerCharacter(true, index));
        if (!lobby->fakeMultiCharacters.empty() && lobby->fakeMultiCharacters.back()) {
            // A computer goes by the name of the avatar made for it, so panel and figure agree.
            if (const auto avatar = lobby->fakeMultiCharacters.back()->Find<PlayerControlMain>()) {
                row.name = avatar->characterName;
            }
        }
        // Without an avatar name the translated general one stands in, so that the panel is not
        // blank.
        if (row.name.empty()) row.name = Terms::Get("MINIGAME_AI");
    }
    // Alone, the number drawn is a colour, not a row.
    SetRandomStart(Random::Int(0, kColors));
    SetPlayerUIs(true);
    GetPlayerWithActiveColor();
    gamePhase = phase::START;
}

// Draws the start on the master and hands it to the network player together with the seat IDs, so
// that the devices don't each draw their own. Nothing is set up here; StartMultiplayer takes the
// same two values and does that.
void ClickJumpGame::StartMultiMaster() {
    const Ref<MinigameStartPopup> lobby = Lobby();
    if (IsSolo() || !Rooms::IsMaster() || !lobby) return;
    // The number counts human players, not colours: with 3 players it is 0, 1 or 2. The max keeps
    // the range from being empty when the count is 0.
    const int randomStart = Random::Int(0, std::max(1, lobby->currentPlayerCount));
    // One ID per row, padded with 0 for free seats: IDs 11 and 12 at a table of four rows go out
    // as 11, 12, 0, 0. IDs beyond the last row are dropped.
    lobby->playerIDsSend.assign(lobby->players.size(), 0);
    for (int i = 0; i < static_cast<int>(lobby->playerIDs.size()) && i < static_cast<int>(lobby->playerIDsSend.size());
         ++i) {
        lobby->playerIDsSend[i] = lobby->playerIDs[i];
    }
    if (const Ref<ClickJumpPlayer> sender = LocalNetPlayer()) sender->DoStart(randomStart, lobby->playerIDsSend);
    Log::Debug("dostart");
}

// Fills the rows from the master's seat IDs. Colours, characters and names come from this device's
// own lobby, so its picks must have arrived before this runs.
void ClickJumpGame::StartMultiplayer(int _randomStart, const std::vector<int>& _playerIDs) {
    const Ref<MinigameStartPopup> lobby = Lobby();
    if (!lobby) return;
    lobby->StartButton();
    const Ref<BackendHub> hub = BackendHub::Instance();
    const int own = lobby->OwnViewID();
    for (int index = 0; index < static_cast<int>(lobby->players.size()); ++index) {
        MinigameStartPopup::MinigamePlayer& row = lobby->players[index];
        // A list shorter than the table leaves the remaining rows at 0, which means a free seat.
        row.viewID = HasIndex(_playerIDs, index) ? _playerIDs[index] : 0;
        row.name = FirstDisplayName(index);
        if (HasIndex(lobby->playerColors, index)) row.color = lobby->playerColors[index];
        if (HasIndex(lobby->playerChars, index)) row.character = lobby->playerChars[index];
        // A free seat keeps its mode and is not counted. Skipping it also prevents a match with
        // the local player should OwnViewID be 0.
        if (row.viewID == 0) continue;
        row.mode = MinigameStartPopup::kHuman;
        if (row.viewID == own) {
            // This mark is what IsLocalColor looks for later on, so it must be set on the local
            // row alone.
            row.bSelf = true;
            const Ref<Object> display = At(playerCoinDisplays, row.color);
            if (const Ref<UiCoinBar> bar = display ? display->Find<UiCoinBar>() : nullptr; bar && hub) {
                bar->coinBase = hub->user.coins_obsolete;
                bar->xpBase = hub->user.xp;
            }
            currentPlayer = static_cast<player>(std::clamp(row.color, 0, kColors - 1));
            if (const Ref<Object> chat = At(playerChatButtons, row.color)) chat->SetActive(true);
        }
        ++playersStarted;
        Log::Debug("Player ", index, " created with, ID ", row.viewID, ", name", row.name);
    }
    // Follows the loop because it counts the rows that have just become human.
    SetRandomStart(_randomStart);
    SetPlayerUIs(false);
    GetPlayerWithActiveColor();
    gamePhase = phase::START;
}

// In a room the number picks among the human rows; alone it is the colour itself. If rows 0 and 2
// are human with colours 2 and 3, a start of 1 means row 2 and so colour 3, while alone a start of
// 1 is simply colour 1. A number beyond the humans leaves activePlayer as it was.
void ClickJumpGame::SetRandomStart(int _randomStart) {
    const Ref<MinigameStartPopup> lobby = Lobby();
    if (IsRoom() && lobby) {
        std::vector<int> humans;
        for (int row = 0; row < static_cast<int>(lobby->players.size()); ++row) {
            if (lobby->players[row].mode == MinigameStartPopup::kHuman) humans.push_back(row);
        }
        if (HasIndex(humans, _randomStart)) {
            activePlayer = static_cast<player>(std::clamp(lobby->players[humans[_randomStart]].color, 0, kColors - 1));
        }
    } else {
        activePlayer = static_cast<player>(std::clamp(_randomStart, 0, kColors - 1));
    }
    ShowActiveColor();
}

// Writes true for one colour and false for the others, so the previous player's light goes out
// without being remembered. The loop follows the islands, so a panel needs an island at the same
// index to be updated.
void ClickJumpGame::ShowActiveColor() {
    for (int j = 0; j < static_cast<int>(islands.size()); ++j) {
        const bool on = j == static_cast<int>(activePlayer);
        if (const Ref<Animator> panel = At(playerUIs, j)) panel->SetBool("active_player", on);
        if (islands[j]) islands[j]->SetBool("glow", on);
    }
}

void ClickJumpGame::SetUp() {
    const Ref<MinigameStartPopup> lobby = Lobby();
    popupActive = false;
    if (const Ref<PlayerControlMain> avatar = PlayerControlMain::Local()) avatar->isForProfileImage = true;
    // The player in row 0 does not greet, so that colour leaves the list.
    if (lobby && !lobby->players.empty()) std::erase(fakePlayerHello, lobby->players[0].color);
    SpawnPawns();
    // Each goal step gets its coin in place. targetStep stays empty, which makes the coin's Update
    // return at once, so it never flies.
    for (const Ref<ClickJumpStep>& goal : goalSteps) {
        if (!goal) continue;
        const Ref<Object> made = Instantiate(coin, {.parent = goal->object, .position = goal->object->Position()});
        goal->coin = made->Find<ClickJumpCoin>();
    }
    if (info) info->SetActive(true);
    idle = false;
    idleTimer = 10;
    gamePhase = phase::CHECK_GOAL;
    // Sent after the pawns, the coins and the phase are set, so that the sync does not describe a
    // half-built board.
    if (IsRoom()) SendSync();
    waitTime = 1;
}

// Goes through the seated rows and makes one pawn for each start step of the row's colour. A
// player therefore gets as many pawns as the scene has start steps in that colour.
void ClickJumpGame::SpawnPawns() {
    const Ref<MinigameStartPopup> lobby = Lobby();
    if (!lobby) return;
    for (const MinigameStartPopup::MinigamePlayer& row : lobby->players) {
        if (row.mode == MinigameStartPopup::kFree) continue;
        for (int id = 0; id < static_cast<int>(startPositions.size()); ++id) {
            const Ref<ClickJumpStep> start = startPositions[id];
            if (!start || static_cast<int>(start->stepColor) != row.color) continue;
            const Ref<Object> made =
                Instantiate(pawnPrefab, {.parent = object->Parent(), .position = start->object->Position()});
            ClickJumpPawn& pawn = *made->Find<ClickJumpPawn>();
            pawn.PlaceOn(start);
            // The index counts through all colours' start steps, so it names one pawn in the whole
            // race, not merely one of its owner's.
            pawn.pawnID = id;
            pawn.pawnColor = static_cast<ClickJumpPawn::color>(start->stepColor);
            // A row without a pick holds a negative character, which falls back to the first one.
            pawn.pawnType = std::max(row.character, 0);
            pawn.SetColor();
            // The sprites are grouped by colour with characterCount entries in each group: with 6
            // characters, colour 2 and character 3 give 2 * 6 + 3 = 15. An index beyond the list
            // keeps the prefab's own face.
            const int look = row.color * lobby->characterCount + pawn.pawnType;
            if (made->ChildCount() > 0 && HasIndex(pawnSprites, look)) {
                if (const auto face = made->Child(0)->Find<SpriteRenderer>()) face->SetSprite(pawnSprites[look]);
            }
            ++spawnedPawns;
        }
    }
}

// Fills the panels from the rows, so the rows must be complete. With _single, a human row takes
// its name and picture from the first lobby slot instead of its own.
void ClickJumpGame::SetPlayerUIs(bool _single) {
    const Ref<MinigameStartPopup> lobby = Lobby();
    if (info) info->SetActive(true);
    if (!lobby) return;
    // A scene cannot name the face cameras' textures, which the room manager makes: those are the default.
    const Ref<NetworkRoomManager> manager = NetworkRoomManager::Instance();
    const std::vector<Asset<Texture>>& pictures =
        characterTextures.empty() && manager ? manager->characterSlotTextures : characterTextures;
    for (int index = 0; index < static_cast<int>(lobby->players.size()); ++index) {
        const MinigameStartPopup::MinigamePlayer& row = lobby->players[index];
        const int color = row.color;
        if (row.mode == MinigameStartPopup::kFree) {
            if (const Ref<Animator> panel = At(playerUIs, color)) panel->object->SetActive(false);
            continue;
        }
        // Someone who left keeps the panel as it is, including the notice that Disconnect wrote
        // there.
        if (row.mode == MinigameStartPopup::kLeft) continue;
        const bool own = row.mode == MinigameStartPopup::kHuman && _single;
        std::string name = own ? FirstDisplayName() : row.name;
        if (name.empty()) name = row.name;
        if (const Ref<Label> label = At(playerNames, color)) label->SetText(name);
        // Pictures go by lobby slot, whereas the panel that shows them goes by colour.
        const int picture = own ? 0 : index;
        if (const Ref<Image> image = At(characterRenderers, color); image && HasIndex(pictures, picture)) {
            image->texture = pictures[picture];
        }
    }
    // A colour that nobody plays, such as a free seat's that kept no colour, shows no panel either.
    for (int color = 0; color < static_cast<int>(playerUIs.size()); ++color) {
        // A row whose player has left still counts as holding its colour, so that panel is not
        // hidden.
        const bool held = std::ranges::any_of(lobby->players, [&](const MinigameStartPopup::MinigamePlayer& row) {
            return row.color == color && row.mode != MinigameStartPopup::kFree;
        });
        if (!held && playerUIs[color]) playerUIs[color]->object->SetActive(false);
    }
    SetBadges();
}

// Puts a level badge on the seated players' panels. Without level definitions or any character in
// the scene, the badges stay untouched.
void ClickJumpGame::SetBadges() {
    const Ref<MinigameStartPopup> lobby = Lobby();
    const Ref<BackendHub> hub = BackendHub::Instance();
    if (!lobby || !hub || hub->levelDef.empty()) return;
    const std::vector<Ref<PlayerControlMain>> characters = Scenes::FindAll<PlayerControlMain>();
    if (characters.empty()) return;
    for (const MinigameStartPopup::MinigamePlayer& row : lobby->players) {
        const Ref<Image> badge = At(playerBadges, row.color);
        // Relies on the order of the mode values: those below kComputer get no badge, so a new
        // mode's place in that order matters.
        if (!badge || row.mode < MinigameStartPopup::kComputer) continue;
        int level = 0;
        if (row.mode == MinigameStartPopup::kComputer) {
            // Gives 1 to 29, drawn anew on each call, so a second call would change the computers'
            // levels.
            level = Random::Int(1, kMaxComputerLevel);
        } else {
            for (const Ref<PlayerControlMain>& character : characters) {
                // Characters are matched by name and the search does not stop at the first, so the
                // last of several with the same name decides.
                if (character->characterName == row.name) level = character->userLevel;
            }
            if (row.bSelf && level == 0) level = hub->user.level;  // The own portrait's character has no name.
        }
        // No level was found for this player, so the badge keeps what the scene gave it.
        if (level <= 0) continue;
        const levelDefinition* entry = levelDefinition::ForLevel(hub->levelDef, level);
        badge->sprite = entry->badge_sprite;
        if (badge->object->ChildCount() == 0) continue;
        if (const Ref<Label> text = badge->object->Child(0)->Find<Label>()) {
            text->SetText(std::to_string(level));
            text->color = entry->textColor;
        }
    }
}

// Makes posing computers talk: first the greetings, one every 2 to 4 seconds, and after those an
// idle line every 15 to 30. The timer stands still on the title screen.
void ClickJumpGame::UpdateChat() {
    if (!IsPosing() || gamePhase == phase::TITLE) return;
    const Ref<MinigameStartPopup> lobby = Lobby();
    if (fakeChatTimer > 0) {
        fakeChatTimer -= Time::Delta();
        return;
    }
    if (!fakePlayerHello.empty()) {
        fakeChatTimer = Random::Real(2, 4);
        const std::string line = Terms::Get(Random::Pick(kGreetings));
        const int pick = Random::Int(0, static_cast<int>(fakePlayerHello.size()));
        const int color = fakePlayerHello[pick];
        // Removed before anything is said, so a colour greets once at most. A colour that no
        // computer plays is used up silently.
        fakePlayerHello.erase(fakePlayerHello.begin() + pick);
        if (RowOfColor(color) >= 0 && lobby->players[RowOfColor(color)].mode == MinigameStartPopup::kComputer) {
            lobby->SinglePlayerChatMessage(line, color);
        }
        return;
    }
    const std::string& line = Random::Pick(kIdleLines);
    if (lobby->players.size() > 1) {
        // Int leaves out its upper bound, so 4 rows give 1, 2 or 3 and row 0, the player's, is
        // never chosen. The size check above keeps that range from being empty.
        const int row = 1 + Random::Int(0, static_cast<int>(lobby->players.size()) - 1);
        if (lobby->players[row].mode == MinigameStartPopup::kComputer) {
            lobby->SinglePlayerChatMessage(line, lobby->players[row].color);
        }
    }
    // The wait starts over even when the chosen row held no computer and nothing was said.
    fakeChatTimer = Random::Real(15, 30);
}

// Lets a computer react with one of the given lines. The colour of row 0 is turned away, so that
// no words are put in the player's mouth.
void ClickJumpGame::FakeChat(const std::vector<std::string>& lines, int color) {
    const Ref<MinigameStartPopup> lobby = Lobby();
    if (!IsPosing() || !lobby || lobby->players.empty() || lobby->players[0].color == color) return;
    lobby->SinglePlayerChatMessage(Random::Pick(lines), color);
}

// Clears a leaver's pawns off the board and passes the turn on if it would otherwise hang. The row
// itself stays in the list, so the rows after it keep their numbers.
void ClickJumpGame::Disconnect(int _disconnectedPlayerID) {
    const Ref<MinigameStartPopup> lobby = Lobby();
    if (!lobby) return;
    for (const MinigameStartPopup::MinigamePlayer& row : lobby->players) {
        if (row.viewID != _disconnectedPlayerID || _disconnectedPlayerID == 0) continue;  // 0 is a free seat.
        if (const Ref<Label> label = At(playerNames, row.color)) label->SetText(Terms::Get("GUI_DISCONNECTEDPLAYER"));
        bool movingPawnGone = false;
        for (const Ref<ClickJumpPawn>& pawn : Pawns()) {
            if (pawn->Color() != row.color) continue;
            // Hops left over mean the pawn was in the middle of a move; this is noted before the
            // pawn is gone.
            if (pawn->steps > 0) movingPawnGone = true;
            // The step is freed only if it still names this pawn; another pawn may have taken it
            // over. Without this, IsFree would keep refusing the step.
            if (pawn->currentStep && pawn->currentStep->currentPawn == pawn) pawn->currentStep->currentPawn = nullptr;
            // A destroyed pawn must not remain among those that can move with the current roll.
            std::erase(activePawns, pawn);
            pawn->currentStep = nullptr;
            pawn->object->Destroy();
            --spawnedPawns;
        }
        // The leaver's move cannot end now, so the turn goes on without it.
        if (row.color == static_cast<int>(activePlayer) && (movingPawnGone || gamePhase == phase::MOVE)) {
            // The leaver's roll is wiped before the turn passes, so it cannot count for the next
            // player.
            currentRoll = 0;
            NextPlayer();
            waitTime = 1;
        }
    }
    SendSync();
}

void ClickJumpGame::InGameExitPopup() {
    if (const Ref<MinigameExitPopup> popup = MinigameExitPopup::Instance()) popup->Activate();
    // The same flag that Wake raises and SetUp lowers marks the race as held while the popup is
    // open.
    popupActive = true;
}

void ClickJumpGame::SpawnChestMulti(int _step, int _type) {
    const Ref<ClickJumpStep> step = At(normalSteps, _step);
    // An unknown step number is dropped before the sound, so no chest is heard that does not
    // appear.
    if (!step) return;
    AudioSystem::PlayMinigameSound(DiceRaceSound::kChestPlaced);
    // The chest has to hang directly below its step, because ClickJumpChest::Kill finds the step
    // through its parent.
    const Ref<Object> made = Instantiate(chest, {.parent = step->object, .position = step->object->Position()});
    step->chest = made->Find<ClickJumpChest>();
    // Any type but 0 makes a five-coin chest; 0 makes one that releases coins. The animator gets
    // the same choice, so look and content agree.
    step->normalChest = _type != 0;
    if (const Ref<Animator> animator = made->Find<Animator>()) animator->SetBool("normal", step->normalChest);
}

// Takes the start position and step numbers that ClickJumpStep::SpawnCoins hands to DoSpawnCoin,
// and makes the coins in one go instead of one a frame. The numbers index normalSteps, so that
// list must have the same order on every device.
void ClickJumpGame::SpawnCoins(Vec3 _startStep, const std::vector<int>& _targetStep) {
    for (const int number : _targetStep) {
        const Ref<ClickJumpStep> step = At(normalSteps, number);
        if (!step) continue;
        const Ref<Object> made = Instantiate(coin, {.parent = step->object, .position = _startStep});
        step->coin = made->Find<ClickJumpCoin>();
        // Set before the coin's Start, which measures the length of the flight from it.
        step->coin->targetStep = step;
    }
}

}  // namespace roam
