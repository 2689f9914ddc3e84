/*
 * Picks the badge entry for a level and describes the entry's fields.
 */
#include "backend/level_definition.h"

#include "platform/lists.h"
#include "platform/render/sprite.h"
#include "platform/scene/type.h"

namespace roam {

void levelDefinition::Describe(Type<levelDefinition>& type) {
    type.Field("badge_sprite", &levelDefinition::badge_sprite);
    type.Field("textColor", &levelDefinition::textColor);
}

const levelDefinition* levelDefinition::ForLevel(const std::vector<levelDefinition>& table, int level) {
    constexpr int kLevelsPerBadge = 3;
    if (table.empty()) return nullptr;
    // Division cuts toward zero, so level 0 gives -1 / 3 + 1 = 1; a table of one entry caps that
    // to 0.
    return &table[std::min(Count(table) - 1, (std::max(level, 0) - 1) / kLevelsPerBadge + 1)];
}

}  // namespace roam
