/*
 * Hands needs to dolls in a fixed set of slots, keeps the slots in a file and pays pass tokens
 * when a need is met. Once a scene is loaded and the tutorial is over, Update loads the slots,
 * returns open needs to their dolls, draws new ones for free slots and writes the result back. A
 * doll and its need are tied from both sides: the doll's NeedsObject holds the slot's index and
 * the slot holds the doll's ID. Serving runs from Serve through CompleteNeeds to Reward and ends
 * in another save.
 */
#include "progression/needs/needs_manager.h"

#include "backend/backend_hub.h"
#include "core/game_state.h"
#include "core/hud_state.h"
#include "core/inventory_store.h"
#include "core/scene_loader.h"
#include "core/scene_state.h"
#include "items/doll_menu.h"
#include "items/item/item_state.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/template.h"
#include "platform/scene/type.h"
#include "platform/storage/files.h"
#include "platform/storage/records.h"
#include "platform/ui/image.h"
#include "player/player_controller.h"
#include "progression/needs/needs_object.h"

namespace roam {
namespace {

using TaskType = NeedsManager::TaskType;

constexpr const char* kFile = "needs_manager.dat";
constexpr const char* kTutorialDoll = "teensis";
// A slot's hour runs from the moment its need was drawn, not from when it was served.
constexpr double kSlotSeconds = 3600;
constexpr int kDollDraws = 51;
constexpr int kPassTokens = 40;

Ref<NeedsObject> NeedOf(Ref<Object> doll) { return doll ? doll->Find<NeedsObject>() : nullptr; }

// Draws with replacement, so it can come back empty although a free doll exists: with one free
// doll in ten and even odds, all 51 draws miss about once in 200 times. Callers must take null as
// "no need this time".
Ref<Object> DrawFreeDoll(const std::vector<Ref<Object>>& dolls) {
    for (int draw = 0; draw < kDollDraws && !dolls.empty(); ++draw) {
        const Ref<Object> doll = Random::Pick(dolls);
        if (NeedOf(doll) && NeedOf(doll)->taskIndex == -1 && !item_state::IsBaby(*doll)) return doll;
    }
    return nullptr;
}

// Draws again while the kind is GOINTO and the player has no building to go into. The loop ends
// because the other kinds are accepted at once.
TaskType DrawType(bool ownsBuilding) {
    while (true) {
        const auto type = static_cast<TaskType>(Random::Int(0, NeedsManager::kTaskTypeCount));
        if (type != TaskType::GOINTO || ownsBuilding) return type;
    }
}

/// How far above where it starts the pop of tokens ends, at the top of its token: it rises from 4 over the doll's feet
/// by 2.5 more (templates/ui/friendshipPass/tokenPop.yaml).
constexpr float kTokenPopHeight = 7.1f;
/// The share of the view's height, at its top, that the HUD's top row of buttons and counters takes.
constexpr float kHudTopRow = 0.15f;

/// Where the tokens rise from: the doll, or lower when that would take them above the view, or under the HUD's top
/// row, as with a doll high on the screen while the doll bar has zoomed the view in.
Vec3 TokenPopPlace(Vec3 doll) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return doll;
    // The camera's size is half the view's height, hence the factor 2. With the camera at y 0 and
    // size 10, top is 7 and the pop may start no higher than -0.1: a doll at y 2 gets it at -0.1,
    // one at y -3 at her own feet.
    const float top = camera->object->Position().y + camera->size * (1 - 2 * kHudTopRow);
    return {doll.x, std::min(doll.y, top - kTokenPopHeight), doll.z};
}

Ref<Animator> NeedsButtonAnimator() {
    HudState* const hud = HudState::Current();
    return hud && hud->needsButton ? hud->needsButton->object->FindInParents<Animator>() : nullptr;
}

}  // namespace

ROAM_COMPONENT(NeedsManager);

void NeedsManager::NeedsTask::Describe(Type<NeedsTask>& table) {
    table.Field("type", &NeedsTask::type);
    table.Field("dollID", &NeedsTask::dollID);
    table.Field("startTime", &NeedsTask::startTime);
    table.Field("targetScene", &NeedsTask::targetScene);
    table.Field("targetID", &NeedsTask::targetID);
    table.Field("bDone", &NeedsTask::bDone);
    table.Field("forceGenerate", &NeedsTask::forceGenerate);
}

