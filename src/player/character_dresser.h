#pragma once

#include <optional>

#include "platform/scene/ref.h"

namespace roam {

class Object;

/// A component of a scene that dresses some of its characters itself, as a game dresses its dancers: the player
/// controller asks the scene's one before it dresses a character as the player's doll.
class CharacterDresser {
public:
    /// Whether `character` is a doll that it dressed; none where it leaves the dressing to the character, as anywhere
    /// else.
    virtual std::optional<bool> DressedDoll(const Ref<Object>& character) const = 0;

protected:
    ~CharacterDresser() = default;
};

}  // namespace roam
