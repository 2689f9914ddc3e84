#pragma once

#include "core/doll_tasks.h"
#include "platform/scene/component.h"
#include "player/hooks.h"

namespace roam {

class DollhouseItem;
class SpriteRenderer;

/// A doll's link to its need, and the bubble that shows it from time to time.
class NeedsObject : public Component, public DollTaskListener {
public:
    static void Describe(Type<NeedsObject>& type);

    Ref<Object> bubble;  ///< Its animator has the bool "on".
    Ref<SpriteRenderer> icon;
    int taskIndex = -1;       ///< Into NeedsManager::needs; -1 for none.
    float cooldownTimer = 0;  ///< Seconds since the bubble last hid.
    float randomTimer = 0;    ///< Seconds that it stays hidden.
    float showTimer = 0;
    bool bShow = false;
    float sitOffset = 0;

    void Start() override;
    void Update() override;
    void OnDollServed(DollTask task) override;
    /// Shows her need in the HUD's button.
    void OnDollTapped() override;

private:
    void PlaceBubble(const DollhouseItem& doll, bool sitsOutdoors);
    void ShowBubble(bool shown);
    void Rest();
};

/// Marks a need's bubble, so that a touch on it opens the help popup.
class NeedsDollPopup : public Component, public TouchPopup {
public:
    void OpenPopup() override;
};

}  // namespace roam
