#pragma once

#include "platform/scene/component.h"

namespace roam {

/// Offers an unlock in return for a video.
class popup_watch : public Component {
public:
    Ref<Object> videoPopup;
    Ref<Object> noVideoPopup;

    void SetItem(const std::string& item, const std::string& source);
};

}  // namespace roam
