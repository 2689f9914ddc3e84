#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace roam::player_names {

/// How another player's doll is shown when its name is not one that the game could have made.
inline constexpr char kNameless[] = "A player";

/// The game's three lists of name words, from the avatar template. Throws ContentError when they are missing.
const std::vector<std::vector<std::string>>& Words();

/// Whether the game could have made a doll's name: three words, one of each list in turn, with a space between them,
/// or the name of a doll of the catalogue. Nothing else is shown to another player, so nobody can write a message
/// into a name.
bool IsDollName(std::string_view name);

/// The name to show of another player's doll.
std::string ShownDollName(std::string_view name);

/// A public name for an account: a word of each list and a number, run together ("HappyRedPanda42"). `below(n)`
/// draws a number from 0 to n - 1.
std::string MakePublicName(const std::function<uint32_t(uint32_t)>& below);

/// The form in which public names are compared, so that a friend is found however the name is typed: lower case,
/// without spaces.
std::string NameKey(std::string_view name);

}  // namespace roam::player_names
