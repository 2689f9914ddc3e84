#pragma once

#include <array>
#include <map>
#include <optional>

#include "platform/rooms/listeners.h"
#include "platform/scene/component.h"

namespace roam {

struct CallInfo;

/// Whether the two players of a room can go to that scene together.
bool IsSharedScene(const std::string& scene);

/// The network object that each player makes on entering a shared room. It carries the calls that belong to no one
/// item, and shows where the other player touches.
class NetRPCManager : public Component, public StreamListener, public InstantiationListener {
public:
    static constexpr int kIndicatorCount = 5;
    static constexpr size_t kLongestName = 64;  ///< Longer names of its player are not believed.

    static void Describe(Type<NetRPCManager>& type);

    /// For sending: `netRPCManager->View()->Call(To::Others, "DayNightSwitchRPC", night)`.
    Ref<NetworkView> View() const;

    /// By finger id. Those of this player's own hub follow the local player's fingers.
    std::array<Ref<Object>, kIndicatorCount> tapIndicators;
    std::array<bool, kIndicatorCount> bActiveIndicators{};

    /// Asks the other player to come along, and waits for the answer. `req` is "actionIcon" or "leave".
    void RequestSceneChange(const std::string& scene, const std::string& req, int startPos);
    /// Asks the other player to go and play a minigame of this scene together, in a room of their own.
    void RequestMinigame(const std::string& scene);
    /// The asked player's answer to the last request.
    void AnswerSceneChange(bool agreed);

    bool bSet = false;          ///< The host's state of the scene has arrived.
    std::string userID;         ///< Whose hub it is, as its maker said.
    std::string characterName;  ///< And the name of that player's character.

    /// What the maker sends along: who makes it.
    static NetworkValues Owner();
    void OnInstantiated(NetworkValues& data) override;

    void Update() override;
    void WriteStream(NetworkValues& stream) override;
    void ReadStream(NetworkValues& stream) override;

private:
    struct Move {
        std::string scene;
        std::string req;
        int startPos = 0;

        bool operator==(const Move&) const = default;
        void Make() const;
    };
    struct HotspotState {
        std::string name;
        bool isActive = false;
        int animatorState = 0;
    };

    // A call arrives at this device's copy of the sender's hub. What it leaves behind is kept in this player's own.
    void SendDolls(const std::vector<std::string>& ids);
    void SetDollhouse(const std::string& redDots, const std::string& actions, const std::string& actionsActive,
                      const std::string& actionsState, bool isNight, const CallInfo& info);
    void SendDollsAppearance(const std::map<std::string, std::vector<int>>& parts,
                             const std::vector<std::string>& hairIds, const std::vector<int>& hairColors,
                             const std::vector<bool>& hairReplaceds);
    void SendDollAppearance(const std::vector<int>& part, const std::string& hairId, int hairColor, bool hairReplaced,
                            int viewID);
    void OnPressActionRPC(int index, bool bActive);
    void DayNightSwitchRPC(bool isNight);
    void SceneChangeRequest(const std::string& sceneName, const std::string& req, int startPos);
    void SceneChangeRequestAnswer(bool bChange, const std::string& req, const std::string& sceneL, int startPos);
    void SendActiveScene(const std::string& scene, const CallInfo& info);
    void Chat(const std::string& line, const CallInfo& info);

    void ApplyHotspotStates();
    void FollowOwnFingers();
    void ShowIndicators();

    std::optional<std::vector<HotspotState>> hostHotspots;  ///< Waiting for the decorations to load.
    float timer = 0;
    std::optional<Move> asked;    ///< What this player has asked for.
    std::optional<Move> offered;  ///< What the other player has.
    std::array<Vec3, kIndicatorCount> receivedTapIndicators;
    std::array<bool, kIndicatorCount> bReceivedActiveIndicators{};
};

}  // namespace roam
