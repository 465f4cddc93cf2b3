// Spin wars on its real scene: the seating of every mode, steering by real touches, the contact shove, falls and
// lives, the end and its buffer, the meteor's timing and reach, the bot's difficulty and its stillness while the
// human is away, and the failures that only log.
#include "SpinWarsFixture.hpp"

#include "Engine/Tween/Tweens.hpp"

#include <cmath>

namespace SpinWarsTest {

namespace {

// Drives a match by script and checks what a player would see, hear or feel. Each scene test opens
// a match, sets up a position with Place, Hold or ThrowOff, moves time on with Frames or Seconds,
// then reads the controller, the tops and the recorded sounds, logs and analytics. Those
// recordings build up, so a test that counts something clears them just before the part it
// measures. A test that opens several matches quits each one and runs a few frames before opening
// the next. The SpinWarsRules cases at the end need no scene: they call the random point, pair,
// volume and winner helpers directly.
class SpinWarsGame : public SpinWarsFixture {};

} // namespace

// Opened with false, a match is still in its countdown, so each mode is checked twice: seated with
// physics held, then about 2.2 seconds later with everything running.
TEST_F(SpinWarsGame, EveryModeSeatsItsTopsWithThreeLivesAndHoldsThePhysicsUntilGo) {
    const struct {
        GameMode Mode;
        int Tops;
        bool Bot;
    } cases[] = {{GameMode::Standard2Player, 2, false},
                 {GameMode::Standard3Player, 3, false},
                 {GameMode::Standard4Player, 4, false},
                 {GameMode::StandardBot, 2, true}};
    for (const auto& c : cases) {
        const std::string name = ToString(c.Mode);
        // The same recorder serves all the modes; without this the check for exactly one
        // GAME_STARTED would also count the earlier matches.
        analytics->Sent.clear();
        SpinWarsGameController& match = Open(c.Mode, 3, false);
        EXPECT_FALSE(Physics2D::AutoSimulation()) << name << ": nothing moves during the countdown";
        ASSERT_EQ(static_cast<int>(match.Players().size()), c.Tops) << name;
        const Vec2 before = Top(0).Position();
        // Goes over all four seats, not just Players(), so that the unused ones are checked to be
        // hidden as well.
        for (int i = 0; i < 4; ++i) {
            SpinWarsPlayer& top = *match.AllPlayers[static_cast<std::size_t>(i)];
            Joysticks::Joystick& joystick = *match.AllJoysticks[static_cast<std::size_t>(i)];
            const bool seated = i < c.Tops;
            EXPECT_EQ(top.GetNode().ActiveSelf(), seated) << name << " top " << i;
            // The bot's top is seated, but no finger steers it, so in bot mode seat 1 shows a top
            // without a joystick.
            EXPECT_EQ(joystick.GetNode().ActiveSelf(), seated && !(c.Bot && i == 1)) << name << " joystick " << i;
            if (!seated)
                continue;
            EXPECT_EQ(top.IsBot, c.Bot && i == 1) << name;
            EXPECT_EQ(top.State, SpinWarPlayerState::Init) << name;
            EXPECT_EQ(top.Lives, 3);
            EXPECT_FALSE(top.Collider->Enabled()) << name << ": no body before the start";
            // A start outside the arena's collider would count as a fall as soon as play began.
            EXPECT_TRUE(match.CurrentArena()->Collider->OverlapPoint(top.Position())) << name << ": starts inside";
        }
        Seconds(1);
        EXPECT_EQ(Top(0).Position(), before) << name;

        // With the second above this makes 2.2 seconds, enough for the countdown to end.
        Seconds(1.2f);
        ASSERT_EQ(CurrentGame().State(), GameState::Started) << name;
        EXPECT_TRUE(Physics2D::AutoSimulation()) << name;
        for (const auto& top : match.Players()) {
            EXPECT_EQ(top->State, SpinWarPlayerState::Active) << name;
            // The score and its label are separate: the score changes at once, the label can lag
            // behind it, so both are checked.
            EXPECT_EQ(match.PlayerBars->Scores.GetScore(top->PlayerColor), 3) << name;
            EXPECT_EQ(match.PlayerBars->Get(top->PlayerColor)->ScoreText->Text(), "3") << name;
        }
        const auto started = analytics->Named("GAME_STARTED");
        ASSERT_EQ(started.size(), 1u) << name;
        EXPECT_EQ(started[0].Param("MAP_ID"), match.CurrentArena()->GetNode().Name()) << name;
        CurrentGame().Quit();
        Frames(3);
    }
}

TEST_F(SpinWarsGame, EachArenaIsDrawnAloneAndItsStartsLieInsideIt) {
    // Seeds chosen so that every arena comes up once.
    std::vector<std::string> seen;
    // Stops as soon as five different arenas have turned up; the limit of 39 seeds keeps a broken
    // draw from looping forever, and the count at the end then fails.
    for (std::uint64_t seed = 1; seed < 40 && seen.size() < 5; ++seed) {
        SpinWarsGameController& match = Open(GameMode::Standard4Player, seed, false);
        int shown = 0;
        for (const auto& arena : match.Arenas)
            shown += arena->GetNode().ActiveSelf();
        // ActiveSelf adds up as 0 or 1, so a sum of 1 means exactly one arena is visible.
        EXPECT_EQ(shown, 1);
        const std::string name = match.CurrentArena()->GetNode().Name();
        if (std::find(seen.begin(), seen.end(), name) == seen.end()) {
            seen.push_back(name);
            // Four players are opened each time, but the start positions for two and three are
            // separate lists and are checked here too.
            for (int count = 2; count <= 4; ++count)
                for (const Vec3& start : *match.CurrentArena()->GetStartPositions(count))
                    EXPECT_TRUE(match.CurrentArena()->Collider->OverlapPoint(Vec2(start)))
                        << name << " with " << count << " players";
            // The meteor's shadow is masked by the arena's own picture.
            EXPECT_EQ(match.Meteor->ShadowSpriteMask->Frame.Texture,
                      match.CurrentArena()->SpriteRenderer->Frame.Texture);
            EXPECT_EQ(match.Meteor->ShadowSpriteMask->Size, match.CurrentArena()->SpriteRenderer->Size);
        }
        CurrentGame().Quit();
        Frames(3);
    }
    EXPECT_EQ(seen.size(), 5u);
}

// Only the direction of the push matters: a drag of 200 and one of 12 must both settle at
// PlayerMoveForceMultiplier.
TEST_F(SpinWarsGame, AJoystickAtItsEdgeAndOneBarelyPushedSteerWithTheSameForce) {
    SpinWarsGameController& match = Open(GameMode::Standard2Player);
    Place(Top(0), {0, -1});
    Place(Top(1), {0, 2.5f});
    ASSERT_TRUE(match.AllJoysticks[0]->HandTutorial->Hand->ActiveSelf());
    Hold(0, 0, {200, 0}); // far past the knob's reach
    // The force eases towards its target instead of jumping, so each reading waits for it to
    // settle.
    Seconds(1.5f);
    const Vec3 full = Top(0).MoveDirection;
    EXPECT_NEAR(glm::length(full), match.PlayerMoveForceMultiplier, 0.05f);
    EXPECT_GT(full.x, 0) << "pushed right on the screen, it steers right";
    EXPECT_FALSE(match.AllJoysticks[0]->HandTutorial->Hand->ActiveSelf()) << "the hint goes once the player steers";
    Release(0);
    Seconds(1.5f);
    EXPECT_LT(glm::length(Top(0).MoveDirection), 0.05f) << "let go, the force fades";
    // The force has faded to nearly nothing by now, so the reading below comes from this small
    // push and not from the long one before.
    Hold(0, 0, {12, 0});
    Seconds(1.5f);
    EXPECT_NEAR(glm::length(Top(0).MoveDirection), glm::length(full), 0.05f);
    Release(0);

    // The top seat's joystick is turned to face its player; a drag down the screen still steers down.
    Place(Top(1), {0, 2.5f});
    // Screen y grows downwards and world y upwards, so a drag of +200 must give a negative
    // MoveDirection.y. A missed turn of the joystick would flip the sign.
    Hold(1, 1, {0, 200});
    Seconds(1);
    EXPECT_LT(Top(1).MoveDirection.y, -match.PlayerMoveForceMultiplier * 0.9f);
    EXPECT_LT(Top(1).Velocity().y, 0);
    Release(1);
}

TEST_F(SpinWarsGame, OneContactBetweenTwoTopsGivesOnePushApart) {
    SpinWarsGameController& match = Open(GameMode::Standard2Player);
    // A real contact: Blue comes at Red, which stands still.
    Place(Top(0), {-1.2f, 0});
    Place(Top(1), {0.2f, 0});
    // The centres are 1.4 apart and Blue closes at 6 a second, so the contact falls well within
    // the 20 frames (a third of a second) below.
    Top(0).Body->SetVelocity({6, 0});
    played.clear();
    int sparks = 0;
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        int live = 0;
        for (const auto& effect : match.HitParticlesPool())
            live += effect->GetNode().ActiveSelf();
        // Keeps the peak over all the frames, since a spark may already be back in its pool by the
        // last one.
        sparks = std::max(sparks, live);
    }
    // Either of the two hit sounds may play, so their counts are added.
    EXPECT_EQ(Count("SpikesHit1") + Count("SpikesHit2"), 1) << "one contact, one hit";
    EXPECT_EQ(sparks, 1);
    EXPECT_GT(Top(1).Velocity().x, 4) << "Red is sent flying the way Blue came";
    EXPECT_LT(Top(0).Velocity().x, Top(1).Velocity().x);

