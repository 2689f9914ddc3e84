#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace roam {

class NetworkView;
struct CallInfo;

/// The lobby's part of each player's network object in a minigame room. It registers the player with the local lobby
/// and carries the lobby's messages. The master decides the seats and the picks and answers every request with the
/// complete arrays; a call is taken only from a sender who may make it.
class PlayerColorSelect : public Component {
public:
    static void Describe(Type<PlayerColorSelect>& type);

    std::string characterName;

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

    void Wake() override;
    void Start() override;

private:
    /// Whether `viewID` names a view that the sender owns.
    static bool SenderOwns(int viewID, const CallInfo& info);
    static bool FromMaster(const CallInfo& info);

    Ref<NetworkView> view;
};

}  // namespace roam
