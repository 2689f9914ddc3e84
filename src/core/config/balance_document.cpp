// Reads the balance from its JSON document.

#include "core/catalogue/catalogue.h"
#include "core/config/balance.h"
#include "core/table_text.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/storage/json.h"

namespace roam {
namespace {

using Source = BackendConfiguration::Source;

// Lets through single values only. Null, an object or a list throws, which ends the whole reading,
// so use it for members that a document must have.
std::string TextOf(const Json& object, std::string_view key) {
    const Json& value = object[key];
    if (value.IsNull() || value.IsObject() || value.IsArray()) throw MalformedValue(Concat("no value for ", key));
    return value.AsText();
}

int IntOf(const Json& object, std::string_view key) { return RequireInt(TextOf(object, key)); }

// Case and outer blanks do not matter, so " True " counts as true. Any other word throws instead
// of passing for false.
bool FlagOf(const Json& value) {
    const std::string text = ToLower(Trim(value.AsText()));
    if (text != "true" && text != "false") throw MalformedValue(Concat("'", text, "' is neither true nor false"));
    return text == "true";
}

/// One pass over a document. Each step throws MalformedValue at the first fault.
class DocumentReader {
public:
    DocumentReader(BackendConfiguration& cfg, Source source) : cfg(cfg), source(source) {}

    // The table below sets the order, not the document. A section that is absent leaves its part
    // of the record as it was, so level rewards without a "reward_boxes" section draw on the boxes
    // already held.
    void Read(const Json& document) {
        // Level rewards name reward boxes, so the order matters.
        static constexpr std::pair<std::string_view, void (DocumentReader::*)(const Json&)> kSections[] = {
            {"general", &DocumentReader::ReadLimits},
            {"xplevels", &DocumentReader::ReadLevels},
            {"prefixmessages", &DocumentReader::ReadPhrases},
            {"overrides", &DocumentReader::ReadItemOverrides},
            {"overrides_towndesc", &DocumentReader::ReadTownOverrides},
            {"storeslots", &DocumentReader::ReadStores},
            {"itemcost", &DocumentReader::ReadPrices},
            {"event_filter", &DocumentReader::ReadEventFilter},
            {"reward_boxes", &DocumentReader::ReadRewardBoxes},
            {"level_rewards", &DocumentReader::ReadLevelRewards}};
        ExpectObject(document);
        for (const auto& [name, read] : kSections) {
            if (document.Has(name)) (this->*read)(document[name]);
        }
    }

private:
    static void ExpectObject(const Json& value) {
        if (!value.IsObject()) throw MalformedValue("an object was expected");
    }

    /// A text must have the form that is asked for; the database has no forms, and drops what is empty.
    std::vector<Json::Member> Children(const Json& value, Json::Kind form = Json::Kind::Object) const {
        // A text must match the form exactly, so an object in place of a list is a fault. From the
        // database the form is ignored, and null passes as a section with no children.
        const bool fits =
            source == Source::Text ? value.GetKind() == form : value.IsObject() || value.IsArray() || value.IsNull();
        if (!fits) throw MalformedValue(form == Json::Kind::Array ? "a list was expected" : "an object was expected");
        std::vector<Json::Member> children = value.Members();
        // List items get their position as key, "0", "1" and so on, so that callers can walk lists
        // and objects in the same way.
        for (const Json& item : value.Items()) children.push_back({Concat(Count(children)), item});
        return children;
    }

    void ReadLimits(const Json& section) {
        ExpectObject(section);
        // A missing key keeps the current limit, while a key with a malformed number throws.
        // Limits read before it are already changed by then.
        const auto read = [&](std::string_view key, int& limit) {
            if (section.Has(key)) limit = IntOf(section, key);
        };
        read("level_limit", cfg.level_limit);
        read("daily_xp_limit", cfg.daily_xp_limit);
        read("daily_item_limit", cfg.daily_item_limit);
        read("daily_mission_limit", cfg.daily_mission_limit);
    }

    void ReadLevels(const Json& section) {
        ExpectObject(section);
        if (!section.Has("Levels")) return;
        const auto levels = Children(section["Levels"], Json::Kind::Array);
        // The old table goes only after the list has proved to have the right form. Sizing it to
        // the number of levels keeps the index below in range, since it advances at most once for
        // each level.
        cfg.xpPerLevel.assign(levels.size(), 0);
        int filled = 0;
        for (const auto& [key, level] : levels) {
            if (level.Has("XP")) cfg.xpPerLevel[filled++] = IntOf(level, "XP");
        }
        Log::Debug("Levels: ", Count(levels));
    }

    void ReadPhrases(const Json& section) {
        // For a text the section is passed over whole, so the phrases in the record stay.
        if (source != Source::Database) return;
        // Fetched before the clearing, so that a section of the wrong kind throws while the old
        // phrases are still there.
        const auto phrases = Children(section);
        cfg.PrefixMessages.clear();
        for (const auto& [key, phrase] : phrases) cfg.PrefixMessages.push_back(phrase.AsText());
        Log::Debug("Preset phrases: ", Count(phrases));
    }

    void ReadItemOverrides(const Json& section) { Override(section, &LocalItemData::OverrideItem); }
    void ReadTownOverrides(const Json& section) { Override(section, &LocalItemData::OverrideTownDesc); }