    // Reported both ways in one step, a pair counts once.
    match.OnPlayerCollision({&Top(0), &Top(1)});
    // The same pair in the other order must be recognised as already waiting; otherwise one
    // contact would shove both tops twice.
    match.OnPlayerCollision({&Top(1), &Top(0)});
    EXPECT_EQ(match.PendingCollisions().size(), 1u);
    Frames(1);
    EXPECT_TRUE(match.PendingCollisions().empty()) << "the next physics step drains the pairs";
}

// Follows one fall through its stages: out with 2 lives at 0.1 seconds, the label changed by 1.1,
// respawning at the centre by 1.6, active by 1.9, and the pop gone by 2.1.
TEST_F(SpinWarsGame, ATopThatLeavesTheArenaFallsLosesALifeAndComesBackAtTheCentre) {
    SpinWarsGameController& match = Open(GameMode::Standard3Player);
    SpinWarsPlayer& blue = Top(0);
    ThrowOff(blue, -1);
    Seconds(0.1f);
    ASSERT_EQ(blue.State, SpinWarPlayerState::Out);
    EXPECT_EQ(blue.Lives, 2);
    EXPECT_FALSE(blue.Collider->Enabled());
    EXPECT_EQ(Count("Swoosh1"), 1);
    // The score drops the moment the top goes out, while the label still shows the old number.
    EXPECT_EQ(match.PlayerBars->Scores.GetScore(PlayerColor::Blue), 2);
    EXPECT_EQ(match.PlayerBars->Get(PlayerColor::Blue)->ScoreText->Text(), "3") << "the label waits for the fall";
    Seconds(1.0f);
    EXPECT_EQ(match.PlayerBars->Get(PlayerColor::Blue)->ScoreText->Text(), "2");
    EXPECT_NE(FindShown("LifeLostAnim"), nullptr) << "the pop shows at the bar";
    Seconds(0.5f);
    EXPECT_EQ(blue.State, SpinWarPlayerState::Respawn);
    EXPECT_LT(glm::length(blue.Position()), 0.5f) << "back at the centre";
    EXPECT_EQ(Count("NegativeFeedback"), 1);
    Seconds(0.3f);
    EXPECT_EQ(blue.State, SpinWarPlayerState::Active);
    EXPECT_TRUE(blue.Collider->Enabled());
    EXPECT_FLOAT_EQ(blue.GetNode().LocalScale().x, blue.StartScale);
    Seconds(0.2f);
    EXPECT_EQ(FindShown("LifeLostAnim"), nullptr) << "the pop has gone";

    // In three players the first elimination does not end the match.
    for (int fall = 0; fall < 2; ++fall) {
        // Blue has 2 lives left, so two more falls bring it to 0. The two seconds after each cover
        // the whole return, so the second throw finds it back in play.
        ThrowOff(blue, -1);
        Seconds(2);
    }
    EXPECT_EQ(blue.Lives, 0);
    EXPECT_EQ(blue.State, SpinWarPlayerState::Out) << "out for good";
    // Longer than a normal return takes, so a respawn without lives would show up here.
    Seconds(3);
    EXPECT_EQ(CurrentGame().State(), GameState::Started);
    EXPECT_EQ(match.GetRemainingPlayerCount(), 2);
}

