#pragma once

#include <utility>

#include "core/character_part.h"
#include "platform/text.h"

/// The names of the values in an item's save record. They are in players' files, and must not change.
namespace roam::keys {

// Where it is in its scene
inline constexpr const char* kX = "posx";
inline constexpr const char* kY = "posy";
inline constexpr const char* kScaleX = "scalex";
inline constexpr const char* kScaleY = "scaley";
inline constexpr const char* kElevation = "elevation";
inline constexpr const char* kSurface = "onsurface";
inline constexpr const char* kPoolMark = "pool_area_";  ///< In a kSurface value: it stands in that pool.
inline constexpr const char* kCarrier = "movesurface";
inline constexpr const char* kHolder = "attached_to_doll";
inline constexpr const char* kHand = "hand";
inline constexpr const char* kLeft = "left";
inline constexpr const char* kRight = "right";
inline constexpr const char* kFrame = "currentsprite";
inline constexpr const char* kRoom = "room";
inline constexpr const char* kGarment = "clothingitem";

// What a doll holds and wears
inline std::string Held(int slot) { return Concat("attached", slot); }
inline std::string HeldTemplate(int slot) { return Concat("attachedprefab", slot); }
inline constexpr const char* kHair = "hair";
inline constexpr const char* kHairItem = "hairitem";
inline constexpr const char* kHairDye = "hairoverride";
inline constexpr const char* kEmotion = "emotion";
inline constexpr std::pair<const char*, CharacterPart> kWorn[] = {{"clothing", CharacterPart::CLOTHING},
                                                                  {"hat", CharacterPart::HAT},
                                                                  {"glasses", CharacterPart::ACCESSORY},
                                                                  {"necklace", CharacterPart::NECKLACE},
                                                                  {"shoes", CharacterPart::SHOE}};

}  // namespace roam::keys
