#pragma once

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace roam {

/// Throws out small sprites, which then move in the world by themselves. A pair of numbers is a range to draw from.
class ParticleEmitter : public Renderer {
public:
    static void Describe(Type<ParticleEmitter>& type);

    std::vector<Asset<Sprite>> sprites;
    std::vector<Color> colors;  ///< Each particle takes one, if any are given.
    float rate = 0;             ///< Particles a second while playing.
    int burst = 0;              ///< Particles at once on Play.
    bool autoplay = true;       ///< Plays whenever it is enabled.
    Vec2 lifetime{1, 1};
    Vec2 speed{1, 1};
    float direction = 90;  ///< Degrees; turns with the object.
    float spread = 360;
    Vec2 area;            ///< The box around the object in which particles begin.
    Vec2 size{1, 1};      ///< Of the sprite's own. Sizes and speeds also follow the object's scale.
    float sizeScale = 1;  ///< For code: multiplies the size of new particles.
    float growth = 1;     ///< The size at the end of life, as a share of the first.
    float gravity = 0;    ///< Downward.
    Vec2 spin;            ///< Degrees a second.

    void Play();
    /// Those already out live on.
    void Stop() { playing = false; }
    bool IsPlaying() const { return playing; }
    void Emit(int count);
    int ParticleCount() const { return static_cast<int>(particles.size()); }

    void OnEnable() override;
    void OnDisable() override { particles.clear(); }
    void Pose() override;
    Rect Bounds() const override;
    void Draw(DrawList& list) override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float lifetime = 0;
        float size = 0;
        float spin = 0;
        int sprite = 0;
        Color color;
    };

    std::vector<Particle> particles;
    bool playing = false;
    float owed = 0;  ///< Particles to let out late in the frame, when whoever made the emitter has placed it.
};

}  // namespace roam
