#pragma once

#include <string>
#include <vector>

#include "platform/rooms/listeners.h"
#include "platform/scene/component.h"

namespace roam {

class NetworkView;
struct CallInfo;

/// The lobby's part of each player's network object in a minigame room. It registers the player with the local lobby
/// and carries the lobby's messages. The master decides the seats and the picks and answers every request with the
/// complete arrays; a call is taken only from a sender who may make it.
class PlayerColorSelect : public Component, public InstantiationListener {
public:
    static void Describe(Type<PlayerColorSelect>& type);

    std::string characterName;  ///< The player's name, as the maker sent it.
    Ref<Object> portrait;       ///< The player's character, as each device shows it for the seat's picture.

    /// These send only from the local player's own object.
    void DoColorSelect(int _playerID, int _playerColor);
    void DoCharacterSelect(int _playerID, int _playerCharacter);
    void DoMessageSend(const std::string& _message, int _playerID);
    void DoMinigameXpSend(int _xp, int _playerID);
    /// These are the master's.
    void DoColorSend(const std::vector<int>& _playerColors, const std::vector<int>& _playerIDs);
    void DoCharacterSend(const std::vector<int>& _playerCharacters, const std::vector<int>& _playerIDs);
    void DoPlayerDisconnected(int _disconnectedPlayerID);

    // The receivers.
    void ColorSelect(int _playerID, int _playerColor, const CallInfo& info);
    void CharacterSelect(int _playerID, int _playerCharacter, const CallInfo& info);
    void ColorSend(const std::vector<int>& _playerColors, const std::vector<int>& _playerIDs, const CallInfo& info);
    void CharacterSend(const std::vector<int>& _playerCharacters, const std::vector<int>& _playerIDs,
                       const CallInfo& info);
    void Disconnect(int _disconnectedPlayerID, const CallInfo& info);
    void MessageSend(const std::string& _message, int _playerID, const CallInfo& info);
    void MinigameXpSend(int _xp, int _playerID, const CallInfo& info);

    int ViewID() const;
    bool IsMine() const;
    /// Moves the portrait character to the seat's picture.
    void PlacePortrait(int seat);

    void Wake() override;
    void OnInstantiated(NetworkValues& data) override;
    void Start() override;
    void End() override;

private:
    /// Whether `viewID` names a view that the sender owns.
    static bool SenderOwns(int viewID, const CallInfo& info);
    static bool FromMaster(const CallInfo& info);

    Ref<NetworkView> view;
};

}  // namespace roam
