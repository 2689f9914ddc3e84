#pragma once

#include <vector>

#include "gadgets/screens/book_cover.h"
#include "platform/resources/asset.h"

namespace roam {

class Image;
class SoundSource;
class Sprite;

/// One aircraft of the blue book: its story over several pages, and pictures chosen with a row of buttons.
class blue_book_content : public Component {
public:
    static void Describe(Type<blue_book_content>& type);

    std::vector<Ref<Object>> bioPages;
    std::vector<Ref<Image>> aircraftPictures;
    std::vector<Ref<Image>> pictureButtons;  ///< One for each picture.
    Ref<Object> bioNextBtn;
    Ref<Object> bioPrevBtn;
};

/// A page of the blue book that holds nothing of its own.
class blue_book_submenu : public Component {};

/// The blue book, a close-up catalogue of aircraft: arrows turn from aircraft to aircraft, both ways round.
class bluebook_navigation : public Component, public BookCover {
public:
    static void Describe(Type<bluebook_navigation>& type);

    std::vector<Ref<blue_book_content>> aircraftPages;
    Ref<Object> prevButton;
    Ref<Object> nextButton;
    Ref<Object> exitButton;
    Ref<SoundSource> selectSound;
    Asset<Sprite> buttonNormal;
    Asset<Sprite> buttonPressed;
    int currentAircraft = 0;
    int currentPicture = 0;
    int currentBioPage = 0;

    // Its buttons
    void nextPressed() { TurnAircraft(+1); }
    void prevPressed() { TurnAircraft(-1); }
    void subMenuNext() { TurnBioPage(+1); }
    void subMenuPrev() { TurnBioPage(-1); }
    void PictureButtonPressed(int buttonIndex);
    void ExitPressed(int exitIndex) { Exit(exitIndex); }

    void OnEnable() override { Opened(); }
    void Update() override { HoldRoom(); }

private:
    Ref<blue_book_content> Current() const;
    void TurnAircraft(int by);
    void TurnBioPage(int by);
};

}  // namespace roam
