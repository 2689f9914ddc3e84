#include <benchmark/benchmark.h>

#include "platform/device/screen.h"
#include "platform/engine.h"
#include "platform/math/random.h"
#include "platform/render/graphics.h"
#include "platform/resources/node.h"
#include "platform/scene/template.h"
#include "support/temp_folder.h"

namespace roam {
namespace {

constexpr float kFrame = 1.0f / 60;

/// Two thousand bobbing apples, all on the screen.
struct Orchard {
    Orchard() {
        Screen::Resize(1280, 720);
        const Asset<Template> apple(
            Template::FromNode(Node::Parse("{name: apple, scale: 0.5, SpriteRenderer: {sprite: 'emoji:red-apple'}, "
                                           "Animator: {controller: {loop: bob}}}",
                                           "")));
        for (int i = 0; i < 2000; ++i)
            Instantiate(apple, {.position = Vec3(Random::Real(-13, 13), Random::Real(-7, 7))});
    }

    TempFolder data;
    Engine engine{{.dataFolder = data.Path()}};
};

void Update2000Animators(benchmark::State& state) {
    Orchard orchard;
    for (auto _ : state) orchard.engine.Step(kFrame);
}
BENCHMARK(Update2000Animators)->Unit(benchmark::kMillisecond);

void Draw2000MovingSprites(benchmark::State& state) {
    Orchard orchard;
    if (!Graphics::StartOffscreen()) return state.SkipWithError("no graphics");
    for (auto _ : state) {
        orchard.engine.Step(kFrame);
        Graphics::DrawFrame();
    }
    state.counters["draw_calls"] = Graphics::Stats().drawCalls;
    Graphics::Stop();
}
BENCHMARK(Draw2000MovingSprites)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace roam
