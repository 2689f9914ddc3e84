#include "minigames/arcade/basketball/basketball_player.h"

namespace roam {

// The least that the lobby calls; the game itself grows here.
void BasketballPlayer::DoStart() {}

}  // namespace roam
