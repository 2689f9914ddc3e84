/*
 * Measures a point query, a ray cast after moving an object, and a physics step, each among 1000
 * boxes of random size and place. Each run of a benchmark builds a room of its own, so moved
 * objects and added bodies do not carry over.
 */
#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/math/random.h"
#include "platform/physics/body.h"
#include "platform/physics/physics.h"
#include "support/temp_folder.h"

namespace roam {
namespace {

/// A thousand colliders in a wide room, about two deep.
struct CrowdedRoom {
    CrowdedRoom() {
        for (int i = 0; i < 1000; ++i) {
            objects.push_back(Object::Create("thing"));
            objects.back()->SetPosition(Spot());
            objects.back()->Add<BoxCollider>()->SetSize({Random::Real(0.5f, 2.5f), Random::Real(0.5f, 2.5f)});
        }
    }
    static Vec2 Spot() { return {Random::Real(-35, 35), Random::Real(-8, 8)}; }

    // The folder comes first and the objects last, so that the objects are released before the
    // engine, and the engine before its folder.
    TempFolder data;
    Engine engine{{.dataFolder = data.Path()}};
    std::vector<Ref<Object>> objects;
};

void PointQueryAmong1000Colliders(benchmark::State& state) {
    CrowdedRoom room;
    for (auto _ : state) benchmark::DoNotOptimize(Physics::AtPoint(room.Spot()));
}
BENCHMARK(PointQueryAmong1000Colliders)->Unit(benchmark::kMicrosecond);

void MoveThenRayAmong1000Colliders(benchmark::State& state) {
    CrowdedRoom room;
    for (auto _ : state) {
        // Moving an object makes each ray meet a changed scene; the time covers both.
        Random::Pick(room.objects)->SetPosition(room.Spot());
        benchmark::DoNotOptimize(Physics::Ray(room.Spot(), {0, -1}));
    }
}
BENCHMARK(MoveThenRayAmong1000Colliders)->Unit(benchmark::kMicrosecond);

void PhysicsStepOf10BodiesAmong1000Colliders(benchmark::State& state) {
    CrowdedRoom room;
    // Without gravity the bodies do not fall out of the crowd as the steps go on.
    for (int i = 0; i < 10; ++i) room.objects[i]->Add<Body>()->gravityScale = 0;
    for (auto _ : state) Physics::Step();
}
BENCHMARK(PhysicsStepOf10BodiesAmong1000Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace roam
