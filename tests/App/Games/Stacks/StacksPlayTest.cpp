// The towers, the tap zones, the score and the bot on real frames, by real touches.
#include "App/Core/RemoteDefault.hpp"
#include "App/Games/Stacks/StacksFixture.hpp"
#include "App/Meta/Leagues/LeaguesDifficultyConfig.hpp"

#include <cmath>

namespace StacksTest {
namespace {

class StacksPlayTest : public StacksFixture {};

Vec3 SlabAt(Stack& stack) {
    return stack.MovingCube()->GetNode().LocalPosition();
}

// The first slab comes along +z from 4.2 off and swings to 4.2 on the other side at 5 units a second (no remote
// source here, so the factor is 1); the next one comes along -x; all before the match starts, too.
TEST_F(StacksPlayTest, SlabsSwingThroughTheCentreAndAlternateTheirAxis) {
    StacksGameController& controller = Build(2);
    Stack& stack = StackOf(controller, PlayerColor::Blue);
    ASSERT_NE(stack.MovingCube(), nullptr);
    EXPECT_EQ(stack.MovingAxis(), Stack::Axis::Z);
    EXPECT_NEAR(stack.MovingCubeTargetPoint().z, -4.2f, 1e-4f);
    EXPECT_NEAR(stack.MovingCubeTargetPoint().x, 0, 1e-4f);
    const float start = SlabAt(stack).z;
    EXPECT_NEAR(start, 4.2f - 5.0f / 60, 1e-3f) << "one frame at 5 units a second";
    Frame();
    EXPECT_NEAR(SlabAt(stack).z, start - 5.0f / 60, 1e-3f);
    EXPECT_NEAR(SlabAt(stack).y, 0.5f, 1e-5f) << "resting on the base slab";

    // Across the centre to the far side, then back.
    float lowest = 10;
    for (int i = 0; i < 130; ++i) {
        Frame();
        lowest = std::min(lowest, SlabAt(stack).z);
    }
    EXPECT_NEAR(lowest, -4.2f, 1e-3f);
    EXPECT_GT(SlabAt(stack).z, lowest + 1) << "on its way back";

    // Taps before the start do nothing; once started the next slab comes along -x.
    TapZone(controller, PlayerColor::Blue);
    EXPECT_EQ(stack.CubeCount(), 1);
    state = GameState::Started;
    controller.StartGame();
    UntilNear(stack, 0.05f);
    TapZone(controller, PlayerColor::Blue);
    EXPECT_EQ(stack.CubeCount(), 2);
    EXPECT_EQ(stack.MovingAxis(), Stack::Axis::X);
    EXPECT_LT(SlabAt(stack).x, -4.0f);
    EXPECT_NEAR(SlabAt(stack).z, 0, 1e-5f);
    EXPECT_NEAR(SlabAt(stack).y, 1.0f, 1e-5f);
    // The tower sinks by a slab so the top stays where the camera looks.
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_NEAR(stack.GetNode().LocalPosition().y, -0.5f, 1e-4f);
}

TEST_F(StacksPlayTest, DropsScoreCutAndMissByTouchAndTheTowerEndsAtItsMiss) {
    StacksGameController& controller = Start(2);
    Stack& blue = StackOf(controller, PlayerColor::Blue);
    StackController& blueController = ControllerOf(controller, PlayerColor::Blue);

    // Dead centre: perfect, full size.
    UntilNear(blue, 0.09f);
    TapZone(controller, PlayerColor::Blue);
    EXPECT_EQ(blueController.Score, 1);
    EXPECT_EQ(blueController.PerfectStreak, 1);
    EXPECT_NEAR(blue.Top()->GetNode().LocalScale().z, 3.2f, 1e-5f);
    EXPECT_NEAR(blue.Top()->GetNode().LocalPosition().z, 0, 1e-5f) << "snapped onto the centre";
    EXPECT_EQ(blueController.ScoreText->Text(), "1");

    // About a unit off: cut.
    UntilNear(blue, 1.0f);
    const float offset = blue.GetDistanceToPerfectPosition();
    TapZone(controller, PlayerColor::Blue);
    EXPECT_EQ(blueController.Score, 2);
    EXPECT_EQ(blueController.PerfectStreak, 0);
    EXPECT_NEAR(blue.Top()->GetNode().LocalScale().x, 3.2f - offset, 1e-3f);
    EXPECT_NEAR(blue.Top()->GetNode().LocalScale().z, 3.2f, 1e-5f);

    // Taps on Red's zone drop Red's slab only.
    TapZone(controller, PlayerColor::Red);
    EXPECT_EQ(ControllerOf(controller, PlayerColor::Red).GetStack()->CubeCount() +
                  (ControllerOf(controller, PlayerColor::Red).IsAlive ? 0 : 1),
              2);
    EXPECT_EQ(blue.CubeCount(), 3);

    // Far out: a miss puts Blue out; its zone does nothing more.
    for (int i = 0; i < 600 && blue.GetDistanceToPerfectPosition() < 4.0f; ++i)
        Frame();
    TapZone(controller, PlayerColor::Blue);
    EXPECT_FALSE(blueController.IsAlive);
    EXPECT_EQ(blue.MovingCube(), nullptr);
    EXPECT_EQ(blueController.Score, 2);
    TapZone(controller, PlayerColor::Blue);
    EXPECT_EQ(blue.CubeCount(), 3);
    EXPECT_EQ(controller.GetAlivePlayersCount(), ControllerOf(controller, PlayerColor::Red).IsAlive ? 1 : 0);
}

TEST_F(StacksPlayTest, TheSurvivorWinsAtTheDropThatPutsThemAheadAndTheMatchTakesNoMoreTaps) {
    StacksGameController& controller = Start(3);
    for (PlayerColor out : {PlayerColor::Red, PlayerColor::Green}) {
        Stack& stack = StackOf(controller, out);
        for (int i = 0; i < 600 && stack.GetDistanceToPerfectPosition() < 4.0f; ++i)
            Frame();
        TapZone(controller, out);
        ASSERT_FALSE(ControllerOf(controller, out).IsAlive);
    }
    EXPECT_TRUE(results.empty()) << "level at 0: Blue needs a drop";
    Stack& blue = StackOf(controller, PlayerColor::Blue);
    UntilNear(blue, 0.5f);
    TapZone(controller, PlayerColor::Blue);
    ASSERT_EQ(results, std::vector<PlayerColor>{PlayerColor::Blue});

    state = GameState::Over;
    UntilNear(blue, 0.5f);
    TapZone(controller, PlayerColor::Blue);
    EXPECT_EQ(ControllerOf(controller, PlayerColor::Blue).Score, 1) << "no drop once the match is over";
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(StacksPlayTest, EveryLayoutShowsItsTowersAndOnlyThose) {
    for (int players = 2; players <= 4; ++players) {
        StacksGameController& controller = Start(players);
        EXPECT_EQ(static_cast<int>(controller.Controllers().size()), players);
        EXPECT_EQ(controller.GetAlivePlayersCount(), players);
        for (const auto& seat : controller.Controllers()) {
            EXPECT_NE(seat->GetStack()->MovingCube(), nullptr) << players << " " << ToString(seat->Player);
            // Every tower's camera draws its part of the screen and only its own layer.
            auto* camera = seat->PlayerEnvironment->GetInChildren<Camera>();
            ASSERT_NE(camera, nullptr);
            EXPECT_EQ(camera->LayerMask, 1u << seat->GetStack()->RenderLayer);
            EXPECT_EQ(seat->GetStack()->MovingCube()->GetNode().Layer(), seat->GetStack()->RenderLayer);
        }
        SceneManager::Current().Root().FindDeep("World")->Destroy();
        CanvasNode().FindDeep("Zones")->Destroy();
        Frame();
        results.clear();
    }
}

TEST_F(StacksPlayTest, TheSpeedRisesByHalfEveryTwentyPoints) {
    StacksGameController& controller = Start(2);
    StackController& blue = ControllerOf(controller, PlayerColor::Blue);
    Stack& stack = *blue.GetStack();
    for (int drop = 1; drop <= 41; ++drop) {
        UntilNear(stack, 0.05f);
        TapZone(controller, PlayerColor::Blue);
        const float expected = drop < 20 ? 5.0f : drop < 40 ? 5.5f : 6.0f;
        ASSERT_FLOAT_EQ(stack.Speed, expected) << drop;
    }
    EXPECT_EQ(blue.Score, 41);
    EXPECT_EQ(blue.PerfectStreak, 41);
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_NEAR(stack.GetNode().LocalPosition().y, -41 * 0.5f, 1e-3f) << "the top stays where the camera looks";
}

// The bot's tower takes no taps; its level sets the bounds of its drop threshold.
TEST_F(StacksPlayTest, TheBotPlaysRedAtItsLevelAndIgnoresTaps) {
    {
        StacksGameController& controller = Build(2, true);
        controller.SetBotDifficulty(BotDifficulty::Hard);
        state = GameState::Started;
        controller.StartGame();
        EXPECT_FLOAT_EQ(controller.StacksAi->RandomDistanceMin(), 0);
        EXPECT_FLOAT_EQ(controller.StacksAi->RandomDistanceMax(), 0.5f);
        Stack& red = StackOf(controller, PlayerColor::Red);
        TapZone(controller, PlayerColor::Red);
        EXPECT_EQ(red.CubeCount(), 1);
        for (int i = 0; i < 60 * 20; ++i)
            Frame();
        EXPECT_GT(red.CubeCount(), 3) << "the bot stacks by itself";
        // However quickly it drops, each slab sinks the tower by its height (and a miss by the top's once more).
        const bool missed = !ControllerOf(controller, PlayerColor::Red).IsAlive;
        EXPECT_NEAR(red.GetNode().LocalPosition().y, -0.5f * static_cast<float>(red.CubeCount() - 1 + (missed ? 1 : 0)),
                    1e-3f);
    }
    struct Case {
        int Index;
        float Min, Max;
    };
    // Out of range keeps the fresh bot's 0 and 0.
    for (const Case& c : std::vector<Case>{{0, 0.1f, 0.8f}, {5, 0, 0.4f}, {7, 0, 0}, {-1, 0, 0}}) {
        auto& ai = SceneManager::Current().Root().AddChild("Bot").Add<StacksAi>();
        auto& seat = SceneManager::Current().Root().AddChild("Seat").Add<StackController>();
        ai.StartAi(seat, c.Index);
        EXPECT_FLOAT_EQ(ai.RandomDistanceMin(), c.Min) << c.Index;
        EXPECT_FLOAT_EQ(ai.RandomDistanceMax(), c.Max) << c.Index;
    }
}

// A target-score bot draws its wait at 2 x 3.2 / target until it has dropped more than the target (the wait after
// the last of those is drawn before the bounds change), then between 0.15 and 0.7.
TEST_F(StacksPlayTest, ATargetScoreBotLoosensAfterReachingIt) {
    constexpr int Target = 30;
    StacksGameController& controller = Build(2, true);
    controller.SetBotDifficultyAsTargetScore(Target);
    state = GameState::Started;
    controller.StartGame();
    StacksAi& ai = *controller.StacksAi;
    const float v = 6.4f / Target;
    EXPECT_NEAR(ai.PlaceMovingCubeDistance(), v, 1e-6f);
    EXPECT_NEAR(ai.RandomDistanceMax(), v, 1e-6f);
    int dropped = 0;
    for (int i = 0; i < 60 * 150 && ai.DroppedCount() <= Target; ++i) {
        Frame();
        if (ai.DroppedCount() == dropped)
            continue;
        dropped = ai.DroppedCount();
        if (dropped <= Target) {
            ASSERT_NEAR(ai.PlaceMovingCubeDistance(), v, 1e-6f) << "after drop " << dropped;
        }
    }
    ASSERT_EQ(dropped, Target + 1) << "the bot stacked past its target";
    EXPECT_TRUE(ControllerOf(controller, PlayerColor::Red).IsAlive);
    EXPECT_NEAR(ai.RandomDistanceMin(), 0.15f, 1e-6f);
    EXPECT_NEAR(ai.RandomDistanceMax(), 0.7f, 1e-6f);
    EXPECT_NEAR(ai.PlaceMovingCubeDistance(), v, 1e-6f) << "drawn before the bounds changed";

    // The 6.4 / 11 of the leagues' first match.
    auto& fresh = SceneManager::Current().Root().AddChild("Bot").Add<StacksAi>();
    fresh.StartAiWithTargetScore(ControllerOf(controller, PlayerColor::Red), 11);
    EXPECT_NEAR(fresh.PlaceMovingCubeDistance(), 0.5818f, 1e-4f);
}

} // namespace
} // namespace StacksTest

namespace StacksTest {
namespace {

// The description: every mode, the countdown, both remote keys with their defaults, and a leagues document that
// tunes every league with bot levels 0 to 5 that climb with the league.
TEST_F(StacksPlayTest, TheDescriptionCarriesItsModesDefaultsAndALeaguesLadder) {
    Assets::SetHandle home = Assets::Load("StacksHome");
    const GameData data = Describe();
    EXPECT_TRUE(data.Standard2PlayerSupported && data.Standard3PlayerSupported && data.Standard4PlayerSupported &&
                data.StandardBotSupported);
    EXPECT_TRUE(data.CountdownOnGameStart);
    EXPECT_EQ(data.LeaguesSceneName, "StacksLeagues");
    ASSERT_EQ(data.RemoteDefaults.size(), 2u);
    const Engine::Json config = std::get<RemoteDefault::DocumentMaker>(data.RemoteDefaults[0].Default)();
    EXPECT_EQ(config, Engine::Json::parse(R"({"DDA_Enabled": true, "DDA_InitialDifficulty": 11,
        "DDA_IncreaseDifficultyAmount": 3, "DDA_DecreaseDifficultyAmount": 5})"));
    EXPECT_EQ(data.RemoteDefaults[1].Key, "STACKS_SPEED_FACTOR");
    EXPECT_FLOAT_EQ(std::get<float>(data.RemoteDefaults[1].Default), 0.95f);

    const auto document = Engine::Json::parse(data.LeaguesDifficultyDefault()).get<Leagues::LeaguesDifficultyConfig>();
    ASSERT_TRUE(document.IsReadable());
    int previousStars = 0, previousLevel = 0;
    for (int league = 0; league < Leagues::LeaguesDifficultyConfig::LeagueCount; ++league) {
        EXPECT_GT(document.GetMaxStars(league), previousStars) << league;
        previousStars = document.GetMaxStars(league);
        const int level = document.GetDifficulty(league, 99);
        EXPECT_GE(level, previousLevel) << league;
        EXPECT_LE(level, StacksAi::DIFFICULTY_EXTREME);
        previousLevel = level;
    }
    EXPECT_EQ(document.GetDifficulty(6, 99), StacksAi::DIFFICULTY_EXTREME);
}

} // namespace
} // namespace StacksTest
