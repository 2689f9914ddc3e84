/*
 * Runs the robot puzzle and the weapons on its arms. RoboticsPlatform::Update moves between two
 * states held in the global gin::isRobotAssembled: a whole robot resting in its place is taken
 * apart by Scatter, and once every part's target is home again Complete shows the whole robot.
 * Start has to record the homes before the first scatter, because MoveTo gives them to the parts
 * as the places to return to. AttachedArmFire spends the host's tap on one arm, toggling its flame
 * or the trigger that lasershot reads while it runs its own clock.
 */
#include "gadgets/robotics_platform.h"

#include <cmath>

#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "items/depth_sorter.h"
#include "items/item/dollhouse_item.h"
#include "items/room_manager.h"
#include "items/surface.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/content_check.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/text.h"

namespace roam {

ROAM_COMPONENT(ScatterTarget);
ROAM_COMPONENT(RoboticsPlatform);
ROAM_COMPONENT(AttachedArmFire);
ROAM_COMPONENT(lasershot);

namespace {

/// Removes and answers the entry at `index`.
template <class T>
T TakeAt(std::vector<T>& list, int index) {
    // The index must lie inside the list. Later entries move down one, so repeated calls with
    // random indexes draw without repeats.
    T taken = list[index];
    list.erase(list.begin() + index);
    return taken;
}

void SetActive(const Ref<DollhouseItem>& item, bool active) {
    if (item) item->object->SetActive(active);
}

}  // namespace

void ScatterTarget::Describe(Type<ScatterTarget>& type) { type.Field("bEmpty", &ScatterTarget::bEmpty); }

void RoboticsPlatform::Describe(Type<RoboticsPlatform>& type) {
    type.Field("parts", &RoboticsPlatform::parts).Required();
    type.Field("closeLocations", &RoboticsPlatform::closeLocations);
    type.Field("nearLocations", &RoboticsPlatform::nearLocations);
    type.Field("farLocations", &RoboticsPlatform::farLocations);
    type.Field("fullRobot", &RoboticsPlatform::fullRobot).Required();
    type.Field("holo", &RoboticsPlatform::holo);
    type.Field("robotFullSound", &RoboticsPlatform::robotFullSound);
    type.Field("robotAssembleSound", &RoboticsPlatform::robotAssembleSound);
    type.Field("itemsScattered", &RoboticsPlatform::itemsScattered).InspectOnly();
    type.Field("partsAtOriginal", &RoboticsPlatform::partsAtOriginal).InspectOnly();
    type.Method("Scatter", &RoboticsPlatform::Scatter);
}

void RoboticsPlatform::Validate(ContentReport& report) {
    const int scattered = static_cast<int>(parts.size()) - 1;
    const int close = static_cast<int>(closeLocations.size());
    if (scattered < close + kMostNear)
        report.Problem("the robot needs three more parts besides parts[0] than close spots");
    if (static_cast<int>(nearLocations.size()) < kMostNear) report.Problem("the robot needs at least three near spots");
    // Counts with the smaller near draw, since that leaves the most parts for the far spots. With
    // eight parts and two close spots, seven scatter, and 7 - 2 - 2 = 3 far spots are needed.
    if (static_cast<int>(farLocations.size()) < scattered - close - kFewestNear) {
        report.Problem("the robot needs a far spot for each part that the close and near spots leave");
    }
}

void RoboticsPlatform::Start() {
    itemsScattered = false;
    partsAtOriginal.assign(parts.size(), true);
    homes.clear();
    // A null part still gets an entry, so that homes and parts share their indexes.
    for (const Ref<DollhouseItem>& part : parts) homes.push_back(part ? part->object->Position() : Vec3{});
    if (!gin::isRobotAssembled) return;
    SetActive(fullRobot, true);
    if (holo) holo->SetActive(false);
    for (const Ref<DollhouseItem>& part : parts) SetActive(part, false);
}

// Compares where the parts are headed, not where they are drawn. The match is exact, null parts
// are passed over, and parts[0] counts as well.
bool RoboticsPlatform::AllInPlace() const {
    for (const Ref<DollhouseItem>& part : parts) {
        if (part && part->targetPosition != part->originalPosition) return false;
    }
    return true;
}

void RoboticsPlatform::Update() {
    if (!gin::isRobotAssembled) {
        // Parts that were never scattered can also be at home, so without itemsScattered the robot
        // could complete before it was taken apart.
        if (itemsScattered && AllInPlace()) {
            Complete();
        } else if (!itemsScattered && fullRobot && fullRobot->object->IsActive() && fullRobot->isAtOriginalPlace) {
            // Scatter hides fullRobot and sets itemsScattered, and either one keeps this branch
            // from running again on the next frame.
            Scatter();
        }
    }
    ClickPartsHome();
}

void RoboticsPlatform::Complete() {
    Log::Debug("All robot parts in place.");
    gin::isRobotAssembled = true;
    SetActive(fullRobot, true);
    if (holo) holo->SetActive(false);
    for (const Ref<DollhouseItem>& part : parts) SetActive(part, false);
    if (robotFullSound) AudioSystem::PlayCustomSound(robotFullSound, object->Position());
    RefreshRobotSorters(0);
}

// A part clicks once each time it arrives home; it is armed again by leaving.
void RoboticsPlatform::ClickPartsHome() {
    // Keeps every index below valid if parts has grown since Start; added entries begin armed.
    partsAtOriginal.resize(parts.size(), true);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] && !parts[i]->isAtOriginalPlace) partsAtOriginal[i] = true;
    }
    // Starts at 1, so parts[0] is armed above but never clicks.
    for (size_t i = 1; i < parts.size(); ++i) {
        if (!parts[i] || !parts[i]->isAtOriginalPlace || !partsAtOriginal[i]) continue;
        // Complete hides the parts earlier in the same Update, so a part that is still armed then
        // is disarmed without a click and only the full robot's sound is heard.
        if (robotAssembleSound && parts[i]->object->IsActiveInHierarchy()) {
            AudioSystem::PlayCustomSound(robotAssembleSound, object->Position());
        }
        partsAtOriginal[i] = false;
    }
}

