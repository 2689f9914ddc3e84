/*
 * Turns the pages of an aircraft catalogue by switching objects on and off. The navigation holds
 * the indexes, and each blue_book_content only lists the objects of its aircraft. The arrow
 * handlers all end in TurnAircraft or TurnBioPage, which hide the old page, wrap the index and
 * show the new one.
 */
#include "gadgets/screens/blue_book.h"

#include "platform/audio/sound_source.h"
#include "platform/lists.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"

namespace roam {
namespace {

/// `index + by`, wrapped into 0 .. count - 1.
int Wrapped(int index, int by, int count) { return count > 0 ? ((index + by) % count + count) % count : 0; }

}  // namespace

ROAM_COMPONENT(blue_book_content);
ROAM_COMPONENT(blue_book_submenu);
ROAM_COMPONENT(bluebook_navigation);

void blue_book_content::Describe(Type<blue_book_content>& type) {
    type.Field("bioPages", &blue_book_content::bioPages).Required();
    type.Field("aircraftPictures", &blue_book_content::aircraftPictures);
    type.Field("pictureButtons", &blue_book_content::pictureButtons);
    type.Field("bioNextBtn", &blue_book_content::bioNextBtn);
    type.Field("bioPrevBtn", &blue_book_content::bioPrevBtn);
}

void bluebook_navigation::Describe(Type<bluebook_navigation>& type) {
    DescribeCover(type);
    type.Field("aircraftPages", &bluebook_navigation::aircraftPages).Required();
    type.Field("prevButton", &bluebook_navigation::prevButton);
    type.Field("nextButton", &bluebook_navigation::nextButton);
    type.Field("exitButton", &bluebook_navigation::exitButton);
    type.Field("selectSound", &bluebook_navigation::selectSound);
    type.Field("buttonNormal", &bluebook_navigation::buttonNormal);
    type.Field("buttonPressed", &bluebook_navigation::buttonPressed);
    type.Field("currentAircraft", &bluebook_navigation::currentAircraft).InspectOnly();
    type.Field("currentPicture", &bluebook_navigation::currentPicture).InspectOnly();
    type.Field("currentBioPage", &bluebook_navigation::currentBioPage).InspectOnly();
    type.Method("nextPressed", &bluebook_navigation::nextPressed);
    type.Method("prevPressed", &bluebook_navigation::prevPressed);
    type.Method("subMenuNext", &bluebook_navigation::subMenuNext);
    type.Method("subMenuPrev", &bluebook_navigation::subMenuPrev);
    type.Method("PictureButtonPressed", &bluebook_navigation::PictureButtonPressed);
    type.Method("ExitPressed", &bluebook_navigation::ExitPressed);
}

// Null when there are no aircraft or the index is out of range, which callers have to check.
Ref<blue_book_content> bluebook_navigation::Current() const {
    return HasIndex(aircraftPages, currentAircraft) ? aircraftPages[currentAircraft] : nullptr;
}

void bluebook_navigation::TurnAircraft(int by) {
    if (aircraftPages.empty()) return;
    if (selectSound) selectSound->Play();
    currentBioPage = 0;
    if (const Ref<blue_book_content> page = Current()) {
        // Puts the page being left back to its first story page, to agree with the currentBioPage
        // of 0 when it is shown again. Its chosen picture is not reset.
        for (int i = 0; i < Count(page->bioPages); ++i) page->bioPages[i]->SetActive(i == 0);
        page->object->SetActive(false);
    }
    // Wrapping adds the count because C++ remainders keep the sign: from aircraft 0 of 5, one back
    // is (-1 + 5) % 5 = 4.
    currentAircraft = Wrapped(currentAircraft, by, Count(aircraftPages));
    // The index is in range by now, but the entry itself must not be null.
    Current()->object->SetActive(true);
}

void bluebook_navigation::TurnBioPage(int by) {
    const Ref<blue_book_content> page = Current();
    if (!page || page->bioPages.empty()) return;
    if (HasIndex(page->bioPages, currentBioPage)) page->bioPages[currentBioPage]->SetActive(false);
    // With a single page the index wraps to itself, so the page just hidden is shown again.
    currentBioPage = Wrapped(currentBioPage, by, Count(page->bioPages));
    page->bioPages[currentBioPage]->SetActive(true);
}

void bluebook_navigation::PictureButtonPressed(int buttonIndex) {
    const Ref<blue_book_content> page = Current();
    if (!page) return;
    currentPicture = buttonIndex;
    // Goes by the pictures, so one without a button is still switched. An index that matches none
    // of them hides them all and leaves their buttons normal.
    for (int i = 0; i < Count(page->aircraftPictures); ++i) {
        if (HasIndex(page->pictureButtons, i)) {
            page->pictureButtons[i]->sprite = i == buttonIndex ? buttonPressed : buttonNormal;
        }
        page->aircraftPictures[i]->SetEnabled(i == buttonIndex);
    }
}

}  // namespace roam
