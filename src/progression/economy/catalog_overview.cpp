/*
 * Builds one long page of item tiles from the catalogue, with a caption above the rows of each
 * group that has items. Start gathers the groups first, then places them from the top down while
 * it adds up the counted items and their prices. The summary is made last because it needs those
 * sums.
 */
#include "progression/economy/catalog_overview.h"

#include "avatar/panels/item_tile.h"
#include "core/catalogue/catalogue.h"
#include "platform/scene/template.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"

namespace roam {
namespace {

constexpr int kGiftDays = 10;
constexpr int kTiers = 7;
// The leading space separates the name from the "Start" or tier number before it, as in "Tier 3
// Rare". The index is the rarity asked of the catalogue, so the order matters.
constexpr const char* kRarities[] = {" Common", " Rare", " Epic"};
/// The hearts a player gathers in a day, and the days' head start.
constexpr float kHeartsADay = 25;
constexpr float kExtraDays = 3;

}  // namespace

ROAM_COMPONENT(catalog);

void catalog::Describe(Type<catalog>& type) {
    type.Field("contentObject", &catalog::contentObject).Required();
    type.Field("refItem", &catalog::refItem).Required();
    type.Field("refCaption", &catalog::refCaption).Required();
}

// For 100 items at 500 hearts, the average price is 5, so 25 hearts buy 5 items a day and
// kExtraDays adds 3 more: 100 / 8 = 12.5, cut to 12. The early return keeps zero out of both
// divisions.
int catalog::DaysToGetEverything(int items, int hearts) {
    if (items <= 0 || hearts <= 0) return 0;
    const float perItem = static_cast<float>(hearts) / static_cast<float>(items);
    return static_cast<int>(static_cast<float>(items) / (kHeartsADay / perItem + kExtraDays));
}

void catalog::Start() {
    const Ref<LocalItemData> catalogue = LocalItemData::Instance();
    if (!catalogue) return;
    struct Group {
        std::string name;
        ItemList items;
        bool counted;
    };
    std::vector<Group> groups;
    ItemList gifts;
    for (int day = 1; day <= kGiftDays; ++day) {
        if (const ItemDescriptor* gift = catalogue->GetDescOfDailyGift(day)) gifts.push_back(gift);
    }
    groups.push_back({"Day 1-10 gifts", gifts, true});
    for (int rarity = 0; rarity < 3; ++rarity) {
        groups.push_back({Concat("Start", kRarities[rarity]), catalogue->GetExactItems(-1, rarity, "Start"), false});
    }
    for (int tier = 1; tier <= kTiers; ++tier) {
        for (int rarity = 0; rarity < 3; ++rarity) {
            groups.push_back(
                {Concat("Tier ", tier, kRarities[rarity]), catalogue->GetExactItems(tier, rarity, ""), true});
        }
    }

    float y = kTop;
    int count = 0, hearts = 0;
    for (const Group& group : groups) {
        if (group.items.empty()) continue;
        const Ref<Object> caption = Instantiate(refCaption, {.parent = contentObject});
        Widget::Of(caption)->SetAnchoredPosition({64, y});
        if (const Ref<Label> text = caption->FindInChildren<Label>()) text->SetText(group.name);
        float x = kLeft;
        for (const ItemDescriptor* item : group.items) {
            const Ref<Object> tile = Instantiate(refItem, {.parent = contentObject});
            Widget::Of(tile)->SetAnchoredPosition({x, y});
            if (const Ref<itempanelext> panel = tile->Find<itempanelext>()) panel->SetItem(item, nullptr);
            // Start items are shown, but stay out of the count and the price.
            if (group.counted) {
                ++count;
                hearts += catalogue->GetPrice(item);
            }
            // Tiles stand at x = 400, 700 and so on up to 2200, seven to a row, since 2200 + 300
            // would pass kRight.
            if (x + kStep > kRight) {
                x = kLeft;
                y -= kRow;
            } else {
                x += kStep;
            }
        }
        // A row just filled has already moved y down by 350, so 200 more is enough; a part-filled
        // row has not.
        y -= x == kLeft ? 200 : 500;
    }
    // The caption's own template becomes the summary at the top.
    const Ref<Object> summary = Instantiate(refCaption, {.parent = contentObject});
    Widget::Of(summary)->SetSize({2300, 50});
    Widget::Of(summary)->SetAnchoredPosition({64, -60});
    if (const Ref<Label> text = summary->FindInChildren<Label>()) {
        text->fontSize = 56;
        text->SetText(Concat("Items to Obtain - Normal: ", count, " (price: ", hearts,
                             " hearts)\nDays to get everything: ", DaysToGetEverything(count, hearts)));
    }
    Widget::Of(contentObject)->SetHeight(-y);
}

}  // namespace roam
