#pragma once
// What the tween tests share: a target object with a value, frames of a chosen length, and the errors logged.

#include "Engine/Core/Log.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Tween/Tweens.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TweenTesting {

// An owner with something to tween.
struct Target : Engine::Object {
    float Value = 0;
};

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Tweens::SetScene(1);
        Engine::Tweens::SetDefaultIgnoreTimeScale(false);
        sink_ = Engine::Log::AddSink([this](Engine::LogLevel level, std::string_view text) {
            if (level == Engine::LogLevel::Error)
                errors.emplace_back(text);
        });
    }
    void TearDown() override {
        Engine::Log::RemoveSink(sink_);
        Engine::Tweens::KillAll();
        Engine::Tweens::Update(0, 0);
    }

    // `frames` frames of `seconds` each, with the time scale applied to the scaled clock.
    void Step(float seconds, int frames = 1, float timeScale = 1) {
        for (int i = 0; i < frames; ++i)
            Engine::Tweens::Update(seconds * timeScale, seconds);
    }
    void Frames(int frames, float timeScale = 1) { Step(Engine::Time::FrameSeconds, frames, timeScale); }

    std::vector<std::string> journal;
    std::vector<std::string> errors;

private:
    int sink_ = 0;
};

} // namespace TweenTesting
