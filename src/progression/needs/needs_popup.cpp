#include "progression/needs/needs_popup.h"

#include "platform/lists.h"
#include "platform/scene/type.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"

namespace roam {

ROAM_COMPONENT(NeedsPopup);

void NeedsPopup::Describe(Type<NeedsPopup>& type) {
    type.Field("arrows", &NeedsPopup::arrows).Required();
    type.Field("scrollRect", &NeedsPopup::scrollRect).Required();
}

void NeedsPopup::SetArrows(int index) {
    constexpr Color kChosen = Color::Rgb(0xA6FF8A);
    for (int i = 0; i < Count(arrows); ++i) arrows[i]->color = i == index ? kChosen : kWhite;
    // Scrolled by the share of the list that lies above it, any row is wholly in the window.
    scrollRect->SetNormalizedY(1 - InverseLerp(0, static_cast<float>(Count(arrows) - 1), static_cast<float>(index)));
}

}  // namespace roam
