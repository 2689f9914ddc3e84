/*
 * Times the engine with 2000 animated sprites, first stepping alone and then stepping and drawing
 * offscreen. Stepping runs in the benchmark process under the library's clock. Drawing runs in a
 * child that takes its own time and hands back the mean for a frame and the number of draw calls.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>

#include "bench/apart.h"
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
constexpr int kWarmFrames = 30;
constexpr int kMeasuredFrames = 300;

/// Two thousand bobbing apples, all on the screen.
struct Orchard {
    // The members below are initialised before this body runs, so the engine already exists when
    // the apples are made.
    Orchard() {
        Screen::Resize(1280, 720);
        const Asset<Template> apple(
            Template::FromNode(Node::Parse("{name: apple, scale: 0.5, SpriteRenderer: {sprite: 'emoji:red-apple'}, "
                                           "Animator: {controller: {loop: bob}}}",
                                           "")));
        for (int i = 0; i < 2000; ++i)
            Instantiate(apple, {.position = Vec3(Random::Real(-13, 13), Random::Real(-7, 7))});
    }

    // Declared before the engine, so that the folder outlives it.
    TempFolder data;
    Engine engine{{.dataFolder = data.Path()}};
};

void Update2000Animators(benchmark::State& state) {
    Orchard orchard;
    for (auto _ : state) orchard.engine.Step(kFrame);
}
BENCHMARK(Update2000Animators)->Unit(benchmark::kMillisecond);

/// Drawn in a process of its own: see `Apart`.
void Draw2000MovingSprites(benchmark::State& state) {
    for (auto _ : state) {
        bench::Figures figures;
        try {
            figures = bench::Apart([] {
                Orchard orchard;
                if (!Graphics::StartOffscreen()) throw std::runtime_error("no graphics");
                const auto frame = [&] {
                    orchard.engine.Step(kFrame);
                    Graphics::DrawFrame();
                };
                // Frames before the clock starts, so that the costs of the first drawings stay out
                // of the mean.
                for (int i = 0; i < kWarmFrames; ++i) frame();
                const auto start = std::chrono::steady_clock::now();
                for (int i = 0; i < kMeasuredFrames; ++i) frame();
                const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
                // If the 300 frames take 3 seconds, this is 0.01, reported as 10 ms.
                bench::Figures drawn{{"seconds_a_frame", taken.count() / kMeasuredFrames},
                                     {"draw_calls", static_cast<double>(Graphics::Stats().drawCalls)}};
                Graphics::Stop();
                return drawn;
            });
        } catch (const std::exception& error) {
            return state.SkipWithError(error.what());
        }
        // With manual time this figure is the result, so the fork, the building of the orchard and
        // the warming up do not count.
        state.SetIterationTime(figures["seconds_a_frame"]);
        state.counters["draw_calls"] = figures["draw_calls"];
    }
}
// One iteration is enough, since it is already a mean over many frames.
BENCHMARK(Draw2000MovingSprites)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace roam
