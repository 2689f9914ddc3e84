#pragma once

#include "avatar/character_look.h"

namespace roam {

/// A look held in memory.
struct CharacterDescriptor {
    int skinColor = 0;
    int hairColor = 0;
    std::vector<int> currentParts;
};

/// The look of a walking avatar, and the base of the player controller. That takes over this table with `Extends`, and
/// calls FillCharacterPartsList when it wakes, FitToAge when it starts and UpdateLook every frame.
class AvatarLook : public CharacterLook {
public:
    static void Describe(Type<AvatarLook>& type);

    bool bAI = false;  ///< A computer walker, which draws its own look.
    bool isForProfileImage = false;
    bool bChange = false;  ///< A rebuild is due.
    bool lookGiven =
        false;  ///< It wears a look that it was handed, such as another player's, and draws none of its own.
    float characterScale = 1;
    int hairColor = 0;

    /// Builds the lists and selects the user's saved look.
    void FillCharacterPartsList();
    /// Unless `dontRandomize`, a walker draws a new look.
    void GenerateSkin(bool dontRandomize);
    void IndicateChange(bool bInstantly);

    // All of these rebuild.

    /// Puts a skin on in that part. Without one it goes to whichever part lists it, and comes off if it is worn.
    /// Answers whether anything was put on.
    bool SelectPart(std::string_view skinName, std::optional<CharacterPart> part = {});
    /// Takes that doll's own look, and the size of its age.
    void SetDoll(std::string_view dollID);
    /// The same for a doll in the scene, with what it wears now.
    void CopyDoll(Ref<Object> copy);
    void CyclePart(CharacterPart part);
    void CycleEmotion();
    void SwitchGender();
    /// Wears that look from now on, also as a walker.
    void SetCharacterByDescriptor(const CharacterDescriptor& descriptor);
    /// Shows a CustomizationMatrix::Emotion: a doll with its own face for it, the user's look with the matrix's, which
    /// the caller sets. The face changes at the next rebuild.
    void ShowEmotion(int emotion);

    CharacterDescriptor GetDescriptor() const { return {skinColor, hairColor, currentPart}; }

protected:
    /// From now on, while it is a doll, its head and what it wears there are sized for its age.
    void FitToAge();
    /// Blinks, and rebuilds when that is due.
    void UpdateLook();

private:
    bool IsOwnedHere() const;
    bool Select(std::string_view skinName, std::optional<CharacterPart> part);
    void TakeUsersLook();
    void DrawWalkerLook();
    int DrawWalkerPart(CharacterPart part, bool girl) const;
    void SetSlotColors(View view);

    AgeGroup age = AgeGroup::Teen;
    std::string dollID;  ///< The doll that it shows, while `isDoll`.
};

}  // namespace roam
