#pragma once

#include <string_view>

#include "core/registered.h"

namespace roam {

/// The user's own look, as the user has chosen it. The tables that every look is drawn from (`CustomizationMatrix`,
/// avatar/customization_matrix.h) keep it and register as they wake, so that the catalogue below them knows whom it
/// offers clothes and hair to. `Current()` is null before they wake and once they are gone.
class UsersLook : public Registered<UsersLook> {
public:
    enum class Gender { BOY, GIRL, _COUNT };
    /// The head shape x kTints + the tint.
    // clang-format off
    enum class SkinColor {
        PALE, NORMAL, NORMALB, AFRICAN, AFRICANB,
        PALE2, NORMAL2, NORMALB2, AFRICAN2, AFRICANB2,
        PALE3, NORMAL3, NORMALB3, AFRICAN3, AFRICANB3, _COUNT
    };
    enum class FaceType { TYPE1, TYPE2, TYPE3, TYPE4, _COUNT };
    /// Each expression is followed by its twin with closed eyes.
    enum class Emotion {
        NORMAL, NORMAL_BLINK, SMILE, SMILE_BLINK, LAUGH, LAUGH_BLINK,
        CRY, CRY_BLINK, SURPRISE, SURPRISE_BLINK, ANGRY, ANGRY_BLINK, _COUNT
    };
    // clang-format on

    /// The hair colour index of a style that is not tinted.
    static constexpr int kNoHairColor = 99;

    Gender currentGender = Gender::BOY;
    FaceType currentFaceType = FaceType::TYPE1;
    Emotion currentEmotion = Emotion::NORMAL;
    SkinColor currentSkinColor = SkinColor::NORMAL;
    int hairColor = 0;  ///< Any index outside the hair tables is white.

    bool IsGirl() const { return currentGender == Gender::GIRL; }
    SkinColor GetCurrentSkinColor() const { return currentSkinColor; }
    FaceType GetCurrentFaceType() const { return currentFaceType; }
    int GetHairIndex() const { return hairColor; }
    /// A common hair item matches only in the current hair colour; any other always does.
    bool IsHairColorMatching(std::string_view itemID) const;

    /// A hair item that comes in every colour, the colour being its last digit.
    static bool IsCommon(std::string_view itemID);
    /// That digit, or kNoHairColor.
    static int LastDigit(std::string_view itemID);

protected:
    ~UsersLook() = default;
};

}  // namespace roam
