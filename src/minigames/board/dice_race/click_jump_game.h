#pragma once

#include "core/singleton.h"

namespace roam {

/// The dice race "click_and_jump". What the lobby and the popups touch of it.
class ClickJumpGame : public Singleton<ClickJumpGame> {
public:
    Ref<Object> info;
    bool popupActive = true;
    bool bEndDueDisconnect = false;
    int currentPlayerScore = 0;

    void CallResults();
    void StartSingleplayer();
    void StartMultiMaster();
    void SetPlayerUIs(bool _single);
    void Disconnect(int _disconnectedPlayerID);
};

}  // namespace roam
