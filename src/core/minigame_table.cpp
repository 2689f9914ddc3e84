/*
 * Reads the YAML rows of the minigame folder into MinigameRow values and answers lookups over
 * them. Each lookup goes through AllRows, which reads every row of every file, so bad content in
 * one game's row also stops a lookup for another game. No parsed row is kept here between calls:
 * the caller gets a row of its own, and a lookup costs as much as the whole table.
 */
#include "core/minigame_table.h"

#include "platform/resources/content.h"
#include "platform/text.h"

namespace roam {
namespace {

constexpr std::string_view kFolder = "minigames";

MinigameReward ReadReward(const Node& node) {
    const std::vector<Node>& items = node.Items();
    // The length is checked before the indexed reads below, which need exactly five entries: [10,
    // 5, 30, 8, 1] becomes 10 coins, 5 xp and chances of 30, 8 and 1.
    if (items.size() != 5) node.Fail("a reward is [coin, xp, common, rare, epic]");
    for (const Node& item : items) {
        if (item.AsInt() < 0) item.Fail("a reward is not negative");
    }
    return {items[0].AsInt(), items[1].AsInt(), items[2].AsInt(), items[3].AsInt(), items[4].AsInt()};
}

ResultsLayout ReadLayout(const Node& node) {
    const std::optional<ResultsLayout> layout = ResultsLayoutNamed(node.AsText());
    if (!layout) node.Fail("no results layout is called " + node.AsText());
    return *layout;
}

MinigameRow ReadRow(const std::string& game, const Node& node) {
    // A key read below must also stand in this list. Optional keys are tested with Has, so that an
    // absent one leaves the default of MinigameRow in place.
    node.AllowOnly({"scene", "seats", "lobby", "characters", "mission", "analytics", "rewards", "tokens", "bonus",
                    "countUp", "results", "parent", "title", "atTable", "firstMission", "doorGrows"});
    MinigameRow row;
    row.game = game;
    if (node.Has("scene")) row.scene = node["scene"].AsText();
    row.seats = node.Require("seats").AsInt();
    if (row.seats < 1) node["seats"].Fail("a game has a seat at least");
    row.lobby = node.Require("lobby").AsBool();
    if (node.Has("characters")) row.characters = node["characters"].AsInt();
    if (node.Has("mission")) row.mission = node["mission"].AsText();
    if (node.Has("analytics")) row.analytics = node["analytics"].AsText();
    for (const Node::Entry& reward : node["rewards"].Entries()) row.rewards[reward.key] = ReadReward(reward.value);
    if (const Node tokens = node["tokens"]) {
        tokens.AllowOnly({"min", "per", "each"});
        row.tokensMin = tokens.Require("min").AsInt();
        row.tokensPer = tokens.Require("per").AsInt();
        row.tokensEach = tokens.Require("each").AsInt();
        // PassTokens divides by this value, so zero must not get through.
        if (row.tokensPer < 1) tokens["per"].Fail("tokens come per a score of 1 at least");
    }
    if (node.Has("bonus")) row.bonus = node["bonus"].AsFloat();
    if (node.Has("countUp")) row.countUp = node["countUp"].AsBool();
    if (node.Has("title")) row.title = node["title"].AsText();
    if (node.Has("atTable")) row.atTable = node["atTable"].AsBool();
    if (node.Has("firstMission")) row.firstMission = node["firstMission"].AsBool();
    if (node.Has("doorGrows")) row.doorGrows = node["doorGrows"].AsBool();
    if (const Node results = node["results"]) {
        if (results.IsMap()) {
            for (const Node::Entry& ending : results.Entries()) row.results[ending.key] = ReadLayout(ending.value);
        } else {
            // A lone layout is filed under the empty name, and Layout then gives it for whatever
            // ending is asked.
            row.results[""] = ReadLayout(results);
        }
    }
    return row;
}

/// Every row of every file, in file order; a name given twice is bad content.
std::vector<MinigameRow> AllRows() {
    std::vector<MinigameRow> rows;
    for (const std::string& path : Content::List(kFolder, ".yaml")) {
        for (const Node::Entry& entry : Content::Yaml(path).Entries()) {
            // The rows gathered so far include those of earlier files, so a name is unique across
            // the folder and not just within its file.
            for (const MinigameRow& row : rows) {
                if (row.game == entry.key) entry.value.Fail("the minigame " + entry.key + " has a row already");
            }
            rows.push_back(ReadRow(entry.key, entry.value));
        }
    }
    return rows;
}

}  // namespace

std::optional<MinigameReward> MinigameRow::Reward(std::string_view outcome) const {
    const auto found = rewards.find(outcome);
    return found == rewards.end() ? std::nullopt : std::optional(found->second);
}

int MinigameRow::PassTokens(int score) const {
    // The whole-number division comes before the multiplication, so only full steps of the score
    // pay. With min 10, per 5 and each 2, a score of 14 makes 14 / 5 = 2 steps and 4 tokens; a
    // score of 9 is below the minimum and makes none.
    return tokensMin > 0 && score >= tokensMin ? score / tokensPer * tokensEach : 0;
}

std::optional<ResultsLayout> MinigameRow::Layout(std::string_view ending) const {
    if (const auto own = results.find(ending); own != results.end()) return own->second;
    // This holds for a single named ending too. With two or more entries, an ending that is not
    // listed gets no layout.
    if (results.size() == 1) return results.begin()->second;
    return std::nullopt;
}

std::optional<MinigameRow> MinigameTable::Find(std::string_view game) {
    // Only the wanted name is lowered, so a key in the content has to be in lower case to be
    // found.
    const std::string wanted = ToLower(std::string(game));
    for (MinigameRow& row : AllRows()) {
        if (row.game == wanted) return std::move(row);
    }
    return std::nullopt;
}

// When several rows set the flag, the order of files and of rows within them decides.
std::optional<MinigameRow> MinigameTable::FirstWith(bool MinigameRow::*flag) {
    for (MinigameRow& row : AllRows()) {
        if (row.*flag) return std::move(row);
    }
    return std::nullopt;
}

std::optional<MinigameRow> MinigameTable::OfScene(std::string_view scene) {
    // Games still to come have an empty scene, and an empty query would match the first of them.
    if (scene.empty()) return std::nullopt;
    for (MinigameRow& row : AllRows()) {
        if (row.scene == scene) return std::move(row);
    }
    return std::nullopt;
}

}  // namespace roam
