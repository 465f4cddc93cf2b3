// Pool from a first launch by real touches: the home list, the game's home and slides, a break, a pause that holds
// the rolling balls, a restart, matches of two, three and four friends, against the bot and in the leagues, each
// played to a known winner, and random fingers over running matches.
//
// A known winner needs a known shot: the test lays the table out as a fixture (the black in front of a corner
// pocket with the cue ball behind it, and for a win the shooter's own balls put down into the pockets first); the
// aim and the strike are then a finger turning round the cue ball and a finger drawing the power control back.
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Games/Pool/Pool.hpp"
#include "App/Match/Game.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Scene/Node.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Support/GameFlow.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Pool;
using Engine::FingerEvent;
using Engine::Vec2;
using Engine::Vec3;

class PoolFlow : public TestSupport::GameFlow {
protected:
    PoolFlow() : GameFlow("pool-flow") {}

    static PoolGameController* Controller() { return InScene<PoolGameController>(); }
    static Vec2 At(const PoolBall& ball) { return Vec2(ball.GetNode().WorldPosition()); }
    static Vec2 Pixels(Vec2 world) { return Engine::Camera::Main()->WorldToScreen(Vec3(world, 0)); }
    static std::string Wins(PlayerColor player) {
        std::string name = ToString(player);
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return name + " WINS!";
    }

    void Launch(const std::string& modeButton) {
        GameFlow::Launch({.Seed = 5}, modeButton);
        CloseHomeOffers();
    }
    void OpenAndPlay(const std::string& scene) {
        OpenGame("Pool", GAME_ID);
        driver->Wait(1);
        PlayToMatch(scene);
    }
    void StartMatch(GameMode mode) {
        const GameData* game = AppConfig::Instance().FindGameData(GAME_ID);
        ASSERT_NE(game, nullptr);
        FlowController::StartGame(*game, mode);
        ASSERT_TRUE(driver->UntilScene("Pool", 5));
    }

    // Until a person may aim: the match runs, nothing rolls, and the power control takes a finger.
    bool UntilPersonAims(double seconds = 30) {
        return driver->Until({.Met =
                                  [] {
                                      const PoolGameController* c = Controller();
                                      return c && MatchRunning() && !c->ShotRolling() && !c->IsBotTurn() &&
                                             c->PowerController && c->PowerController->InputEnabled &&
                                             c->AimController && c->AimController->Aiming();
                                  }},
                             seconds);
    }

    // A finger presses beside the cue ball and turns round it until the aim points at `target`.
    void AimAt(Vec2 target) {
        PoolGameController& c = *Controller();
        const Vec2 cue = At(*c.WhiteBall());
        const Vec2 want = glm::normalize(target - cue), have = c.AimController->Direction();
        const float turn = std::atan2(have.x * want.y - have.y * want.x, glm::dot(have, want));
        // The finger starts on the side of the table's centre, where there is room round the ball.
        const Vec2 in = glm::length(cue) > 1 ? -glm::normalize(cue) : Vec2{1, 0};
        const float start = std::atan2(in.y, in.x);
        const auto finger = [cue, start](float angle) {
            return Pixels(cue + 4.5f * Vec2{std::cos(start + angle), std::sin(start + angle)});
        };
        driver->Touch(0, FingerEvent::Down, finger(0));
        driver->RunFrames(1);
        for (int step = 1; step <= 16; ++step) {
            driver->Touch(0, FingerEvent::Move, finger(turn * static_cast<float>(step) / 16));
            driver->RunFrames(1);
        }
        driver->RunFrames(30);
        driver->Touch(0, FingerEvent::Up);
        driver->RunFrames(1);
    }

