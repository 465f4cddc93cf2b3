#pragma once
// A fixture for tests that run real frames: an empty open scene, physics off, the time scale back to 1, and the
// warnings and errors of the log collected for inspection.

#include "Engine/Core/Log.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Scene.hpp"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace TestSupport {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneManager::Register("TestEmpty", [](Engine::Node&) {});
        Engine::SceneManager::Load("TestEmpty");
        Engine::Runtime::Frame(Engine::Time::FrameSeconds);
        // Background work logs too: the lines are kept under a lock, and Contains reads them under it.
        sink_ = Engine::Log::AddSink([this](Engine::LogLevel level, std::string_view text) {
            std::lock_guard lock(linesMutex_);
            if (level == Engine::LogLevel::Warning)
                warnings.emplace_back(text);
            if (level == Engine::LogLevel::Error)
                errors.emplace_back(text);
        });
    }
    void TearDown() override {
        Engine::Log::RemoveSink(sink_);
        Engine::Time::SetScale(1);
    }
    static void Frames(int count = 1) {
        for (int i = 0; i < count; ++i)
            Engine::Runtime::Frame(Engine::Time::FrameSeconds);
    }
    Engine::Node& Root() { return Engine::SceneManager::Current().Root(); }
    bool Contains(const std::vector<std::string>& lines, const std::string& part) {
        std::lock_guard lock(linesMutex_);
        for (auto& line : lines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::vector<std::string> warnings, errors;

private:
    std::mutex linesMutex_;
    int sink_ = 0;
};

} // namespace TestSupport
