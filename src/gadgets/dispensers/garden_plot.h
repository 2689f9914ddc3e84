#pragma once

#include <string>
#include <vector>

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Animator;

/// A garden plot of the preschool: while its flower is watered the plot grows, and its animation puts a plant at the
/// spawn point. Another grows only once that one has been picked.
class preschool_garden_watering : public Component {
public:
    static void Describe(Type<preschool_garden_watering>& type);

    Ref<Animator> flower;  ///< Its bool "watering".
    Ref<Animator> plot;    ///< Bools "watered" and "spawnOccupied".
    Ref<Object> plant;
    Ref<Object> spawnPoint;
    Asset<Sound> spawnSound;
    bool spawnOccupied = false;
    std::vector<std::string> itemList;  ///< The plants' templates.

    /// For the plot's animation: grows plant `i` of the list.
    void SpawnPlant(int i);
    /// For the plot's animation: takes the plant away.
    void Destroy();

    void Update() override;
};

}  // namespace roam