    // A finger draws the power control's cue back towards the shooter by `share` of its travel and lets go.
    void Shoot(float share) {
        const PlayerColor shooter = Controller()->Current();
        const float back = shooter == PlayerColor::Red || shooter == PlayerColor::Yellow ? 1.0f : -1.0f;
        const Vec2 from{PoolLayout::PowerX, 0};
        const Vec2 press = Pixels(from);
        const Vec2 pulled = Pixels(from + Vec2{0, back * share * PoolLayout::PowerTravel});
        driver->Touch(1, FingerEvent::Down, press);
        driver->RunFrames(1);
        for (int step = 1; step <= 10; ++step) {
            driver->Touch(1, FingerEvent::Move, glm::mix(press, pulled, static_cast<float>(step) / 10));
            driver->RunFrames(1);
        }
        driver->Touch(1, FingerEvent::Up);
        driver->RunFrames(2);
    }

    // The fixture of a known shot: the shooter's own balls put down into the pockets one by one (when `clear`), then
    // the black 3.5 from the bottom right pocket and the cue ball 3.5 behind it, in line.
    void LayOutTheBlack(bool clear) {
        PoolGameController& c = *Controller();
        const PlayerColor shooter = c.Current();
        if (clear) {
            const Vec2 h = c.Spec.HalfSize;
            for (int guard = 0; guard < 30 && c.GetBallCount(shooter) > 0; ++guard) {
                for (PoolBall* ball : c.Balls())
                    if (ball->Active && ball->Color == PlayerToBallColor(shooter)) {
                        ball->PutBack(Vec2{-h.x + 0.3f, h.y - 0.3f});
                        break;
                    }
                driver->Wait(0.7);
            }
            ASSERT_EQ(c.GetBallCount(shooter), 0);
        }
        // The other balls wait in rows at the far end, clear of the shot (wherever the break left them).
        const Vec2 half = c.Spec.HalfSize;
        Vec2 at{-half.x + 1, 12};
        for (PoolBall* ball : c.Balls())
            if (ball->Active && ball != c.BlackBall() && ball != c.WhiteBall()) {
                ball->PutBack(at);
                at.x += 1.4f;
                if (at.x > half.x - 1)
                    at = {-half.x + 1, at.y - 1.4f};
            }
        c.BlackBall()->PutBack({7, -15.5f});
        c.WhiteBall()->PutBack({4.5f, -13});
        driver->RunFrames(2);
    }

    // The shooter pots the black by touch.
    void PotTheBlack() {
        PoolGameController& c = *Controller();
        AimAt(At(*c.BlackBall()));
        const Vec2 aim = c.AimController->Direction();
        const Vec2 want = glm::normalize(At(*c.BlackBall()) - At(*c.WhiteBall()));
        EXPECT_GT(glm::dot(aim, want), std::cos(0.4f * 3.14159f / 180)) << "the finger's turn aimed the cue";
        Shoot(0.5f);
        EXPECT_TRUE(c.ShotRolling()) << "the release struck";
    }

    // A person's shot in a random direction at a random power, by touch.
    void RandomShot(Engine::Random& random) {
        const PoolGameController& c = *Controller();
        AimAt(At(*c.WhiteBall()) + Vec2{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)});
        Shoot(random.Range(0.35f, 1.0f));
    }
};

