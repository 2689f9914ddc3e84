#pragma once

#include <optional>
#include <string>

#include "core/character_part.h"

namespace roam {

/// One part of a look as the player's record holds it: the skin's name, and for body and hair two digits of colour.
struct SavedPart {
    std::string skin;
    /// Nothing for other parts and for a text too short to hold one. Two characters that are no number read as 0.
    std::optional<int> color;

    static SavedPart Parse(CharacterPart part, std::string_view text);
    /// Of the user's own look.
    static SavedPart Read(CharacterPart part);
    /// As the record holds it.
    std::string Text() const;
    void Write(CharacterPart part) const;
};

}  // namespace roam
