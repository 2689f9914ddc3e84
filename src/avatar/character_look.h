#pragma once

#include <functional>
#include <optional>

#include "core/character_part.h"
#include "platform/math/color.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Renderer;
class Skeleton;
class SkeletonData;
class Skin;
class TexLoadClient;

/// What dolls and avatars share: a choice of one skin for each part, composed onto a front and a side skeleton.
class CharacterLook : public Component {
public:
    enum class View { Front, Side };

    static void Describe(Type<CharacterLook>& type);

    /// Each has a Skeleton and a SkeletonRenderer. A doll may lack the side view.
    Ref<Object> frontView;
    Ref<Object> sideView;
    /// The files that hold the part skins. A file's name says which part it is for.
    std::vector<Asset<SkeletonData>> additionalFrontData;
    std::vector<Asset<SkeletonData>> additionalSideData;

    /// Skin names by CharacterPart, and the position chosen in each list. Both are empty until the lists are built.
    std::vector<std::vector<std::string>> characterPartList;
    std::vector<int> currentPart;

    bool isDoll = false;  ///< It shows a doll of the catalogue.
    int skinColor = 0;    ///< A CustomizationMatrix::SkinColor.
    std::string hairItemID;
    int overrideHairColor = -1;  ///< A dye; -1 is none.
    int currentEmotion = 0;      ///< A CustomizationMatrix::Emotion.
    bool dollHatReplaced = false;
    bool dollHairReplaced = false;  ///< It wears other hair than its own.
    bool bBlink = false;
    float blinkTimer = 0;

    /// The skin chosen for a part; "" when there is none.
    std::string GetPart(CharacterPart part) const;
    /// The look as it is sent to another player.
    std::vector<int> GetCurrentPart() const { return currentPart; }
    bool IsEquipped(std::string_view skinName) const;

    /// Null for a view that it does not have.
    Ref<Skeleton> SkeletonOf(View view) const;
    Ref<Renderer> RendererOf(View view) const;
    /// The view's TexLoadClient, while there is a manager for it to ask. Null otherwise: the view then wears its skins
    /// at once.
    Ref<TexLoadClient> ManagedClientOf(View view) const;

protected:
    struct HairColors {
        Color main, back, highlight;
    };

    static constexpr std::array kViews{View::Front, View::Side};
    /// After a face's name, it names the same face with closed eyes.
    static constexpr std::string_view kBlinkSuffix = " BLINK";

    const std::vector<std::string>& ListOf(CharacterPart part) const { return characterPartList.at(PartNumber(part)); }
    int& IndexOfPart(CharacterPart part) { return currentPart.at(PartNumber(part)); }

    /// Starts the lists, with the bodies of that view's skeleton.
    void BeginPartLists(View bodies);
    /// Lists the skins of that view's further files. A doll's skin is hair when it holds one of `hairMarks`.
    void ListSkins(View view, std::initializer_list<std::string_view> hairMarks);
    /// Fills the shared slot tables of that view, unless they are filled already.
    void BuildSlotTables(View view) const;
    /// Adds every attachment of `source` to `destination`, in the slot of the main skeleton that the shared tables give
    /// for its name. One that they have no slot for is left out.
    static void AddSkinEntries(const Skin& source, Skin& destination, bool bSideView);
    /// Chooses the first entry of that name, if there is one.
    void Choose(CharacterPart part, std::string_view skinName);
    void TakeOffOptionalParts();
    /// Chooses that catalogue doll's own face for a CustomizationMatrix::Emotion; a doll without one keeps its face.
    void ChooseDollFace(std::string_view dollID, int emotion, bool eyesClosed);

    void SelectSavedLook();
    void WriteSavedLook() const;
    void SelectUsersBodyAndFace(bool eyesClosed);

    /// Composes the chosen skins onto a view, with its slots' colours as authored, and then calls `colour`. A view with
    /// a TexLoadClient shows it once its pages are loaded; `loadMaterials` has the client ask for them now, as a view
    /// that is always shown does. `closeEyes` takes the chosen face's blinking twin.
    void Dress(View view, bool closeEyes, bool loadMaterials, std::function<void()> colour);
    void TintHair(View view, const HairColors& colors);
    void TintSkin(View view, Color color);

    /// Runs the blink timer for a frame, and answers whether `bBlink` changed.
    bool AdvanceBlink();

private:
    const std::vector<Asset<SkeletonData>>& FilesOf(View view) const;
    const Skin* FindSkin(View view, std::string_view name) const;
};

}  // namespace roam
