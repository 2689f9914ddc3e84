#pragma once

#include "platform/physics/collision_listener.h"
#include "platform/rooms/listeners.h"
#include "platform/scene/component.h"

namespace roam {

/// Something that lies about for a walking player to pick up, and comes back after a while.
class collectible : public Component, public CollisionListener, public StreamListener {
public:
    static void Describe(Type<collectible>& type);

    std::string collectibleName = "unknown";
    float respawnTime = 60;
    bool bOff = true;
    float respawnTimer = 1;  ///< Seconds until it is back. The owner of its view counts them.

    void Update() override;
    void OnTriggerEnter(Ref<Collider> other) override;
    /// A tap. Where the child has no walking avatar, as when playing alone, the tap picks it up; otherwise the avatar
    /// walks there and picks it up on arrival.
    void Tap();
    void WriteStream(NetworkValues& stream) override { stream.Write(bOff, respawnTimer); }
    void ReadStream(NetworkValues& stream) override { std::ignore = stream.Read(bOff, respawnTimer); }

private:
    bool IsMine() const;
    void PickUp(bool byLocalPlayer);
};

}  // namespace roam
