#pragma once

#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace roam {

class NetworkView;

/// The basketball side of a player's network object: the round's start, and the guest's request for a ball.
class BasketballPlayer : public Component {
public:
    static void Describe(Type<BasketballPlayer>& type);

    void Wake() override;
    /// The master starts the round on every device when the lobby's countdown ends.
    void DoStart();
    /// The guest asks the room's creator for its next ball.
    void DoSpawn();

    void BasketballStart(const CallInfo& info);
    void Spawn(const CallInfo& info);

private:
    Ref<NetworkView> view;
};

}  // namespace roam
