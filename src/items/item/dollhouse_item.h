#pragma once

#include <array>
#include <optional>

#include "items/item/item_types.h"
#include "items/save_record.h"
#include "items/state_sprites.h"
#include "platform/math/color.h"
#include "platform/resources/asset.h"
#include "platform/rooms/listeners.h"
#include "platform/scene/component.h"

namespace roam {

class Animator;
class CharacterRenderer;
class Collider;
class DollhouseRoom;
class DollhouseSurface;
class NetworkView;
class ParticleEmitter;
class SpriteRenderer;
class depthsortobject;

/// The untinted colours of one object under an item.
struct childColors {
    Ref<Object> obj;
    Color c = kClear;     ///< Of its sprite, or the refill colour of its detector zone.
    Color psrC = kClear;  ///< Of its particles.
};

/// Anything that can be dragged: food, clothes, toys, tools, pets, babies and dolls. Whoever moves one writes
/// `targetPosition`, and the item eases or falls there. Its bodies are in this folder, a file for each concern.
class DollhouseItem : public Component,
                      public StateSprites,
                      public ISaveable,
                      public StreamListener,
                      public InstantiationListener,
                      public OwnershipListener {
public:
    static void Describe(Type<DollhouseItem>& type);

    // Kind and identity
    DollhouseItemCategory category = DollhouseItemCategory::GENERAL;
    SeedType seedType = SeedType::CABBAGE;
    CasetteType casetteType = CasetteType::RED;
    ClothingType clothingType = ClothingType::NONE;
    bool isDoll = false;  ///< Set on babies too.
    bool isBaby = false;
    bool isPet = false;
    std::string currentDollID;
    bool videoOnly = false;    ///< The doll is lent for a day for watching a video.
    bool dollOnTrial = false;  ///< That day is running.
    Ref<Object> dollTrialIcon;
    std::string clothingItemName;  ///< The catalogue id of a garment, or the colour number of a dye.
    std::string originalClothingItemName;
    bool canBringToOtherScene = true;  ///< It is saved with the doll that holds it.
    bool cannotLeaveRoom = false;      ///< It is put back when the doll that holds it leaves.
    bool isClone = false;              ///< Made while playing; a reset destroys it.
    bool isUnsaved = false;            ///< It lasts until the scene is left, and writes no record.
    bool isSpawnedByUser = false;      ///< A machine made it for the child: its record makes it again here.
    bool noItemPool = false;
    bool cookie_ingredient = false;
    bool cookingIngredient = false;
    bool isAMixerFlask = false;

    // Position and angle
    Vec3 targetPosition;
    Vec3 originalPosition;
    Vec3 prevTargetPosition;  ///< The target as of the last drop or network update.
    bool isAtOriginalPlace = true;
    bool isScatter = false;          ///< A return leaves it where it is.
    bool doNotSetPositions = false;  ///< Its maker has set the target and original position.
    float targetElevation = 0;
    float originalElevation = 0;
    /// The sorters below it that take its elevation, gathered again only when the hierarchy has changed.
    std::vector<Ref<depthsortobject>> elevatedSorters;
    uint64_t elevatedSortersRevision = 0;
    Ref<Object> depthPointObject;  ///< Carries the sorter that orders it; its own object unless given.
    Ref<Object> originalDepthPoint;
    float startingAngle = 0;  ///< Degrees in (-180, 180].
    float targetAngle = 0;
    float angleDragged = 0;
    float angleDraggedNearHead = 0;
    float angleOnSurface = 0;

    // Falling
    bool stillFalling = false;  ///< From a drop until it reaches its target's height; further drops are ignored.
    bool physicsFired = false;  ///< It falls and bounces rather than eases.
    bool usePhysics = true;
    bool isThrowable = false;
    float physicsBounciness = 0.2f;
    float gravityScale = 1.5f;
    Vec3 velocity;
    Vec3 prevPosition;
    Vec3 calculatedVelocity;  ///< Measured from its movement, and smoothed.
    float dropVolume = 1;     ///< Of the next bounce.
    float dropVolumeFalloff = 0;
    bool restSoundDue = false;  ///< Put down where it does not fall, so it sounds once it arrives.

    // Dragging
    bool lockedByOther = false;  ///< A finger holds it, on this device or the other.
    bool isTapped = false;       ///< The last release was a tap.
    bool cannotMove = false;
    Vec3 pickUpPos;
    DragType dragType = DragType::DEFAULT;
    /// Content gives these four in the item's own space; from its start they are in the world's.
    float minDragPosX = 0;
    float maxDragPosX = 0;
    float minDragPosY = 0;
    float maxDragPosY = 0;
    float maxDragDistance = 0;  ///< The length of its tether to `maxDragDistanceFrom`.
    Ref<Object> maxDragDistanceFrom;
    bool changeDirectionOnMove = false;
    bool detectNearFloor = false;
    Ref<Object> dragCollider;    ///< Active only while it rests.
    Ref<Object> linkedDragItem;  ///< Moved or stretched along with it, such as a curtain's cloth.
    LinkedDragType linkedDragType = LinkedDragType::HORIZONTAL;
    Vec3 linkedDragItemOriginalPos;  ///< For a curtain, its scale.
    float linkedDragRatio = 1;
    Ref<Object> faceDetectionPoint;  ///< What is held to a mouth; its own position unless given.

    // Dropping
    bool returnAfterDrag = false;
    bool cannotReturn = false;
    bool block_return = false;  ///< The container that it began in is closed.
    bool isStackable = false;   ///< It may rest on other items.
    bool isTrashable = true;
    bool doNotOccupy = false;
    int placableOnSurfaceGroup = -1;
    float surfacePlacingOffset = 0;    ///< How far above it the search for a surface begins.
    float dropDownOffset = 0;          ///< How much further it falls outdoors.
    float sizeDetectionFactor = 0.5f;  ///< The share of its size that must fit.
    Ref<Object> lastDetectedBy;
    int needTutorialCount = 0;  ///< Drops that missed the tutorial's slide.

    // Scale
    Vec3 originalScale = kUnitScale;  ///< The sign of x is its facing.
    float dynamicScale = 1;           ///< Multiplies `originalScale` as it grows and shrinks.
    bool scaleUpAtSpawn = false;
    bool keepScaleXsignAfterReturn = false;
    bool bScaleLoaded = false;  ///< It has been given its size for this scene.
    bool onClothingDisplay = false;
    float clothingScaleOnDisplay = 1;

    // Pictures, besides those of each state in `StateSprites`
    std::vector<Asset<Sprite>> spriteAnim;  ///< Bites or fill levels, from full to empty.
    int currentSprite = kUntouched;         ///< Or an index into `spriteAnim`.
    bool startEmpty = false;
    Color specColor = kClear;  ///< The colour of being burnt or refilled; clear when there is none.
    std::vector<childColors> childCols;

    // Sounds
    Asset<Sound> pickupSound;
    Asset<Sound> dropSound;
    Asset<Sound> consumeSound;
    Asset<Sound> breakSound;
    Asset<Sound> attachSound;
    Asset<Sound> tapSound;
    Asset<Sound> SoundNearHead;
    std::vector<Asset<Sound>> dressSound;
    std::vector<Asset<Sound>> emoteSound;
    float soundTimer = 0;  ///< Seconds until `SoundNearHead` may play again.

    // Surfaces and containers
    Ref<DollhouseSurface> placedOnSurface;
    Ref<DollhouseSurface> moveSurface;                   ///< The carrier that it rides on.
    Ref<DollhouseSurface> attachedToSurface;             ///< The hook or hanger that it is pinned to.
    Ref<DollhouseSurface> originalAttach;                ///< What it hung or rode on at the start.
    Ref<DollhouseSurface> draggedOnSurface;              ///< The body part that it is held over.
    std::vector<Ref<DollhouseSurface>> specialSurfaces;  ///< Where it shows `specialSprite`.
    std::string placedOnSurfaceSaved;                    ///< A unique name, as last loaded.
    std::string savedpoolID;                             ///< The pool that it is still to be put back into.
    Ref<Object> containerReference;                      ///< Closed while its sprite renderer is off.
    Ref<Object> originalContainer;
    bool doesContainerHideThis = false;
    Ref<Object> waterObjectReference;
    Ref<Object> detectedTrash;  ///< The bin that has opened for it.

    // Being held by a doll
    Ref<DollhouseItem> attachedToDoll;  ///< One of whose slots holds this.
    bool isAttachedToCharacter = false;
    bool inLeftHand = false;
    bool attachToFace = false;
    bool noAttach = false;
    bool holdableByBaby = false;
    bool onlyHoldableByBaby = false;
    bool dontDropWhileSleep = false;
    bool doesNotRotate = false;
    bool flippedInHand = false;
    bool doNotFlipInHand = false;
    Vec3 offsetInPlayerHand;
    float angleInPlayerHand = 0;
    float faceAttachScaleFactor = 1;
    Ref<DollhouseItem> putThisInHandWhenAttached;  ///< Goes into the other hand.

    // Being a doll
    std::array<Ref<DollhouseItem>, kHeldSlots> itemsAttached;
    Ref<CharacterRenderer> cr;  ///< Null for babies and items.
    Ref<Object> front;
    Ref<Object> babyCharacter;
    Ref<Object> sittingPosition;  ///< Where the search for a seat begins.
    Ref<Object> standingObject;
    Ref<Object> sittingObject;
    Ref<Collider> frontCollider;
    Ref<Collider> sideCollider;  ///< Takes the place of `frontCollider` while it sleeps.
    Ref<Object> dollWaterLayer;
    Ref<Object> dollWaterMask;
    Ref<ParticleEmitter> dollEatParticle;
    Ref<ParticleEmitter> iceSkateParticleEffect;
    Ref<Object> automatronObject;  ///< The ride that carries it.
    bool isSkating = false;
    Vec3 skateTarget;
    std::string oldShoePart;  ///< What it wore before the skates.
    bool preDoubleClick = false;
    float doubleClickTimer = 0;

    // Rooms, the doll menu and limbo
    Ref<DollhouseRoom> dollRoom;
    bool onMenuBar = false;
    bool tempMove = false;  ///< Parked only for now.
    bool hideInDollMenuCategory = false;
    bool dollHidden = false;
    Vec3 dollSavedPosition;                  ///< Where it stood before it was parked,
    Ref<DollhouseSurface> dollSavedSurface;  ///< and on what.
    bool inLimbo = false;                    ///< Hidden until the two records below are applied.
    std::optional<objectData> limboSaveDataVariant0;
    std::optional<objectData> limboSaveDataVariant1;
    bool deactivated = false;  ///< It lives in another scene now, and is parked out of sight here.

    // Eating, pouring, cooking and breaking. Times are seconds.
    bool consumable = false;
    bool consuming = false;
    float consumeRate = 0;
    float consumeTimer = 0;
    Ref<Object> eaterObject;
    Ref<SpriteRenderer> foodPiece;  ///< The morsel on a fork.
    Asset<Sprite> foodPieceSprite;  ///< What a fork takes from this.
    Ref<DollhouseItem> pourIntoObject;
    float refillDelay = 0;
    bool cookable = false;
    bool isCooking = false;
    float cookTimer = 0;
    float cookTime = 1;
    float overCookTime = 10;
    Asset<Template> cookEffect;
    Asset<Template> smokeEffect;
    Asset<Template> stainEffect;
    Ref<Object> currentCookEffect;
    Ref<Object> currentSmokeEffect;
    bool isBroken = false;  ///< Broken, used up or faded out.
    Ref<Object> hideIfBroken;
    bool trashed = false;
    float fadeTimer = 0;  ///< Runs up to 1 as it fades out; 0 when it is not fading.
    float idleTimer = 0;
    float activityTimer = 0;  ///< Until using it counts as an activity again.

    // Animation
    Ref<Animator> linkedAnimator;
    std::string tapAnim;  ///< The animator flag that a tap toggles.
    Ref<Object> scriptToActivate;

    // Shared rooms
    bool bNetInstantiated = false;  ///< A twin, or part of one.
    bool bNetHandCreated = false;   ///< The twin of a doll that was dragged out of the menu.
    bool onNetDrag = false;         ///< The other player is dragging it.
    bool onDropRPC = false;         ///< The other player's drop completes when it reaches its target.
    bool bAttachMulti = false;      ///< That drop is into a doll's hand.
    bool justUnlocked = false;
    bool syncOnJoin = false;
    std::string surfaceID;
    Vec3 savedRequestPivot;
    float rpcTimer = 0;
    float rpcDontGetTimer = 0;

    // Small questions and steps that all concerns share (basics.cpp)

    /// A doll with a look of its own, which a baby is not.
    bool IsGrownDoll() const { return isDoll && !isBaby; }
    bool IsGarment() const;
    /// Its look's id for a grown doll, else `currentDollID`.
    const std::string& DollId() const;
    int LastFrame() const { return static_cast<int>(spriteAnim.size()) - 1; }
    /// Null in single play, and for an item without a network view.
    Ref<NetworkView> SharedView() const;
    bool BelongsToOtherPlayer() const;
    /// What its own sprite renderer shows; these do nothing without one.
    Asset<Sprite> ShownSprite() const;
    void Show(const Asset<Sprite>& sprite);
    /// Puts it there at once, and makes that its target.
    void JumpTo(Vec3 position);
    /// These two act on the sorters of the item and its children. A reset is for those that need one.
    void SetAlwaysOnTop(bool onTop);
    void ResetSorters();
    void SetFrontOnTop(bool onTop);
    /// Frees a doll's slot and sends what was in it back to its place.
    void ReturnHeldItem(int slot);
    void ReturnItemsThatCannotLeave();

    // Start-up, pictures and size (start_up.cpp)

    void OnBuilt() override;
    void Start() override;
    void Validate(ContentReport& report) override;
    void SetSprites(SpriteState spriteState);
    /// Turns it into the garment that `clothingItemName` names.
    void SetClothingSprites();
    /// These two give an item, or what a doll holds, its size for this scene, once.
    void SetItemScale(float scalex, float scaley);
    void SetItemScaleInHand();

    // Dragging (drag.cpp)

    /// For every frame of a drag, after the item has been moved. It also takes an item off its surfaces.
    void OnDrag(bool dontSelectDoll = false);
    /// Runs a welder or a spray on whatever lies under its nozzle, in a finger's hold or a doll's.
    void WorkTool();
    /// Ends the sparks, spray or water of a tool, and its sound.
    void StopTool();
    /// Makes this grown doll the one that the HUD shows and dresses, unless the wardrobe is open.
    void SelectInHud();

    // Searching (surface_search.cpp)

    /// The highest surface below `point` that takes it. `forceDrop` accepts one in a closed container.
    Ref<DollhouseSurface> FindSurface(Vec3 point, Vec3& hitpoint, bool forceDrop = false);
    /// A free carrier below `point`.
    Ref<DollhouseSurface> FindMoveSurface(Vec3 point, float maxDistance = 1.5f);
    /// Whether it would crowd another item there.
    bool AreObjectsNearby(Vec3 point);

    // Dropping (drop.cpp, after_drop.cpp)

    /// Decides where it comes to rest. `bMultiStart` keeps the surfaces that it already names; `afterLoad` keeps an
    /// outdoor item where it is. `OnPlaced` usually follows.
    void DropToGround(bool normalDrop = true, bool forceDrop = false, bool bMultiStart = false, bool afterLoad = false);
    /// The last step of every drop: starts the fall, and moves dolls between the scene and the menu bar.
    void OnPlaced(bool dontSetRoom = false);
    /// Gives this twin's place in the doll menu back to the local doll that it stood for, which it answers; null when
    /// there is none. The twin is left to be destroyed.
    Ref<DollhouseItem> HandBackToLocalDoll();

    // Placing (placing.cpp)

    /// `point` is where the search began, and `hitpoint` what it found.
    void PlaceOnSurface(Ref<DollhouseSurface> surface, Vec3 point, Vec3 hitpoint);
    /// Puts a doll on the place point of a seat or bed.
    void PutOnSurface(Ref<DollhouseSurface> surface);
    void PlaceOnMoveSurface(Ref<DollhouseSurface> surface);
    /// Null detaches it.
    void SetMoveSurface(Ref<DollhouseSurface> surface);
    /// Leaves whatever it rests on, and frees what it occupied.
    void EnableOccupiedSurface();
    void DoSetDollSit(bool sit, bool side = false);
    void DoSetDoolSleep(bool sleep, bool forced = false);
    /// Shows a hidden doll that far above its target, and lets it fall.
    void DropDollFromHeight(float height);

    // Returning, resetting and throwing away (reset.cpp)

    /// Makes its starting place its target, with the container and elevation that go with it.
    void AimAtOriginalPlace();
    void ReturnNow(bool instant = false);
    void Reset() override;
    /// Unless `notTemp`, it remembers where `ReturnDollToScene` is to bring it.
    void MoveDollTemporarilyToMenuBar(bool notTemp = false, bool bTutorial = false);
    void ReturnDollToScene();
    /// `bRPC` when the other player did it. A non-zero `xCenter` is the middle of the bin.
    void Trash(bool bRPC = false, float xCenter = 0);
    void RemoveAttachedItem(Ref<DollhouseItem> item);
    void DestroyNetDoll();
    bool getInLimbo() const { return inLimbo; }

    // Cooking and pouring (food.cpp)

    /// For every frame on a stove.
    void Cook();
    void PauseCook();
    bool IsEmpty() const;
    bool IsFull() const;
    bool CanPourInto(Ref<DollhouseItem> target) const;
    /// Null ends the pouring.
    void PourInto(Ref<DollhouseItem> target);
    /// One frame emptier.
    void Pour();
    /// One frame fuller, unless the delay of the last refill is still running.
    void Refill(Color color, float delay, Ref<DollhouseItem> pourer = {});
    void SetRefillDelay(float seconds) { refillDelay = seconds; }
    /// A fork takes one piece of it.
    void PickPiece();
    /// Rewards the player for using it, at most once a minute.
    void CountActivity();

    // Day and night (tint.cpp)

    void GetStartingColors();
    void UpdateTinting();

    // Every frame

    void Update() override;
    void LateUpdate() override;

    // Hands

    /// On a doll. `isMulti` tells the other player.
    void AttachItemToDoll(Ref<DollhouseItem> item, int index, bool isMulti);
    void DropItemFromHand(int index, bool isMulti);
    void LoadDefaultItems();
    /// On the held item.
    void DetachItemFromDoll(bool isMulti);
    void OnPutInHand();

    // Dressing, faces and taps

    /// These two swap it with what the doll or baby under `point` wears. False when there is none.
    bool DragClothingToDoll(Vec3 point);
    bool BabyDress(Vec3 point);
    void GenerateRandomClothing(ClothingType type, const std::vector<std::string>& itemPack);
    /// For every frame in which it is held to the face of `eater`.
    void OnDragNearHead(Ref<Object> eater);
    void PlayNearHeadSound();
    void OnTap(bool dontSelectDoll = false);
    void Tapped(bool isMulti);

    // Saving and limbo

    std::optional<objectData> GetSaveData(int variant) override;
    void SetSaveData(const objectData& data, int variant, bool fromLimbo) override;
    void ForceOutOfLimbo();
    /// Makes a saved item again. Null unless the path names the template of an item with an identity.
    static Ref<DollhouseItem> Recreate(const std::string& templatePath, const std::string& name,
                                       const std::string& origin);
    /// These two take a number from a file or a peer, and answer whether it was valid and now shows.
    bool TakeFrame(int frame);
    bool TakeEmotion(int emotion);

    // Twins and remote calls

    static void DescribeRemoteCalls(Type<DollhouseItem>& type);
    /// Answers the twin.
    Ref<Object> CreateNetDollhouseItem();
    Ref<DollhouseItem> CreateNetDoll(bool netCreated);
    void SetNetItemSurface();
    void SendEmotionRPC(int index);
    void ShowHeldByOtherPlayer();
    void OnInstantiated(NetworkValues& data) override;
    void WriteStream(NetworkValues& stream) override;
    void ReadStream(NetworkValues& stream) override;
    void OnOwnershipRequested(int player) override;
    void End() override;

private:
    /// What play can change and a reset must bring back.
    struct StartState {
        bool consumable = false;
        bool cannotReturn = false;
        Color color;
        Asset<Sprite> draggedSprite, floorSprite, shelfSprite;
    };

    void RestoreStartState();
    /// The network id of what it rests or rides on; "" for nothing.
    std::string SupportID() const;
    bool BecomeDollTwin(NetworkValues& values);

    StartState startState;
};

}  // namespace roam
