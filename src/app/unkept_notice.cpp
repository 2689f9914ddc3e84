#include "core/audio/audio_system.h"
#include "platform/resources/asset.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/storage/files.h"

namespace roam {

/// Tells the player, with a picture and a few words over whatever scene is showing, that what was just done could not
/// be saved (the disk is full), and so did not happen: the coins are still there, and it can be done again later.
class UnkeptNotice : public Component {
public:
    static void Describe(Type<UnkeptNotice>& type) {
        type.Field("notice", &UnkeptNotice::notice).Required();
        type.Field("sound", &UnkeptNotice::sound);
        type.Field("seconds", &UnkeptNotice::seconds);
    }

    void Wake() override { notice->SetActive(false); }

    void Update() override {
        if (Files::TakeUnkeptCount() > 0) {
            left = seconds;
            notice->SetActive(false);  // Pops in again for another one.
            notice->SetActive(true);
            AudioSystem::PlayExternalSound(sound);
        } else if (left > 0 && (left -= Time::UnscaledDelta()) <= 0) {
            notice->SetActive(false);
        }
    }

private:
    Ref<Object> notice;
    Asset<Sound> sound;
    float seconds = 4;  ///< Long enough to be seen by a child who was looking at the thing that did not happen.
    float left = 0;
};
ROAM_COMPONENT(UnkeptNotice);

}  // namespace roam
