/*
 * Asks the event inbox at each update whether a friend's package waits, and touches the mark only
 * when the answer has changed; without an inbox, no parcel waits.
 */
#include "minigames/post_office/parcel_mark.h"

#include "backend/event_inbox.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(ParcelMark);

void ParcelMark::Describe(Type<ParcelMark>& type) { type.Field("mark", &ParcelMark::mark).Required(); }

bool ParcelMark::ParcelWaits() {
    const Ref<EventInbox> inbox = EventInbox::Instance();
    return inbox && inbox->HasEventFromFriend("post_office", "package");
}

void ParcelMark::Update() {
    if (const bool waits = ParcelWaits(); mark->IsActive() != waits) mark->SetActive(waits);
}

}  // namespace roam
