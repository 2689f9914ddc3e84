#pragma once

#include <functional>
#include <optional>

#include "platform/scene/component.h"
#include "platform/skeleton/skin.h"

namespace roam {

class Material;
class Skeleton;
class TexLoadManager;

using TextureLoadedCallback = std::function<void()>;

/// On a skeleton view of a character: shows a new skin only once the pages that it needs are loaded, and keeps the
/// last one on screen meanwhile. While its view is shown it holds references on its skin's pages; hidden, none.
class TexLoadClient : public Component {
public:
    using Materials = std::vector<std::shared_ptr<Material>>;

    static void Describe(Type<TexLoadClient>& type);

    /// A client that never woke gets no End, and lets go of its pages here.
    ~TexLoadClient() override;

    Ref<TexLoadManager> objManager;  ///< Found on first need.
    bool bVisible = false;           ///< Shown: it holds references on `usedMaterials`.
    Ref<Skeleton> objSkeletonAnim;
    bool bWaitForMaterials = false;            ///< A new skin waits for its pages.
    std::optional<Materials> usedMaterials;    ///< Each page of the current or coming skin, once.
    std::optional<Materials> unusedMaterials;  ///< The last skin's, held until the coming one is shown.
    Skin newSkin;
    TextureLoadedCallback OnLoadFinish;  ///< Runs once the skin is on the skeleton.

    /// Shows `skin` once its pages are loaded, and then calls `callback`.
    void SetSkin(Skin skin, TextureLoadedCallback callback);
    /// The view is about to be shown.
    void LoadMaterials();
    /// The view has been hidden.
    void UnloadMaterials();
    /// False without a manager; otherwise no skin waits for its pages.
    bool IsMaterialReady() const;
    bool ConnectToManager();

    void Update() override;
    void End() override;
    void Validate(ContentReport& report) override;

private:
    bool IsConnected();
    bool LoadsEverything() const;
    void Request(const Materials& list);
    void Release(const Materials& list);
    /// Everything that it holds, as its view goes for good.
    void ReleaseAll();
};

}  // namespace roam