// Who wins is settled when the buffer runs out, not at the deciding fall. A survivor falling from
// 3 lives to 2 still wins; one falling from 1 to 0 leaves nobody, so the winner is None.
TEST_F(SpinWarsGame, TheLastTopWithLivesWinsAfterTheBufferAndASurvivorFallingInItDraws) {
    struct Case {
        const char* Name;
        bool SurvivorFalls;
        bool SurvivorLastLife;
        PlayerColor Winner;
    };
    const Case cases[] = {
        {"the survivor wins", false, false, PlayerColor::Red},
        {"the survivor loses a spare life in the buffer: it still wins", true, false, PlayerColor::Red},
        {"the survivor loses its last life in the buffer: a draw", true, true, PlayerColor::None}};
    for (const Case& c : cases) {
        SpinWarsGameController& match = Open(GameMode::Standard2Player);
        std::vector<PlayerColor> ends;
        auto shown = match.OnGameOver;
        // Wraps the handler already set instead of replacing it: the end is recorded, and the
        // original still runs so that the result and its rematch button appear.
        match.OnGameOver = [&ends, shown](PlayerColor winner) {
            ends.push_back(winner);
            shown(winner);
        };
        // Set directly so that a single fall eliminates Blue.
        Top(0).Lives = 1;
        if (c.SurvivorLastLife)
            Top(1).Lives = 1;
        ThrowOff(Top(0), -1);
        Seconds(0.3f);
        ASSERT_EQ(Top(0).Lives, 0) << c.Name;
        if (c.SurvivorFalls) {
            ThrowOff(Top(1), 1);
        }
        // With the 0.3 seconds already run, this stops about 0.2 seconds short of the full buffer,
        // so an early end would be caught.
        Seconds(match.EndGameBufferDuration - 0.5f);
        EXPECT_TRUE(ends.empty()) << c.Name << ": the buffer holds the end";
        Seconds(2.5f);
        ASSERT_FALSE(ends.empty()) << c.Name;
        EXPECT_EQ(ends.front(), c.Winner) << c.Name;
        EXPECT_EQ(CurrentGame().State(), GameState::Over) << c.Name;
        EXPECT_FALSE(match.Meteor->GetNode().ActiveSelf()) << c.Name << ": no meteor after the end";
        ASSERT_TRUE(UntilShown("RematchButton", 5)) << c.Name;
        CurrentGame().Quit();
        Frames(3);
    }
}

