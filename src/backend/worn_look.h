#pragma once

#include <string>

#include "core/character_part.h"

namespace roam {

/// A doll's look as the statistics of what is worn read it, once a frame: the look of the HUD's target doll
/// (`CharacterRenderer`, avatar/character_renderer.h) is one.
class WornLook {
public:
    /// The catalogue id of the doll that it shows.
    virtual std::string WornDollID() const = 0;
    /// The skin worn in that part; "" for none.
    virtual std::string WornPart(CharacterPart part) const = 0;

protected:
    ~WornLook() = default;
};

}  // namespace roam
