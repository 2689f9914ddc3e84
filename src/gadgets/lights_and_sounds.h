#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"
#include "player/hotspot.h"

// Small props that follow a switch, a picture or a timer: lights, a box of wires, a flower, and what plays sounds.

namespace roam {

class ActionIcon;
class Animator;
class DollhouseItem;
class Sound;
class SoundSource;
class Sprite;
class SpriteRenderer;

/// A projector's light, on while the switch beside it shows another picture than `comparisonSprite`.
class miniprojectorLightswitch : public Component {
public:
    static void Describe(Type<miniprojectorLightswitch>& type);

    Asset<Sprite> comparisonSprite;
    Ref<Object> lightswitch;

    void Update() override;
};

/// A plant's spot, which glows while the lamp above it is lit: its animator's flag "light".
class plantlight_spot : public Component {
public:
    static void Describe(Type<plantlight_spot>& type);

    Ref<SpriteRenderer> light;

    void Update() override;
};

/// A ring of lamps lit one after another, a step at each call of SwitchLight from the ring's clip.
class UfoLights : public Component {
public:
    static constexpr int kLamps = 5;  ///< Lamps beyond these stay dark.

    static void Describe(Type<UfoLights>& type);

    std::vector<Ref<SpriteRenderer>> ufo_lights;
    int index = 0;  ///< The lamp lit at the next step.

    void SwitchLight();
};

/// A box of wires that five taps break, with sparks, an alarm and the sprinkler, and the sixth mends. The two players
/// of a room share its count.
class dollhouse_electrical_box : public Component {
public:
    static constexpr int kBreaksAt = 5, kMendsAt = 6;

    static void Describe(Type<dollhouse_electrical_box>& type);

    int timesClicked = 0;
    Asset<Sprite> brokenWire;
    Asset<Sprite> fixedWire;
    Ref<Object> sparks;
    Ref<Animator> fire;   ///< The sprinkler and the flames: "isSnapped" and "sprinkler".
    Ref<Animator> alarm;  ///< "fire"; its own "click" says that it rings.
    bool isSnapped = false;

    /// The other player's count, after a tap there.
    void ElectricalBoxSync(int click);
    /// One tap's worth, told to the other player.
    void Click();

    void Update() override;

private:
    bool IsTappedHere() const;
    void Show();
};

/// A flower on the wall that takes the next colour of `colorList` at each tap, and the first after the last. It keeps
/// its colour across visits.
class Dollhouse_wallFlower : public Component, public HotspotListener {
public:
    static void Describe(Type<Dollhouse_wallFlower>& type);

    std::vector<Color> colorList;
    int i = 0;  ///< The colour shown, saved.

    void ChangeColor(int color);
    void ShowSavedColor() { ChangeColor(i); }

    bool OnHotspotPressed(ActionIcon& hotspot) override;
};

/// Fires its animator's trigger "trigger" every 15 to 30 seconds, so that a decoration moves now and then.
class DecorAnimControl : public Component {
public:
    static constexpr float kSoonest = 15, kLatest = 30;

    static void Describe(Type<DecorAnimControl>& type);

    float timer = 0;

    void Start() override;
    void Update() override;
};

/// A desk whose screen shows a game: the sound of that game plays while it shows.
class DeskSounds : public Component {
public:
    static void Describe(Type<DeskSounds>& type);

    Ref<SoundSource> rpg_sounds;
    Ref<SoundSource> space_sounds;
    Ref<ActionIcon> linked_actionIcon;

    void Update() override;
};

/// A loudspeaker that says one of its announcements every one to two minutes, the first a minute in.
class Dollhouse_Announcement : public Component {
public:
    static constexpr float kSoonest = 60, kLatest = 120;

    static void Describe(Type<Dollhouse_Announcement>& type);

    std::vector<Asset<Sound>> playRandom;
    Asset<Sound> randomSound;
    float timer = kSoonest;

    void Update() override;
};

/// Sparkles, with their sound, while `draggedObject` is away from its place.
class DollhouseParticle : public Component {
public:
    static void Describe(Type<DollhouseParticle>& type);

    Ref<DollhouseItem> draggedObject;

    void Update() override;
};

}  // namespace roam
