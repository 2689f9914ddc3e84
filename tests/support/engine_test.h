#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/scene/component.h"
#include "support/temp_folder.h"

namespace roam {

/// A headless engine with the packaged content and a fresh data folder. A test fails on any logged error that it has
/// not taken with TakeErrors.
class EngineTest : public testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60;
    static constexpr int kScreenWidth = 1280, kScreenHeight = 720;

    EngineTest();
    ~EngineTest() override;

    /// Makes one object, written as in a scene file, under its own name.
    Ref<Object> Spawn(const std::string& yaml, Ref<Object> parent = {});
    /// Runs frames until that scene has woken.
    void LoadScene(const std::string& name);
    /// Adds a file, such as "templates/lamp.yaml", in front of the packaged content.
    void AddContent(const std::string& path, const std::string& text);

    void Step(int frames = 1);
    void RunFor(float seconds);
    /// Runs frames until so; false when that much game time passes first.
    bool RunUntil(const std::function<bool()>& condition, float seconds = 10);

    /// Stops the engine and starts another with `settings`, on the same data folder.
    void Restart();

    /// The errors logged since the last call, a line each.
    std::string TakeErrors();
    /// Gathers the errors logged from now on for `TakeErrors` and the end of the test, in place of any other observer
    /// of the log: a test that observes it itself calls this before what it observed with goes out of scope.
    void WatchErrors();

    TempFolder dataFolder;
    TempFolder contentFolder;
    EngineSettings settings;
    std::unique_ptr<Engine> engine;

private:
    std::string errors;
};

}  // namespace roam
