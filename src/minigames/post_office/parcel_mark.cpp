#include "minigames/post_office/parcel_mark.h"

#include <algorithm>

#include "backend/event_inbox.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(ParcelMark);

void ParcelMark::Describe(Type<ParcelMark>& type) { type.Field("mark", &ParcelMark::mark).Required(); }

bool ParcelMark::ParcelWaits() {
    const Ref<EventInbox> inbox = EventInbox::Instance();
    const BackendEvents* post = inbox ? inbox->GetEvents("post_office") : nullptr;
    return post &&
           std::ranges::any_of(post->event_list, [](const event_item& event) { return event.eventName == "package"; });
}

void ParcelMark::Update() {
    if (const bool waits = ParcelWaits(); mark->IsActive() != waits) mark->SetActive(waits);
}

}  // namespace roam
