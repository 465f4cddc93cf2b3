#pragma once
// Air hockey through the whole app: a fresh app per test case, the running match's pieces, and players that play
// by real touches, one frame at a time: an idle one, one whose finger wanders at random, and a modest striker that
// lines its paddle up behind the puck and drives it at the other goal, with a finger no faster than a person's.
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Games/AirHockey/AirHockey.hpp"
#include "App/Games/AirHockey/AirHockeyBot.hpp"
#include "App/Match/Game.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Device/Services.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Support/GameFlow.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace AirHockeyTest {

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::AirHockey;
using Engine::Vec2;

// How one player's finger plays, frame by frame.
enum class Style { Idle, Random, Striker };

class AirHockeyDriving : public TestSupport::GameFlow {
protected:
    AirHockeyDriving() : GameFlow("airhockey") {}
    // Ends the app of this run; nothing it logged may be an error.
    void Finish() { GameFlow::TearDown(); }

    void Start(Platform::DriverOptions options = {.Seed = 11}) {
        driver = std::make_unique<Platform::Driver>(options);
        ASSERT_TRUE(driver->UntilScene("HomeScene", 20));
    }
    // Straight into a match, as Play does after its dialogs.
    void StartMatch(GameMode mode, BotDifficulty level = BotDifficulty::Medium) {
        const GameData* game = AppConfig::Instance().FindGameData(GAME_ID);
        ASSERT_NE(game, nullptr);
        if (mode == GameMode::StandardBot) {
            GamesPersistence::Get(GAME_ID).LastBotDifficulty.Set(level);
            FlowController::StartBotGame(*game, level);
        } else
            FlowController::StartGame(*game, mode);
        ASSERT_TRUE(driver->UntilScene(mode == GameMode::Leagues ? "AirHockeyLeagues" : "AirHockey", 5));
        driver->Wait(0.3);
    }

    AirHockeyGameController* Controller() const { return InScene<AirHockeyGameController>(); }
    AirHockeyGameController& Match() const {
        AirHockeyGameController* controller = Controller();
        if (!controller)
            throw std::runtime_error("no air hockey match is open");
        return *controller;
    }
    GameState State() const {
        const Game* game = Game::Instance();
        return game ? game->State() : GameState::None;
    }
    int Score(PlayerColor color) const {
        AirHockeyGameController* controller = Controller();
        return controller && controller->Scores() ? controller->Scores()->GetScore(color) : 0;
    }
    static Vec2 ToScreen(Vec2 world) {
        const Engine::Camera* camera = Engine::Camera::Main();
        return camera ? camera->WorldToScreen(Engine::Vec3(world, 0)) : world;
    }

    // One player's finger over its half: Blue plays from the bottom with finger 0, Red from the top with finger 1.
    struct Player {
        PlayerColor Color = PlayerColor::Blue;
        Style Plays = Style::Idle;
        int Finger = 0;
        float FingerSpeed = 14; // world units a second: quick, but no faster than a person's hand
        Vec2 At{0};
        bool Down = false;
        Vec2 Wander{0};
        float WanderLeft = 0;
        float StrikeLeft = 0, BackOffLeft = 0; // a strike lasts a moment; then the striker pulls back to line up again
        float AimX = 0.4f;                     // where in the goal mouth it aims, changed at every strike
        int Unheld = 0;                        // frames the finger has been down without holding its half
        Engine::Random Dice{7};
    };

