#pragma once

#include <vector>

#include "gadgets/screens/book_cover.h"
#include "platform/resources/asset.h"

namespace roam {

class Image;
class SoundSource;
class Sprite;

/// One plane of the red book: how to make it, a page for each step, and a numbered button for each.
class red_book_instructions : public Component {
public:
    static void Describe(Type<red_book_instructions>& type);

    Ref<Object> plane;
    std::vector<Ref<Image>> instructionPages;
    std::vector<Ref<Image>> instructionButtons;  ///< With animators; the chosen one moves.
};

/// The red book, a close-up book of instructions: pick a plane on the selection page, then step through it.
class red_book : public Component, public BookCover {
public:
    /// The page that lies with the selection page: choosing it goes back to the selection.
    static constexpr int kSelectionPage = 12;

    static void Describe(Type<red_book>& type);

    Ref<Object> planeSelect;
    Ref<SoundSource> selectSound;
    Ref<Object> prevButton;
    Ref<Object> exitButton;
    Ref<Object> stepAnim;
    std::vector<Ref<red_book_instructions>> instructionPages;  ///< By plane.
    Asset<Sprite> buttonNormal;
    Asset<Sprite> buttonSelected;
    bool isInSubMenu = false;
    int currentPlane = 0;
    int currentStep = 0;

    // Its buttons
    void PlanePressed(int planeIndex);
    void StepButtonPressed(int stepIndex);
    void ExitPressed(int exitIndex) { Exit(exitIndex); }

    void OnEnable() override { Opened(); }
    void Update() override { HoldRoom(); }
};

}  // namespace roam