// Times are counted from the frame the match starts, not from opening, so the countdown's length
// doesn't matter. The meteor is visible 2.5 seconds before its first strike.
TEST_F(SpinWarsGame, TheMeteorFirstShowsAt17AndAHalfSecondsAndStrikesEveryFiveFrom20) {
    SpinWarsGameController& match = Open(GameMode::Standard2Player, 1, false);
    SpinWarsMeteor& meteor = *match.Meteor;
    // Keep the tops out of the way and still: steering none, both at the edge's inner side.
    const auto park = [&] {
        Place(Top(0), {-0.5f, -0.3f});
        Place(Top(1), {0.5f, 0.3f});
    };
    std::vector<float> strikes;
    float shownAt = -1;
    played.clear();
    int startedFrame = -1;
    // 34 seconds less a countdown of about two leaves room for the strike at 30 but not for one at
    // 35.
    for (int frame = 0; frame < 60 * 34; ++frame) {
        // Repeated every half second because strikes push the tops; one drifting off could end the
        // match before the third strike.
        if (frame % 30 == 0)
            park();
        Frames(1);
        if (startedFrame < 0 && CurrentGame().State() == GameState::Started)
            startedFrame = frame;
        const float t = static_cast<float>(frame - startedFrame) / 60.0f;
        if (shownAt < 0 && meteor.MeteorSpriteRenderer->GetNode().ActiveInHierarchy())
            shownAt = t;
        // Clearing after a match makes each explosion count once, on the frame it is heard.
        if (!played.empty() && played.back() == "SmallExplosion") {
            strikes.push_back(t);
            played.clear();
        }
    }
    EXPECT_NEAR(shownAt, 17.5f, 0.05f);
    ASSERT_GE(strikes.size(), 3u);
    EXPECT_NEAR(strikes[0], 20, 0.05f);
    EXPECT_NEAR(strikes[1], 25, 0.05f);
    EXPECT_NEAR(strikes[2], 30, 0.05f);
}

