/*
 * Turns the book's buttons into what is shown. `PlanePressed` chooses the plane, swaps the
 * selection page for that plane's page and ends in `StepButtonPressed`, which marks one button and
 * shows one step. `currentPlane` links the two: a step button acts on the plane chosen last.
 */
#include "gadgets/screens/red_book.h"

#include "platform/animation/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/lists.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"

namespace roam {

ROAM_COMPONENT(red_book_instructions);
ROAM_COMPONENT(red_book);

void red_book_instructions::Describe(Type<red_book_instructions>& type) {
    type.Field("plane", &red_book_instructions::plane);
    type.Field("instructionPages", &red_book_instructions::instructionPages);
    type.Field("instructionButtons", &red_book_instructions::instructionButtons);
}

void red_book::Describe(Type<red_book>& type) {
    // Adds the fields that come from `BookCover`, which has no description of its own.
    DescribeCover(type);
    type.Field("planeSelect", &red_book::planeSelect).Required();
    type.Field("selectSound", &red_book::selectSound);
    type.Field("prevButton", &red_book::prevButton).Required();
    type.Field("exitButton", &red_book::exitButton).Required();
    type.Field("stepAnim", &red_book::stepAnim);
    type.Field("instructionPages", &red_book::instructionPages).Required();
    type.Field("buttonNormal", &red_book::buttonNormal);
    type.Field("buttonSelected", &red_book::buttonSelected);
    type.Field("isInSubMenu", &red_book::isInSubMenu).InspectOnly();
    type.Field("currentPlane", &red_book::currentPlane).InspectOnly();
    type.Field("currentStep", &red_book::currentStep).InspectOnly();
    type.Method("PlanePressed", &red_book::PlanePressed);
    type.Method("StepButtonPressed", &red_book::StepButtonPressed);
    type.Method("ExitPressed", &red_book::ExitPressed);
}

void red_book::PlanePressed(int planeIndex) {
    // `kSelectionPage` has to pass this check too: index 12 needs a thirteenth entry in
    // `instructionPages`, or the way back to the selection does nothing.
    if (!HasIndex(instructionPages, planeIndex)) return;
    if (selectSound) selectSound->Play();
    isInSubMenu = true;
    currentPlane = planeIndex;
    for (int i = 0; i < Count(instructionPages); ++i) instructionPages[i]->object->SetActive(i == planeIndex);
    prevButton->SetActive(true);
    planeSelect->SetActive(false);
    exitButton->SetActive(true);
    // Undoes the two switches above for the selection page, which shows the planes and has nothing
    // to go back to. The exit button stays on either way.
    if (currentPlane == kSelectionPage) {
        planeSelect->SetActive(true);
        prevButton->SetActive(false);
    }
    // Each plane opens at its first step, whatever step was read last. This comes after
    // `currentPlane` is set, since the call looks the plane up by it.
    StepButtonPressed(0);
}

void red_book::StepButtonPressed(int stepIndex) {
    if (!HasIndex(instructionPages, currentPlane)) return;
    currentStep = stepIndex;
    const red_book_instructions& plane = *instructionPages[currentPlane];
    // Goes through all the buttons, not just the old and the new one, so the result does not
    // depend on what was marked before.
    for (int i = 0; i < Count(plane.instructionButtons); ++i) {
        Image& button = *plane.instructionButtons[i];
        button.sprite = i == stepIndex ? buttonSelected : buttonNormal;
        // Only the chosen button's animator runs; a button without one just changes its sprite.
        if (const Ref<Animator> bounce = button.object->Find<Animator>()) bounce->SetEnabled(i == stepIndex);
    }
    // Switches the images themselves and leaves their objects active. An index without a page
    // hides all the pages of this plane.
    for (int i = 0; i < Count(plane.instructionPages); ++i) plane.instructionPages[i]->SetEnabled(i == stepIndex);
}

}  // namespace roam
