/*
 * Delays a character's change of skin until its texture pages are in memory. SetSkin works out
 * which pages the skin needs and asks the manager for them; Update watches their materials and,
 * when none shows the default texture any more, puts the skin on the skeleton and lets the former
 * pages go. LoadMaterials and UnloadMaterials take and drop the references as the view appears and
 * disappears. Every reference taken must be dropped once, which bVisible and the two material
 * lists keep track of.
 */
#include "avatar/tex_load_client.h"

#include "avatar/tex_load_manager.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/render/material.h"
#include "platform/resources/content_check.h"
#include "platform/scene/type.h"
#include "platform/skeleton/skeleton.h"
#include "platform/text.h"

namespace roam {

ROAM_COMPONENT(TexLoadClient);

void TexLoadClient::Describe(Type<TexLoadClient>& type) {
    type.Field("bVisible", &TexLoadClient::bVisible).InspectOnly();
    type.Field("bWaitForMaterials", &TexLoadClient::bWaitForMaterials).InspectOnly();
}

void TexLoadClient::Validate(ContentReport& report) {
    if (!object->Find<Skeleton>()) report.Problem("a TexLoadClient needs a Skeleton on its object");
}

bool TexLoadClient::ConnectToManager() {
    objSkeletonAnim = object->Find<Skeleton>();
    objManager = TexLoadManager::Instance();
    if (!objManager) Log::Error("TexLoad: Texture manager not found! (ConnectToManager())");
    return objManager != nullptr;
}

// Searches again on each call until a manager is found, so a client may come to life before it.
bool TexLoadClient::IsConnected() { return objManager || ConnectToManager(); }

bool TexLoadClient::LoadsEverything() const { return objManager && objManager->AlwaysLoad; }

void TexLoadClient::Request(const Materials& list) {
    for (const auto& material : list) objManager->RequestTextureLoad(material.get());
}

void TexLoadClient::Release(const Materials& list) {
    for (const auto& material : list) objManager->RequestTextureUnload(material.get());
    // Releasing only lowers counts; this starts the countdown to the pass that frees pages. An
    // empty list leaves a running countdown undisturbed.
    if (!list.empty()) objManager->UnloadUnusedMaterials();
}

void TexLoadClient::SetSkin(Skin skin, TextureLoadedCallback callback) {
    if (!IsConnected()) return;
    OnLoadFinish = std::move(callback);
    newSkin = std::move(skin);
    // The manager keeps every page in this mode, so no references are taken and the callback runs
    // before SetSkin returns.
    if (LoadsEverything()) {
        objSkeletonAnim->SetSkin(newSkin);
        if (OnLoadFinish) OnLoadFinish();
        return;
    }

    if (usedMaterials) {
        // The list is about to be overwritten, and its references would then never be given back.
        if (unusedMaterials) Release(*std::exchange(unusedMaterials, std::nullopt));
        // The skin on screen keeps its pages until the coming one can take its place.
        if (bVisible) unusedMaterials = *usedMaterials;
        usedMaterials->clear();
    } else {
        usedMaterials.emplace();
    }

    const int view =
        Contains(objSkeletonAnim->Data().Path(), "_Side_") ? TexLoadManager::kSide : TexLoadManager::kFront;
    const Rig& rig = *objSkeletonAnim->Data()->rig;
    for (const Skin::Entry& entry : newSkin.Entries()) {
        // What a slot shows unless an animation says otherwise.
        if (!HasIndex(rig.slots, entry.slot) || entry.name != rig.slots[entry.slot].name) continue;
        for (const Attachment::Picture& picture : entry.attachment->pictures) {
            int page = objManager->GetMaterialIdxByPartName(view, picture.sprite);
            // A skin of a file that the tables do not list would otherwise be worn before its page is there.
            if (page == -1) page = objManager->GetMaterialIdxByTextureName(PageOf(picture.sprite));
            // Catches both negative marks, -1 and -2: such a picture has no managed page to wait
            // for.
            if (page < 0) continue;
            const std::shared_ptr<Material>& material = objManager->managedMaterials[page].matInstance;
            // Several pictures often share a page. Listing it once means one reference per skin,
            // which Request and Release, walking the same list, take and drop evenly.
            if (material && !Includes(*usedMaterials, material)) usedMaterials->push_back(material);
        }
    }

    if (!bVisible) return;  // Its next LoadMaterials asks for them.
    Request(*usedMaterials);
    bWaitForMaterials = true;
}

void TexLoadClient::LoadMaterials() {
    // The bVisible test makes a repeated call harmless; otherwise the pages would be counted twice
    // and released once.
    if (!IsConnected() || LoadsEverything() || bVisible) return;
    if (usedMaterials) Request(*usedMaterials);
    bWaitForMaterials = true;
    bVisible = true;
}

void TexLoadClient::UnloadMaterials() {
    if (!IsConnected() || LoadsEverything() || !bVisible) return;
    if (unusedMaterials) {
        Release(*unusedMaterials);
        unusedMaterials->clear();
    }
    if (usedMaterials) Release(*usedMaterials);  // It keeps them, for the next LoadMaterials.
    bWaitForMaterials = false;
    bVisible = false;
}

bool TexLoadClient::IsMaterialReady() const {
    if (!objManager) return false;
    return LoadsEverything() || !bWaitForMaterials;
}

void TexLoadClient::Update() {
    if (!objManager || LoadsEverything() || !usedMaterials || !bWaitForMaterials) return;
    const auto notLoaded = [&](const auto& material) { return material->MainTexture() == objManager->textureDefault; };
    // An empty list passes too, so a skin without managed pages is put on at the next Update.
    if (std::ranges::any_of(*usedMaterials, notLoaded)) return;
    objSkeletonAnim->SetSkin(newSkin);
    // Comes after the new pages were requested, so a page used by both skins goes from 1 to 2 and
    // back to 1 and is never unloaded in between.
    if (unusedMaterials) Release(*std::exchange(unusedMaterials, std::nullopt));
    // Cleared before the callback, which therefore already finds IsMaterialReady() true.
    bWaitForMaterials = false;
    if (OnLoadFinish) OnLoadFinish();
}

void TexLoadClient::End() { ReleaseAll(); }

TexLoadClient::~TexLoadClient() { ReleaseAll(); }

void TexLoadClient::ReleaseAll() {
    // Reached from both End and the destructor; the first run clears bVisible, which turns the
    // second into a no-op.
    if (!objManager || LoadsEverything() || !bVisible) return;
    if (unusedMaterials) Release(*unusedMaterials);
    if (usedMaterials) Release(*usedMaterials);
    unusedMaterials.reset();
    usedMaterials.reset();
    bVisible = false;
}

}  // namespace roam
