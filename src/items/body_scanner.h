#pragma once

#include "items/surface.h"

namespace roam {

class DollhouseItem;

/// A doctor's tool, which shows the body part that it is held over on a monitor.
class dollhouse_bodyscanner : public Component {
public:
    static void Describe(Type<dollhouse_bodyscanner>& type);

    Ref<Animator> monitor;
    bool bHospital = false;                         ///< It reads only what the next two allow.
    bool bHealth = false;                           ///< The torso.
    bool bSonogram = false;                         ///< The face, the legs and the torso.
    std::vector<Ref<DollhouseItem>> otherScanners;  ///< Those that share the monitor.

    void Update() override;

private:
    void ShowScan(SurfaceType part);
    void ClearMonitor();
};

}  // namespace roam
