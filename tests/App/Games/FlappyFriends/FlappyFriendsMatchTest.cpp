// The halves, the friends and the controller on real frames, by real taps: the course both halves share, the pools,
// jumps, hits and the last friend alive in every seating and remote setting, taps before the start, and the bot's
// first frames.
#include "FlappyFixture.hpp"

#include "App/Core/AppConfig.hpp"

#include <cmath>

using namespace FlappyTest;

namespace {

// Adds nothing to the fixture; it gives these tests their own suite name, which also becomes part
// of each test's scratch folder name.
class FlappyMatch : public FlappyFixture {};

TEST_F(FlappyMatch, BothHalvesScrollTheSameCourseAndReuseTheirPairs) {
    Build(2);
    Start();
    FlappyFriendsPipeBlockController& top = *controller->TopGameController->BlockController;
    FlappyFriendsPipeBlockController& bottom = *controller->BottomGameController->BlockController;
    // The first pair: offset 0.5 and gap 1.6, the same in both halves.
    Frame();
    ASSERT_EQ(bottom.ActiveBlocks().size(), 1u);
    for (auto* blocks : {&top, &bottom}) {
        FlappyFriendsPipeBlock& first = *blocks->ActiveBlocks().front();
        EXPECT_FLOAT_EQ(first.Anchor->LocalPosition().y, 0.5f);
        EXPECT_NEAR(first.Gap(), 1.6f, 1e-5f);
    }
    // A hundred and three pairs later the course has come round again, and the pool kept the pair count small.
    int created = 0;
    // The index points at the course entry the next pair will use, so it reads 1 after the first
    // pair and (pair + 1) % 100 once `pair` more have appeared. The last round waits for 103 % 100
    // = 3. The inner bound of 100 steps ends the wait if the index never moves, and the checks
    // below then fail instead of the test hanging.
    for (int pair = 1; pair < 103; ++pair)
        for (int i = 0; i < 100 && static_cast<int>(bottom.MiddleOffsetListIndex()) != (pair + 1) % 100; ++i)
            bottom.Step(0.1f);
    // Pairs in view plus pairs waiting in the pool are counted together: 103 pairs have appeared,
    // so a total of five or fewer means they were reused.
    created = static_cast<int>(bottom.ActiveBlocks().size() + bottom.PooledBlocks().size());
    EXPECT_LE(created, 5);
    EXPECT_EQ(bottom.MiddleOffsetListIndex(), 3);
    FlappyFriendsPipeBlock& newest = *bottom.ActiveBlocks().back();
    // The 103rd pair took entry 102 % 100 = 2, one behind the index checked above.
    EXPECT_FLOAT_EQ(newest.Anchor->LocalPosition().y, controller->Course()->MiddleOffsets[2]);
    EXPECT_NEAR(newest.Gap(), 1.45f, 1e-5f);
    // Spacing: each new pair appears once the last one has moved SpaceBetweenBlocks in.
    const auto& active = bottom.ActiveBlocks();
    // A pair can only appear at a step, so it may come late by up to one step's travel, 0.1 at
    // speed 1; the tolerance of 0.11 covers that.
    for (std::size_t i = 1; i < active.size(); ++i)
        EXPECT_NEAR(active[i]->GetNode().LocalPosition().x - active[i - 1]->GetNode().LocalPosition().x,
                    bottom.SpaceBetweenBlocks, 0.11f);
}

TEST_F(FlappyMatch, TheGroundStaysUnbrokenAsItScrolls) {
    Build(2);
    Start();
    FlappyFriendsPlatformController& ground = *controller->BottomGameController->PlatformController;
    for (int second = 0; second < 40; ++second) {
        // The ground is stepped directly, with no frames in between, so forty coarse steps carry
        // it far enough for its pieces to be moved round repeatedly.
        ground.Step(1.0f);
        // Sorted by x, the pieces overlap a little and cover the widest view (3:4 shows x in [-3.75, 3.75]).
        std::vector<float> xs;
        // Nothing is assumed about the order of the active pieces, since recycling may leave them
        // out of x order; neighbours can only be compared after sorting.
        for (FlappyFriendsPlatform* piece : ground.ActivePlatforms())
            xs.push_back(piece->GetNode().LocalPosition().x);
        std::sort(xs.begin(), xs.end());
        const float width = ground.ActivePlatforms().front()->GetWidth();
        // Positions are the centres of the pieces, hence half a width to reach an outer edge. For
        // the same reason two neighbours overlap only while their centres are less than one full
        // width apart.
        ASSERT_LE(xs.front() - width / 2, -3.75f);
        ASSERT_GE(xs.back() + width / 2, 3.75f);
        for (std::size_t i = 1; i < xs.size(); ++i)
            ASSERT_LT(xs[i] - xs[i - 1], width) << "a gap in the ground after " << second << " s";
    }
}

TEST_F(FlappyMatch, TapsBeforeTheStartAreIgnoredSoNoFriendFallsUnseen) {
    Build(2);
    FlappyFriend& blue = Friend(PlayerColor::Blue);
    const float y = blue.GetNode().WorldPosition().y;
    // The match state is still None here. The second that follows also delivers the finger's
    // release, so the later tap begins as a fresh press.
    Tap(PlayerColor::Blue);
    RunSeconds(1);
    EXPECT_FALSE(blue.Body().IsDynamic());
    EXPECT_FLOAT_EQ(blue.GetNode().WorldPosition().y, y);
    EXPECT_TRUE(Button(PlayerColor::Blue)->Tutorial->ActiveSelf()) << "the hint waits for a tap that counts";
    Start();
    Tap(PlayerColor::Blue);
    // Tap has already run one frame for the press and leaves the release queued; this frame takes
    // it in and gives the body another step to rise.
    Frame();
    EXPECT_TRUE(blue.Body().IsDynamic());
    EXPECT_GT(blue.GetNode().WorldPosition().y, y);
    EXPECT_FALSE(Button(PlayerColor::Blue)->Tutorial->ActiveSelf());
}

// Blue and Red cover both directions of gravity. The second jump starts in the middle of a fall:
// if it merely added to the current speed, the fall would eat into the rise and the friend would
// stop short of JumpDistance.
TEST_F(FlappyMatch, AJumpRisesItsDistanceAgainstTheFriendsOwnGravityWhateverItsSpeed) {
    Build(2);
    Start();
    for (PlayerColor color : {PlayerColor::Blue, PlayerColor::Red}) {
        FlappyFriend& friendOf = Friend(color);
        friendOf.Jump();
        RunSeconds(0.8f); // falling now
        // Red's gravity scale is negative, so it falls towards larger y. Multiplying by the sign
        // lets one set of checks serve both: a Red velocity of -4 becomes +4, a rise against its
        // own gravity.
        const float sign = friendOf.Body().GravityScale() < 0 ? -1.0f : 1.0f;
        ASSERT_LT(friendOf.Body().Velocity().y * sign, -1.0f) << ToString(color);
        const float from = friendOf.GetNode().WorldPosition().y;
        friendOf.Jump();
        EXPECT_GT(friendOf.Body().Velocity().y * sign, 3.0f);
        float top = from;
        for (int i = 0; i < 40; ++i) {
            Frame();
            const float y = friendOf.GetNode().WorldPosition().y;
            // The peak is the furthest point against gravity, so the largest y for Blue and the
            // smallest for Red.
            top = sign > 0 ? std::max(top, y) : std::min(top, y);
        }
        EXPECT_NEAR((top - from) * sign, friendOf.JumpDistance, 0.06f) << ToString(color);
    }
}

// Who is hit in which order, and what follows, with "stop when one player is left" on or off.
struct HitCase {
    // Also used as the GoogleTest parameter name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* Name;
    int Players;
    bool Bot;
    bool Stop;
    std::vector<PlayerColor> Hits;
    // The winner once all hits are in (None: the match runs on), and who wears the crown.
    PlayerColor Winner;
    // None means that no friend in play may wear the crown.
    PlayerColor Crowned;
    // The winner is known at this hit (index into Hits).
    int EndsAtHit;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HitCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.Name;
}

class FlappyHits : public FlappyFixture, public ::testing::WithParamInterface<HitCase> {};

// Hits are reported straight to the controller and no frame runs between them, so the order is
// exactly that of the table and no collision can add another.
TEST_P(FlappyHits, TheLastFriendAliveWins) {
    const HitCase& c = GetParam();
    UseRemote(c.Stop);
    Build(c.Players, c.Bot);
    Start();
    for (std::size_t i = 0; i < c.Hits.size(); ++i) {
        FlappyFriend& hit = Friend(c.Hits[i]);
        // Read before the hit, because the hit itself may end the match. A friend hit when a
        // winner is already known must stay alive, as Red does in the last case.
        const bool over = !winners.empty();
        controller->OnFriendHit(hit);
        if (over) {
            EXPECT_TRUE(hit.IsAlive) << c.Name;
            continue;
        }
        EXPECT_FALSE(hit.IsAlive);
        EXPECT_FLOAT_EQ(std::abs(hit.Body().GravityScale()), 2.0f);
        EXPECT_FALSE(Button(c.Hits[i])->GetNode().ActiveSelf());
        // Exactly one result may be reported, at EndsAtHit and not again later. An index beyond
        // the list, such as 99, means the match never ends.
        EXPECT_EQ(winners.size(), static_cast<int>(i) >= c.EndsAtHit ? 1u : 0u) << c.Name << ", hit " << i;
    }
    EXPECT_EQ(winners.empty() ? PlayerColor::None : winners.front(), c.Winner) << c.Name;
    for (auto& friendOf : controller->FlappyFriends)
        if (friendOf->GetNode().ActiveSelf()) {
            EXPECT_EQ(friendOf->Crown->ActiveSelf(), friendOf->PlayerColor == c.Crowned)
                << c.Name << ": " << ToString(friendOf->PlayerColor);
        }
}

constexpr PlayerColor B = PlayerColor::Blue, R = PlayerColor::Red, G = PlayerColor::Green, Y = PlayerColor::Yellow,
                      None = PlayerColor::None;
// With stop off, a lone survivor flies on: once Green and Red are out, Blue wins only when it is
// hit itself, at index 2. The bot is the exception, since it does not play on alone: Blue's hit
// ends that match at index 0.
INSTANTIATE_TEST_SUITE_P(
    Seatings, FlappyHits,
    ::testing::Values(HitCase{"TwoStopOn", 2, false, true, {R}, B, B, 0},
                      HitCase{"ThreeStopOn", 3, false, true, {G, B}, R, R, 1},
                      HitCase{"FourStopOnRunsOnWithThree", 4, false, true, {Y}, None, None, 99},
                      HitCase{"ThreeStopOffSurvivorWinsAtItsOwnHit", 3, false, false, {G, R, B}, B, B, 2},
                      HitCase{"BotStopOffBotDiesFirst", 2, true, false, {R, B}, B, B, 1},
                      HitCase{"BotStopOffUserDiesFirst", 2, true, false, {B}, R, R, 0},
                      HitCase{"HitsAfterTheEndAreIgnored", 2, false, true, {B, R}, R, R, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FlappyMatch, TheColoursInPlayAndTheBotsSeat) {
    struct Case {
        int Players;
        bool Bot;
        std::vector<PlayerColor> Friends, Buttons;
    };
    for (const Case& c : {Case{2, false, {B, R}, {B, R}}, Case{3, false, {B, R, G}, {B, R, G}},
                          Case{4, false, {B, R, G, Y}, {B, R, G, Y}}, Case{2, true, {B, R}, {B}}}) {
        Build(c.Players, c.Bot);
        for (PlayerColor color : {B, R, G, Y}) {
            const bool friendIn = std::find(c.Friends.begin(), c.Friends.end(), color) != c.Friends.end();
            const bool buttonIn = std::find(c.Buttons.begin(), c.Buttons.end(), color) != c.Buttons.end();
            // A colour out of play has no friend at all, while its button still exists and is
            // merely inactive. In the bot's match Red therefore has a friend but no active button.
            EXPECT_EQ(controller->FriendOf(color) != nullptr, friendIn) << c.Players << " " << ToString(color);
            EXPECT_EQ(Button(color)->GetNode().ActiveSelf(), buttonIn) << c.Players << " " << ToString(color);
        }
        EXPECT_EQ(controller->AliveFriends().size(), c.Friends.size());
        // The top half flies upside down.
        EXPECT_LT(Friend(R).Body().GravityScale(), 0);
        EXPECT_GT(Friend(B).Body().GravityScale(), 0);
        // Each round builds into the same scene, so the previous match has to go first. The
        // buttons hang under a parent of their own and need destroying separately.
        controller->GetNode().Parent()->Parent()->Destroy();
        controller->InputButtonsParent->Destroy();
        Frame();
    }
}

TEST_F(FlappyMatch, ThePassMarkerCountsAPipeAndAnythingElseIsAHit) {
    Build(2);
    Start();
    FlappyFriend& blue = Friend(PlayerColor::Blue);
    FlappyFriend& red = Friend(PlayerColor::Red);
    std::vector<PlayerColor> passed;
    controller->OnPipePassed = [&](FlappyFriend& friendOf) { passed.push_back(friendOf.PlayerColor); };
    // Blue is steered to the middle of each gap; Red, never tapped, hangs where it started, which lies in the first
    // gap of its half too.
    const auto steerBlue = [&] {
        // The velocity is set anew each frame in proportion to the distance, so gravity cannot
        // build up: 0.1 below the middle gives 0.8 upwards.
        if (FlappyFriendsPipeBlock* next = NextPair(blue))
            blue.Body().SetVelocity({0, (next->Anchor->WorldPosition().y - blue.GetNode().WorldPosition().y) * 8});
    };
    blue.SetDynamic();
    for (int i = 0; i < 60 * 8 && passed.size() < 2; ++i) {
        steerBlue();
        Frame();
    }
    // Comparing the whole list also catches a pair counted twice for one friend.
    EXPECT_EQ(passed, (std::vector<PlayerColor>{PlayerColor::Blue, PlayerColor::Red}));
    EXPECT_EQ(controller->GetPlayerScore(PlayerColor::Blue), 1);
    EXPECT_EQ(controller->GetPlayerScore(PlayerColor::Red), 1);
    // Dropped, Red falls towards its own edge and hits its ground.
    red.SetDynamic();
    // Blue has to be steered on while Red falls, or it could be hit first and turn the result
    // round.
    for (int i = 0; i < 60 * 2 && winners.empty(); ++i) {
        steerBlue();
        Frame();
    }
    EXPECT_TRUE(blue.IsAlive);
    EXPECT_FALSE(red.IsAlive);
    EXPECT_GT(red.GetNode().WorldPosition().y, 3.5f) << "it fell up, towards the top edge";
    ASSERT_EQ(winners.size(), 1u);
    EXPECT_EQ(winners[0], PlayerColor::Blue);
}

TEST_F(FlappyMatch, TheBotJumpsOnceAtTheStartAndWaitsForAPairToAimAt) {
    Build(2, true);
    controller->SetBotDifficulty(6);
    Start();
    FlappyFriend& bot = Friend(AppConfig::Instance().BotPlayerColor);
    auto* flappyBot = bot.Get<FlappyBot>();
    ASSERT_NE(flappyBot, nullptr);
    EXPECT_EQ(flappyBot->BlocksToPass(), 6);
    // Its half has no pair before the first scrolling frame: no aim, only the first jump.
    auto& blocks = *controller->TopGameController->BlockController;
    // Holding back only the course lets the bot run a frame with nothing to aim at.
    blocks.SetEnabled(false);
    Frame();
    EXPECT_TRUE(flappyBot->FirstJumpDone());
    EXPECT_TRUE(blocks.ActiveBlocks().empty());
    EXPECT_EQ(flappyBot->BlocksPassed(), 0);
    blocks.SetEnabled(true);
    Frame();
    Frame();
    // The pair has only just appeared, so this count goes up when the bot takes on a pair, not
    // when it has flown through it.
    EXPECT_EQ(flappyBot->BlocksPassed(), 1);
    EXPECT_NEAR(flappyBot->Tolerance(), 0.25f * blocks.PipesGap, 1e-6f);
}

TEST_F(FlappyMatch, AFreezeOnAHitHoldsThePhysicsAndTheCourseForAQuarterSecond) {
    // Three players, so that Green's hit leaves two alive and the match goes on after the freeze.
    Build(3);
    EXPECT_FALSE(controller->FreezeFrameOnHit) << "off by default";
    controller->FreezeFrameOnHit = true;
    Start();
    // Blue must be moving and a pair must be in view before the freeze; otherwise an unchanged
    // position would prove nothing.
    Friend(PlayerColor::Blue).Jump();
    Frame();
    auto& blocks = *controller->BottomGameController->BlockController;
    controller->OnFriendHit(Friend(PlayerColor::Green));
    EXPECT_FALSE(Physics2D::AutoSimulation());
    const float x = blocks.ActiveBlocks().front()->GetNode().LocalPosition().x;
    const float y = Friend(PlayerColor::Blue).GetNode().WorldPosition().y;
    // Twelve frames, still inside the quarter second; the six after them reach 0.3 s, just past
    // its end.
    RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(blocks.ActiveBlocks().front()->GetNode().LocalPosition().x, x);
    EXPECT_FLOAT_EQ(Friend(PlayerColor::Blue).GetNode().WorldPosition().y, y);
    RunSeconds(0.1f);
    EXPECT_TRUE(Physics2D::AutoSimulation());
    EXPECT_FLOAT_EQ(blocks.Speed, 1);
    RunSeconds(0.1f);
    EXPECT_LT(blocks.ActiveBlocks().front()->GetNode().LocalPosition().x, x);
    EXPECT_NE(Friend(PlayerColor::Blue).GetNode().WorldPosition().y, y);
}

// The physics switch is global and outlives the controller, so a match destroyed during a freeze
// would leave the next one motionless. TearDown turns it on as well, but only after this check.
TEST_F(FlappyMatch, ThePhysicsStepsAgainOnceTheMatchIsGone) {
    Build(2);
    FlappyFriendsGameController::SetPhysicsEnabled(false);
    EXPECT_FALSE(Physics2D::AutoSimulation());
    controller->GetNode().Destroy();
    Frame();
    EXPECT_TRUE(Physics2D::AutoSimulation());
}

} // namespace
