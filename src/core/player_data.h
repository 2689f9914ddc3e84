#pragma once

#include "core/catalogue/records.h"

namespace roam {

class BackendConfiguration;

/// What the rules of src/core ask about the player. Whatever is not up yet answers as for a new player.
class PlayerData {
public:
    static const BackendConfiguration& Balance();
    static DateTime UtcNow();
    static int Level();
    static ItemDescriptor::Gender Gender();
    static bool Owns(const std::string& itemID);
    /// The item has no prerequisite, or the player owns it.
    static bool MayHave(const ItemDescriptor& item) { return item.prereqirement.empty() || Owns(item.prereqirement); }
    /// Adds one to the inventory and saves it.
    static void Give(const ItemDescriptor& item);
    /// Logs it when today's drops are used up.
    static bool HasItemDropLeft();
    /// A whole number of the game data; -1 when absent.
    static int GameData(const std::string& key);
};

}  // namespace roam
