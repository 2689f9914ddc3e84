#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace roam {

class NetworkView;
struct CallInfo;

/// A player's seat on their network object in a room game: it carries the master's start call to every device.
/// Any game whose start sends at most a list of numbers uses it; one with more has a network part of its own.
class MinigameSeat : public Component {
public:
    static void Describe(Type<MinigameSeat>& type);

    /// Sends the start call to all, the sender included, from the local player's own object only. `data` is what the
    /// game hands to every device with it, such as a generated track.
    void DoStart(const std::vector<int>& data = {});
    /// Accepted from the master only; the game takes the data, and then the lobby starts.
    void SeatStart(const std::vector<int>& data, const CallInfo& info);

    void Wake() override;

    /// The row of the lobby's table whose player owns `view`, for a call on it that came from that player and from
    /// another device than this one; -1 for any other. A game takes its peers' moves only from there.
    static int SenderRow(const Ref<NetworkView>& view, const CallInfo& info);

private:
    Ref<NetworkView> view;
};

}  // namespace roam
