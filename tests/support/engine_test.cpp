/*
 * Runs an engine inside a test, one fixed frame at a time, so game time passes only when the test
 * steps it. Waiting for a scene or a condition comes down to Step, and errors logged meanwhile
 * collect in one string that has to be empty at the end. The log's observer and the screen size
 * outlive a single test, so the constructor sets them and the destructor takes the observer away.
 */
#include "support/engine_test.h"

#include "platform/device/screen.h"
#include "platform/log.h"
#include "platform/resources/content.h"
#include "platform/resources/node.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"

namespace roam {

EngineTest::EngineTest() {
    Log::SetLevel(Log::Level::Warning);
    // Comes before Restart, so that errors from the engine's start count too.
    WatchErrors();
    settings.dataFolder = dataFolder.Path();
    settings.extraContent = {contentFolder.Path()};
    // The screen that a run starts on, whatever the last test in this process resized it to.
    Screen::Resize(kScreenWidth, kScreenHeight);
    Restart();
}

void EngineTest::WatchErrors() {
    Log::Observe([this](Log::Level level, const std::string& line) {
        if (level == Log::Level::Error) errors += line + "\n";
    });
}

EngineTest::~EngineTest() {
    // The engine goes first, while the observer still gathers what its shutdown logs. The observer
    // goes next, as it holds `this`.
    engine.reset();
    Log::Observe(nullptr);
    EXPECT_EQ(errors, "") << "errors were logged";
}

Ref<Object> EngineTest::Spawn(const std::string& yaml, Ref<Object> parent) {
    const Asset<Template> source(Template::FromNode(Node::Parse(yaml, "test")));
    return Instantiate(source, {.parent = parent, .prepare = [&](Object& made) { made.name = source->Name(); }});
}

void EngineTest::LoadScene(const std::string& name) {
    const auto load = Scenes::Load(name);
    EXPECT_TRUE(RunUntil([&] { return load->isDone; })) << name;
}

void EngineTest::AddContent(const std::string& path, const std::string& text) {
    contentFolder.Write(path, text);
    Content::Rescan();
}

void EngineTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine->Step(kFrame);
}

void EngineTest::RunFor(float seconds) { Step(RoundToInt(seconds / kFrame)); }

bool EngineTest::RunUntil(const std::function<bool()>& condition, float seconds) {
    // The condition is tested before the first frame and again after the last: 10 seconds allow
    // 600 frames, and one that comes true on the 600th still counts.
    for (int framesLeft = RoundToInt(seconds / kFrame); !condition(); --framesLeft) {
        if (framesLeft <= 0) return false;
        Step();
    }
    return true;
}

void EngineTest::Restart() {
    // Assigning alone would build the new engine while the old one still ran on the same data
    // folder.
    engine.reset();
    engine = std::make_unique<Engine>(settings);
}

std::string EngineTest::TakeErrors() { return std::exchange(errors, ""); }

}  // namespace roam
