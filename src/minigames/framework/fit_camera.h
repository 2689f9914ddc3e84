#pragma once

namespace roam {

/// The minigames are laid out for 16:9. On a narrower screen the main camera sees more, so that nothing is cut off.
void FitMinigameCamera();

}  // namespace roam
