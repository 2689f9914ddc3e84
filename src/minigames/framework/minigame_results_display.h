#pragma once

#include <string>

#include "platform/scene/component.h"

namespace roam {

class Image;
class Label;

/// One row of a ranked game's results: a player's name, place and picture.
class MinigameResultsDisplay : public Component {
public:
    static constexpr int kPlaces = 6;

    static void Describe(Type<MinigameResultsDisplay>& type);

    Ref<Label> playerName;
    Ref<Label> place;
    Ref<Image> characterRenderer;

    void SetPlaceDisplay(int _place);
    /// The term of a place, 1 to 6; empty for any other.
    static std::string Place(int _place);
};

}  // namespace roam