// The push points from the impact to the top and shrinks to nothing at MeteorHitMaxDistance. A top
// exactly at the centre has no direction to be thrown in, so it stays still.
TEST_F(SpinWarsGame, AMeteorThrowsNearbyTopsOutwardWeakerWithDistance) {
    SpinWarsGameController& match = Open(GameMode::Standard2Player);
    const float reach = match.MeteorHitMaxDistance;
    const struct {
        const char* Name;
        float Distance;
        bool Pushed;
    } cases[] = {{"at the centre", 0, false},
                 {"near", reach * 0.25f, true},
                 {"half way", reach * 0.5f, true},
                 {"at the reach", reach, false},
                 {"beyond", reach + 0.5f, false}};
    // Starts huge so the first pushed case passes; each later one must then be slower than the one
    // before, which relies on the cases being listed by distance.
    float previous = 1e9f;
    for (const auto& c : cases) {
        Place(Top(0), {0, c.Distance});
        Place(Top(1), {0, -3});
        match.OnMeteorHit(Vec3(0));
        Frames(1);
        const Vec2 velocity = Top(0).Velocity();
        if (c.Pushed) {
            EXPECT_GT(velocity.y, 0.5f) << c.Name << ": outward";
            EXPECT_LT(velocity.y, previous) << c.Name << ": weaker further out";
            previous = velocity.y;
        } else {
            EXPECT_LT(glm::length(velocity), 0.05f) << c.Name;
        }
    }
}

TEST_F(SpinWarsGame, TheBotChasesTheHumanAndStandsStillWhileTheHumanIsAway) {
    SpinWarsGameController& match = Open(GameMode::StandardBot, 1, true, BotDifficulty::Hard);
    EXPECT_FLOAT_EQ(match.BotDifficulty, 1);
    Place(Top(0), {-2, 0});
    Place(Top(1), {2, 0});
    Seconds(0.5f);
    // The human is at x -2 and the bot at x 2, so chasing means a negative x, at nearly the full
    // bot force on Hard.
    EXPECT_LT(Top(1).MoveDirection.x, -match.BotMoveForceMultiplierMax * 0.8f) << "towards the human";
    ThrowOff(Top(0), -1);
    Seconds(0.2f);
    ASSERT_EQ(Top(0).State, SpinWarPlayerState::Out);
    // 1.4 seconds after the throw the human is still out, as a return begins only at about 1.6,
    // and the bot's force has had time to fade.
    Seconds(1.2f);
    EXPECT_LT(glm::length(Top(1).MoveDirection), 0.05f) << "no one to chase";
}

