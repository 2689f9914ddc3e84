#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "minigames/framework/minigame.h"
#include "minigames/post_office/package.h"
#include "platform/resources/asset.h"

namespace roam {

class Animator;
class InputField;
class Label;
class Sound;
class Template;
class PostOfficeReceiveBox;

/// The post office. Sending, the player chooses a box and a card, colours the card and writes on it, puts a wrap, a
/// topper, a tag and a stamp on the box and carries it into the post box, which sends the parcel to the friend on its
/// tag. Receiving, the oldest parcel from a friend (or, with none, a surprise) opens: its card rises, and under it
/// lies a scratch card.
class PostOfficeGame : public Singleton<PostOfficeGame>, public Minigame {
public:
    static void Describe(Type<PostOfficeGame>& type);

    void SeatsReady(MinigameStartPopup&) override {}
    bool FitsCamera() const override { return false; }  ///< Its hall fills any screen as it is.
    AfterResults AfterSoloResults() const override { return AfterResults::Leave; }
    bool Resumed(const MinigameExitPopup& popup) override;

    enum class gameState { START, BOX, GIFT, CARD, DRAW, WRAP, TOPPER, TAG, STAMP, POST, TRUCK, MENU };
    enum class receiveState { START, SETBOX, CARD, SCRATCH, FINISHED, END };

    static constexpr float kCardSpeed = 8;  ///< World units a second of a card on its way.
    static constexpr float kCancelSpeed = 15;
    static constexpr float kCarrySpeed = 10;  ///< Share of the way a second that a carried thing closes.
    static constexpr float kStepSeconds = 1;
    /// How far each row of choices scrolls left of the centre: the distance from its first choice to its last.
    static constexpr float kCardsRange = 36;
    static constexpr float kWrapsRange = 18;
    static constexpr float kToppersRange = 24;
    static constexpr float kStampsRange = 36;

    gameState currentState = gameState::BOX;
    receiveState currentReceiveState = receiveState::START;
    bool bReceive = false;
    float timer = 0;

    std::vector<Ref<Object>> boxes;
    Ref<Object> currentBox;
    Ref<Object> cardsHolder, wrapHolder, topperHolder, stampHolder;
    Ref<Object> cardsCenter;
    std::vector<Ref<Object>> cards;
    std::vector<Asset<Template>> cardDrawPrefabs;
    std::vector<Ref<InputField>> messageInputObjects;
    Ref<Object> cardSelected;
    int selectedCard = 0;
    Ref<Object> drawCancelPos;
    std::vector<Ref<Object>> wraps, toppers, stamps;
    std::vector<Asset<Sprite>> topperSprites, stampSprites, tagSprites;
    bool useFrontStamp = false;
    Ref<Object> postBox;
    Ref<Object> postBoxPos;
    Ref<Object> boxPlace;      ///< Where the chosen box is made into a parcel.
    Ref<Object> scratchPlace;  ///< Where a parcel's scratch card comes out.
    Ref<Object> guiInfo;
    Ref<Object> receiveBox;
    Ref<Object> friendsList;
    Ref<Object> tagList;
    Ref<Object> noFriendsNotice;  ///< Tells a child with no friends, before she starts, that her parcel stays here.
    std::vector<Asset<Sound>> sfx;
    Asset<Template> scratchCardTemplate;  ///< What the received parcel holds besides its card.

    bool draw = false;
    bool drawAccepted = false;
    bool drawCanceled = false;
    bool boxExit = false, postBoxEntered = false, boxInPos = false, boxPicked = false, boxDropped = false;
    float cardScrollSpeed = 8;  ///< Share of the way a second that a row, or a carried choice, closes.
    bool cardsEntered = false, wrapEntered = false, topperEntered = false, stampEntered = false;
    Ref<Object> scrolledCard;  ///< The choice under the finger, in any row.
    bool cardsScroll = false;
    bool pressScrolls = false;  ///< The finger on a choice went sideways first: this press scrolls its row.
    bool slowCards = false;     ///< A let-go row glides to `cardsReleasePoint`.
    Vec3 tapPos;
    Vec3 cardsReleasePoint;
    Ref<Object> picked;  ///< A wrap, topper or stamp pulled out of its row and carried by the finger.
    Vec3 wrapPickPos;    ///< Where it goes back to.
    post_office::Package package;
    std::string boxData;
    std::string userSendID;    ///< The friend on the tag.
    std::string receivedFrom;  ///< The sender of the parcel being opened; empty for a surprise.
    Ref<Object> scratchCard;
    bool spawnedScratch = false;

    void Wake() override;
    void Start() override;
    void Update() override;

    // Bound by name to the scene's controls.
    void AcceptDraw();
    void CancelDraw();
    void InGameExitPopup();
    void OnMessageEntered();
    void SetTag(int tag, const std::string& name);
    void OnFriendsList();
    void CloseFriendsList();
    void CloseNoFriendsNotice();
    void LeaveForTown();
    void OnFriendClicked(const std::string& userID, const std::string& characterName);

    /// Writes the parcel and sends it to the friend on its tag.
    void SendData();
    /// The receiving game's box has shown its card.
    void SetCardState();
    /// A parcel of the present scene's choices: anything else that arrives is refused.
    post_office::Choices Choices() const;
    post_office::Package SurprisePackage() const;

private:
    enum Sfx {
        START_SOUND,
        BOX_SOUND,
        CARD_SOUND,
        ACCEPT_SOUND,
        ACCEPT_SOUND_2,
        WRAP_SOUND,
        TOPPER_SOUND,
        STAMP_SOUND,
        LIFT_SOUND,
        POST_SOUND
    };
    /// A row of choices and how its choices are carried.
    struct Carousel {
        Ref<Object> holder;
        std::vector<Ref<Object>>* choices;
        float range;
        bool lifts;  ///< Its choices are pulled down out of it and carried, rather than tapped.
        float carriedScale, returnScale;
        bool* entered;
    };

    void SendingStep();
    void ReceivingStep();
    void ChooseBox(const Ref<Object>& box);
    void ChooseCard(int index);
    Carousel CarouselOf(gameState state);
    void RunCarousel(gameState state);
    bool SlideIn(const Carousel& row);
    void Scroll(const Carousel& row, Vec2 finger);
    void Lift();
    void Carried(const Carousel& row);
    void Drop(const Carousel& row, gameState state);
    /// The choice of that index of the state's row goes on the box, with its sound.
    void PutChoiceOn(gameState state, int index);
    void Ease(Object& thing, Vec3 target) const;
    float ScrollLimit(float x, float range) const;
    static void Park(const Ref<Object>& holder);
    void PutOn(post_office::Slot slot, int index);
    void Post();
    void PlaySfx(int index) const;
    void Gui(const char* flag, bool on) const;
    std::string ReadInbox();
};

}  // namespace roam
