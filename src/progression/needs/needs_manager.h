#pragma once

#include <array>

#include "core/doll_tasks.h"
#include "core/singleton.h"
#include "platform/device/date_time.h"
#include "platform/resources/asset.h"

namespace roam {

class NeedsObject;

/// Gives up to five dolls a need each, rewards the player for serving one, and keeps them in a file between scenes.
class NeedsManager : public Singleton<NeedsManager> {
public:
    using TaskType = DollTask;
    static constexpr int kTaskTypeCount = static_cast<int>(TaskType::BIKE) + 1;
    static constexpr int kSlotCount = 5;

    struct NeedsTask {
        static void Describe(Type<NeedsTask>& type);

        TaskType type = TaskType::EAT;
        std::string dollID;
        DateTime startTime;       ///< In server-based local time.
        std::string targetScene;  ///< GOINTO only.
        std::string targetID;
        bool bDone = false;
        bool forceGenerate = false;  ///< Drawn anew at the next load.
    };

    static void Describe(Type<NeedsManager>& type);

    /// The doll's open need; null when it has none or the scene has no needs.
    static const NeedsTask* TaskOf(Ref<Object> doll);
    /// Completes the doll's need if it is of this kind; one to go in, only once she is in its scene.
    static void Serve(Ref<Object> doll, TaskType type);

    std::array<NeedsTask, kSlotCount> needs;
    std::vector<Asset<Sprite>> icons;        ///< By TaskType.
    std::vector<Asset<Sprite>> goIntoIcons;  ///< Each named like its building.
    bool needsInited = false;

    void GenerateNeeds(NeedsTask& task, int index);
    void CompleteNeeds(Ref<Object> doll);
    void SetNeedsButton(bool bActive, int index);
    void LoadNeedsManager();
    void SaveNeedsManager() const;

    void Update() override;

private:
    Asset<Sprite> IconOf(const NeedsTask& task) const;
    void Assign(NeedsObject& doll, int index) const;
    void Reward(Ref<Object> doll);

    Asset<Template> tokenPop;
};

}  // namespace roam
