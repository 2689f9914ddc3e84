#pragma once

#include "platform/scene/component.h"

namespace roam {

class NetworkView;
struct CallInfo;

/// The card game's part of each player's network object.
class SnapPlayer : public Component {
public:
    static void Describe(Type<SnapPlayer>& type);

    /// The master's start call to every player, whose receiver starts the lobby.
    void DoStart();
    void SnapStart(const CallInfo& info);

    void Wake() override;

private:
    Ref<NetworkView> view;
};

}  // namespace roam
