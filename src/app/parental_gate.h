#pragma once

#include "platform/scene/component.h"

namespace roam {

/// Stands before whatever is meant for grown-ups.
class parentalgate : public Component {
public:
    enum ParentalGateID { NONE = 0, PRIVACY = 1, FEEDBACK = 7, DOWNLOAD = 9, PARENTS_MENU = 12 };

    int GateID = NONE;  ///< What the present opening is for.

    void SetGate(int gate) { GateID = gate; }
    void OnClose(bool /*passed*/) { object->SetActive(false); }
};

}  // namespace roam