TEST_F(SpinWarsGame, DifficultiesMapOntoTheBotsStrength) {
    SpinWarsGameController& match = Open(GameMode::StandardBot, 1, false);
    const struct {
        BotDifficulty Level;
        float Strength;
    } levels[] = {{BotDifficulty::Easy, 0}, {BotDifficulty::Medium, 0.5f}, {BotDifficulty::Hard, 1}};
    for (const auto& l : levels) {
        match.SetBotDifficulty(l.Level);
        EXPECT_FLOAT_EQ(match.BotDifficulty, l.Strength);
    }
    const struct {
        int Id;
        // Number ids are tenths held between 0 and 1: 5 gives 0.5, 14 stops at 1 and -3 at 0.
        float Strength;
    } ids[] = {{0, 0}, {5, 0.5f}, {10, 1}, {14, 1}, {-3, 0}};
    for (const auto& c : ids) {
        match.SetBotDifficulty(c.Id);
        EXPECT_FLOAT_EQ(match.BotDifficulty, c.Strength) << c.Id;
        EXPECT_FLOAT_EQ(match.BotTargetOffset(),
                        match.BotTargetOffsetMin + (match.BotTargetOffsetMax - match.BotTargetOffsetMin) * c.Strength);
    }
    // The standard entry reads the saved level.
    CurrentGame().Quit();
    Frames(3);
    // The last id above left the strength at 0, so 0.5 here must come from the level saved for
    // this new match.
    EXPECT_FLOAT_EQ(Open(GameMode::StandardBot, 1, false, BotDifficulty::Medium).BotDifficulty, 0.5f);
}

TEST_F(SpinWarsGame, FailuresOnlyLog) {
    SpinWarsGameController& match = Open(GameMode::Standard2Player);
    EXPECT_EQ(match.CurrentArena()->GetStartPositions(5), nullptr);
    EXPECT_TRUE(Contains(errors, "SpinWars: cannot get start positions for player count: 5"));
    Top(0).SetState(7);
    EXPECT_TRUE(Contains(errors, "SpinWars: unhandled player state: 7"));
    // An unknown state is refused, so the top keeps the one it had.
    EXPECT_EQ(Top(0).State, SpinWarPlayerState::Active);
    // Every spark in use: one more shows none.
    for (int i = 0; i < match.HitParticlesPoolCount(); ++i)
        match.SpawnHitParticles(Vec3(0));
    // Using exactly the whole pool is still fine; only the next request finds none free and warns.
    EXPECT_FALSE(Contains(warnings, "SpinWars: no available hit particles to spawn"));
    match.SpawnHitParticles(Vec3(0));
    EXPECT_TRUE(Contains(warnings, "SpinWars: no available hit particles to spawn"));
    Seconds(1);
    for (const auto& effect : match.HitParticlesPool())
        EXPECT_FALSE(effect->GetNode().ActiveSelf()) << "each goes back after its burst";
    // A life lost while paused changes only the top.
    CurrentGame().PauseGame();
    match.OnPlayerLifeLost(Top(0));
    // Blue's score stays at 3 because the bars aren't updated while the game is paused.
    EXPECT_EQ(match.PlayerBars->Scores.GetScore(PlayerColor::Blue), 3);
}

