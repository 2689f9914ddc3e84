#pragma once

#include "avatar/player_character.h"
#include "platform/physics/collision_listener.h"
#include "platform/rooms/listeners.h"
#include "player/touch_data.h"

namespace roam {

class Body;
class DollhouseItem;
class DollhouseRoom;
class NetworkView;
class Place;
class SpriteRenderer;
class TextRenderer;
struct CallInfo;

/// Every character that walks or stands in for a player: the own avatar, the other player's, computer walkers and the
/// minigames' figures. It also turns touches into taps, drags and scrolling; in a dollhouse scene it is hidden and does
/// only that. Its bodies are in player/controller/, a file for each concern.
class PlayerControlMain : public PlayerCharacter, public CollisionListener, public InstantiationListener {
public:
    using TouchData = roam::TouchData;
    using TouchPhase = roam::TouchPhase;

    /// After the room manager and the hotspots, and before everything else.
    static constexpr int kOrder = -100;

    static void Describe(Type<PlayerControlMain>& type);

    /// The controller of the scene's `localPlayer`; null when there is none.
    static Ref<PlayerControlMain> Local();

    // Who it is
    std::string userID;
    int userLevel = 1;
    int competitionScore = 0;
    bool isHidden = false;  ///< Not shown; touches scroll and zoom the view instead of walking it.
    Ref<DollhouseRoom> prevRoom;

    // Fingers
    std::vector<TouchData> touchData;
    bool bPinching = false;
    bool doNotMove = false;    ///< A finger pressed something, and does not walk the avatar before it lifts.
    Ref<Object> selectedItem;  ///< The yard editor's, as `draggedItem` is.

    // Walking and poses
    std::vector<Vec3> walkPath;  ///< The points still to pass.
    bool bMove = false;
    bool bRun = false;
    float waitTimer = 0;           ///< Seconds for which taps do not walk it.
    Ref<Place> goToPlace;          ///< The place that it walks to or occupies.
    Ref<Object> automatronObject;  ///< The ride that carries it.
    bool bSit = false;
    bool bFront = false;  ///< Seated facing the viewer.
    bool bSleep = false;
    bool bDance = false;
    bool bJump = false;
    bool bSpecialZone = false;
    bool frontSpecialAnim = false;
    bool sideSpecialAnim = false;
    int stepSoundType = 0;  ///< Concrete 0, gravel 1, grass 2.

    // Its parts, and what it makes
    Ref<TextRenderer> characterNameObject;  ///< The name plate; the next three lie below it.
    Ref<SpriteRenderer> characterNameBack;
    Ref<SpriteRenderer> characterBadge;
    Ref<TextRenderer> characterLevelText;
    Ref<SpriteRenderer> chatBubble;
    Ref<Object> chatGizmo;  ///< The bubble's tail.
    Ref<TextRenderer> chatText;
    Ref<Object> emojiBubble;
    Ref<SpriteRenderer> emojiRenderer;
    std::vector<Asset<Sprite>> emojiCollection;
    Ref<Object> ellipses;
    Ref<Object> targetArrows;
    Ref<Object> targetArrowsCenter;
    Asset<Template> refCircle;  ///< Marks where a walk ends.
    Asset<Template> heartDrop;

    // Life (controller/start_up.cpp, after_load.cpp, frame.cpp)

    void Wake() override;
    void Start() override;
    /// A minigame figure comes with its seat and its player's doll and look (`NetworkRoomManager::FigureData`), so that
    /// the other devices stand it on that seat's marker looking like that player. Other avatars come with nothing.
    void OnInstantiated(NetworkValues& data) override;
    void Update() override;
    void End() override;
    void OnTriggerEnter(Ref<Collider> other) override;
    void RefreshLevelBadge();
    /// For the loading screen: puts the dolls in their places and reads the scene's save files.
    void InitAfterLoad();

    // Fingers (controller/fingers.cpp)

    Ref<Object> ReturnInHandItem() const override;
    bool IsHolding(const Object& thing) const override;

    // Walking (controller/walking.cpp, places.cpp)

    /// Plans `walkPath` round whatever lies between here and `targetPosition`.
    void PathFinding();
    void GoToPlace(Ref<Place> place);
    bool IsGoToPlace() const { return static_cast<bool>(goToPlace); }
    bool IsMoving() const { return bMove; }
    bool IsSitting() const { return bSit; }
    /// Walks the other player's avatar there; it does nothing for any other.
    void NetMoveTo(Vec3 pos);
    /// Stops, and ignores the fingers that are down.
    void Wait();

    // Activities (controller/activities.cpp)

    void Activity(Vec3 pos, bool bForce = false, bool bClicked = false, bool bFromScratchCard = false,
                  bool bInstant = false) override;
    /// Falls asleep, or wakes.
    void Sleep();
    void Sit(bool sit);
    void Jump();
    /// 0 is a failed step, 1 to 9 are the moves, and 10 idles after the present one.
    void Dance(int move);
    void StopDancing();
    void PlaySpecialAnim(std::string_view anim, bool front);
    void EnterSpecialZone();
    void ExitSpecialZone();
    /// For going through a room door: closes the doll menu.
    void LeaveRoom() { CloseDollMenu(); }

