#pragma once

#include <string>

#include "items/save_record.h"
#include "platform/scene/component.h"

namespace roam {

/// What the rooms, the player and the town read of a place that shows the decoration that the player has chosen for it
/// (docs/content/decorations.md). How it loads, looks and is edited is the slot's own (`RedDot`,
/// menus/decoration_slot.h).
class DecorationSlot : public Component, public ISaveable {
public:
    std::string strType;  ///< Its kind: decorations with this skin name fit.
    std::string defaultItemId;
    std::string currentItemId;   ///< Shown or about to be; empty until the scene's save has been read.
    std::string previousItemId;  ///< The last choice that was kept.
    float centerOffsetY = 0;     ///< Added by a close camera that centres on it.
    Ref<Object> icon;            ///< The marker of build mode.
    Ref<Object> exclamationMark;

    /// What it shows stays until the new one is ready. An id that is not on offer gives the default.
    virtual void LoadItem(std::string itemID, bool bPlayAnim, bool bDeadZoneLoad) = 0;
    virtual bool IsLoading() const = 0;
    void SetPreviousId() { previousItemId = currentItemId; }
    virtual void OnClick() = 0;
    /// Shows a decoration that the player has just been given, with a sparkle and the picker's unlock sound.
    virtual void Reveal(const std::string& itemID) = 0;
    virtual void ShowNewMark(bool isNew) = 0;
};

}  // namespace roam
