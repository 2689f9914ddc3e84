// The player's record as the rules of src/core see it.

#include <algorithm>

#include "backend/backend_hub.h"
#include "platform/lists.h"

namespace roam {
namespace {

/// In the order of CharacterPart.
constexpr std::string BackendCharacter::*kLookParts[] = {
    &BackendCharacter::body,  &BackendCharacter::face, &BackendCharacter::hair,      &BackendCharacter::clothing,
    &BackendCharacter::shoes, &BackendCharacter::hat,  &BackendCharacter::accessory, &BackendCharacter::necklace};

}  // namespace

void BackendHub::ReachTreehouseTutorialStep(int step) {
    user.treehouse_tutorial_state = std::max(user.treehouse_tutorial_state, step);
}

std::string BackendHub::LookPart(int part) const {
    return character.*kLookParts[HasIndex(kLookParts, part) ? part : 0];
}

void BackendHub::SetLookPart(int part, std::string_view id) {
    if (HasIndex(kLookParts, part)) character.*kLookParts[part] = id;
}

}  // namespace roam
