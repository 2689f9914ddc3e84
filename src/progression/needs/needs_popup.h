#pragma once

#include "core/singleton.h"

namespace roam {

class Label;
class ScrollView;

/// The help popup that lists the kinds of need.
class NeedsPopup : public Singleton<NeedsPopup> {
public:
    static void Describe(Type<NeedsPopup>& type);

    std::vector<Ref<Label>> arrows;  ///< The text of each row, by NeedsManager::TaskType.
    Ref<ScrollView> scrollRect;

    /// Highlights one row and scrolls to it.
    void SetArrows(int index);

private:
    float ShareScrolled(int index) const;
};

}  // namespace roam
