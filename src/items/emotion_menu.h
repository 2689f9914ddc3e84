#pragma once

#include "platform/scene/component.h"

namespace roam {

class Animator;
class CharacterRenderer;
class Dollhouse_baby;
class DollhouseItem;
class Pressable;

/// The ring of faces that opens when the face of a doll or baby is tapped, and sets its mood.
class dollhouse_emotions : public Component {
public:
    static constexpr int kRingSize = 6;

    static void Describe(Type<dollhouse_emotions>& type);

    /// Which of a character's `emoteSound` a button plays; -1 for none. `age` is the catalogue's.
    static int VoiceIndex(int age, bool female, int button);

    Ref<CharacterRenderer> doll;
    Ref<Dollhouse_baby> baby;  ///< Counts only without `doll`.
    Ref<Pressable> dollface;
    std::vector<Ref<Pressable>> emoteButton;  ///< The boys' ring, then the girls'.

    bool emoteClicked = false;  ///< It waits for a button.
    float timer = 0;            ///< Seconds for which it neither opens nor closes.
    int currentEmotion = 0;     ///< As last chosen for the doll.

    void EmoteSound(int characterSound);

    void Wake() override;
    void Update() override;

private:
    Ref<DollhouseItem> Character() const;
    void CloseOnTouch();
    /// Widens the face's collider so that it is never smaller on the screen than indoors.
    void KeepFaceWithinReach();
    void AnswerFaceTap();
    void Choose(int button);

    Ref<Animator> animator;
    float faceRadius = 0;  ///< The face collider's own, in its units.
};

}  // namespace roam
