#pragma once

#include "items/save_record.h"
#include "platform/scene/component.h"

namespace roam {

/// A place that shows the decoration that the player has chosen for it.
class RedDot : public Component {
public:
    void OnClick();
    void PlayNewParticle();
    float centerOffsetY = 0;
    std::string strType;
    std::string currentItemId;
    std::string defaultItemId;
    Ref<Object> icon;
    Ref<Object> exclamationMark;

    bool IsLoading() const;
    void LoadItem(std::string itemID, bool bPlayAnim, bool bDeadZoneLoad);
    std::optional<objectData> GetSaveData(int variant);
    void SetSaveData(const objectData& data, int variant, bool fromLimbo);
};

}  // namespace roam
