/*
 * Looks up one minigame's settings in the YAML files of the content folder. `Find` goes through
 * the files again for each request and passes the matching entry to `ReadRow`, which checks the
 * values and fills a `MinigameRow`. The row then answers by itself what an outcome earns and how
 * many tokens a score brings.
 */
#include "minigames/framework/minigame_table.h"

#include "platform/resources/content.h"
#include "platform/text.h"

namespace roam {
namespace {

constexpr std::string_view kFolder = "minigames";

MinigameReward ReadReward(const Node& node) {
    const std::vector<Node>& items = node.Items();
    // The size is checked first because the return below indexes all five items.
    if (items.size() != 5) node.Fail("a reward is [coin, xp, common, rare, epic]");
    for (const Node& item : items) {
        if (item.AsInt() < 0) item.Fail("a reward is not negative");
    }
    return {items[0].AsInt(), items[1].AsInt(), items[2].AsInt(), items[3].AsInt(), items[4].AsInt()};
}

MinigameRow ReadRow(const std::string& game, const Node& node) {
    // A new setting must be added to this list as well as read below.
    node.AllowOnly(
        {"scene", "seats", "lobby", "characters", "mission", "analytics", "rewards", "tokens", "bonus", "countUp"});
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
    // The block is optional, but once present it must give all three numbers.
    if (const Node tokens = node["tokens"]) {
        tokens.AllowOnly({"min", "per", "each"});
        row.tokensMin = tokens.Require("min").AsInt();
        row.tokensPer = tokens.Require("per").AsInt();
        row.tokensEach = tokens.Require("each").AsInt();
        // `PassTokens` divides by this number, so zero must not get through.
        if (row.tokensPer < 1) tokens["per"].Fail("tokens come per a score of 1 at least");
    }
    if (node.Has("bonus")) row.bonus = node["bonus"].AsFloat();
    if (node.Has("countUp")) row.countUp = node["countUp"].AsBool();
    return row;
}

}  // namespace

std::optional<MinigameReward> MinigameRow::Reward(std::string_view outcome) const {
    const auto found = rewards.find(outcome);
    return found == rewards.end() ? std::nullopt : std::optional(found->second);
}

int MinigameRow::PassTokens(int score) const {
    // Integer division counts only full steps: with min 10, per 5 and each 2, a score of 17 gives
    // 17 / 5 * 2 = 6, and a score of 9 gives 0.
    return tokensMin > 0 && score >= tokensMin ? score / tokensPer * tokensEach : 0;
}

std::optional<MinigameRow> MinigameTable::Find(std::string_view game) {
    // Only the wanted name is lowered, so a key written with capitals in a file is not found.
    const std::string wanted = ToLower(std::string(game));
    std::optional<MinigameRow> found;
    for (const std::string& path : Content::List(kFolder, ".yaml")) {
        for (const Node::Entry& entry : Content::Yaml(path).Entries()) {
            if (entry.key != wanted) continue;
            // The search goes on after a match, so that a second row for the same game is noticed,
            // even in another file.
            if (found) entry.value.Fail("the minigame " + wanted + " has a row already");
            found = ReadRow(entry.key, entry.value);
        }
    }
    return found;
}

}  // namespace roam