TEST_F(PoolFlow, TwoFriendsBreakPauseRestartAndPlayToKnownWinners) {
    Launch("TwoPlayerButton");
    OpenAndPlay("Pool");
    ASSERT_TRUE(UntilPersonAims());
    PoolGameController* c = Controller();
    ASSERT_EQ(c->Balls().size(), 16u) << "15 racked and the cue ball";
    Shot("2p-start");

    // The break, at full power by touch: the rack scatters and the shot settles.
    std::vector<std::pair<PoolBall*, Vec2>> racked;
    for (PoolBall* ball : c->Balls())
        racked.emplace_back(ball, At(*ball));
    driver->TakeSounds();
    AimAt(At(*c->Balls().front())); // the apex
    Shoot(1.2f);
    ASSERT_TRUE(c->BreakCompleted());
    driver->Wait(0.5);
    Shot("2p-break");
    ASSERT_TRUE(UntilPersonAims(20)) << "the break settles";
    int moved = 0;
    const std::vector<PoolBall*> after = c->Balls();
    for (const auto& [ball, at] : racked) {
        const bool kept = std::find(after.begin(), after.end(), ball) != after.end();
        moved += !kept || glm::distance(At(*ball), at) > 2 * ball->Radius();
    }
    EXPECT_GE(moved, 8) << "the break spreads the rack: over half of it leaves its spot by a diameter";
    bool breakSound = false;
    for (const auto& sound : driver->TakeSounds())
        breakSound = breakSound || sound.Name.rfind("PoolBreak", 0) == 0;
    EXPECT_TRUE(breakSound);
    Shot("2p-after-break");

    // A pause holds the rolling balls where they are.
    RandomShot(Engine::Random::Shared());
    driver->Wait(0.2);
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("ResumeButton", 2));
    const Vec2 held = At(*c->WhiteBall());
    driver->Wait(1);
    EXPECT_LT(glm::distance(held, At(*c->WhiteBall())), 0.001f) << "a paused table stands still";
    driver->TapNode("ResumeButton");
    driver->Wait(0.6);
    EXPECT_TRUE(MatchRunning());

    // Restart: a fresh rack.
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("RestartButton", 2));
    driver->Wait(0.5);
    driver->TapNode("RestartButton");
    ASSERT_TRUE(driver->UntilScene("Pool", 3));
    ASSERT_TRUE(UntilPersonAims());
    c = Controller();
    EXPECT_FALSE(c->BreakCompleted());

    // The black potted while own balls remain: the other player wins.
    const PlayerColor early = c->Current();
    LayOutTheBlack(false);
    PotTheBlack();
    ExpectResult(Wins(early == PlayerColor::Blue ? PlayerColor::Red : PlayerColor::Blue), "black too early", 15);
    Shot("2p-result");

    // A rematch: the shooter's own balls gone, the black wins it.
    Rematch("Pool", [] { return Controller() && !Controller()->BreakCompleted() && MatchRunning(); });
    ASSERT_TRUE(UntilPersonAims());
    c = Controller();
    const PlayerColor clearer = c->Current();
    LayOutTheBlack(true);
    PotTheBlack();
    ExpectResult(Wins(clearer), "the black after the own balls", 15);
    driver->TapNode("MenuButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3));
}

TEST_F(PoolFlow, ThreeFriendsLoseOneToAnEarlyBlackAndFourEndAtTheBlack) {
    Launch("TwoPlayerButton");
    StartMatch(GameMode::Standard3Player);
    ASSERT_TRUE(UntilPersonAims());
    PoolGameController* c = Controller();
    EXPECT_EQ(c->Balls().size(), 17u) << "16 racked and the cue ball";
    Shot("3p-start");
    // The black too early puts the shooter out; the black goes back to its spot and the other two play on.
    const PlayerColor out = c->Current();
    const Vec2 spot = At(*c->BlackBall());
    LayOutTheBlack(false);
    PotTheBlack();
    ASSERT_TRUE(UntilPersonAims(20));
    ASSERT_EQ(c->Bars->Active().size(), 2u) << ToString(out) << " is out";
    EXPECT_NE(c->Current(), out);
    EXPECT_LT(glm::distance(At(*c->BlackBall()), spot), 0.01f) << "the black is back on its spot";
    EXPECT_TRUE(c->BlackBall()->Active);
    Shot("3p-after-out");
    const PlayerColor winner = c->Current();
    LayOutTheBlack(true);
    PotTheBlack();
    ExpectResult(Wins(winner), "three players", 15);
    driver->TapNode("MenuButton");
    ASSERT_TRUE(driver->UntilScene("HomeScene", 3));

    StartMatch(GameMode::Standard4Player);
    ASSERT_TRUE(UntilPersonAims());
    c = Controller();
    EXPECT_EQ(c->Balls().size(), 22u) << "21 racked and the cue ball";
    Shot("4p-start");
    const PlayerColor four = c->Current();
    LayOutTheBlack(true);
    PotTheBlack();
    ExpectResult(Wins(four), "four players", 15);
}

