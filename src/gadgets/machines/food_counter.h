#pragma once

#include <string>
#include <vector>

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class DollhouseSurface;
class Sound;

/// The preschool's food counter: a tap on one of its food buttons makes that food at the spawn point, and first puts
/// back whatever was left in the oven. No new food comes while the last one still lies where it was made.
class Dollhouse_Preschool_FoodMachine : public Component {
public:
    static void Describe(Type<Dollhouse_Preschool_FoodMachine>& type);

    std::vector<Ref<Object>> foodButtons;  ///< With colliders.
    std::vector<std::string> itemList;     ///< Templates, one for each button.
    Ref<Object> spawnPoint;
    Asset<Sound> spawnSound;
    Ref<DollhouseSurface> ovenSurface;

    Ref<Object> Waiting() const { return food; }
    /// What a press on button `index` does.
    void Press(int index);

    void Update() override;

private:
    Ref<Object> food;  ///< The last one made, while it waits at the spawn point.
    bool spawnOccupied = false;
};

}  // namespace roam
