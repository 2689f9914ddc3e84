#pragma once

namespace roam {

// What a popup does to the things behind it. Each does nothing in a scene that lacks the thing.

/// The HUD animator's "hide".
void HideHud(bool hidden);
/// The HUD animator's "hide" and "reminder".
void HideHudAndReminder(bool hidden);
/// The camera's overlay, whose animator has "hide" false while it dims the scene.
void DimScene(bool dimmed);
/// Whether that overlay dims the scene now.
bool IsSceneDimmed();
void StopCameraScroll();
/// The room manager's `disableControls`.
void LockControls(bool locked);

}  // namespace roam