// One match, so its winner is whatever that match's shots gave; the bot's wins over many matches are the table's own
// test. Here the bot plays its turns in the whole app, the player's fingers count for nothing on them, and the bot
// pots more than a player who shoots at random before the match ends.
TEST_F(PoolFlow, TheBotPlaysRedAndOutpotsAPlayerWhoShootsAtRandom) {
    Launch("BotButton");
    GamesPersistence::Get(GAME_ID).LastBotDifficulty.Set(BotDifficulty::Hard);
    OpenAndPlay("Pool");
    ASSERT_TRUE(driver->Until({.Met = [] { return Controller() && MatchRunning(); }}, 5));
    EXPECT_EQ(Controller()->BotLevel(), BotDifficulty::Hard);
    Shot("bot-start");
    Engine::Random random(7);
    bool sawBotTurn = false;
    int botLeft = 7, personLeft = 7;
    for (int step = 0; step < 600 && !Shows("RematchButton"); ++step) {
        PoolGameController* c = Controller();
        if (!c)
            break;
        botLeft = c->Rules()->BallsLeft(PlayerColor::Red);
        personLeft = c->Rules()->BallsLeft(PlayerColor::Blue);
        if (MatchRunning() && c->IsBotTurn() && !c->ShotRolling()) {
            sawBotTurn = true;
            // The bot's turn takes no finger: a drag on the power control strikes nothing.
            if (step % 7 == 0) {
                Shoot(0.8f);
                EXPECT_FALSE(c->PowerController->Dragging());
            }
        }
        if (UntilPersonAims(0.5))
            RandomShot(random);
    }
    EXPECT_TRUE(sawBotTurn);
    Shot("bot-end");
    ASSERT_TRUE(driver->UntilNode("RematchButton", 20)) << "the match ends";
    EXPECT_LT(botLeft, personLeft) << "the bot pots more than the random shooter";
    EXPECT_LE(botLeft, 3) << "the bot clears most of its balls";
    driver->Wait(1.5);
    driver->TapNode("MenuButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3));
}

TEST_F(PoolFlow, ALeaguesMatchEndsInTheLeaguesResult) {
    Launch("LeaguesButton");
    OpenGame("Pool", GAME_ID);
    driver->Wait(1);
    // Play, the slides' Play and the cue dialog's.
    PlayToMatch("PoolLeagues");
    ASSERT_TRUE(driver->Until(driver->MakeCondition("node", "LeaguesPreGameDialog"), 2));
    Shot("leagues-pregame");
    ASSERT_TRUE(UntilPersonAims(40)) << "the player's turn comes";
    PoolGameController* c = Controller();
    EXPECT_EQ(c->BotLevel(), BotDifficulty::Easy) << "the first match of the first league";
    LayOutTheBlack(true);
    PotTheBlack();
    ASSERT_TRUE(driver->UntilNode("LeaguesGameOverDialog", 15));
    driver->Wait(2);
    Shot("leagues-result");
}

// A finger that lifts while the match is paused, or stays down through a strike, leaves no aim behind it; a press
// during a strike aims nothing; and the bot's turn waits while the match is paused.
TEST_F(PoolFlow, HeldFingersLeaveNoAimBehindAndThePausedBotWaits) {
    Launch("TwoPlayerButton");
    StartMatch(GameMode::Standard2Player);
    ASSERT_TRUE(UntilPersonAims());
    PoolGameController* c = Controller();
    PoolBallTouchArea& area = *c->TouchArea;
    const Vec2 cue = At(*c->WhiteBall());
    const Vec2 beside = Pixels(cue + Vec2{3, 0});

    // Lifted while paused.
    driver->Touch(0, FingerEvent::Down, beside);
    driver->RunFrames(2);
    ASSERT_TRUE(area.TouchDown());
    driver->Touch(2, FingerEvent::Down, Find("PauseButton")->Rect.Center());
    driver->RunFrames(1);
    driver->Touch(2, FingerEvent::Up);
    ASSERT_TRUE(driver->UntilNode("ResumeButton", 2));
    driver->Touch(0, FingerEvent::Up);
    driver->RunFrames(2);
    EXPECT_FALSE(area.TouchDown()) << "the lift while paused ended the aim";
    driver->Wait(0.5);
    driver->TapNode("ResumeButton");
    driver->Wait(0.6);
    ASSERT_TRUE(UntilPersonAims());

    // Held through a strike: the strike drops it, and the finger moving on while the balls roll turns nothing.
    driver->Touch(0, FingerEvent::Down, beside);
    driver->RunFrames(2);
    ASSERT_TRUE(area.TouchDown());
    Shoot(0.8f);
    ASSERT_TRUE(c->ShotRolling());
    EXPECT_FALSE(area.TouchDown()) << "the strike request dropped the held aim";
    const Vec2 struck = c->AimController->Direction();
    driver->Touch(0, FingerEvent::Move, Pixels(cue + Vec2{0, 3}));
    driver->RunFrames(3);
    EXPECT_EQ(c->AimController->Direction(), struck);
    driver->Touch(0, FingerEvent::Up);
    // A press while the strike is under way aims nothing.
    Shoot(0.8f);
    driver->Touch(0, FingerEvent::Down, beside);
    driver->RunFrames(1);
    EXPECT_FALSE(area.TouchDown());
    driver->Touch(0, FingerEvent::Up);
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("QuitButton", 2));
    driver->Wait(0.5);
    driver->TapNode("QuitButton");
    ASSERT_TRUE(driver->UntilScene("HomeScene", 3));

    // The bot's turn, paused: it neither turns the cue nor strikes until the match runs again.
    const GameData* game = AppConfig::Instance().FindGameData(GAME_ID);
    ASSERT_NE(game, nullptr);
    for (int match = 0; match < 4; ++match) {
        FlowController::StartBotGame(*game, BotDifficulty::Hard);
        ASSERT_TRUE(driver->UntilScene("Pool", 5));
        ASSERT_TRUE(driver->Until({.Met = [] { return Controller() && MatchRunning(); }}, 5));
        if (Controller()->IsBotTurn())
            break;
        driver->TapNode("PauseButton");
        ASSERT_TRUE(driver->UntilNode("QuitButton", 2));
        driver->Wait(0.5);
        driver->TapNode("QuitButton");
        ASSERT_TRUE(driver->UntilScene("HomeScene", 3));
    }
    c = Controller();
    ASSERT_TRUE(c && c->IsBotTurn()) << "the bot broke in one of four matches";
    driver->RunFrames(20);
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("ResumeButton", 2));
    const Vec2 aim = c->AimController->Direction();
    driver->Wait(3);
    EXPECT_FALSE(c->ShotRolling()) << "no strike while paused";
    EXPECT_EQ(c->AimController->Direction(), aim);
    driver->TapNode("ResumeButton");
    EXPECT_TRUE(driver->Until({.Met = [c] { return c->ShotRolling(); }}, 5)) << "the bot strikes once the match runs";
}

TEST_F(PoolFlow, RandomFingersOverMatchesLeaveNoErrorAndNoStuckMatch) {
    Launch("TwoPlayerButton");
    OpenAndPlay("Pool");
    EXPECT_NO_THROW(driver->Monkey({.Seconds = 30, .Fingers = 3, .Spare = {"PauseButton"}}));
    EXPECT_EQ(driver->SceneName(), "Pool");
    EXPECT_NO_THROW(driver->Monkey({.Seconds = 20, .Fingers = 3, .Spare = {"QuitButton", "MenuButton"}}));
    driver->Wait(3);
    ASSERT_TRUE(BackIntoPlay("Pool"));
    // Wherever the fingers left it, the match still plays to its end.
    ASSERT_TRUE(UntilPersonAims(30)) << "no stuck shot";
    PoolGameController* c = Controller();
    const PlayerColor winner = c->Current();
    LayOutTheBlack(true);
    PotTheBlack();
    Shot("after-monkey");
    ExpectResult(Wins(winner), "after random fingers", 15);
}

} // namespace
