// The wait for the next letter, which counts only free play in a dollhouse.

#include "core/catalogue/catalogue.h"
#include "core/game_state.h"
#include "core/scene_state.h"
#include "platform/scene/time.h"

namespace roam {

void LocalItemData::Update() {
    if (mailSystemState.mailState != MailSystemState::MailState::WAITING) return;
    const auto room = SceneState::Current();
    if (room && room->isDollhouse && gin::GetTutorialState() == TutorialState::FINISHED) {
        mailSystemState.waitingTimer += Time::Delta();
    }
}

}  // namespace roam
