/*
 * Holds the user's gender, body, face, emotion and colours, and turns them into skin names and
 * colours for the characters. Choices are packed into numbers: a skin colour is body times
 * `kTints` plus tint, and a face's position is type times `kEmotions` plus emotion. The order of
 * skins in the assets therefore decides which one is shown. Start lists those skins first and then
 * unpacks the saved look by searching the lists. The setters and random draws change only the
 * numbers, and GetBody and GetFace work out the names when asked.
 */
#include "avatar/customization_matrix.h"

#include "avatar/saved_look.h"
#include "core/catalogue/catalogue.h"
#include "core/game_state.h"
#include "platform/audio/sound.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/render/sprite.h"
#include "platform/resources/content_check.h"
#include "platform/scene/type.h"
#include "platform/skeleton/skeleton_data.h"

namespace roam {
namespace {

using Matrix = CustomizationMatrix;

constexpr int kNameWords = 3;
constexpr int kCommonHairColors = 10;
constexpr int kBabyFaceVariants = 3;
// Indexed by an emotion's number. Each blinking emotion directly follows its open-eyed one, on
// which the rounding to even numbers relies.
constexpr const char* kEmotionNames[] = {"NORMAL",   "NORMAL_BLINK",   "SMILE", "SMILE_BLINK",
                                         "LAUGH",    "LAUGH_BLINK",    "CRY",   "CRY_BLINK",
                                         "SURPRISE", "SURPRISE_BLINK", "ANGRY", "ANGRY_BLINK"};

template <class Enumeration>
constexpr int Number(Enumeration value) {
    return static_cast<int>(value);
}

// Wraps at both ends and needs values that run from 0 up to `_COUNT`. With a `_COUNT` of 6, 5
// steps forward to 0 and 0 steps back to 5; a number outside the range also lands on one of the
// ends.
template <class Enumeration>
Enumeration Stepped(Enumeration value, bool back) {
    constexpr int kLast = Number(Enumeration::_COUNT) - 1;
    const int number = Number(value);
    if (back) return static_cast<Enumeration>(number >= 1 && number <= kLast ? number - 1 : kLast);
    return static_cast<Enumeration>(number < kLast ? number + 1 : 0);
}

std::vector<std::string> SkinNames(const SkeletonData& data) {
    std::vector<std::string> names;
    for (const Skin& skin : data.skins) {
        // Keeps the asset's order. Leaving "default" in would shift the positions after it, and
        // with them the faces and bodies they stand for.
        if (skin.Name() != "default") names.push_back(skin.Name());
    }
    return names;
}

std::string EntryOrNothing(const std::vector<std::string>& list, int index) {
    return HasIndex(list, index) ? list[index] : "";
}

}  // namespace

ROAM_COMPONENT(CustomizationMatrix);

void CustomizationMatrix::Describe(Type<CustomizationMatrix>& type) {
    // Characters and the catalogue read the lists from their own first frame on.
    constexpr int kBeforeTheGame = -500;
    type.Order(kBeforeTheGame);
    type.Field("assetBody", &Matrix::assetBody).Required();
    type.Field("assetBoyFaces", &Matrix::assetBoyFaces).Required();
    type.Field("assetGirlFaces", &Matrix::assetGirlFaces).Required();
    type.Field("refSkinColors", &Matrix::refSkinColors);
    type.Field("refHairColors_Common", &Matrix::refHairColors_Common);
    type.Field("refHairColors_CommonHighlight", &Matrix::refHairColors_CommonHighlight);
    type.Field("refHairColors_CommonBack", &Matrix::refHairColors_CommonBack);
    type.Field("babyFaces", &Matrix::babyFaces);
    type.Field("babyFacesBlink", &Matrix::babyFacesBlink);
    type.Field("babyHairs", &Matrix::babyHairs);
    type.Field("nameComponents", &Matrix::nameComponents);
    type.Field("refDancfloorColors", &Matrix::refDancfloorColors);
    type.Field("hairColor", &Matrix::hairColor);
    type.Field("clipDefaultPutInHand", &Matrix::clipDefaultPutInHand);
    type.Field("clipDefaultTrash", &Matrix::clipDefaultTrash);
}

void CustomizationMatrix::Wake() {
    Singleton::Wake();
    // A duplicate must not take the place of the instance that others already use.
    if (!IsDuplicate()) BecomeCurrent(*this);
}

void CustomizationMatrix::Start() {
    object->KeepAcrossScenes();
    gin::InitSystem();
    ListSkins();
    // Needs the lists from the line above, as it finds the saved face by its position in them.
    IdentifyCharacterProperties();
}

void CustomizationMatrix::ListSkins() {
    std::vector<std::string> bodies = SkinNames(*assetBody);
    std::erase_if(bodies, [](const std::string& name) { return !Contains(name, "BODY") || Contains(name, "DOLL"); });
    // Both genders share the same bodies; the list is doubled so that it can be indexed by gender
    // like the faces.
    bodyList = {bodies, bodies};
    faceList = {SkinNames(*assetBoyFaces), SkinNames(*assetGirlFaces)};
}

void CustomizationMatrix::Validate(ContentReport& report) {
    // ListSkins reads all three assets without a test, so it cannot run when one is unset.
    if (!assetBody || !assetBoyFaces || !assetGirlFaces) return;
    ListSkins();
    const auto need = [&](const char* what, const auto& list, int least) {
        if (Count(list) < least) report.Problem(Concat("there must be ", least, " ", what));
    };
    // The least counts follow from the packing: they are what GetBody and GetFace need for every
    // number to reach an entry.
    need("bodies", bodyList.front(), kSkinColors / kTints);
    for (const auto& faces : faceList) need("faces of each gender", faces, kFaceTypes * kEmotions);
    need("skin tints", refSkinColors, kTints);
    for (const auto* table : {&refHairColors_Common, &refHairColors_CommonHighlight, &refHairColors_CommonBack}) {
        need("colours in each hair table", *table, kCommonHairColors);
    }
    for (const auto* table : {&babyFaces, &babyFacesBlink}) need("baby faces", *table, kBabyFaceVariants * kEmotions);
    need("word lists", nameComponents, kNameWords);
}

void CustomizationMatrix::SetSkinColor(SkinColor skinColor) {
    // Keeps the body and replaces the tint. If there were 4 tints, 6 (body 1, tint 2) with a new
    // tint of 3 would give 7. The argument must be below `kTints`, or it would spill into the next
    // body.
    currentSkinColor = static_cast<SkinColor>(Number(currentSkinColor) / kTints * kTints + Number(skinColor));
}

void CustomizationMatrix::SetHeadShape(int head) {
    // The reverse: keeps the tint and replaces the body. With the same 4 tints, 6 and a head of 2
    // give 10.
    currentSkinColor = static_cast<SkinColor>(head * kTints + Number(currentSkinColor) % kTints);
}

void CustomizationMatrix::SetEmotion(Emotion emotion) {
    if (HasIndex(kEmotionNames, Number(emotion))) Log::Debug("Set emotion ", kEmotionNames[Number(emotion)]);
    currentEmotion = emotion;
}

void CustomizationMatrix::GenerateRandom(bool bGirl) {
    currentGender = bGirl ? Gender::GIRL : Gender::BOY;
    // One draw settles both body and tint. The hair colour is left as it was.
    currentSkinColor = static_cast<SkinColor>(Random::Int(0, kSkinColors));
    currentFaceType = static_cast<FaceType>(Random::Int(0, kFaceTypes));
    currentEmotion = Emotion::NORMAL;
}

// Goes through a body's tints before it reaches the next body.
void CustomizationMatrix::CycleBody(bool back) { currentSkinColor = Stepped(currentSkinColor, back); }

void CustomizationMatrix::CycleFace(bool back) { currentFaceType = Stepped(currentFaceType, back); }

void CustomizationMatrix::CycleEmotion() {
    // Steps by two to pass over the blinking emotions, as from SURPRISE, 8, to ANGRY, 10.
    const int next = Number(currentEmotion) + 2;
    currentEmotion = next < kEmotions ? static_cast<Emotion>(next) : Emotion::NORMAL;
}

void CustomizationMatrix::IdentifyCharacterProperties() {
    const std::string face = SavedPart::Read(CharacterPart::FACE).skin;
    for (const Gender gender : {Gender::BOY, Gender::GIRL}) {
        // Undoes the packing of GetFace: with 12 emotions, position 26 is face type 2 and emotion
        // 2. A face that neither list holds leaves everything as it was; one in both counts as a
        // girl's, since that list is searched last.
        const int index = IndexOf(faceList[Number(gender)], face);
        if (index < 0) continue;
        currentGender = gender;
        currentFaceType = static_cast<FaceType>(index / kEmotions);
        currentEmotion = static_cast<Emotion>(index % kEmotions);
    }

    const SavedPart body = SavedPart::Read(CharacterPart::BODY);
    const bool isSkinColor = body.color && *body.color >= 0 && *body.color < kSkinColors;
    // Uses the gender found above, so the face has to be read first. A colour out of range or an
    // unlisted body keeps the current one.
    if (isSkinColor && Includes(bodyList[Number(currentGender)], body.skin)) {
        currentSkinColor = static_cast<SkinColor>(*body.color);
    }
    hairColor = SavedPart::Read(CharacterPart::HAIR).color.value_or(hairColor);
}

std::string CustomizationMatrix::GetBody() const {
    return EntryOrNothing(bodyList[Number(currentGender)], Number(currentSkinColor) / kTints);
}

std::string CustomizationMatrix::GetFace(bool eyesClosed) {
    // Stores the open-eyed emotion back, so asking for closed eyes never leaves the user's emotion
    // on a blinking one. With 12 emotions, type 2 and emotion 3 with closed eyes give 24 + 2 + 1 =
    // 27.
    currentEmotion = static_cast<Emotion>(Number(currentEmotion) / 2 * 2);
    const int index = Number(currentFaceType) * kEmotions + Number(currentEmotion) + (eyesClosed ? 1 : 0);
    return EntryOrNothing(faceList[Number(currentGender)], index);
}

Color CustomizationMatrix::GetSkinColor(int index) const {
    // Takes a plain tint or a whole packed number, as the remainder drops the body.
    const int tint = (index == kUsersColor ? Number(currentSkinColor) : index) % kTints;
    return HasIndex(refSkinColors, tint) ? refSkinColors[tint] : kWhite;
}

Color CustomizationMatrix::HairColorFrom(const std::vector<Color>& table, int index) const {
    if (index == kUsersColor) index = hairColor;
    // A colour that the table lacks, such as an unchecked saved one, shows as white.
    return HasIndex(table, index) ? table[index] : kWhite;
}

int CustomizationMatrix::HairColorIndexOf(std::string_view itemID) {
    // A common item carries its colour as the last digit of its id, which fits the 10 colours that
    // Validate asks for. Other hair takes the colour of the doll it belongs to, and `kNoHairColor`
    // if the item or its doll is unknown.
    if (IsCommon(itemID)) return LastDigit(itemID);
    const auto catalogue = LocalItemData::Instance();
    const ItemDescriptor* item = catalogue ? catalogue->GetItemDescriptor(itemID) : nullptr;
    const DollTierDescriptor* doll = item ? catalogue->GetDollTierDescriptor(item->dollID) : nullptr;
    return doll ? doll->hairColor : kNoHairColor;
}

std::string CustomizationMatrix::GetRandomName() const {
    std::vector<std::string> picks;
    for (int i = 0; i < kNameWords; ++i) {
        // Each component is one string of words parted by spaces, so a single word cannot hold a
        // space. `at` throws if there are fewer than three components.
        const std::vector<std::string> words = Split(nameComponents.at(i), ' ');
        picks.push_back(Random::Pick(words));
    }
    return Join(picks, " ");
}

}  // namespace roam
