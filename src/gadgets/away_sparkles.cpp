/*
 * Plays the particles and the sound on its object while the item that it watches is away from its
 * original place, and stops both once it is back.
 */
#include "gadgets/lights_and_sounds.h"

#include "items/item/dollhouse_item.h"
#include "platform/audio/sound_source.h"
#include "platform/render/particle_emitter.h"
#include "platform/scene/type.h"

// Kept apart from the other lights and sounds, since it alone needs the whole item.

namespace roam {

ROAM_COMPONENT(DollhouseParticle);

void DollhouseParticle::Describe(Type<DollhouseParticle>& type) {
    type.Field("draggedObject", &DollhouseParticle::draggedObject).Required();
}

void DollhouseParticle::Update() {
    if (!draggedObject) return;
    const bool away = !draggedObject->isAtOriginalPlace;
    // Acting only on a difference keeps Play from being called again every frame while the item
    // stays away.
    if (const Ref<ParticleEmitter> sparkles = object->Find<ParticleEmitter>();
        sparkles && sparkles->IsPlaying() != away) {
        away ? sparkles->Play() : sparkles->Stop();
    }
    if (const Ref<SoundSource> sound = object->Find<SoundSource>(); sound && sound->IsEnabled() != away) {
        sound->SetEnabled(away);
    }
}

}  // namespace roam