    // The rows travel as one text, so "a|b" makes two calls of the given catalogue method. Without
    // "data", or while no catalogue exists, the section has no effect.
    static void Override(const Json& section, void (LocalItemData::*apply)(std::string_view)) {
        ExpectObject(section);
        if (!section.Has("data") || !LocalItemData::Instance()) return;
        const auto rows = Split(TextOf(section, "data"), '|');
        Log::Debug("Override rows: ", Count(rows));
        for (const std::string& row : rows) {
            Log::Debug("Override: ", row);
            (*LocalItemData::Instance().*apply)(row);
        }
    }

    // Level, odds and items must all be present, or the slot throws. Unreadable numbers inside the
    // odds are milder and count as 0.
    storeslot ReadSlot(const Json& entry) const {
        storeslot slot{IntOf(entry, "Level"), BackendConfiguration::ParseOdds(TextOf(entry, "Odds"))};
        for (const auto& [key, item] : Children(entry["items"], Json::Kind::Array)) {
            slot.items.push_back({TextOf(item, "Theme"), IntOf(item, "Tier")});
        }
        return slot;
    }

    // The child's key is the store's name; the keys of the slots are dropped and only their order
    // is kept. A store joins the list once all its slots are read, so a fault leaves the earlier
    // stores and drops the one in progress.
    void ReadStores(const Json& section) {
        cfg.stores.clear();
        for (const auto& [name, slots] : Children(section)) {
            storeslots store{name};
            for (const auto& [key, entry] : Children(slots)) store.slots.push_back(ReadSlot(entry));
            Log::Debug("Store ", name, ": ", Count(store.slots), " slots");
            cfg.stores.push_back(std::move(store));
        }
        Log::Debug("Stores: ", Count(cfg.stores));
    }

    void ReadPrices(const Json& section) {
        cfg.prices.clear();
        for (const auto& [key, entry] : Children(section)) {
            // The fields follow the order of itemcost, and the entry's key is not used.
            cfg.prices.push_back({IntOf(entry, "Tier"), IntOf(entry, "Rarity"), IntOf(entry, "Price")});
        }
        Log::Debug("Prices: ", Count(cfg.prices));
    }

    // Maps an event's name to whether it is sent, and keeps just the names marked false: {"a":
    // true, "b": false} leaves "b".
    void ReadEventFilter(const Json& section) {
        cfg.event_filter.clear();
        for (const auto& [name, sent] : Children(section)) {
            if (FlagOf(sent)) continue;
            Log::Debug("Event disabled: ", name);
            cfg.event_filter.push_back(name);
        }
        Log::Debug("Disabled events: ", Count(cfg.event_filter));
    }

    static rewardboxitem ReadBoxEntry(const Json& entry) {
        rewardboxitem item;
        // A missing value throws, but a text that is not a number gives 0, so the entry stays in
        // its box with no chance of its own.
        item.odds = ParseFloat(TextOf(entry, "Odds")).value_or(0);
        item.iRarity = IntOf(entry, "Rarity");
        item.iTier = IntOf(entry, "Tier");
        item.sStoreName = TextOf(entry, "StoreName");
        item.sType = TextOf(entry, "Type");
        // An empty type is how the record says that every type will do.
        if (item.sType == "any") item.sType.clear();
        return item;
    }

    void ReadRewardBoxes(const Json& section) {
        cfg.rewardboxes.clear();
        for (const auto& [boxKey, entry] : Children(section)) {
            // The id is the box's position in the list: the first box gets 0, the next 1.
            rewardbox box{Count(cfg.rewardboxes), IntOf(entry, "BoxTier"), IntOf(entry, "BoxRarity")};
            for (const auto& [key, item] : Children(entry["items"])) box.items.push_back(ReadBoxEntry(item));
            cfg.rewardboxes.push_back(std::move(box));
        }
        // Scaling needs the sum of a whole box, so it waits until the entries are in. Level
        // rewards copy their boxes later and thus get the scaled odds.
        cfg.NormalizeRewardBoxOdds();
        Log::Debug("Reward boxes: ", Count(cfg.rewardboxes));
    }

    void ReadLevelRewards(const Json& section) {
        cfg.levelup_rewards.clear();
        for (const auto& [key, row] : Children(section)) {
            // The level is the row's position counted from 1, not a value in the document, so the
            // order of the rows matters. When no box has that tier and rarity, the reward keeps
            // its coins and has no box.
            cfg.levelup_rewards.push_back({Count(cfg.levelup_rewards) + 1, IntOf(row, "Coins"),
                                           cfg.GetBox(IntOf(row, "BoxTier"), IntOf(row, "BoxRarity"))});
        }
        Log::Debug("Level rewards: ", Count(cfg.levelup_rewards));
    }

    // Sections write straight into the caller's record. Nothing is rolled back when a later one
    // throws.
    BackendConfiguration& cfg;
    Source source;
};

}  // namespace

// The reader's faults become text here. Other kinds of exception pass through to the caller.
std::string BackendConfiguration::ReadDocument(const Json& document, Source source) {
    try {
        DocumentReader(*this, source).Read(document);
        return "";
    } catch (const MalformedValue& fault) {
        return fault.what();
    }
}

}  // namespace roam
