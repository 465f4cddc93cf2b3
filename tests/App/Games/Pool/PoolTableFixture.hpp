/*
 * Gives each test a fresh pool table in a scene of its own and moves time by hand. SetUp applies
 * zero gravity and a 0.01 step, then starts collecting logged errors before it builds the table,
 * so errors from building count too. Tests place balls with Ball, advance with Steps and read
 * positions with At. TearDown changes to an empty scene and fails on any error gathered.
 */
#pragma once
// A scene holding pool's table alone, stepped one physics step a frame.
#include "App/Games/Pool/PoolTable.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Scene.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace PoolTesting {

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Pool;
using Engine::Node;
using Engine::Physics3D;
using Engine::Vec3;

class PoolTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneManager::Register("PoolTable", [](Node&) {});
        Engine::SceneManager::Load("PoolTable");
        Engine::Runtime::SetPhysicsEnabled(true);
        Engine::Runtime::Frame(0);
        auto& settings = Root().AddChild("Settings").Add<Engine::PhysicsSettings3D>();
        settings.Gravity = Vec3(0);
        settings.Step = 0.01f;
        settings.Apply();
        sink_ = Engine::Log::AddSink([this](Engine::LogLevel level, std::string_view text) {
            if (level == Engine::LogLevel::Error)
                errors_.emplace_back(text);
        });
        table_ = &BuildTable(Root(), spec_);
    }
    void TearDown() override {
        Engine::SceneManager::Register("PoolEmpty", [](Node&) {});
        Engine::SceneManager::Load("PoolEmpty");
        Engine::Runtime::Frame(0);
        // The sink captures this, so it must go before the fixture does.
        Engine::Log::RemoveSink(sink_);
        EXPECT_EQ(Physics3D::Gravity(), Physics3D::DefaultGravity) << "the table's settings went with its scene";
        // The message is evaluated only on failure, so front() is never called on an empty list.
        EXPECT_TRUE(errors_.empty()) << errors_.front();
    }
    static Node& Root() { return Engine::SceneManager::Current().Root(); }
    static void Steps(int count = 1) {
        for (int i = 0; i < count; ++i)
            Engine::Runtime::Frame(Physics3D::Step());
    }
    static Vec2 At(const PoolBall& ball) {
        const Vec3 p = ball.GetNode().WorldPosition();
        return {p.x, p.y};
    }
    PoolBall& Ball(BallColor color, Vec2 at) { return AddBall(*table_, spec_, color, at); }

    PoolTableSpec spec_;
    Node* table_ = nullptr;
    std::vector<std::string> errors_;
    int sink_ = 0;
};

} // namespace PoolTesting
