// Only content refers to it, so it needs no header.
#include "app/parental_gate.h"
#include "backend/backend_hub.h"
#include "core/game_state.h"
#include "platform/scene/type.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"
#include "player/hud_panel.h"

namespace roam {

/// Tells of our other app: the player's code for it, when the backend holds one, and past the grown-ups' question,
/// its page in the store. The parents menu offers it only when the configuration names that page.
class newapp_popup : public Component {
public:
    static void Describe(Type<newapp_popup>& type) {
        type.Field("generatePrompt", &newapp_popup::generatePrompt).Required();
        type.Field("codeInfo", &newapp_popup::codeInfo).Required();
        type.Field("downloadPrompt", &newapp_popup::downloadPrompt).Required();
        type.Field("codeText", &newapp_popup::codeText).Required();
        type.Method("Refresh", &newapp_popup::Refresh);
        type.Method("OnDownloadClick", &newapp_popup::OnDownloadClick);
        type.Method("OnGenerateClick", &newapp_popup::OnGenerateClick);
        type.Method("OnEmail", &newapp_popup::OnEmail);
        type.Method("OnClose", &newapp_popup::OnClose);
    }

    /// Each opening: the code is asked for again, and shown when it comes.
    void Refresh() {
        const auto hub = BackendHub::Instance();
        if (hub) {
            hub->Analytics_LogNewAppPopupAppeared();
            hub->ReadUserPromoCode();
        }
        Lay();
    }

    void Update() override {
        if (shownCode != gin::sUserPromoCode) Lay();
    }

    void OnGenerateClick() {
        generatePrompt->SetActive(false);
        codeInfo->SetActive(true);
        gin::GenerateCode();
    }

    void OnDownloadClick() {
        HudPanel::Close(object);
        parentalgate::Ask(parentalgate::DOWNLOAD);
    }

    void OnEmail() {
        HudPanel::Close(object);
        parentalgate::Ask(parentalgate::MAIL);
    }

    void OnClose() { HudPanel::Close(object); }

private:
    static constexpr Vec2 kDownloadUnderCode{0, 367};
    static constexpr Vec2 kDownloadAlone{0, 107};

    void Lay() {
        shownCode = gin::sUserPromoCode;
        codeText->SetText(shownCode);
        const bool haveCode = !shownCode.empty();
        generatePrompt->SetActive(haveCode && !gin::IsGeneratedCode());
        codeInfo->SetActive(haveCode && gin::IsGeneratedCode());
        Widget::Of(downloadPrompt)->SetAnchoredPosition(haveCode ? kDownloadUnderCode : kDownloadAlone);
    }

    Ref<Object> generatePrompt;
    Ref<Object> codeInfo;
    Ref<Object> downloadPrompt;
    Ref<Label> codeText;
    std::string shownCode;
};
ROAM_COMPONENT(newapp_popup);

}  // namespace roam
