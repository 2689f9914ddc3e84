#pragma once

#include "platform/resources/node.h"
#include "platform/skeleton/skeleton_data.h"

namespace roam {

/// Adds the bones, slots and animations of one file.
void ReadRigSections(Rig& rig, const Node& file);
/// Adds the skins of one file.
void ReadSkins(SkeletonData& data, const Node& file);
/// From the keys `at`, `angle`, `scale` and `mirror`.
Affine ReadPlacement(const Node& map);

}  // namespace roam
