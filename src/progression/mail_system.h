#pragma once

#include "core/singleton.h"
#include "platform/device/date_time.h"
#include "platform/resources/asset.h"

namespace roam {

class ActionIcon;
class Animator;
class Template;
class indicator;

/// The timed letter of the town. A tap on the envelope takes a letter, free twice in each period; a short delivery
/// scene brings it to the mailbox, whose marker then shows; a tap on the mailbox opens its scratch card, and the card's
/// prize ends the letter. Every step is kept in the catalogue's mail record, so that a restart neither loses a letter
/// that has come nor gives one twice.
class MailSystem : public Singleton<MailSystem> {
public:
    static void Describe(Type<MailSystem>& type);

    static constexpr int kFreeScratches = 2;
    static constexpr float kSliderZoom = 1.0f / 6;
    static constexpr float kCardScale = 1.25f;  ///< Of the scratch card, at the camera's default size.

    Ref<Object> deliveryNotificationPopup;  ///< The envelope, with its `envelopeTimer`.
    Ref<Animator> cinematicFader;
    Ref<Object> camRefPos;
    Ref<Object> scratchCardUI;
    Asset<Template> scratchCardTemplate;  ///< "ui/scratch_card"
    Ref<Object> scratchCardParent;        ///< Where the card is made: in front of the camera.
    int delayTime = 60;                   ///< Seconds; these three come from the tuning once it is read.
    int coolDown = 8;                     ///< Hours.
    int unlockTimer = 8;                  ///< Hours.
    Ref<indicator> postOfficeIndicator;
    Ref<indicator> mailboxIndicator;
    bool bAnimInProgress = false;
    Ref<Object> nextTarget;  ///< What the camera flies to when no reveal shows.
    bool adWatched = false;  ///< A letter was granted.
    int freescratch = 0;     ///< A mirror of the record's, for the envelope.

    void Start() override;
    void Update() override;

    /// Free letters come back once this is negative.
    Duration GetNextMailTimeLeft() const;
    /// The free letters of a period come back once it is over.
    Duration FreeLetterPeriod() const;
    void ToggleIndicators(bool on);
    bool IsMailSystemAvailable();
    void ClosePopup();
    void MailButtonClicked();
    void GoToPostOffice();
    void UnlockLocation(const std::string& locationID);

    /// The letter's card paid its prize: the letter is over.
    void CardPaid(const Object& card);
    /// The letter's card left the screen.
    void CardClosed(const Object& card);

    // The delivery scene's animation events.
    void SetZoomFactor(float zoom);
    void SetCam();
    void CinematicFade();
    void CinematicFadeBack();
    void EndDelivery();  ///< "End", the last event.

private:
    void MakeScratchCard();
    /// The card keeps its size on the screen however far the camera is zoomed.
    void FitScratchCard();
    /// The town darkens behind the open letter.
    void DimScene(bool dim);
    /// One frame of the letter's round: waiting for a letter to be taken, delivering it to the town's mailbox,
    /// waiting there for a tap, then open until its card pays.
    void Step();
    void WaitForLetter();
    void DeliverLetter();
    void WaitForMailboxTap();
    void KeepLetterOpen();
    void Store(int state);
    bool Paused() const;
    ActionIcon* MailboxHotspot() const;
};

/// The envelope that offers a letter, free or after a video.
class envelopeTimer : public Component {
public:
    static void Describe(Type<envelopeTimer>& type);
    Ref<Object> freeText;
    Ref<Object> adText;
    void Enable();
    void Disable();
};

}  // namespace roam
