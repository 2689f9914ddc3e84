#pragma once

namespace roam {

// What a popup does to the things behind it. Each does nothing in a scene that lacks the thing. What it does to the
// HUD alone is in core/hud_state.h; the two covers below do both.

/// The camera's overlay, whose animator has "hide" false while it dims the scene.
void DimScene(bool dimmed);
/// Whether that overlay dims the scene now.
bool IsSceneDimmed();
void StopCameraScroll();
/// The scene's `disableControls` (core/scene_state.h).
void LockControls(bool locked);

/// The local avatar's `noControl`.
void HoldAvatar(bool held);
/// Dims the scene outdoors only: indoors it stays bright.
void DimOutdoors(bool dimmed);
void PlayPanelSound(bool open);

/// For a panel under which nothing in the scene can be touched. Plays the panel sound.
void SetModal(bool open);
/// For a panel under which the avatar and the view stand still.
void SetAvatarModal(bool open);

}  // namespace roam
