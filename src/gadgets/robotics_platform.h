#pragma once

#include <vector>

#include "items/hooks.h"
#include "platform/math/vector.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class DollhouseItem;
class ParticleEmitter;
class Sound;
class SpriteRenderer;

/// A spot where a scattered part of the robot may be put.
class ScatterTarget : public Component {
public:
    static void Describe(Type<ScatterTarget>& type);

    bool bEmpty = true;
};

/// Where the robot is put together. Scattered, the robot is hidden, a hologram stands on the platform and the parts
/// lie over the spots close to, near and far from it; each part brought back to its place clicks, and the last one
/// brings the whole robot back. `parts[0]` is never scattered, yet the robot waits for it to be home too.
class RoboticsPlatform : public Component, public SceneResetListener {
public:
    /// Parts that the near spots take at each scatter: two or three.
    static constexpr int kFewestNear = 2, kMostNear = 3;

    static void Describe(Type<RoboticsPlatform>& type);

    std::vector<Ref<DollhouseItem>> parts;
    std::vector<bool> partsAtOriginal;  ///< Whether the part clicks when it next arrives at its place.
    std::vector<Ref<ScatterTarget>> closeLocations;
    std::vector<Ref<ScatterTarget>> nearLocations;
    std::vector<Ref<ScatterTarget>> farLocations;
    Ref<DollhouseItem> fullRobot;
    Ref<Object> holo;
    bool itemsScattered = false;
    Asset<Sound> robotFullSound;
    Asset<Sound> robotAssembleSound;
    /// Where each part was made: the place that a scatter sends it home to, wherever a saved visit left it.
    std::vector<Vec3> homes;

    /// Takes the robot apart, over the spots.
    void Scatter();
    /// Every part's target is its home.
    bool AllInPlace() const;

    void Start() override;
    void Update() override;
    /// Outdoors only, where the robot is built.
    void OnSceneReset() override;

    void Validate(ContentReport& report) override;

private:
    void Complete();
    void ClickPartsHome();
    void RefreshRobotSorters(float interval);
    void MoveTo(size_t part, ScatterTarget& spot);
};

/// A socket of the robot's arm. A tap on the robot switches the flame or laser of the first arm fixed to it.
class AttachedArmFire : public Component {
public:
    static void Describe(Type<AttachedArmFire>& type);

    std::vector<Ref<DollhouseItem>> arms;
    Ref<DollhouseItem> host;
    Ref<ParticleEmitter> pSystem;
    std::vector<float> emission_count;  ///< Each arm's flame rate, as content gave it.

    void Start() override;
    void Update() override;
};

/// The beam of a laser arm: switched on, it fires for the last 1.5 s of every 4.5 s.
class lasershot : public Component {
public:
    static constexpr float kCycle = 4.5f, kFiresFrom = 3;

    static void Describe(Type<lasershot>& type);

    Ref<DollhouseItem> host;
    Ref<SpriteRenderer> laserShot;
    float speed = 1;
    bool alternative_trigger = false;  ///< Switched by taps rather than shown while dragged.
    bool trigger = false;
    float time = 0;

    /// The beam's alpha at `t`: up and down between 0 and 0.75 each 1.5.
    static float PingPong(float t);

    void Update() override;
};

}  // namespace roam
