#pragma once

namespace roam {

// What a popup does to the things behind it. Each does nothing in a scene that lacks the thing. What it does to the
// HUD is in core/hud_state.h.

/// The camera's overlay, whose animator has "hide" false while it dims the scene.
void DimScene(bool dimmed);
/// Whether that overlay dims the scene now.
bool IsSceneDimmed();
void StopCameraScroll();
/// The room manager's `disableControls`.
void LockControls(bool locked);

}  // namespace roam
