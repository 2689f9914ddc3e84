#pragma once

#include <vector>

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class DollhouseItem;

/// On a coin: put into a slot of the piggy bank, it drops in with a clink, once until the bank breaks and lets it go.
class dollhouse_coin : public Component {
public:
    static void Describe(Type<dollhouse_coin>& type);

    Ref<DollhouseItem> piggy;  ///< The bank, which takes the trigger "coin"; none for a coin away from it.
    Asset<Sound> drop;
    std::vector<Ref<Object>> surfaces;  ///< The bank's slots.
    bool inside = false;

    void Start() override;
    void Update() override;

private:
    void LetGo(DollhouseItem& coin);
    void OpenSlots(bool open) const;
};

/// The piggy bank's own list of its coins and slots.
class dollhouse_piggybank : public Component {
public:
    static void Describe(Type<dollhouse_piggybank>& type);

    std::vector<Ref<Object>> coins;
    std::vector<Ref<Object>> surfaces;
    Ref<Object> piggy;
};

}  // namespace roam
