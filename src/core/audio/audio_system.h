#pragma once

#include "core/singleton.h"
#include "platform/audio/sound.h"
#include "platform/scene/template.h"

namespace roam {

class SoundSource;

/// Places in `AudioSystem::soundList`. The gaps are reserved.
enum class SoundEffect {
    UI_CLICK,
    UI_PANELOPEN,
    UI_PANELCLOSE,
    UI_MISSIONOPEN,
    UI_MISSIONCLOSE,
    UI_NOTIFICATION,
    UI_ARROWCLICK,
    UI_CHATMESSAGE_APPEAR,
    UI_CHATMESSAGE_SENT,
    UI_EMOTICONS_APPEAR,
    UI_DISABLED_BUTTON,
    UI_FRIENDLOGGED,
    UI_NEW_EVENT,
    UI_NEW_MESSAGE,
    UI_NEW_MISSION,
    UI_NOTIFICATION_PANEL,
    UI_SELECT_CLOTHING,
    UI_KEYBOARD,
    UI_XPBAR,
    UI_LEVELUP_01,
    UI_LEVELUP_02,
    SFX_TRASH_PICKUP,
    SFX_SKATEBOARD_JUMP,
    SFX_SKATEBOARD_RAIL,
    SFX_SKATEBOARD_LAND,
    SFX_DOOR_OPEN,
    SFX_DOOR_CLOSE,
    UI_GAMES_SWIPE,
    UI_TITLE_PLAY,
    UI_CHOOSE_CHAR_01,
    UI_CHARACTER_TAB,
    UI_CHARACTER_SPIN,
    UI_CHARACTER_FINISH,
    UI_BUILDING_NOT_AVAILABLE = 34,
    UI_TABLET_MESSAGE,
    UI_BUYSUCCESS,
    UI_BUYFAIL,
    UI_TAPONHUD,
    UI_HANDAPPEAR,
    UI_DIALOGUEPOPUP,
    UI_QUILLORYSPLASH = 42,
    UI_BUILDMODE,
    UI_CONFIRM_CUSTOM,
    UI_CUSTOM_ITEM,
    UI_ZOOM,
    UI_CLOUDS,
    UI_OPEN_CUSTOMIZATION,
    UI_TUTORIAL_OPEN = 50,
    UI_TUTORIAL_CLOSE,
    UI_SWITCH_DAY = 53,
    UI_SWITCH_NIGHT,
    UI_RECORDING_SNAP
};

/// Places in `AudioSystem::musicList`.
enum class Music {
    MAIN_MENU,
    MATCH4,
    BOATRUSH,
    CLICKANDJUMP,
    BURGER,
    CROSSY,
    DONUT,
    DANCE,
    SNAP,
    TICTACTOE,
    ICEE,
    ICE_CREAM,
    MISSION_GARBAGE
};

/// Plays a scene's interface sounds, music and one-shots; a scene gets one by `use: core/audio`. Every call does
/// nothing while there is none, and so does an index without a clip.
class AudioSystem : public Singleton<AudioSystem> {
public:
    using SoundEffect = roam::SoundEffect;
    using Music = roam::Music;

    std::vector<Asset<Sound>> soundList;
    std::vector<Asset<Sound>> ambientShortList;
    std::vector<Asset<Sound>> musicList;
    std::vector<Asset<Sound>> minigameEffectList;  ///< Each minigame numbers its own.
    Ref<SoundSource> musicSource;
    Ref<SoundSource> ambientShortSource;
    Asset<Template> refAudioItem;

    static void Describe(Type<AudioSystem>& type);
    void Start() override;
    void Update() override;

    /// These three share one source. Volume, pitch and pan stay on it until set again; PlaySound resets the pitch.
    static void PlaySound(SoundEffect effect);
    static void PlayMinigameSound(int index, float volume = 1, float pitch = 1, float pan = 0);
    static void PlayExternalSound(const Asset<Sound>& clip, float volume = 1, float pitch = 1, float pan = 0);
    /// Plays an interface sound on that source, if there is one.
    static void PlaySoundOn(Ref<SoundSource> source, SoundEffect effect);
    /// Plays on a source of its own, which goes when the clip ends.
    static void PlayCustomSound(const Asset<Sound>& clip, Vec3 position, float volume = 1);
    static void PlayMusic(Music music);
    static void StopMusic();
    static void PlayAmbShort(int index);

    /// The switches of the parents' settings, kept in the preferences.
    static bool IsOn(bool music);
    static void SetOn(bool music, bool on);
    /// Applies what the preferences hold; at start.
    static void ApplySettings();

private:
    std::string currentScene;
    float shortAmbientTimer = 0;  ///< Seconds to the next ambient sound.
};

}  // namespace roam
