#pragma once

#include <map>
#include <string>

#include "platform/rooms/network_view.h"
#include "platform/rooms/protocol.h"

namespace roam {

class RoomClient;

/// This device's side of a room's objects: which view has which id and owner, and what arrives for them.
class RoomObjects {
public:
    explicit RoomObjects(RoomClient& client) : client(client) {}

    Ref<NetworkView> Find(int view) const;
    int OwnerOf(int view) const;
    void AddSceneView(NetworkView& view, int id);

    Ref<Object> Instantiate(const std::string& path, Vec3 position, const NetworkValues& data);
    void Destroy(Ref<Object> object);
    void GiveAway(int view, int player);
    /// After a frame's updates: sends the streams of this player's views, when they are due.
    void SendStreams();
    /// On leaving the room: destroys its objects on this device only.
    void Clear();

    void Handle(const wire::Instantiate& notice);
    void Handle(const wire::Destroy& notice);
    void Handle(const wire::RequestOwnership& notice);
    void Handle(const wire::SetOwner& notice);
    void Handle(const wire::RemoteCall& notice);
    void Handle(const wire::Streams& notice);

private:
    int ReserveViews(int count);
    void Adopt(const wire::Instantiate& made, const std::vector<Ref<NetworkView>>& parts);
    void DestroyHere(int view);

    RoomClient& client;
    std::map<int, Ref<NetworkView>> views;
    std::map<int, int> owners;      ///< By view. A scene's view that is not here belongs to the master.
    std::map<int, int> viewCounts;  ///< Of each instantiated object, by its root's view.
    int nextView = 1;
    double nextStreamTime = 0;
};

}  // namespace roam
