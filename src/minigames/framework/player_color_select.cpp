/*
 * Registers each player's network object with the local lobby and carries picks, chat lines,
 * experience and departures between devices. A pick travels as a request to the master, who enters
 * it in the lobby's seat arrays and sends the complete arrays to all; the lobby of each device,
 * the master's included, takes them over in `ColorSend` or `CharacterSend`. Chat and experience
 * skip the master and go straight to all. The seat arrays belong to the lobby, and an index into
 * `playerIDs` is the seat in the arrays of picks too.
 */
#include "minigames/framework/player_color_select.h"

#include "items/room_manager.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/rooms/network_view.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/type.h"
#include "player/player_controller.h"

namespace roam {
namespace {

using Lobby = MinigameStartPopup;

Lobby* TheLobby() { return Lobby::Instance().Get(); }

/// A seat array from the master: one entry a seat, each -1 or below `count`.
bool IsSeatArray(const std::vector<int>& values, int count) {
    // The length must match exactly, since the lobby reads the array by seat; one value out of
    // range refuses the whole array.
    const Lobby* lobby = TheLobby();
    if (!lobby || Count(values) != lobby->playerCount) return false;
    return std::ranges::all_of(values, [count](int value) { return value >= -1 && value < count; });
}

/// View ids from the master: one a seat, each 0 or a view of this room.
bool IsIdArray(const std::vector<int>& ids) {
    const Lobby* lobby = TheLobby();
    if (!lobby || Count(ids) != lobby->playerCount) return false;
    // 0 stands for a free seat. An id whose object has already ended on this device refuses the
    // whole array.
    return std::ranges::all_of(ids, [](int id) { return id == 0 || Rooms::FindView(id); });
}

// The limit is the length of the by-seat `playerColors`: with four entries, colours 0 to 3 pass.
int ColorCount() { return TheLobby() ? Count(TheLobby()->playerColors) : 0; }
int CharacterCount() { return TheLobby() ? TheLobby()->characterCount : 0; }

}  // namespace

ROAM_COMPONENT(PlayerColorSelect);

// The ranges declared here are the same for every game; the receivers narrow them to the colours,
// characters and seats of the current lobby. `Disconnect` is open to anyone, so its receiver
// checks the departure itself instead of the sender.
void PlayerColorSelect::Describe(Type<PlayerColorSelect>& type) {
    type.Field("characterName", &PlayerColorSelect::characterName).InspectOnly();
    type.RemoteCall("ColorSelect", &PlayerColorSelect::ColorSelect).ByOwner().View().Int(-1, 3);
    type.RemoteCall("CharacterSelect", &PlayerColorSelect::CharacterSelect).ByOwner().View().Int(-1, 255);
    type.RemoteCall("ColorSend", &PlayerColorSelect::ColorSend).ByMaster().Ints(4, -1, 3).Views(4);
    type.RemoteCall("CharacterSend", &PlayerColorSelect::CharacterSend).ByMaster().Ints(4, -1, 255).Views(4);
    type.RemoteCall("Disconnect", &PlayerColorSelect::Disconnect).ByAnyone().View();
    type.RemoteCall("MessageSend", &PlayerColorSelect::MessageSend).ByOwner().Text(256).View();
    type.RemoteCall("MinigameXpSend", &PlayerColorSelect::MinigameXpSend).ByOwner().Int(0, 100000).View();
}

void PlayerColorSelect::Wake() { view = object->Find<NetworkView>(); }

void PlayerColorSelect::OnInstantiated(NetworkValues& data) {
    // The values are read in the order in which the maker wrote them, the name first. If the look
    // cannot be read it is emptied, and `ShowSentLook` then leaves the portrait's own look in
    // place.
    if (!data.Read(characterName)) characterName.clear();
    if (!data.Read(userLevel, sentLook.skinColor, sentLook.hairColor, sentLook.currentParts)) sentLook = {};
}

void PlayerColorSelect::Start() {
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    if (room && IsMine()) {
        portrait = room->localCharacter;  // Made before this object, so that its look could travel with it.
    } else if (room) {
        portrait = room->SpawnPortraitCharacter(false);
        // The portrait draws a look of its own as it starts; the sent one goes on afterwards.
        constexpr float kAfterItsStart = 0.2f;
        After(kAfterItsStart, [this] { ShowSentLook(); });
    }
    Lobby* lobby = TheLobby();
    if (!lobby) return;
    // The order of registration gives the seat: the master looks up a request's id in its own
    // `playerIDs` and writes the pick at that index.
    lobby->playerIDs.push_back(ViewID());
    lobby->playerObjects.push_back(object);
}

void PlayerColorSelect::ShowSentLook() {
    const Ref<PlayerControlMain> character = portrait ? portrait->Find<PlayerControlMain>() : nullptr;
    if (!character) return;
    // Every part and colour is looked up with a range check, so what a peer sent is safe to show.
    if (!sentLook.currentParts.empty()) character->SetCharacterByDescriptor(sentLook);
    character->characterName = characterName;
    character->userLevel = userLevel;
}

void PlayerColorSelect::End() {
    // For the local player this is the room manager's `localCharacter`, which therefore ends
    // together with this object.
    if (portrait) portrait->Destroy();
}

int PlayerColorSelect::ViewID() const { return view ? view->Id() : 0; }

bool PlayerColorSelect::IsMine() const { return view && view->IsMine(); }

void PlayerColorSelect::PlacePortrait(int seat) {
    if (NetworkRoomManager::Instance()) NetworkRoomManager::Instance()->PlacePortraitCharacter(portrait, seat);
}

// Senders

void PlayerColorSelect::DoColorSelect(int _playerID, int _playerColor) {
    // `IsMine` is false without a view as well, so the call behind it always has one.
    if (IsMine()) view->Call(To::Master, "ColorSelect", _playerID, _playerColor);
}

void PlayerColorSelect::DoCharacterSelect(int _playerID, int _playerCharacter) {
    if (IsMine()) view->Call(To::Master, "CharacterSelect", _playerID, _playerCharacter);
}

void PlayerColorSelect::DoMessageSend(const std::string& _message, int _playerID) {
    if (IsMine()) view->Call(To::All, "MessageSend", _message, _playerID);
}

void PlayerColorSelect::DoMinigameXpSend(int _xp, int _playerID) {
    if (IsMine()) view->Call(To::All, "MinigameXpSend", _xp, _playerID);
}

void PlayerColorSelect::DoColorSend(const std::vector<int>& _playerColors, const std::vector<int>& _playerIDs) {
    // Unlike the requests above, this does not ask `IsMine`, so it needs the view that `Wake`
    // looks up. Receivers in a room drop the arrays unless the master sent them.
    view->Call(To::All, "ColorSend", _playerColors, _playerIDs);
}

void PlayerColorSelect::DoCharacterSend(const std::vector<int>& _playerCharacters, const std::vector<int>& _playerIDs) {
    view->Call(To::All, "CharacterSend", _playerCharacters, _playerIDs);
}

void PlayerColorSelect::DoPlayerDisconnected(int _disconnectedPlayerID) {
    view->Call(To::All, "Disconnect", _disconnectedPlayerID);
}

// Receivers. Each takes a call only from a sender who may make it, with values that index what they name.

bool PlayerColorSelect::SenderOwns(int viewID, const CallInfo& info) {
    const Ref<NetworkView> named = Rooms::FindView(viewID);
    // Outside a room, and in a room of one, calls come from this device alone.
    return named && (named->Owner() == info.sender || !Rooms::InRoom());
}

bool PlayerColorSelect::FromMaster(const CallInfo& info) { return !Rooms::InRoom() || info.sender == Rooms::Master(); }

void PlayerColorSelect::ColorSelect(int _playerID, int _playerColor, const CallInfo& info) {
    Lobby* lobby = TheLobby();
    // -1 is within the declared range but is no valid request: a player can change a colour, not
    // hand it back.
    if (!lobby || !Rooms::IsMaster() || !SenderOwns(_playerID, info) || _playerColor < 0 ||
        _playerColor >= ColorCount()) {
        Log::Warn("Colour request refused: ", _playerID, " ", _playerColor);
        return;
    }
    // A colour belongs to one seat at a time. With ids {11, 12} and colours {2, -1, -1, -1}, a
    // request of 12 for colour 2 changes nothing, while one for colour 0 gives {2, 0, -1, -1}. A
    // new pick overwrites the player's old one and so frees it.
    if (!Includes(lobby->playerColors, _playerColor)) {
        for (int seat = 0; seat < Count(lobby->playerIDs) && seat < lobby->playerCount; ++seat) {
            if (lobby->playerIDs[seat] == _playerID) lobby->playerColors[seat] = _playerColor;
        }
    }
    // The ids are refreshed before sending, so that ids and colours agree seat by seat. More ids
    // than seats may have registered; those beyond `playerCount` are left out.
    for (int seat = 0; seat < Count(lobby->playerIDs) && seat < lobby->playerCount; ++seat) {
        lobby->playerIDsSend[seat] = lobby->playerIDs[seat];
    }
    // The answer goes out even when the colour was taken, so the asking player sees the table as
    // it stands.
    DoColorSend(lobby->playerColors, lobby->playerIDsSend);
}

void PlayerColorSelect::CharacterSelect(int _playerID, int _playerCharacter, const CallInfo& info) {
    Lobby* lobby = TheLobby();
    // In a game without a pick `characterCount` is 0, so every request ends here.
    if (!lobby || !Rooms::IsMaster() || !SenderOwns(_playerID, info) || !lobby->IsCharacter(_playerCharacter)) {
        Log::Warn("Character request refused: ", _playerID, " ", _playerCharacter);
        return;
    }
    // Characters are exclusive like colours: a taken one leaves the table unchanged, and the
    // answer below still goes out.
    if (!Includes(lobby->playerChars, _playerCharacter)) {
        for (int seat = 0; seat < Count(lobby->playerIDs) && seat < lobby->playerCount; ++seat) {
            if (lobby->playerIDs[seat] == _playerID) lobby->playerChars[seat] = _playerCharacter;
        }
    }
    for (int seat = 0; seat < Count(lobby->playerIDs) && seat < lobby->playerCount; ++seat) {
        lobby->playerIDsSend[seat] = lobby->playerIDs[seat];
    }
    DoCharacterSend(lobby->playerChars, lobby->playerIDsSend);
}

void PlayerColorSelect::ColorSend(const std::vector<int>& _playerColors, const std::vector<int>& _playerIDs,
                                  const CallInfo& info) {
    if (!TheLobby() || !FromMaster(info) || !IsSeatArray(_playerColors, ColorCount()) || !IsIdArray(_playerIDs)) {
        Log::Warn("Colours refused from player ", info.sender);
        return;
    }
    TheLobby()->SetColorSelections(_playerIDs, _playerColors);
}

void PlayerColorSelect::CharacterSend(const std::vector<int>& _playerCharacters, const std::vector<int>& _playerIDs,
                                      const CallInfo& info) {
    if (!TheLobby() || !FromMaster(info) || !IsSeatArray(_playerCharacters, CharacterCount()) ||
        !IsIdArray(_playerIDs)) {
        Log::Warn("Characters refused from player ", info.sender);
        return;
    }
    TheLobby()->SetCharacterSelections(_playerIDs, _playerCharacters);
}

void PlayerColorSelect::Disconnect(int _disconnectedPlayerID, const CallInfo& info) {
    Lobby* lobby = TheLobby();
    // Only a player who is really gone: whose object has ended here, or whose owner is no longer in the room.
    const Ref<NetworkView> named = Rooms::FindView(_disconnectedPlayerID);
    // The local player is ruled out by name, since a list of the others would not contain them.
    // Outside a room only a view that no longer exists counts as gone.
    const bool gone = !named || (Rooms::InRoom() && named->Owner() != Rooms::LocalPlayer() &&
                                 !Includes(Rooms::OtherPlayers(), named->Owner()));
    if (!lobby || _disconnectedPlayerID == 0 || !gone) {
        Log::Warn("Departure refused from player ", info.sender, ": ", _disconnectedPlayerID);
        return;
    }
    Log::Debug("PlayerDisconnected");
    // The lobby is told first, while `playerIDs` still holds the departed id. If the same
    // departure is reported again, the erase finds nothing to remove.
    lobby->Disconnect(_disconnectedPlayerID);
    std::erase(lobby->playerIDs, _disconnectedPlayerID);
    // Later ids move up and the end is filled with 0: if 12 leaves {11, 12, 13} at a table of
    // four, {11, 13, 0, 0} remains. The length stays `playerCount`, as `IsIdArray` demands.
    for (int seat = 0; seat < lobby->playerCount; ++seat) {
        lobby->playerIDsSend[seat] = HasIndex(lobby->playerIDs, seat) ? lobby->playerIDs[seat] : 0;
    }
}

void PlayerColorSelect::MessageSend(const std::string& _message, int _playerID, const CallInfo& info) {
    // The id must be the sender's own, so nobody can speak from another player's seat.
    if (!TheLobby() || !SenderOwns(_playerID, info)) return;
    TheLobby()->ShowChatLine(_message, _playerID);
}

void PlayerColorSelect::MinigameXpSend(int _xp, int _playerID, const CallInfo& info) {
    // A negative value would collide with the -1 that marks experience as not yet known.
    if (!TheLobby() || !SenderOwns(_playerID, info) || _xp < 0) return;
    TheLobby()->StorePlayerXp(_xp, _playerID);
}

}  // namespace roam
