#include "core/scene_names.h"
#include "platform/device/device.h"
#include "platform/render/art/art_library.h"
#include "platform/resources/content.h"
#include "platform/scene/definition.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace roam {

/// The first scene: shows a caption for a moment, then loads the title.
class SplashLoader : public Component {
public:
    static void Describe(Type<SplashLoader>& type) {
        type.Field("loadObject", &SplashLoader::loadObject).Required();
        type.Field("loadBar", &SplashLoader::loadBar).Required();
        type.Field("loadingText", &SplashLoader::loadingText).Required();
    }

    void Start() override {
        Device::SetTargetFrameRate(kFrameRate);
        StartRoutine(LoadScene());
    }

    void Update() override {
        loadTimer += Time::Delta();
        const int dots = FloorToInt(loadTimer / kSecondsPerDot);
        loadingText->SetText("Loading" + std::string(dots, '.'));
        if (dots >= kMostDots) loadTimer = 0;
    }

private:
    static constexpr int kFrameRate = 60;
    static constexpr int kMostDots = 3;
    static constexpr float kSecondsPerDot = 0.5f;
    static constexpr float kSecondsBeforeLoad = 1.5f;
    static constexpr float kSecondsBeforeBar = 1;  ///< A quick load never shows it.

    Routine LoadScene() {
        // Once the splash shows, what every scene's first load would do is begun beside its wait.
        co_await NextFrame();
        // A scene's own file is read behind the cover that rises before it: parsed here, those of the scenes that are
        // not visited would only be held.
        Content::ParseAhead(kSceneFolder);
        ArtLibrary::MeasureAhead();
        co_await Seconds(kSecondsBeforeLoad);
        After(kSecondsBeforeBar, [this] { loadObject->SetActive(true); });
        for (const auto load = Scenes::Load(kTitleScene); !load->isDone;) {
            loadBar->SetFillAmount(load->progress);
            co_await NextFrame();
        }
    }

    Ref<Object> loadObject;
    Ref<Image> loadBar;
    Ref<Label> loadingText;
    float loadTimer = 0;
};

ROAM_COMPONENT(SplashLoader);

}  // namespace roam
