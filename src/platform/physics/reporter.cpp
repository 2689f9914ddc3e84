/*
 * Compares what overlaps and touches in this step with the step before and calls the listeners
 * about the difference. Report has the index surveyed, finds trigger overlaps, then tells exits,
 * enters and stays, and last the new contacts. Meetings have a direction, so a pair is handled
 * once for each side that is told. Callbacks may switch off or destroy colliders midway, which is
 * why the lists are swapped out before telling and states are asked again between calls.
 */
#include "platform/physics/reporter.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/physics/body.h"
#include "platform/physics/collision_listener.h"
#include "platform/scene/scenes.h"

namespace roam {
namespace {

using Key = std::pair<const Collider*, const Collider*>;
using Callback = void (CollisionListener::*)(Ref<Collider>);

Key KeyOf(const Meeting& meeting) { return {meeting.own.Get(), meeting.other.Get()}; }

/// Sorted, to be looked up by halving.
std::vector<Key> KeysOf(const std::vector<Meeting>& meetings) {
    std::vector<Key> keys;
    keys.reserve(meetings.size());
    for (const Meeting& meeting : meetings) keys.push_back(KeyOf(meeting));
    std::ranges::sort(keys);
    return keys;
}

bool Holds(const std::vector<Key>& keys, const Key& key) { return std::ranges::binary_search(keys, key); }

/// An earlier report of the same step may have switched either off.
bool BothOn(const Meeting& meeting) { return meeting.own->IsOn() && meeting.other->IsOn(); }

void TellObject(Ref<Object> object, Callback callback, Ref<Collider> other) {
    for (Ref<CollisionListener> listener : object->FindAll<CollisionListener>()) {
        const Ref<Component> component = listener.As<Component>();
        // Asked for each listener in turn, since one told earlier may have disabled the next.
        if (!component->IsActiveAndEnabled()) continue;
        component->RunGuarded("collision report", [&] { ((*listener).*callback)(other); });
    }
}

void Tell(const Meeting& meeting, Callback callback) {
    if (!meeting.own || !meeting.other) return;
    // Fetched before any callback runs, as a callback may change what the collider is attached to.
    const Ref<Body> body = meeting.own->AttachedBody();
    TellObject(meeting.own->object, callback, meeting.other);
    // A body on the collider's own object was reached by the call above and would hear it twice.
    if (body && body->object != meeting.own->object) TellObject(body->object, callback, meeting.other);
}

}  // namespace

// Most of what is tested stands still, and an exact test of two figures costs far more than looking up the last one.
std::vector<Meeting> Reporter::FindOverlaps(ColliderIndex& index, const LayerMatrix& layers) {
    // Starting from an empty list lets go of pairs that no longer come near each other, so the
    // cache does not grow.
    const std::vector<Verdict> before = std::exchange(verdicts, {});
    std::vector<Meeting> found;
    for (const auto& item : index.Entries()) {
        const ColliderEntry& own = item.second;
        // An entry without listeners is skipped only as the side that is told; a listening partner
        // still finds it in its own search.
        if (!own.listened || own.figure.Pieces().empty() || (own.body && !own.body->IsEnabled())) continue;
        const auto overlaps = [&](const ColliderEntry& other) {
            const bool oneThing =
                other.collider->object == own.collider->object || (own.body && own.body == other.body);
            if (oneThing || !(own.collider->isTrigger || other.collider->isTrigger)) return false;
            Verdict verdict{{own.serial, other.serial}, own.placement, other.placement};
            const auto known = std::ranges::lower_bound(before, verdict.serials, {}, &Verdict::serials);
            // A verdict of serials 3 and 8 at placements 12 and 20 holds while both numbers stand.
            // Once the second is placed anew, as 21, the figures are tested again. Near misses are
            // remembered just like overlaps.
            const bool unchanged = known != before.end() && known->serials == verdict.serials &&
                                   known->ownPlacement == own.placement && known->otherPlacement == other.placement;
            verdict.overlaps = unchanged ? known->overlaps : own.figure.Overlaps(other.figure);
            verdicts.push_back(verdict);
            return verdict.overlaps;
        };
        const LayerMask met = layers.MetBy(own.collider->object->Layer());
        for (const ColliderEntry* other : index.Search(own.figure.Bounds(), met, overlaps)) {
            found.push_back({own.collider, other->collider});
        }
    }
    // The next step looks these up by halving, which needs them in order of serials.
    std::ranges::sort(verdicts, {}, &Verdict::serials);
    return found;
}

void Reporter::Report(ColliderIndex& index, const LayerMatrix& layers, std::vector<Meeting> contacts) {
    // Must come first: FindOverlaps reads figures, bodies and listeners straight from the entries,
    // which do not catch up by themselves.
    index.Survey();
    ReportOverlaps(FindOverlaps(index, layers));
    ReportContacts(std::move(contacts));
}

void Reporter::ReportOverlaps(const std::vector<Meeting>& now) {
    // The member is refilled pair by pair below, so a ReportEnd from within a callback finds only
    // meetings already dealt with in this step, and its erasing does not disturb these loops.
    const std::vector<Meeting> before = std::exchange(overlaps, {});
    const std::vector<Key> keysBefore = KeysOf(before), keysNow = KeysOf(now);
    for (const Meeting& meeting : before) {
        if (!Holds(keysNow, KeyOf(meeting))) Tell(meeting, &CollisionListener::OnTriggerExit);
    }
    for (const Meeting& meeting : now) {
        if (!Holds(keysBefore, KeyOf(meeting))) {
            // Not recorded either, so if the pair still overlaps once both are on, it counts as
            // new and gets its enter.
            if (!BothOn(meeting)) continue;
            Tell(meeting, &CollisionListener::OnTriggerEnter);
        }
        overlaps.push_back(meeting);
        // Asked again because the enter just told may have switched one off. The meeting stays
        // recorded all the same, so that its exit can follow.
        if (BothOn(meeting)) Tell(meeting, &CollisionListener::OnTriggerStay);
    }
}

void Reporter::ReportContacts(std::vector<Meeting> now) {
    const std::vector<Key> before = KeysOf(touching);
    std::set<Key> known(before.begin(), before.end());
    touching = std::move(now);
    for (const Meeting& meeting : touching) {
        // The insert fails for a pair that touched in the last step and for one listed twice in
        // this step, so a contact is told once, when it begins.
        if (known.insert(KeyOf(meeting)).second && BothOn(meeting)) Tell(meeting, &CollisionListener::OnContact);
    }
}

void Reporter::ReportEnd(Collider& collider) {
    std::vector<Meeting> ended;
    std::erase_if(overlaps, [&](const Meeting& meeting) {
        // Copied before the erasure. Only the partners of the ending collider are told; its own
        // side is dropped silently.
        if (meeting.other == &collider) ended.push_back(meeting);
        return meeting.other == &collider || meeting.own == &collider;
    });
    // Whatever a listener would reach for may have ended already.
    if (Scenes::IsUnloading()) return;
    for (const Meeting& meeting : ended) {
        if (meeting.own && meeting.own->IsOn()) Tell(meeting, &CollisionListener::OnTriggerExit);
    }
}

}  // namespace roam