    // Talking and playing together (controller/chat.cpp)

    bool IsPlayerCharacter() const;
    /// How an emoji travels: its name between colons.
    static std::string EmojiCode(const Asset<Sprite>& emoji);
    /// Sends the text of the scene's chat field.
    void OnEndEdit();
    void OnPrefixChat(const std::string& msg_to_send);
    void OnEmoji(const std::string& emoji_to_send);
    void Chat(const std::string& message);
    /// False when no emoji has that code.
    bool Emoji(const std::string& emojiName);
    void DoPlayGameTogether(const std::string& game);
    void PlayGameTogether(const std::string& game, const CallInfo& info);

private:
    /// What the fingers that went down in this frame have landed on. Depths are sorting orders.
    struct FrameHits {
        bool hotspot = false;  ///< A hotspot or a reward drop.
        int hotspotDepth = 0;
        int linkedDragDepth = 0;  ///< Of the cloth of a curtain's handle.
    };
    /// Whether the rest of the frame's update is to run.
    enum class Flow { Continue, EndFrame };

    /// The doll of the tutorial, and the avatar's look until another is chosen.
    static constexpr char kFirstDoll[] = "teensis";
    static constexpr float kRunsBeyond = 40;  ///< A squared distance.
    static constexpr float kShortWait = 0.1f;
    static constexpr float kFreshProgress = 100;  ///< The `dif` that a walk sets out with.

    std::string sentDoll;                         ///< Another player's figure: the doll it shows, if it is one.
    std::optional<CharacterDescriptor> sentLook;  ///< And what it wears.

    // frame.cpp
    static bool InMainScene();
    static float SceneScale();
    bool IsOwnAvatar() const;
    float WorldSize() const { return SceneScale() * characterScale; }
    void KeepHouse();
    void UpdateOwnAvatar();

    // start_up.cpp
    void ShowAccount();
    void TakeControl();
    void BecomeWalker();
    void EnterFirstRoom();
    void BecomeTouchController();
    void ChooseDoll();
    void WearSentLook();

    // fingers.cpp, routing.cpp, dragging.cpp, scrolling.cpp
    void TrackFingers();
    Flow ServeFingers();
    Flow ResolveTouch(TouchData& touch);
    void NoteObstructions(const Object& hit);
    Flow TakeObject(TouchData& touch, const std::vector<Ref<Collider>>& hits);
    bool IsReachable(const Object& candidate) const;
    Flow Drag(TouchData& touch);
    void PickUp(TouchData& touch, DollhouseItem& item);
    static void Release(TouchData& touch);
    void ControlView();
    void BeginScroll(TouchData& touch);
    void BeginPinch(TouchData& touch);
    static void ScrollAtEdges(const TouchData& touch);
    static void CloseMenuAtHome(const TouchData& touch);
    static void CloseDollMenu();

    // walking.cpp, places.cpp, walker.cpp
    void FollowPath();
    void TapToWalk();
    void WalkToPointer(Vec2 point);
    void Move();
    void Stride();
    void SetOut();
    void Halt();
    void FollowRide();
    bool IsAtRest() const { return bSit || bSleep || bDance; }
    void ArriveAtPlace();
    void TakeSeat(const Place& place);
    void JoinLineDance();
    void StandUp();
    void FreePlace();
    void Think();
    void Stroll();

    // presentation.cpp
    void FitNamePlate();
    bool IsOutOfSight() const;
    void PointAtMission();
    void Idle();
    void Present();
    void ShowViews();
    /// Turns the views' renderers on and off, a front view only once its pages are loaded.
    void ShowRenderers(bool front, bool side);
    void ChooseAnimation();
    void KeepLabelsUpright();
    Skeleton& Front() const;
    Skeleton& Side() const;

    // chat.cpp
    /// The scene of the game that two who sit down opposite each other play; "" when no game is played at a table.
    static std::string TableGame();
    static void LeaveForGame(const std::string& game, bool asHost, Ref<Object> lookedAt);
    void Say(const char* event, const std::string& message);
    void DetectTyping();
    void UpdateBubbles();
    void UpdateChatBubble();

    Ref<NetworkView> view;
    Ref<Body> body;
    Ref<Collider> collider;

    FrameHits frameHits;
    float zoomStart = 1;                 ///< The zoom slider as the pinch began.
    bool bRequestItemOwnership = false;  ///< Until a finger lifts.

    Ref<Object> targetWaypoint;
    Vec3 prevPos;
    float prevSpeed = 0;  ///< Measured and smoothed, in units a second.
    float dif = 0;        ///< Fed by the ground covered and ever decaying; a walk is stuck when it runs low.
    bool bIdlePlaying = false;
    bool typing = false;
    std::string prevText;

    // Seconds
    float fIdleTimer = 0;
    float jumpTimer = 0;
    float aiTimer = 0;
    float internalTimer = 0;
    float collectibleTimer = 0;
    float typingTimer = 0;
    float chatTimer = 0;  ///< The age of the bubble; 0 while there is none.
    float emojiTimer = 0;
};

}  // namespace roam
