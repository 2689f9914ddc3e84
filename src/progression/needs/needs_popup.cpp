#include "progression/needs/needs_popup.h"

#include <algorithm>

#include "platform/lists.h"
#include "platform/scene/type.h"
#include "platform/ui/interface.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widget.h"

namespace roam {

ROAM_COMPONENT(NeedsPopup);

void NeedsPopup::Describe(Type<NeedsPopup>& type) {
    type.Field("arrows", &NeedsPopup::arrows).Required();
    type.Field("scrollRect", &NeedsPopup::scrollRect).Required();
}

void NeedsPopup::SetArrows(int index) {
    constexpr Color kChosen = Color::Rgb(0xA6FF8A);
    for (int i = 0; i < Count(arrows); ++i) arrows[i]->color = i == index ? kChosen : kWhite;
    scrollRect->SetNormalizedY(ShareScrolled(index));
}

/// By whole rows, so that none is cut at the top: the chosen one comes second, below a whole one, where the list
/// goes on far enough.
float NeedsPopup::ShareScrolled(int index) const {
    Interface::UpdateLayout();  // The popup has only just been shown.
    const float range = Widget::Of(scrollRect->content)->Size().y - Widget::Of(scrollRect->object)->Size().y;
    const Ref<Layout> rows = scrollRect->content->Find<Layout>();
    const float pitch =
        rows && !arrows.empty() ? Widget::Of(arrows[0]->object->Parent())->Size().y + rows->spacing.y : 0;
    // Scrolled by the share of the list that lies above it, a row of a list that cannot be measured is in view too.
    if (range <= 0 || pitch <= 0)
        return 1 - InverseLerp(0, static_cast<float>(Count(arrows) - 1), static_cast<float>(index));
    return 1 - std::clamp(static_cast<float>(index - 1) * pitch, 0.0f, range) / range;
}

}  // namespace roam
