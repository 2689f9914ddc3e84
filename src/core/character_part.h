#pragma once

#include <array>
#include <string_view>

namespace roam {

/// What a look is made of. The numbers are saved and sent. ACCESSORY is the eyeglasses.
enum class CharacterPart { BODY, FACE, HAIR, CLOTHING, SHOE, HAT, ACCESSORY, NECKLACE, _COUNT };

inline constexpr int kPartCount = static_cast<int>(CharacterPart::_COUNT);
constexpr int PartNumber(CharacterPart part) { return static_cast<int>(part); }

/// The order in which parts are searched and composed, so that a lower part covers a higher one.
inline constexpr std::array kPartsLastToFirst{CharacterPart::NECKLACE, CharacterPart::ACCESSORY, CharacterPart::HAT,
                                              CharacterPart::SHOE,     CharacterPart::CLOTHING,  CharacterPart::HAIR,
                                              CharacterPart::FACE,     CharacterPart::BODY};

/// The parts that can be taken off. Their lists begin with kNothingWorn.
inline constexpr std::array kOptionalParts{CharacterPart::SHOE, CharacterPart::HAT, CharacterPart::ACCESSORY,
                                           CharacterPart::NECKLACE};
inline constexpr std::string_view kNothingWorn = "off";

/// The doll id that stands for the user's own look.
inline constexpr std::string_view kPlayerDollID = "player";

enum class AgeGroup { Kid, Teen, Adult };

/// A doll's id tells its age: it holds "kid", "teen" or neither.
constexpr AgeGroup AgeGroupOf(std::string_view dollID) {
    if (dollID.find("kid") != dollID.npos) return AgeGroup::Kid;
    return dollID.find("teen") != dollID.npos ? AgeGroup::Teen : AgeGroup::Adult;
}

/// How large a doll is in a room.
constexpr float DollScale(AgeGroup age) {
    return age == AgeGroup::Kid ? 0.9775f : age == AgeGroup::Teen ? 1.15f : 1.61f;
}
/// How large it is as an avatar or a preview.
constexpr float AvatarScale(AgeGroup age) { return age == AgeGroup::Kid ? 0.85f : age == AgeGroup::Teen ? 1.0f : 1.4f; }

}  // namespace roam