// Deals the parts out in three rounds: one random part to each close spot, two or three to random
// near spots, and the rest to random far spots. With eight parts and two close spots, seven are
// dealt: two close, then two or three near, which leaves three or two far.
void RoboticsPlatform::Scatter() {
    Log::Debug("Scatter");
    SetActive(fullRobot, false);
    if (holo) holo->SetActive(true);
    for (const Ref<DollhouseItem>& part : parts) SetActive(part, true);
    // Without this reset a second scatter would find the far spots still taken. The close and near
    // rounds don't read bEmpty: they walk each spot once or take it out of a list.
    for (const auto* spots : {&closeLocations, &nearLocations, &farLocations}) {
        for (const Ref<ScatterTarget>& spot : *spots) {
            if (spot) spot->bEmpty = true;
        }
    }
    std::vector<size_t> left;
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i]) left.push_back(i);
    }
    auto count = [](const auto& list) { return static_cast<int>(list.size()); };
    for (const Ref<ScatterTarget>& spot : closeLocations) {
        if (left.empty()) break;
        if (spot) MoveTo(TakeAt(left, Random::Int(0, count(left))), *spot);
    }
    std::vector<Ref<ScatterTarget>> near;
    for (const Ref<ScatterTarget>& spot : nearLocations) {
        if (spot) near.push_back(spot);
    }
    // The upper bound of the draw is exclusive, as the index draws here also rely on, so the + 1
    // lets three come up.
    const int nearCount = Random::Int(kFewestNear, kMostNear + 1);
    for (int n = 0; n < nearCount && !left.empty() && !near.empty(); ++n) {
        const size_t part = TakeAt(left, Random::Int(0, count(left)));
        MoveTo(part, *TakeAt(near, Random::Int(0, count(near))));
    }
    for (const size_t part : left) {
        // Rebuilt for each part, because MoveTo has just marked the previous part's spot as taken.
        std::vector<Ref<ScatterTarget>> empty;
        for (const Ref<ScatterTarget>& spot : farLocations) {
            if (spot && spot->bEmpty) empty.push_back(spot);
        }
        if (empty.empty()) break;  // Content that offers too few spots leaves the rest at home.
        MoveTo(part, *Random::Pick(empty));
    }
    RefreshRobotSorters(0.1f);
    itemsScattered = true;
}

// The part at the index must not be null; Scatter lists only those that exist.
void RoboticsPlatform::MoveTo(size_t index, ScatterTarget& spot) {
    DollhouseItem& part = *parts[index];
    spot.bEmpty = false;
    // Must come before the jump: without a recorded home, as when a scatter runs before Start, the
    // part's present position becomes its home, and after the jump that would be the spot.
    part.originalPosition = index < homes.size() ? homes[index] : part.object->Position();
    part.JumpTo(spot.object->Position());
    // Leaving home is what arms the part's click again in ClickPartsHome.
    part.isAtOriginalPlace = false;
    part.doNotSetPositions = true;
}