void NeedsManager::Describe(Type<NeedsManager>& type) {
    type.Field("icons", &NeedsManager::icons).Required();
    type.Field("goIntoIcons", &NeedsManager::goIntoIcons);
    type.Field("tokenPop", &NeedsManager::tokenPop).Required();
    type.Field("needs", &NeedsManager::needs).InspectOnly();
    type.Field("needsInited", &NeedsManager::needsInited).InspectOnly();
}

// The pointer leads into the manager's own array, so a later draw for the same slot changes what
// it shows.
const NeedsManager::NeedsTask* NeedsManager::TaskOf(Ref<Object> doll) {
    const Ref<NeedsObject> need = NeedOf(doll);
    return Instance() && need && HasIndex(Instance()->needs, need->taskIndex) ? &Instance()->needs[need->taskIndex]
                                                                              : nullptr;
}

// A task found here also proves that the manager exists, which is why Instance() is used below
// without a test.
void NeedsManager::Serve(Ref<Object> doll, TaskType type) {
    const NeedsTask* task = TaskOf(doll);
    if (!task || task->type != type) return;
    if (type == TaskType::GOINTO && task->targetScene != gin::GetDollScene(task->dollID)) return;
    Instance()->CompleteNeeds(doll);
}

void NeedsManager::Update() {
    SceneLoader* const loading = SceneLoader::Current();
    if (needsInited || !loading || !loading->isFullyLoaded || !gin::IsTutorialFinished()) return;
    // Set before loading, so the load is tried once for this manager, whatever comes of it.
    needsInited = true;
    LoadNeedsManager();
    const Ref<NeedsObject> served = HudState::Current() ? NeedOf(HudState::Current()->targetDoll) : nullptr;
    if (SceneState::IsSinglePlay()) SetNeedsButton(true, served ? served->taskIndex : -1);
    // Keeps the newly drawn needs and the cleared forceGenerate flags; without it the next scene
    // would draw them again.
    SaveNeedsManager();
}

void NeedsManager::LoadNeedsManager() {
    const Ref<dollmenu> menu = dollmenu::Instance();
    if (!menu) return;
    // Dolls outlive scenes, and one whose slot goes to another would keep a need that cannot be served.
    for (const Ref<Object>& doll : menu->dolls) {
        if (NeedOf(doll)) NeedOf(doll)->taskIndex = -1;
    }
    if (Records::Read(kFile, needs) != ReadStatus::Ok) needs = {};

    // Needs that go on take their dolls first, so that no new one is drawn for the same doll.
    std::vector<int> toDraw;
    for (int i = 0; i < kSlotCount; ++i) {
        NeedsTask& task = needs[i];
        const Duration slot = Duration::Seconds(kSlotSeconds);
        // WaitEnd works on the end of a wait, so the slot's length is added to the start before
        // the call and taken off again after it.
        task.startTime = WaitEnd(task.startTime + slot, slot, gin::GetServerBasedLocalTime()) - slot;
        // The flag stands first so that it is cleared even for a slot whose hour is over; behind
        // the || it would be skipped then.
        const bool expired = std::exchange(task.forceGenerate, false) ||
                             (gin::GetServerBasedLocalTime() - task.startTime).TotalSeconds() >= kSlotSeconds;
        // A served need blocks its slot for the rest of the hour: drawn at 10:00 and served at
        // 10:10, it is replaced by the first load from 11:00 on.
        if (!expired && task.bDone) continue;
        // An open need whose doll can no longer be found, or has no NeedsObject, is replaced
        // before its hour is over.
        const Ref<NeedsObject> doll = expired ? nullptr : NeedOf(menu->FindDoll(task.dollID));
        doll ? Assign(*doll, i) : toDraw.push_back(i);
    }
    for (const int i : toDraw) GenerateNeeds(needs[i], i);
}

void NeedsManager::SaveNeedsManager() const {
    if (const WriteResult result = Records::Write(kFile, needs); !result)
        Log::Warn("Could not write file to disk ", result.error);
}

