#pragma once

#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace roam {

class NetworkView;
struct CallInfo;

/// The dice race's part of each player's network object in a room. Every send goes to all players, the sender
/// included; it streams nothing. The receivers act on the scene's ClickJumpGame once the sender is known to be entitled
/// to the call.
class ClickJumpPlayer : public Component {
public:
    static void Describe(Type<ClickJumpPlayer>& type);

    void DoStart(int _randomStart, const std::vector<int>& _playerIDs);
    void DoDiceRoll(int _rollNumber);
    void DoStep(int _pawnID, int _steps);
    void DoNextPlayer();
    void DoSync();
    void DoSpawnChest(int _step, int _type);
    void DoSpawnCoin(Vec3 _startStep, const std::vector<int>& _targetStep);

private:
    Ref<NetworkView> View() const;
    /// The sender sent through its own object, and that object plays the colour whose turn it is.
    bool FromActivePlayer(const CallInfo& info) const;
    bool FromOwner(const CallInfo& info) const;

    void ClickJumpStart(int randomStart, const std::vector<int>& playerIDs, const CallInfo& info);
    void ClickJumpDiceRoll(int face, const CallInfo& info);
    void ClickJumpStep(int pawnID, int steps, const CallInfo& info);
    void ClickJumpNextPlayer(const CallInfo& info);
    void ClickJumpSync(const CallInfo& info);
    void ClickJumpSpawnChest(int step, int type, const CallInfo& info);
    void ClickJumpSpawnCoin(Vec3 startStep, const std::vector<int>& targetSteps, const CallInfo& info);
};

}  // namespace roam
