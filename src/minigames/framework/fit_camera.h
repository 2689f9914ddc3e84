#pragma once

namespace roam {

/// The minigames are laid out for 16:9. On a narrower screen the main camera sees more, so that nothing is cut off.
/// The frame does it as a game's scene wakes (`MinigameFrame`); a camera is fitted once, however often this runs.
void FitMinigameCamera();

}  // namespace roam