// The task must be needs[index], since Assign reads the icon from there. When no doll is found the
// task stays as it was, and the next load tries the slot again.
void NeedsManager::GenerateNeeds(NeedsTask& task, int index) {
    const Ref<dollmenu> menu = dollmenu::Instance();
    if (!menu) return;
    const bool inTutorial = !gin::IsTutorialFinished();
    // During the tutorial the first slot alone gets a need, and for one given doll.
    const Ref<Object> doll = !inTutorial  ? DrawFreeDoll(menu->dolls)
                             : index == 0 ? menu->FindDoll(kTutorialDoll)
                                          : nullptr;
    if (!NeedOf(doll) || doll->Find<NetworkView>()) return;

    const std::vector<std::string> buildings = InventoryStore::Instance()->GetInventoryBuildings();
    // The whole task is replaced, so bDone and the targets of the previous need go back to their
    // defaults. A tutorial need is marked to be drawn anew at the next load, however young it is.
    task = {.type = inTutorial ? TaskType::SLIDE : DrawType(!buildings.empty()),
            .dollID = item_state::CurrentDollId(*doll),
            .startTime = gin::GetServerBasedLocalTime(),
            .forceGenerate = inTutorial};
    // DrawType gives GOINTO only when there are buildings, so the list is not empty here.
    if (task.type == TaskType::GOINTO) task.targetScene = Random::Pick(buildings);
    Assign(*NeedOf(doll), index);
    if (!inTutorial)
        BackendHub::Instance()->Analytics_LogEvent("needs_generated",
                                                   {{"type", EnumName(task.type)}, {"doll", task.dollID}});
}

Asset<Sprite> NeedsManager::IconOf(const NeedsTask& task) const {
    // A building without a sprite of its own name falls back to the general icon of its kind, so
    // icons needs an entry for each TaskType.
    const auto building = std::ranges::find(goIntoIcons, task.targetScene, &Asset<Sprite>::Name);
    return task.type == TaskType::GOINTO && building != goIntoIcons.end() ? *building
                                                                          : icons.at(static_cast<int>(task.type));
}

void NeedsManager::Assign(NeedsObject& doll, int index) const {
    doll.taskIndex = index;
    doll.icon->SetSprite(IconOf(needs[index]));
}

void NeedsManager::CompleteNeeds(Ref<Object> doll) {
    if (Rooms::InRoom()) return;
    // Declared before the changes and alive until after the save below, so that the tokens and the
    // served slot are stored together.
    const Files::Together reward;  // The need served and what it paid.
    const NeedsTask* open = TaskOf(doll);
    // The doll's ID is compared as well, because the doll object may by now stand for another doll
    // than the one the need was drawn for.
    if (open && !open->bDone && open->dollID == item_state::CurrentDollId(*doll)) {
        // The doll is freed at once, while the task stays in its slot as done and keeps the hour
        // running.
        NeedsTask& task = needs[std::exchange(NeedOf(doll)->taskIndex, -1)];
        task.bDone = true;
        Reward(doll);
        if (gin::IsTutorialFinished()) {
            // A clock that is behind the start time would give a negative duration; it is reported
            // as 0.
            const double seconds = std::max((gin::GetServerBasedLocalTime() - task.startTime).TotalSeconds(), 0.0);
            BackendHub::Instance()->Analytics_LogEvent(
                "needs_completed",
                {{"type", EnumName(task.type)}, {"doll", task.dollID}, {"completion_time_sec", seconds}});
        } else if (gin::GetTutorialState() == TutorialState::DOLLNEED) {
            HudState::Current()->CompleteTutorialState(TutorialState::DOLLNEED);
        }
    }
    SaveNeedsManager();
}

void NeedsManager::Reward(Ref<Object> doll) {
    if (const auto player = PlayerControlMain::Local()) player->Activity(doll->Position(), true);

    BackendUser& user = BackendHub::Instance()->user;
    const int tokensBefore = user.pass_token;
    user.AddPassToken("Needs", kPassTokens);
    // The pop shows what was really added, the difference in the record, and stays away when
    // nothing was.
    if (user.pass_token > tokensBefore) {
        const Ref<Object> pop = Instantiate(tokenPop, {.position = TokenPopPlace(doll->Position())});
        pop->FindInChildren<TextRenderer>()->SetText(Concat("+", user.pass_token - tokensBefore));
    }
    if (const Ref<Animator> button = NeedsButtonAnimator()) button->SetTrigger("done");
    SetNeedsButton(false, -1);
}

// An index outside the slots, such as -1, hides the button even when bActive is true. The sprite
// is changed only on showing, so a button on its way out keeps its picture.
void NeedsManager::SetNeedsButton(bool bActive, int index) {
    const Ref<Animator> button = NeedsButtonAnimator();
    if (!button) return;
    const bool shown = bActive && HasIndex(needs, index);
    if (shown) HudState::Current()->needsButton->sprite = IconOf(needs[index]);
    button->SetBool("on", shown);
}

}  // namespace roam
