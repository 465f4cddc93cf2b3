// The player bars as a game drives them (turn order per mode, kicked players, labels) and the press-and-hold base
// when its finger disappears; the system's pause of the app during a match.
#include "MatchFixture.hpp"

#include "App/Games/Parts/HoldableInputButton.hpp"
#include "Engine/Runtime/App.hpp"
#include "Engine/Ui/Graphic.hpp"

using namespace MatchTest;

namespace {

// Checks seating, turns, kicks, pauses, holds, point bursts and bot labels on the parts a running
// match uses. Most tests start a match and then steer its PlayerBars directly, comparing the
// active bars or the colours reported by turn callbacks with the expected order. Frames and
// Seconds advance the match, so checks on timed changes come after a wait long enough for them.
// The last test needs no match and calls the static name splitter alone.
std::vector<PlayerColor> SeatColors(const PlayerBars& bars) {
    std::vector<PlayerColor> colors;
    for (const PlayerBar* bar : bars.Active())
        colors.push_back(bar->PlayerColor);
    return colors;
}

// Journals the start and end of a hold, while moves only update Last, so the number of frames a
// finger moves does not change the journal. After an end, Last holds the position that the base
// class passed with it.
class Recorder final : public HoldableInputButton {
public:
    std::vector<std::string> Journal;
    Vec3 Last{0};

protected:
    void OnInputStarted(Vec3 at) override { Note("start", at); }
    void OnInputUpdated(Vec3 at) override { Last = at; }
    void OnInputEnded(Vec3 at) override { Note("end", at); }

private:
    void Note(const char* what, Vec3 at) {
        Journal.push_back(what);
        Last = at;
    }
};

} // namespace

class Seats : public MatchFixture {
protected:
    // Needs a match scene with player bars, since the lookup is dereferenced unchecked. Call it
    // after the match has started.
    PlayerBars& Bars() { return *SceneManager::Current().Root().GetInChildren<PlayerBars>(); }
};

TEST_F(Seats, EachModeSeatsItsPlayersInTurnOrder) {
    using enum PlayerColor;
    struct Case {
        GameMode Mode;
        std::vector<PlayerColor> Order;
        bool BotSecond;
    };
    // Yellow sits between Blue and Red in the four-player order, so that order is not the
    // three-player one with a colour added at the end.
    for (const Case& c : {Case{GameMode::Standard2Player, {Blue, Red}, false},
                          Case{GameMode::Standard3Player, {Blue, Red, Green}, false},
                          Case{GameMode::Standard4Player, {Blue, Yellow, Red, Green}, false},
                          Case{GameMode::StandardBot, {Blue, Red}, true}}) {
        SCOPED_TRACE(ToString(c.Mode));
        StartPlaying(c.Mode);
        PlayerBars& bars = Bars();
        EXPECT_EQ(SeatColors(bars), c.Order);
        EXPECT_EQ(bars.Turns.Current(), None) << "no turn before the first";
        EXPECT_FALSE(bars.Turns.IsBotTurn());
        std::vector<PlayerColor> started;
        bars.Turns.OnTurnStart().Add([&](PlayerColor color) { started.push_back(color); });
        // Makes one call more than there are seats, to show the wrap: with two seats, three calls
        // start Blue, Red and Blue again.
        for (std::size_t i = 0; i <= c.Order.size(); ++i)
            bars.Turns.NextTurn();
        std::vector<PlayerColor> expected = c.Order;
        expected.push_back(c.Order.front());
        EXPECT_EQ(started, expected);
        // Index 1 is the second seat, which belongs to the bot in StandardBot and to a person in
        // the other modes.
        bars.Turns.SetTurn(1);
        EXPECT_EQ(bars.Turns.IsBotTurn(), c.BotSecond);
        EXPECT_EQ(bars.BotPlayerBar->GetNode().ActiveSelf(), c.BotSecond);
    }
}

