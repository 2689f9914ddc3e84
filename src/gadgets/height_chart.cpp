/*
 * Polls a surface each frame and shows what the doll on it measures. With bHospital set, it writes
 * a baby's weight into a text; otherwise it sets one age flag on the indicator's animator, after
 * clearing the old flags whenever the chart is not occupied.
 */
#include "gadgets/height_chart.h"

#include "core/character_part.h"
#include "items/item/item_state.h"
#include "items/surface.h"
#include "platform/animation/animator.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(preschool_height_indicator);

void preschool_height_indicator::Describe(Type<preschool_height_indicator>& type) {
    type.Field("indicator", &preschool_height_indicator::indicator);
    type.Field("surface", &preschool_height_indicator::surface).Required();
    type.Field("bHospital", &preschool_height_indicator::bHospital);
    type.Field("onText", &preschool_height_indicator::onText);
}

// Matches the whole id, so "baby" does not catch "baby_vip". An unknown id gives null, and Update
// then leaves the text as it was.
const char* preschool_height_indicator::WeightOf(std::string_view babyID) {
    static constexpr std::pair<std::string_view, const char*> kWeights[] = {{"baby", "3.25"},
                                                                            {"babygirl", "2.38"},
                                                                            {"baby_vip_girl", "2.44"},
                                                                            {"baby_vip", "3.39"},
                                                                            {"baby_black", "4.11"}};
    for (const auto& [id, weight] : kWeights) {
        if (id == babyID) return weight;
    }
    return nullptr;
}

void preschool_height_indicator::Update() {
    const Ref<Object> occupant = surface->occupiedBy;
    const bool isDoll = occupant && item_state::IsDoll(*occupant);
    if (bHospital) {
        // Leaving here keeps the last weight on show after the baby is gone.
        if (!isDoll || !item_state::IsBaby(*occupant) || !onText) return;
        if (const char* weight = WeightOf(item_state::CurrentDollId(*occupant))) onText->text = weight;
        return;
    }
    if (!indicator) return;
    const Ref<Animator> chart = object->Find<Animator>();
    // Clearing comes before marking, so a doll already on the surface still gets its flag in the
    // same frame.
    if (chart && !chart->GetBool("occupied")) {
        for (const char* flag : {"isBaby", "isKid", "isTeen", "isAdult"}) indicator->SetBool(flag, false);
    }
    if (!isDoll) return;
    if (item_state::IsBaby(*occupant)) {
        indicator->SetBool("isBaby", true);
        return;
    }
    const AgeGroup age = AgeGroupOf(item_state::DollId(*occupant));
    // Any age group other than Kid and Teen is marked as adult.
    indicator->SetBool(age == AgeGroup::Kid ? "isKid" : age == AgeGroup::Teen ? "isTeen" : "isAdult", true);
}

}  // namespace roam
