#pragma once

#include <array>

#include "platform/scene/component.h"

namespace roam {

class Animator;

/// Keeps a doll of a higher tier from being picked up until its location has earned the experience, which it counts
/// in hearts.
class DollLock : public Component {
public:
    static void Describe(Type<DollLock>& type);

    std::array<Ref<Animator>, 5> hearts;
    Ref<Object> heartPos;  ///< Their row.
    Ref<Object> questionMark;
    bool preIgniteCharacter = false;  ///< The last heart completed the tier: the next set-up shines.

    void SetDollID(const std::string& dollID);

    void Update() override;

private:
    void SetLocked(bool locked);
    void ShowHearts(int level, int experience, bool heartPickup);
};

}  // namespace roam
