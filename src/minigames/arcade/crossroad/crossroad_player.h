#pragma once

#include <string>
#include <vector>

#include "platform/physics/collision_listener.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class AnimatorController;
class Animator;
class TextRenderer;
class NetworkView;
class prefixchatreceiver;
class Sprite;
class SpriteRenderer;
struct CallInfo;

/// The runner of the lane race. The controlled one turns a tap into a hop forward and a swipe into a hop to the side,
/// checks where each hop lands (open ground, a platform, a ditch, an obstacle) and ends its run on a hazard, in a
/// ditch, out of the camera's view or past the side border. In a room every device holds a copy of each player's
/// runner, which follows that player's messages; a runner's first knock-out or finish is its last.
class CrossRoadPlayer : public Component, public CollisionListener {
public:
    static void Describe(Type<CrossRoadPlayer>& type);

    enum class state { INPUT, TAP, MOVE, DROP, KILLED, END };
    /// How a run ended, as "CrossRoadKill" carries it.
    enum KillType { kHit = 0, kDrop = 1, kOutOfBorder = 2 };

    // Scene data
    float speed = 8;
    float moveDistance = 1;
    float tapThresh = 40;
    std::vector<Asset<Sprite>> sprites;                ///< By character.
    std::vector<Asset<AnimatorController>> animators;  ///< By character.
    Ref<SpriteRenderer> body;
    Ref<Animator> animator;
    Ref<Object> nameDisplay;
    Ref<TextRenderer> nameText;
    Ref<prefixchatreceiver> chatReceiver;  ///< Optional: the bubble over this runner.

    Vec2 swipeStartPos;
    Vec2 swipeEndPos;
    Vec3 targetPos;
    bool onTruck = false;
    Ref<Object> truckPos;
    bool dropped = false;
    int movementType = 0;
    bool controlledPlayer = false;
    bool tapped = false;
    state playerState = state::INPUT;
    Ref<Object> progressCharacter;
    int steps = 0;
    int moveCounter = 10;
    int characterType = -1;

    void Wake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Ref<Collider> other) override;

    /// Takes the look of a character of the scene's list; one out of its range keeps the template's.
    void SetCharacter(int character);
    void ShowName(const std::string& name, bool shown);
    /// The progress indicator shows the lobby's icon of a character.
    void ShowIcon(int character);
    /// Over the race's line: the finish goes to everybody.
    void Finish();
    /// Whether the run of this runner is over or ending.
    bool IsOut() const;

    // Messages, each sent to all from this device's own runner.
    void DoStart(const std::vector<int>& playerIDs, const std::vector<int>& startPositions,
                 const std::vector<int>& levelGen, const std::vector<bool>& coinGen,
                 const std::vector<float>& animShift);
    void DoMove(Vec3 targetPosition, int playerID, int type);
    void DoKill(int type, int playerID);
    void DoFinish(int playerID);
    void DoSpawnTile();

    void CrossRoadStart(const std::vector<int>& playerIDs, const std::vector<int>& startPositions,
                        const std::vector<int>& levelGen, const std::vector<bool>& coinGen,
                        const std::vector<float>& animShift, const CallInfo& info);
    void CrossRoadMove(Vec3 targetPosition, int playerID, int type, const CallInfo& info);
    void CrossRoadKill(int type, int playerID, const CallInfo& info);
    void CrossRoadFinish(int playerID, const CallInfo& info);
    void CrossRoadSpawnTile(const CallInfo& info);

private:
    bool IsRace() const;
    int ViewID() const;
    /// Whether a message about `playerID` came from that runner's own player, on its own copy.
    bool IsSendersOwn(int playerID, const CallInfo& info) const;
    void TakeInput();
    void PerformSwipe();
    void Land(Vec3 from, bool forward);
    void StepEffects();
    void MoveIndicator();
    void Sink();
    void Move();
    void KnockOut(int type, const char* trigger);
    void ClearSwipe();
    bool MoveTowardTarget();

    Ref<NetworkView> view;
};

}  // namespace roam
