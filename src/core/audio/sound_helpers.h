#pragma once

#include "platform/audio/sound.h"
#include "platform/scene/component.h"

namespace roam {

class SoundSource;

/// A one-shot sound object, which removes itself when its source falls silent.
class AudioItem : public Component {
public:
    void Start() override;
    void Update() override;

private:
    Ref<SoundSource> audioSource;
};

/// Lets an animation switch a source on and off by raising a flag. When both are raised, off wins.
class AudioSourceSwitch : public Component {
public:
    Ref<SoundSource> linkedAudioSource;
    bool trigger_on = false;
    bool trigger_off = false;
    bool AudioSwitch = false;

    static void Describe(Type<AudioSourceSwitch>& type);
    void Update() override;
};

/// Plays a random one of its sounds now and then, on its object's source.
class SoundEmitter : public Component {
public:
    std::vector<Asset<Sound>> sounds;
    float waitMin = 0;  ///< Seconds.
    float waitMax = 0;

    static void Describe(Type<SoundEmitter>& type);
    void Start() override;
    void Update() override;

private:
    float timer = 0;
};

/// Says what the ground of an area is made of, for footsteps.
class AudioCollider : public Component {
public:
    enum class type { GRAVEL, GRASS, CONCRETE };

    type soundType = type::GRAVEL;

    static void Describe(Type<AudioCollider>& table);
};

}  // namespace roam