TEST_F(Seats, KickingTheLastPlayerLeavesNoTurnAndNoLabelToWrite) {
    StartPlaying(GameMode::Standard4Player);
    PlayerBars& bars = Bars();
    bars.Scores.ShowScores();
    bars.Scores.SetTargetScoresEnabled(true, 5);
    bars.Turns.SetTurn(3); // Green, the last seat
    std::vector<PlayerColor> ended;
    // Added after SetTurn, so whatever lands in this list comes from the kick or from the NextTurn
    // below.
    bars.Turns.OnTurnEnd().Add([&](PlayerColor color) { ended.push_back(color); });
    PlayerBar* kicked = bars.KickPlayer(PlayerColor::Green);
    ASSERT_NE(kicked, nullptr);
    EXPECT_FALSE(kicked->GetNode().ActiveSelf());
    // Blue, Yellow and Red remain at indexes 0 to 2, so index 3 now points past the last seat and
    // the current colour reads as None.
    EXPECT_EQ(bars.Turns.CurrentTurnIndex(), 3) << "the turn index stays";
    EXPECT_EQ(bars.Turns.Current(), PlayerColor::None);
    EXPECT_FALSE(bars.Turns.IsBotTurn());
    bars.Scores.AddScore(PlayerColor::Green, 2); // its entry stays, its bar is gone
    EXPECT_EQ(bars.Scores.GetScore(PlayerColor::Green), 2);
    // The stored score went from 0 to 2, but the kicked bar's label keeps the text it had before,
    // with the target of 5 set above.
    EXPECT_EQ(kicked->ScoreText->Text(), "0<sub>/5</sub>");
    bars.Turns.NextTurn();
    EXPECT_TRUE(ended.empty()) << "a turn past the seats ends nothing";
    EXPECT_EQ(bars.Turns.Current(), PlayerColor::Yellow) << "(3 + 1) mod 3";
    EXPECT_EQ(bars.KickPlayer(PlayerColor::Green), nullptr);
    // With three bars still active there is no single other bar, so the call logs an error and
    // returns null.
    EXPECT_EQ(bars.GetOtherPlayerBar(PlayerColor::Blue), nullptr);
    EXPECT_TRUE(Contains(errors, "GetOtherPlayerBar can be used only with 2 active bars."));
}

TEST_F(Seats, TheSystemPausesAStartedMatchOnlyWhenAutoPauseIsOn) {
    for (const bool autoPause : {false, true}) {
        SCOPED_TRACE(autoPause);
        // Set before the match starts, so the value holds for the whole round.
        remote->AddBool("AUTO_PAUSE", autoPause);
        Start(GameMode::Standard2Player);
        AppState::SetPaused(true); // during the countdown: never
        AppState::SetPaused(false);
        EXPECT_EQ(CurrentGame().State(), GameState::None);
        // Outlasts the countdown, taking the state from None to Started, the state in which the
        // app's pause may act.
        Seconds(2.1f);
        AppState::SetPaused(true);
        Frames(1);
        // Bringing the app back does not resume the match: with auto pause on, the state checked
        // below is still Paused.
        AppState::SetPaused(false);
        Frames(1);
        EXPECT_EQ(CurrentGame().State(), autoPause ? GameState::Paused : GameState::Started);
        CurrentGame().ResumeGame();
    }
}

