/*
 * Simulates particles in world space and draws each as a sprite that fades out. Play adds its
 * burst to a running debt, and Pose adds the rate to it, a fraction at a time. Pose first ages and
 * moves what is already out, then has Emit turn the whole part of the debt into new particles.
 * Emit fixes their start from the object's transform at that moment, so they don't follow the
 * object afterwards.
 */
#include "platform/render/particle_emitter.h"

#include <random>

#include "platform/lists.h"
#include "platform/render/draw_list.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

// Emit stops at this many in one emitter; Pose writes off what did not fit instead of carrying it
// over.
constexpr int kMaxParticles = 400;
constexpr float kFadeShare = 0.3f;  ///< Of its life, at its end.

/// Not the game's stream of chance, so that adding an effect changes no play-through.
float Within(Vec2 range) {
    // One stream for all emitters, seeded by default, so that it runs the same in each process.
    static std::minstd_rand chance;
    return Lerp(range.x, range.y, static_cast<float>(chance()) / static_cast<float>(std::minstd_rand::max()));
}

// The draw can be exactly 1, which for a count of 3 would give index 3; the minimum brings it back
// to 2. A count of 0 would give -1, so callers check for an empty list first.
int AnyIndex(int count) { return std::min(TruncateToInt(Within({0, 1}) * count), count - 1); }

}  // namespace

ROAM_COMPONENT(ParticleEmitter);

void ParticleEmitter::Describe(Type<ParticleEmitter>& type) {
    type.Extends<Renderer>();
    type.Field("sprites", &ParticleEmitter::sprites).Required();
    type.Field("colors", &ParticleEmitter::colors);
    type.Field("rate", &ParticleEmitter::rate);
    type.Field("burst", &ParticleEmitter::burst);
    type.Field("autoplay", &ParticleEmitter::autoplay);
    type.Field("lifetime", &ParticleEmitter::lifetime);
    type.Field("speed", &ParticleEmitter::speed);
    type.Field("direction", &ParticleEmitter::direction);
    type.Field("spread", &ParticleEmitter::spread);
    type.Field("area", &ParticleEmitter::area);
    type.Field("size", &ParticleEmitter::size);
    type.Field("growth", &ParticleEmitter::growth);
    type.Field("gravity", &ParticleEmitter::gravity);
    type.Field("spin", &ParticleEmitter::spin);
    type.Property("count", &ParticleEmitter::ParticleCount);
    type.Method("Play", &ParticleEmitter::Play);
    type.Method("Stop", &ParticleEmitter::Stop);
    type.Method("Emit", &ParticleEmitter::Emit);
}

void ParticleEmitter::OnEnable() {
    if (autoplay) Play();
}

void ParticleEmitter::Play() {
    playing = true;
    // Nothing comes out until Pose runs; two calls before that owe two bursts.
    owed += burst;
}

void ParticleEmitter::Emit(int count) {
    const Affine& place = object->WorldTransform();
    // The absolute value keeps sizes positive under a mirrored object.
    const float scale = std::abs(object->WorldScale().y) * sizeScale;
    for (int i = 0; i < count && Count(particles) < kMaxParticles && !sprites.empty(); ++i) {
        // A direction of 90 with a spread of 60 gives headings from 60 to 120 degrees.
        const Vec2 heading = Vec2{Within(speed), 0}.Rotated(direction + Within({-spread, spread}) / 2);
        particles.push_back({.position = place.Point({Within({-area.x, area.x}) / 2, Within({-area.y, area.y}) / 2}),
                             .velocity = place.Direction(heading),
                             .lifetime = Within(lifetime),
                             .size = Within(size) * scale,
                             .spin = Within(spin),
                             .sprite = AnyIndex(Count(sprites)),
                             .color = colors.empty() ? kWhite : colors[AnyIndex(Count(colors))]});
    }
}

void ParticleEmitter::Pose() {
    const float seconds = Time::Delta();
    for (Particle& particle : particles) {
        particle.age += seconds;
        particle.velocity.y -= gravity * seconds;
        particle.position += particle.velocity * seconds;
    }
    // Removing the dead before Emit makes room under the limit for new ones.
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    // At a rate of 20 and frames of 0.02 s the debt grows by 0.4, so the third frame reaches 1.2,
    // lets one out and keeps 0.2. Stop ends this growth, but a burst already owed still comes out.
    if (playing) owed += rate * seconds;
    if (owed < 1) return;
    Emit(TruncateToInt(owed));
    owed -= std::floor(owed);
}

Rect ParticleEmitter::Bounds() const {
    // The object's own position is part of the box, even when no particle is out.
    Rect box = Rect::Around(object->Position().XY(), {});
    for (const Particle& particle : particles)
        box = box.Including(Rect::Around(particle.position, Vec2{2, 2} * particle.size));
    return box;
}

void ParticleEmitter::Draw(DrawList& list) {
    for (const Particle& particle : particles) {
        // The list of sprites may have become shorter since this particle picked its index.
        if (!HasIndex(sprites, particle.sprite)) continue;
        const Sprite& sprite = *sprites[particle.sprite];
        const float life = particle.age / particle.lifetime;
        const float scale = particle.size * Lerp(1, growth, life);
        const Affine place = Affine::From(particle.position, particle.spin * particle.age, {scale, scale});
        // Shifting by the centre makes the sprite spin about its middle, not its pivot. Alpha is
        // full until 0.7 of the life; at 0.85 it is 0.15 / 0.3, or half.
        list.DrawSprite(sprite, place * Affine::From(-sprite.Bounds().Center()),
                        particle.color * color.WithAlpha(color.a * Clamp01((1 - life) / kFadeShare)));
    }
}

}  // namespace roam