void RoboticsPlatform::RefreshRobotSorters(float interval) {
    if (!fullRobot) return;
    // Hidden objects are included because Scatter has already deactivated the robot when it calls
    // this.
    for (const Ref<depthsortobject>& sorter :
         fullRobot->object->FindAllInChildren<depthsortobject>(Inactive::Include)) {
        sorter->updateInterval = interval;
    }
}

void RoboticsPlatform::OnSceneReset() {
    if (!NetworkRoomManager::IsOutdoors()) return;
    // Runs whether or not the robot was whole. Clearing the flag afterwards lets Update watch for
    // completion again.
    Scatter();
    gin::isRobotAssembled = false;
}

void AttachedArmFire::Describe(Type<AttachedArmFire>& type) {
    type.Field("arms", &AttachedArmFire::arms);
    type.Field("host", &AttachedArmFire::host).Required();
}

void AttachedArmFire::Start() {
    // Arms without a flame keep a rate of 0, so the list lines up with arms.
    emission_count.assign(arms.size(), 0);
    for (size_t i = 0; i < arms.size(); ++i) {
        if (!arms[i]) continue;
        if (const Ref<ParticleEmitter> flame = arms[i]->object->FindInChildren<ParticleEmitter>(Inactive::Include)) {
            emission_count[i] = flame->rate;
        }
    }
}

void AttachedArmFire::Update() {
    if (arms.empty() || !host) return;
    emission_count.resize(arms.size(), 0);
    for (size_t i = 0; i < arms.size(); ++i) {
        const Ref<DollhouseItem>& arm = arms[i];
        if (!arm) continue;
        const Ref<DollhouseSurface> socket = arm->attachedToSurface;
        if (socket) {
            if (const Ref<depthsortobject> hostSorter = host->object->Find<depthsortobject>()) {
                for (const Ref<depthsortobject>& sorter : arm->object->FindAllInChildren<depthsortobject>()) {
                    // Copied on every frame while the arm is fixed to a surface, so it follows any
                    // change of the host's flag.
                    sorter->alwaysOnTop = hostSorter->alwaysOnTop;
                }
            }
        }
        // The socket is recognised by its object's name, so that name has to differ from those of
        // the other sockets on the robot.
        const bool switched = socket && socket->object->name == object->name && host->isTapped;
        if (const Ref<ParticleEmitter> flame = arm->object->FindInChildren<ParticleEmitter>(Inactive::Include)) {
            pSystem = flame;
            if (switched) {
                flame->rate = emission_count[i];
                flame->IsPlaying() ? flame->Stop() : flame->Play();
                // Uses up the tap, so the arms later in this loop, and other components that read
                // it afterwards, don't switch on it too.
                host->isTapped = false;
            } else if (!socket) {
                // An arm that is taken off goes out; one fixed to a different socket is left as it
                // was.
                flame->Stop();
            }
        } else if (const Ref<lasershot> laser = arm->object->FindInChildren<lasershot>(Inactive::Include)) {
            if (switched) {
                laser->trigger = !laser->trigger;
                host->isTapped = false;
            } else if (!socket) {
                laser->trigger = false;
            }
        }
    }
}

void lasershot::Describe(Type<lasershot>& type) {
    type.Field("host", &lasershot::host).Required();
    type.Field("laserShot", &lasershot::laserShot).Required();
    type.Field("speed", &lasershot::speed);
    type.Field("alternative_trigger", &lasershot::alternative_trigger);
    type.Field("trigger", &lasershot::trigger);
}

// A triangle wave, for t of 0 or more. At t = 1 it gives 0.75 - |1 - 0.75| = 0.5; at 0 and 1.5 it
// gives 0, at 0.75 the peak.
float lasershot::PingPong(float t) {
    constexpr float kPeak = 0.75f;
    return kPeak - std::fabs(std::fmod(t, 2 * kPeak) - kPeak);
}

void lasershot::Update() {
    if (laserShot) {
        const bool on = host && (alternative_trigger ? trigger : host->lockedByOther);
        // The clock runs on while the beam is off, so switching it on joins the cycle wherever it
        // is. At speed 1 the window from 3 to 4.5 covers exactly one rise and fall of PingPong.
        const bool shows = on && time > kFiresFrom && time < kCycle;
        laserShot->SetEnabled(shows);
        if (shows) laserShot->color.a = PingPong(time * speed);
    }
    if (time >= kCycle) time = 0;
    time += Time::Delta();
}

}  // namespace roam