TEST_F(Seats, AHoldWhoseFingerVanishesEndsWhereItWasLastSeen) {
    StartPlaying(GameMode::Standard2Player);
    Node& hud = *FindShown("Hud");
    Node& pad = hud.AddChild("Paddle");
    Ui::RectOf(pad).SetSize({400, 400});
    pad.Add<Ui::HitArea>();
    auto& hold = pad.Add<Recorder>();
    const Vec2 middle = ScreenCenter(pad);
    Input::Queue(3, FingerEvent::Down, middle);
    Frames(1);
    Input::Queue(3, FingerEvent::Move, middle + Vec2(60, 0));
    Frames(2);
    ASSERT_TRUE(hold.IsHeld());
    // Copied before the control is hidden, because the end of the hold must report this position
    // and will write to Last again.
    const Vec3 seen = hold.Last;
    // The finger lifts while the control is hidden: no pointer-up reaches it.
    pad.SetActive(false);
    Input::Queue(3, FingerEvent::Up, middle + Vec2(60, 0));
    Frames(2);
    pad.SetActive(true);
    // The test does not fix whether the end is reported at the hiding or on the return. By now it
    // must have come exactly once.
    Frames(2);
    EXPECT_FALSE(hold.IsHeld());
    EXPECT_EQ(hold.Journal, (std::vector<std::string>{"start", "end"}));
    EXPECT_NEAR(hold.Last.x, seen.x, 1e-4f) << "not the world origin";
    EXPECT_NEAR(hold.Last.y, seen.y, 1e-4f);
    // Guards the comparison above: if the seen x were 0, an end reported at the world origin would
    // pass as well.
    EXPECT_NE(seen.x, 0);
}

TEST_F(Seats, APointsBurstLandsOnItsCounterAndIsUsedAgain) {
    StartPlaying(GameMode::Standard2Player);
    PlayerBars& bars = Bars();
    bars.Scores.ShowScores();
    auto* points = SceneManager::Current().Root().GetInChildren<PointParticles>();
    ASSERT_NE(points, nullptr);
    Node& counter = *bars.Get(PlayerColor::Red)->ScoreCounter;
    points->Show(Vec3(0, 0, 0), counter);
    Frames(1);
    // The pool counts idle bursts: 0 while the first is in flight, 1 once it has landed, and 0
    // again when the second Show takes it out.
    EXPECT_EQ(points->PoolSize(), 0);
    Seconds(2.5f);
    EXPECT_EQ(points->PoolSize(), 1) << "the burst reached the counter and went back to the pool";
    // Counted while the burst is idle in the pool. A second Show that made a new node instead of
    // reusing this one would raise the count.
    const int bursts = points->GetNode().ChildCount();
    points->Show(Vec3(0, 0, 0), counter);
    EXPECT_EQ(points->PoolSize(), 0);
    EXPECT_EQ(points->GetNode().ChildCount(), bursts) << "no second burst was made";
}

// One rule in every game: the bot's bar says "Bot"; its face tells the level, where the game's bot has levels.
TEST_F(Seats, TheBotsBarNamesTheBotAndItsFaceTellsTheLevel) {
    std::vector<Vec2> faces;
    for (const BotDifficulty level : {BotDifficulty::Easy, BotDifficulty::Hard}) {
        SCOPED_TRACE(ToString(level));
        FlowController::StartBotGame(Fixture(), level);
        Seconds(0.2f);
        auto* bot = Bars().BotPlayerBar->GetNode().Get<BotPlayerBar>();
        ASSERT_NE(bot, nullptr);
        EXPECT_EQ(bot->NameText->Text(), "Bot");
        EXPECT_NE(bot->Face->Sprite.Texture, nullptr);
        // Faces are told apart by the corner where their sprite starts in its texture, so the two
        // levels need sprites at different places.
        faces.push_back(bot->Face->Sprite.UvMin);
    }
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_NE(faces[0], faces[1]) << "Easy and Hard wear different faces";
}

// The bot's bar in leagues holds the opponent's name on two lines, split before its last word.
TEST(BotBar, ALeaguesNameGoesOnTwoLinesBeforeItsLastWord) {
    // The split falls before the last capitalised word, so SuperFast stays joined. A capital alone
    // is not enough: YOU stays whole, and so does Pebble, whose one capital is its first letter.
    const std::pair<const char*, const char*> cases[] = {
        {"PeachyToucan", "Peachy\nToucan"},
        {"SuperFastCat", "SuperFast\nCat"},
        {"YOU", "YOU"}, // no word to split off
        {"Pebble", "Pebble"},
        {"", ""},
    };
    for (const auto& [name, want] : cases)
        EXPECT_EQ(BotPlayerBar::NameLines(name), want) << name;
}
