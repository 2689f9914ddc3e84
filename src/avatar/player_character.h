#pragma once

#include "avatar/avatar_look.h"

namespace roam {

class DollhouseRoom;

/// What the folders below the player's know of a character that walks or stands in for a player, and set on it: its
/// look (the base), who it is, where it is held, the room that it is in, what it holds and the play that it counts.
/// The player controller (`PlayerControlMain`, player/player_controller.h) is the one.
class PlayerCharacter : public AvatarLook {
public:
    /// The character of the scene's `localPlayer`; null when there is none.
    static Ref<PlayerCharacter> Local();

    std::string characterName;
    bool isNonMovingAI = false;
    bool noControl = false;          ///< It neither walks nor scrolls, and is held at `targetPosition`.
    Vec3 targetPosition;             ///< Where it walks to, or is held.
    Ref<DollhouseRoom> currentRoom;  ///< What is dragged stays inside it.
    Ref<Object> draggedItem;         ///< The yard editor's.

    bool IsAnyItemInHand() const { return static_cast<bool>(ReturnInHandItem()); }
    /// What the last finger that holds anything holds.
    virtual Ref<Object> ReturnInHandItem() const = 0;
    /// Whether any finger holds that.
    virtual bool IsHolding(const Object& thing) const = 0;
    /// Counts a bit of play at that spot, and drops hearts when they are due, or at once with `bForce`.
    virtual void Activity(Vec3 pos, bool bForce = false, bool bClicked = false, bool bFromScratchCard = false,
                          bool bInstant = false) = 0;
};

}  // namespace roam
