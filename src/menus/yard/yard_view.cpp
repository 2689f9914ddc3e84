// Takes the camera between a shop floor and the yard above it.

#include <cmath>

#include "menus/yard/yard_editor.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/follow_cam.h"

namespace roam {

/// The camera glides up to the yard or down to the shop; what belongs to the yard (its edit button) shows only while
/// the camera looks at it.
class YardView : public Component {
public:
    static void Describe(Type<YardView>& type) {
        type.Field("yardY", &YardView::yardY);
        type.Field("shopY", &YardView::shopY);
        type.Field("yardOnly", &YardView::yardOnly);
        type.Field("notWhileEditing", &YardView::notWhileEditing);
        type.Method("GoToYard", &YardView::GoToYard);
        type.Method("GoToShop", &YardView::GoToShop);
    }

    void GoToYard() { goal = yardY; }
    void GoToShop() {
        if (!home_ui::IsEditing()) goal = shopY;
    }

    void Update() override {
        const auto camera = FollowCam::Instance();
        if (!camera) return;
        // Done with editing, the view comes back to the yard's own, wherever the editing scrolled it.
        const bool editing = home_ui::IsEditing();
        if (std::exchange(wasEditing, editing) && !editing) goal = yardY;
        const Vec3 at = camera->object->Position();
        if (goal) {
            const float step = (*goal - at.y) * std::min(1.0f, kGlideRate * Time::Delta());
            camera->object->SetPosition(at.WithY(std::abs(*goal - at.y) < kLanded ? *goal : at.y + step));
            if (std::abs(*goal - at.y) < kLanded) goal.reset();
        }
        const bool inYard = camera->object->Position().y > (yardY + shopY) / 2 || home_ui::IsEditing();
        for (const Ref<Object>& shown : yardOnly) {
            if (shown && shown->IsActive() != inYard) shown->SetActive(inYard);
        }
        for (const Ref<Object>& hidden : notWhileEditing) {
            if (hidden && hidden->IsActive() == home_ui::IsEditing()) hidden->SetActive(!home_ui::IsEditing());
        }
    }

private:
    static constexpr float kGlideRate = 5;  ///< Of the way left, a second.
    static constexpr float kLanded = 0.05f;

    float yardY = 16;
    float shopY = -1.1f;
    std::vector<Ref<Object>> yardOnly;
    std::vector<Ref<Object>> notWhileEditing;
    std::optional<float> goal;
    bool wasEditing = false;
};
ROAM_COMPONENT(YardView);

}  // namespace roam
