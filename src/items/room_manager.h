#pragma once

#include "core/scene_state.h"
#include "core/singleton.h"
#include "items/save_record.h"
#include "platform/resources/asset.h"

namespace roam {

class Camera;
class DecorationSlot;
class DollhouseItem;
class NetworkValues;
class Pressable;
class StreamedContent;
class Texture;

/// The manager of a scene that can be played in: its flags, its characters and its save files.
/// Lists that content leaves empty are found in the scene: see docs/content/saving.md.
class NetworkRoomManager : public Singleton<NetworkRoomManager>, public SceneState {
public:
    /// It goes before the hotspots and the player controller, whose orders lie between this and 0.
    static constexpr int kOrder = -300;

    static void Describe(Type<NetworkRoomManager>& type);

    // What stands in it
    std::vector<Ref<Pressable>>
        actionIcons;  ///< Each hotspot adds itself when it starts and removes itself when it ends.
    std::vector<Ref<DecorationSlot>> reddots;
    std::vector<Ref<StreamedContent>> dynamicContents;
    std::vector<Ref<Object>> startPositions;           ///< Of a minigame's players.
    std::vector<Ref<Object>> characterStartPositions;  ///< The local character's, then the opponent's.
    Ref<Object> multiItems;                            ///< The parent of a shared room's item twins.
    Ref<Object> chatTextField;
    Asset<Template> redDotExclamationMark;

    // Characters
    std::vector<std::string> characterResourceNames;
    int currentCharacter = 0;  ///< Indexes `characterResourceNames`.
    bool noControl = false;
    bool fixedStartOrder = false;  ///< The minigame puts its characters on `characterStartPositions`.
    Ref<Object> localCharacter;    ///< The one that the local portrait camera shows.
    Ref<Object> localMinigameCharacter;
    Ref<Object> fakeEnemyCharacter;
    Asset<Template> refCharacterRenderer;

    // Portraits
    bool faceCams = false;
    Asset<Template> refFaceCam;
    std::vector<Asset<Texture>> characterSlotTextures;  ///< One for each player.
    std::vector<Ref<Object>> faceCamList;

    // What was last gathered or loaded
    std::optional<saveData> saveCurrentState;
    std::optional<saveData> dollCurrentState;
    saveTransferData transferCurrentState;
    std::vector<Ref<DollhouseItem>> dollhouseItems;

    /// The local character with its portrait camera.
    void SpawnSingleCharacter();
    /// The local character on the first start marker.
    void SinglePlayerInstantiate();
    /// For developers: goes on to the next character template.
    void CycleCharacter();
    /// In single play, a computer opponent stands on the second marker dressed as `computerPosingAs`, if any.
    void SpawnCharacterToGamePosition(const Ref<Object>& computerPosingAs = nullptr);
    /// A figure of the first character template dressed as the current doll, which the game moves itself. `shared`
    /// makes it a room object, which the other devices see in the same look.
    Ref<Object> SpawnCurrentDoll(Vec3 position, bool shared);
    /// A computer player of the minigame lobby, for the lobby to keep.
    Ref<Object> SpawnFakeMultiplayerCharacter(bool bSpawnCamera, int slot);
    void FreezeFaceCams();
    /// A room lobby's portrait cameras, one for each seat.
    void SpawnSeatCameras(int seats);
    /// A character that stands for a room player in the lobby's pictures: the local player's own look, or any other.
    Ref<Object> SpawnPortraitCharacter(bool own);
    /// Puts a portrait character where the seat's camera looks.
    void PlacePortraitCharacter(Ref<Object> character, int seat);
    /// The local player's name, as others are to see it.
    std::string OwnName() const;

    /// Gathers and writes the three files. Nothing is written in a shared room.
    void SaveScene();
    /// Applies the files to a freshly loaded scene. A missing or damaged one leaves that part as authored.
    void LoadFromFile();
    /// The buildings and decorations that are still being streamed in.
    int PendingLoads() const;
    /// Puts everything back as authored, on disk too.
    void ResetScene();
    /// The same for a guest who joins a room, whose own scene stays on disk for afterwards.
    void ResetSceneForGuest();

    saveData GetSave();
    /// Of the dolls that the last `GetSave` found.
    saveData GetDollSave();
    void SetSave(const saveData& data, int variant);
    void SaveToFile();
    void SaveTransferOnlyToFile();

    void TransferAddEntry(const std::string& name, const std::string& from, const std::string& to);
    void TransferClearEntry(const std::string& name);
    /// Null for an item that is at home.
    const transferData* GetTransferState(const std::string& name) const;
    /// Notes which of them are here away from home.
    void EnumerateAllItemsFromOtherScenes(const std::vector<Ref<DollhouseItem>>& items);
    /// Parks those of them that now live in another scene out of sight.
    void ClearAllItemsTransferredFromHere(const std::vector<Ref<DollhouseItem>>& items);
    void ResetAllTransferredItems();

    void Wake() override;
    void Start() override;
    void Update() override;
    void OnFocus(bool focused) override;
    /// The game closes: the scene is kept as a lost focus keeps it, since a window can be closed without losing it.
    void OnQuit() override;
    void End() override;
    void Validate(ContentReport& report) override;

private:
    void FindSceneLists();
    void ChooseNetworkType();
    void MakePreviewRenderer();
    void MarkTownSlots();
    void ReleaseDollsFromLimbo();
    Ref<Camera> SpawnFaceCam(int slot, Vec3 position);
    Ref<Object> SpawnCharacter(int index, Vec3 position) const;
    void SpawnComputerOpponent(const Ref<Object>& posingAs);
    /// What the own figure of a minigame room is made with, for the other devices: its seat (0 the room's creator, 1
    /// the guest), then the current doll and the look of the own portrait, which wears that doll.
    NetworkValues FigureData(int seat) const;
    std::vector<Ref<Pressable>> Hotspots() const;
    void ResetObjects();
    void GatherAfterReset();

    int frameCounter = 0;
    bool stopCount = false;  ///< The dolls have been released from limbo.
};

}  // namespace roam
