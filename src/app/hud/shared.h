#pragma once

#include <string>

#include "platform/scene/component.h"

namespace roam {
class BuildMode;
}

// Small steps that the HUD's source files have in common.
namespace roam::hud {

/// These two take a part that a scene's HUD may lack.
inline void Show(Ref<Object> part, bool shown) {
    if (part) part->SetActive(shown);
}
inline bool IsShown(Ref<Object> part) { return part && part->IsActive(); }
template <class T>
Ref<T> PartOf(Ref<Object> part) {
    return part ? part->Find<T>() : nullptr;
}

bool InTown();
bool InTreehouse();
bool IsGiftScreenActive();

void CloseDollMenu();
void ShowBanner();
void LogEvent(const std::string& name);
/// The paintbrush or the close button of the scene's build mode, for the tutorial's hand; null where it has none.
Ref<Object> BuildModePart(Ref<Object> (BuildMode::*part)() const);

}  // namespace roam::hud
