#pragma once

#include "platform/scene/component.h"

namespace roam {

class NetworkView;
struct CallInfo;

/// Tic-tac-toe's part of each player's network object.
class TicTacToePlayer : public Component {
public:
    static void Describe(Type<TicTacToePlayer>& type);

    /// The master's start call to every player, whose receiver starts the lobby.
    void DoStart();
    void TicTacToeStart(const CallInfo& info);

    void Wake() override;

private:
    Ref<NetworkView> view;
};

}  // namespace roam