// Points are drawn in the box until the test accepts one. After 100 refusals the middle of the box
// is returned: (-1 + 3) / 2 and (-2 + 4) / 2 give (1, 1).
TEST(SpinWarsRules, ARandomPointLiesInsideOrIsTheBoundsCentreAfterAHundredMisses) {
    Random random(4);
    int calls = 0;
    const Vec3 never = SpinWarsUtils::GetRandomPointInBounds(
        {-1, -2}, {3, 4}, [&calls](Vec2) { return ++calls, false; }, random);
    EXPECT_EQ(calls, 100);
    EXPECT_EQ(never, Vec3(1, 1, 0));
    // The circle fills about 79% of the square, so a hundred misses in a row practically never
    // happen and these points come from accepted draws.
    for (int i = 0; i < 200; ++i) {
        const Vec3 point = SpinWarsUtils::GetRandomPointInBounds(
            {-4, -4}, {4, 4}, [](Vec2 p) { return glm::length(p) < 4; }, random);
        EXPECT_LT(glm::length(Vec2(point)), 4);
        EXPECT_EQ(point.z, 0);
    }
}

TEST(SpinWarsRules, PairsAreEqualInEitherOrderAndHitsScaleTheirVolume) {
    // Made-up addresses are enough, because comparing pairs looks only at the pointers and never
    // at the tops behind them.
    SpinWarsPlayer* a = reinterpret_cast<SpinWarsPlayer*>(0x10);
    SpinWarsPlayer* b = reinterpret_cast<SpinWarsPlayer*>(0x20);
    EXPECT_TRUE((PlayerCollisionInfo{a, b} == PlayerCollisionInfo{b, a}));
    // Same is the strict comparison, where order counts; == is the one that treats both reports of
    // a contact as equal.
    EXPECT_FALSE((PlayerCollisionInfo{a, b}.Same(PlayerCollisionInfo{b, a})));
    EXPECT_TRUE((PlayerCollisionInfo{a, b} != PlayerCollisionInfo{a, a}));
    // Volume rises in a straight line between the two intensities and is held at the ends: 600 is
    // halfway from 300 to 900, so 0.2 + 0.5 * 0.8 = 0.6.
    const struct { float Intensity, Volume; } hits[] = {{100, 0.2f}, {300, 0.2f}, {600, 0.6f}, {900, 1}, {2000, 1}};
    for (const auto& h : hits)
        EXPECT_FLOAT_EQ(SpinWarsSounds::HitVolume(h.Intensity, 300, 900, 0.2f, 1), h.Volume) << h.Intensity;
    // With equal limits there is no span to divide by, so the result falls back to the least
    // volume.
    EXPECT_FLOAT_EQ(SpinWarsSounds::HitVolume(500, 400, 400, 0.3f, 1), 0.3f) << "no range: the least volume";
}

TEST(SpinWarsRules, OneSeatLeftWithLivesWinsAndNoneOrSeveralIsNoWinner) {
    using PC = PlayerColor;
    // Remaining counts the seats that still have lives, and a winner exists only when that count
    // is 1. With Blue on 1 and Red on 3 nobody has won yet, however far Red leads.
    const struct Case {
        const char* Name;
        std::vector<SpinWarsStanding> Standings;
        int Remaining;
        PC Winner;
    } cases[] = {
        {"both still have lives", {{PC::Blue, 1}, {PC::Red, 3}}, 2, PC::None},
        {"red fell out", {{PC::Blue, 2}, {PC::Red, 0}}, 1, PC::Blue},
        {"the last of four", {{PC::Blue, 0}, {PC::Red, 0}, {PC::Green, 1}, {PC::Yellow, 0}}, 1, PC::Green},
        {"the last two fell together", {{PC::Blue, 0}, {PC::Red, 0}}, 0, PC::None},
        {"no seats", {}, 0, PC::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpinWarsRules::Remaining(c.Standings), c.Remaining) << c.Name;
        EXPECT_EQ(SpinWarsRules::Winner(c.Standings), c.Winner) << c.Name;
    }
}

} // namespace SpinWarsTest
