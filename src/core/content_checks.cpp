// What `roam-play --check-content` asks of the catalogue and the configuration.

#include "core/catalogue/catalogue.h"
#include "core/config/configuration.h"
#include "core/table_text.h"
#include "platform/lists.h"
#include "platform/render/sprite.h"
#include "platform/resources/content_check.h"
#include "platform/text.h"

namespace roam {
namespace {

constexpr std::string_view kTypesWithoutPicture[] = {"building",  "minigame",  "doll",         "baby",
                                                     "doll_head", "doll_face", "doll_eyeglass"};
constexpr std::string_view kWearables[] = {"clothing", "shoe", "hat", "hair", "accessory", "eyeglasses"};

void CheckItem(const ItemDescriptor& item, LocalItemData& catalogue, ContentReport& report) {
    const auto needPicture = [&](const std::string& path) {
        if (!Load<Sprite>(path)) report.Problem(Concat("item ", item.itemID, " has no picture ", path));
    };
    if (!Includes(kTypesWithoutPicture, item.type)) needPicture(item.PicturePath());
    // Hair is drawn with a second picture, named like the first with "_top" added, so both must
    // exist.
    if (item.type == "hair") needPicture(item.PicturePath() + "_top");
    // The wearable types share one label, so a hat and a shoe with the same skin count as a
    // repeat, not just two hats.
    if (Includes(kWearables, item.type)) report.Unique("skin of a wearable", item.animationSkin);
    if (!item.prereqirement.empty() && !catalogue.GetItemDescriptor(item.prereqirement)) {
        report.Problem(Concat("item ", item.itemID, " needs the unknown item ", item.prereqirement));
    }
    // The underscore matters: parts such as "doll_head" must name a known doll, while an item of
    // type "doll" is not asked for one.
    if (item.type.starts_with("doll_") && !catalogue.GetDollTierDescriptor(item.dollID)) {
        report.Problem(Concat("item ", item.itemID, " belongs to the unknown doll '", item.dollID, "'"));
    }
}

void CheckCatalogue(ContentReport& report) {
    // The catalogue is a component and needs an object to live on, so a temporary one is made here
    // and destroyed at the end.
    const Ref<Object> holder = Object::Create("catalogue under check");
    holder->SetActive(false);
    LocalItemData& catalogue = *holder->Add<LocalItemData>();
    catalogue.ReadTables(FindPackagedText, [&](const std::string& path, int line, const std::string& text) {
        report.place = Concat(path, ".txt:", line);
        report.Problem(text);
    });

    // The callback above may have left the place at the last faulty line, so it is set anew before
    // the items are checked.
    report.place = "packages";
    for (const ItemDescriptor* item : catalogue.items) {
        // Of the hair below VIP rarity, only the items ending in "_common0" are checked:
        // "x_common0" is, "x_common1" is not. VIP hair is checked whatever its ending.
        const bool furtherColor =
            item->type == "hair" && item->rarity < kRarityVIP && !item->itemID.ends_with("_common0");
        if (!furtherColor) report.Try([&] { CheckItem(*item, catalogue, report); });
    }
    report.place = "packages/town.txt";
    for (const auto& [id, location] : catalogue.town_levels) {
        if (location.missionA.empty() || location.missionB.empty()) report.Problem(id + " lacks a mission text");
    }
    holder->Destroy();
}

Json PackagedDocument(std::string_view name, ContentReport& report) {
    // The place set here outlasts the call, so what the caller reports next is filed under this
    // document. A document that is missing or does not parse is reported and returned as null, and
    // the caller's checks still run on it.
    report.place = name;
    const Json document = Json::Parse(RemoteConfiguration::LoadConfigFromResources(name)).value_or(Json());
    if (!document.IsObject()) report.Problem("it is not a JSON object");
    return document;
}

void CheckConfiguration(ContentReport& report) {
    PackagedDocument(RemoteConfiguration::kTuningName, report);
    if (!RemoteConfiguration::IsUsableGeneralDocument(PackagedDocument(RemoteConfiguration::kGeneralName, report))) {
        report.Problem("min_version is not a version");
    }

    const Json document = PackagedDocument(RemoteConfiguration::kBalanceName, report);
    // LoadSetupFromFile accepts only a copy whose version equals kBalanceVersion. A packaged
    // balance with another version would be passed over at run time and the defaults used in its
    // place.
    if (document["general"]["config_version"].AsText() != RemoteConfiguration::kBalanceVersion) {
        report.Problem(Concat("config_version must be ", RemoteConfiguration::kBalanceVersion));
    }
    // The document is read into a balance of its own, so the check does not touch the one the game
    // plays with.
    BackendConfiguration balance;
    const std::string fault = balance.ReadDocument(document, BackendConfiguration::Source::Text);
    if (!fault.empty()) report.Problem(fault);
    for (const levelup_reward& row : balance.levelup_rewards) {
        if (!row.reward_box) report.Problem(Concat("the reward of level ", row.iLevel, " names no box"));
    }
}

// Nothing calls the two checks directly; constructing these objects during static initialization
// hands them over.
const ContentCheck kCheckCatalogue(CheckCatalogue);
const ContentCheck kCheckConfiguration(CheckConfiguration);

}  // namespace
}  // namespace roam
