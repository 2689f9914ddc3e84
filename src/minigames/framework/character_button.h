#pragma once

#include <string>
#include <vector>

#include "core/catalogue/records.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Animator;
class Image;
class Label;
class Sprite;

/// One character of the lobby's picker: its icon in the chosen colour, its price in hearts, and a badge for a rare one.
/// A tap picks it, or offers it for sale when it is locked. Its animator has the bool "locked".
class CharacterButton : public Component {
public:
    static void Describe(Type<CharacterButton>& type);

    /// The character number of an item id "prefix_n": n - 1; -1 when n is no number.
    static int CharacterTypeOf(const std::string& itemID);
    static constexpr int kHeartsPerTier = 10;
    static constexpr int kBadgeRarity = 10;

    int characterType = -1;
    Ref<Object> selected;
    bool locked = false;
    Ref<Object> checkMarkObject;
    Ref<Object> badgeObject;
    Ref<Image> itemImage;
    bool isLoaded = false;
    ItemDescriptor itemDescriptor;
    Ref<Label> priceText;
    std::string fileName;
    std::vector<std::string> suffixes;  ///< One for each colour.

    void SetItem(const ItemDescriptor& _desc);
    void Refresh();
    void CallCharacterSelect();

    void Wake() override;
    void Update() override;

private:
    Ref<Animator> animator;
    AssetRequest<Sprite> loadOperation;
};

}  // namespace roam