    // Where the striker's finger heads: behind the puck on the line to the other goal, then through it for a moment.
    static Vec2 StrikerTarget(Player& player, Vec2 paddle, Vec2 puck, float paddleRadius, float puckRadius) {
        constexpr float Frame = 1.0f / 60;
        const float side = player.Color == PlayerColor::Blue ? 1.0f : -1.0f; // towards the other goal
        const Vec2 goal{player.AimX, side * (TableShape::HalfHeight + 0.4f)};
        const bool inMyHalf = side * puck.y < 0.35f;
        if (!inMyHalf)
            return {puck.x * 0.4f, -side * (TableShape::HalfHeight - 1.3f)}; // wait in front of the own goal
        const Vec2 aim = glm::normalize(goal - puck);
        player.BackOffLeft -= Frame;
        const float gap = player.BackOffLeft > 0 ? 0.8f : 0.25f;
        const Vec2 behind = puck - aim * (paddleRadius + puckRadius + gap);
        if (player.StrikeLeft > 0) {
            player.StrikeLeft -= Frame;
            if (player.StrikeLeft <= 0)
                player.BackOffLeft = 0.3f;
            return puck + aim * 1.2f;
        }
        if (player.BackOffLeft <= 0 && glm::distance(paddle, behind) < 0.35f) {
            player.StrikeLeft = 0.35f;
            player.AimX = player.Dice.Range(-0.7f, 0.7f);
            return puck + aim * 1.2f;
        }
        // Around the puck, never through it: while the paddle is on the puck's far side, step sideways first.
        if (side * (paddle.y - puck.y) > -0.2f) {
            const float sideways = paddle.x < puck.x ? -1.0f : 1.0f;
            return {puck.x + sideways * (paddleRadius + puckRadius + 0.3f), puck.y - side * 0.6f};
        }
        return behind;
    }

    // Plays one frame for each player, then runs it.
    void PlayFrame(Player& blue, Player& red) {
        for (Player* player : {&blue, &red})
            Drive(*player);
        driver->RunFrames(1);
    }

    void Drive(Player& player) {
        if (player.Plays == Style::Idle)
            return;
        AirHockeyGameController* controller = Controller();
        if (!controller || !controller->Puck || !controller->BluePaddle || !controller->RedPaddle)
            return;
        AirHockeyPaddle& paddle = player.Color == PlayerColor::Blue ? *controller->BluePaddle : *controller->RedPaddle;
        const AirHockeyInputButton* button =
            (player.Color == PlayerColor::Blue ? controller->BlueInputButton : controller->RedInputButton).Get();
        // A press that a fading dialog took is lifted and made again, as a player presses again.
        if (player.Down && button && !button->IsHeld() && ++player.Unheld > 3) {
            Lift(player);
            return;
        }
        if (!player.Down) {
            player.Unheld = 0;
            player.At = paddle.Position();
            driver->Touch(player.Finger, Engine::FingerEvent::Down, ToScreen(player.At));
            player.Down = true;
            return;
        }
        Vec2 target = player.At;
        if (player.Plays == Style::Striker) {
            target = StrikerTarget(player, paddle.Position(), controller->Puck->Position(), paddle.Radius(),
                                   controller->Puck->Radius());
        } else {
            player.WanderLeft -= 1.0f / 60;
            if (player.WanderLeft <= 0) {
                const float side = player.Color == PlayerColor::Blue ? -1.0f : 1.0f;
                player.Wander = {player.Dice.Range(-2.2f, 2.2f), side * player.Dice.Range(0.4f, 4.2f)};
                player.WanderLeft = player.Dice.Range(0.2f, 0.8f);
            }
            target = player.Wander;
        }
        // The finger keeps to its own half of the screen, as the touch halves do.
        const float side = player.Color == PlayerColor::Blue ? -1.0f : 1.0f;
        target.y = side * std::max(0.05f, side * target.y);
        const Vec2 step = target - player.At;
        const float most = player.FingerSpeed / 60;
        player.At += glm::length(step) > most ? glm::normalize(step) * most : step;
        driver->Touch(player.Finger, Engine::FingerEvent::Move, ToScreen(player.At));
    }

    void Lift(Player& player) {
        if (player.Down)
            driver->Touch(player.Finger, Engine::FingerEvent::Up);
        player.Down = false;
    }

    // Plays until the match is over or `seconds` pass; true when it ended.
    bool PlayUntilOver(Player& blue, Player& red, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (State() == GameState::Over) {
                Lift(blue);
                Lift(red);
                driver->RunFrames(1);
                return true;
            }
            PlayFrame(blue, red);
        }
        Lift(blue);
        Lift(red);
        if (State() != GameState::Over)
            Shot("unfinished");
        return State() == GameState::Over;
    }
};

} // namespace AirHockeyTest
