#pragma once

#include "core/singleton.h"

namespace roam {

/// The panel of a gameplay recording.
class VideoPanel : public Singleton<VideoPanel> {
public:
    bool bCountdown = false;  ///< It counts down to the start.
    Ref<Object> exitPopup;

    void ShowExitPopup() { exitPopup->SetActive(true); }
};

}  // namespace roam
