#pragma once
// Spin wars' real scene on real frames, opened through the match flow as Play does, with the shared art and the
// game's own, over the app's rules on a fresh save store. Fingers steer the tops through their joysticks; a test
// may also place tops and read their bodies.
#include "App/Games/SpinWars/SpinWars.hpp"
#include "Engine/Audio/Audio.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Physics2D/Physics2D.hpp"
#include "Match/MatchFixture.hpp"

#include <string>
#include <vector>

namespace SpinWarsTest {

using namespace Engine;
using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::SpinWars;

class SpinWarsFixture : public MatchTest::MatchFixture {
protected:
    static void SetUpTestSuite() {
        MatchFixture::SetUpTestSuite();
        static const bool registered = [] {
            AppConfig::RegisterGame(Describe());
            return true;
        }();
        (void)registered;
    }

    void SetUp() override {
        MatchFixture::SetUp();
        listener_ = Audio::OnPlayed([this](const std::string& name, float volume, float) {
            played.push_back(name);
            volumes.push_back(volume);
        });
    }
    void TearDown() override {
        Audio::RemoveListener(listener_);
        MatchFixture::TearDown();
        Physics2D::SetAutoSimulation(true);
    }

    static const GameData& Game() { return *AppConfig::Instance().FindGameData(GAME_ID); }

    // Opens a match of the mode with the shared generator seeded (the arena is drawn from it), and plays the
    // countdown out unless asked not to.
    SpinWarsGameController& Open(GameMode mode, std::uint64_t seed = 1, bool playCountdown = true,
                                 BotDifficulty difficulty = BotDifficulty::Easy) {
        Random::Shared().Seed(seed);
        GamesPersistence::Get(GAME_ID).LastBotDifficulty.Set(difficulty);
        FlowController::StartGame(Game(), mode);
        Frames(2);
        controller = SceneManager::Current().Root().GetInChildren<SpinWarsGameController>();
        EXPECT_NE(controller, nullptr);
        if (playCountdown)
            Seconds(2.2f);
        return *controller;
    }

    SpinWarsPlayer& Top(int index) { return *controller->Players()[static_cast<std::size_t>(index)]; }
    // Puts a top at a point at rest.
    static void Place(SpinWarsPlayer& top, Vec2 at) {
        top.GetNode().SetWorldPosition(Vec3(at, 0));
        top.Body->SetVelocity(Vec2(0));
    }

    // Sends a top off the arena's top (1) or bottom (-1) edge: it stands beyond every arena, moving away.
    static void ThrowOff(SpinWarsPlayer& top, float side) {
        top.GetNode().SetWorldPosition(Vec3(0, 7 * side, 0));
        top.Body->SetVelocity({0, 3 * side});
    }
    // The screen point of a joystick's pad, where a finger takes it.
    Vec2 PadCentre(int index) {
        Joysticks::Joystick& joystick = *controller->AllJoysticks[static_cast<std::size_t>(index)];
        return ScreenCenter(*joystick.Background);
    }
    // A finger takes the joystick and holds it pushed by `pixels` (screen pixels, y down).
    void Hold(int finger, int index, Vec2 pixels) {
        const Vec2 at = PadCentre(index);
        Input::Queue(finger, FingerEvent::Down, at);
        Frames(1);
        Input::Queue(finger, FingerEvent::Move, at + pixels);
        Frames(1);
    }
    static void Release(int finger) {
        Input::Queue(finger, FingerEvent::Up, Vec2(0));
        Frames(1);
    }

    int Count(const std::string& sound) const {
        int count = 0;
        for (const std::string& name : played)
            count += name == sound;
        return count;
    }

    SpinWarsGameController* controller = nullptr;
    std::vector<std::string> played;
    std::vector<float> volumes;

private:
    int listener_ = 0;
};

} // namespace SpinWarsTest
