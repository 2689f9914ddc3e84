#pragma once

#include <array>

#include "core/singleton.h"
#include "core/users_look.h"
#include "platform/math/color.h"
#include "platform/resources/asset.h"

namespace roam {

class SkeletonData;

/// The tables that every look is drawn from, and the user's own look (`UsersLook`), which they keep. It outlives
/// scenes.
class CustomizationMatrix : public Singleton<CustomizationMatrix>, public UsersLook {
public:
    static constexpr int kTints = 5;
    static constexpr int kSkinColors = static_cast<int>(SkinColor::_COUNT);
    static constexpr int kFaceTypes = static_cast<int>(FaceType::_COUNT);
    static constexpr int kEmotions = static_cast<int>(Emotion::_COUNT);
    /// As a colour index: whichever the user's own look has.
    static constexpr int kUsersColor = -1;

    static void Describe(Type<CustomizationMatrix>& type);

    Asset<SkeletonData> assetBody;
    Asset<SkeletonData> assetBoyFaces;
    Asset<SkeletonData> assetGirlFaces;
    std::array<std::vector<std::string>, 2> bodyList;  ///< By gender, then head shape.
    std::array<std::vector<std::string>, 2> faceList;  ///< By gender, then face type x kEmotions + emotion.

    std::vector<Color> refSkinColors;
    std::vector<Color> refHairColors_Common;
    std::vector<Color> refHairColors_CommonHighlight;
    std::vector<Color> refHairColors_CommonBack;
    std::vector<Asset<Sprite>> babyFaces;  ///< By face variant + 3 x emotion.
    std::vector<Asset<Sprite>> babyFacesBlink;
    std::vector<Asset<Sprite>> babyHairs;
    std::vector<std::string> nameComponents;  ///< Three lists of words, separated by spaces.
    std::vector<Color> refDancfloorColors;    ///< The last is a tile that is switched off.
    Asset<Sound> clipDefaultPutInHand;
    Asset<Sound> clipDefaultTrash;

    // The user's look

    /// Takes a tint, and keeps the head shape.
    void SetSkinColor(SkinColor skinColor);
    /// Keeps the tint.
    void SetHeadShape(int head);
    void SetFaceType(int face) { currentFaceType = static_cast<FaceType>(face); }
    void SwitchGender() { currentGender = currentGender == Gender::BOY ? Gender::GIRL : Gender::BOY; }
    /// Shows once the avatar is rebuilt.
    void SetEmotion(Emotion emotion);
    void SetHair(int index) { hairColor = index; }
    /// Takes the colour of a hair item.
    void SetHair(std::string_view itemID) { hairColor = HairColorIndexOf(itemID); }
    void GenerateRandom(bool bGirl);
    void CycleBody(bool back);
    void CycleFace(bool back);
    void CycleEmotion();
    /// Reads gender, face, skin colour and hair colour back from the saved look.
    void IdentifyCharacterProperties();

    // Look-ups

    std::string GetBody() const;
    /// Also lowers `currentEmotion` to its open-eyed value.
    std::string GetFace(bool eyesClosed);
    /// Of a tint, a whole SkinColor or kUsersColor.
    Color GetSkinColor(int index) const;
    /// The main, back (B) and highlight (C) colours, by index or kUsersColor, or of a hair item.
    Color GetHairColor(int index) const { return HairColorFrom(refHairColors_Common, index); }
    Color GetHairColorB(int index) const { return HairColorFrom(refHairColors_CommonBack, index); }
    Color GetHairColorC(int index) const { return HairColorFrom(refHairColors_CommonHighlight, index); }
    Color GetHairColor(std::string_view itemID) const { return GetHairColor(HairColorIndexOf(itemID)); }
    Color GetHairColorB(std::string_view itemID) const { return GetHairColorB(HairColorIndexOf(itemID)); }
    Color GetHairColorC(std::string_view itemID) const { return GetHairColorC(HairColorIndexOf(itemID)); }
    /// The last digit of a common item, else the colour of the doll that it belongs to, else kNoHairColor.
    static int HairColorIndexOf(std::string_view itemID);
    std::string GetRandomName() const;

    void Wake() override;
    void Start() override;
    void Validate(ContentReport& report) override;

private:
    void ListSkins();
    Color HairColorFrom(const std::vector<Color>& table, int index) const;
};

}  // namespace roam
