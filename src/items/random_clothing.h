#pragma once

#include "platform/scene/component.h"

namespace roam {

class DollhouseItem;

/// Gives the loose garments, shoes and hats of a scene a random look when it starts.
class RandomClothingController : public Component {
public:
    static void Describe(Type<RandomClothingController>& type);

    std::vector<Ref<DollhouseItem>> items;
    std::vector<Ref<DollhouseItem>> specItems;  ///< Dressed only on request.
    /// Their twins, while the scene is a shared room.
    std::vector<Ref<DollhouseItem>> itemsMulti;
    std::vector<Ref<DollhouseItem>> specItemsMulti;
    /// Item ids.
    std::vector<std::string> availableShoes;
    std::vector<std::string> availableClothes;
    std::vector<std::string> availableHats;

    void GenerateRandomClothings();
    void GenerateSpecRandomClothings();

    void Start() override { GenerateRandomClothings(); }

private:
    void Dress(const std::vector<Ref<DollhouseItem>>& list) const;
};

}  // namespace roam
