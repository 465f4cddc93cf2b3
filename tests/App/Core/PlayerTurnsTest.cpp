// Seats, turns and scores of a match, without the bars that show them.
#include "App/Core/PlayerTurns.hpp"
#include "Support/EngineFixture.hpp"

using namespace Zintworks::Duomino;
using PC = PlayerColor;

namespace {
// Follows turns through seats, events and removed players, then scores through winners and labels.
// SeatsInPlay turns a player count and a bot flag into ordered seats, which SetSeats hands to
// PlayerTurns; NextTurn and SetTurn then move an index over them and raise an end and a start
// event. Recorder writes those events down so that their order can be compared. PlayerScores is
// started with the colours in play and is tested apart from the turns.
std::vector<PC> Colors(const std::vector<Seat>& seats) {
    std::vector<PC> colors;
    for (const Seat& seat : seats)
        colors.push_back(seat.Color);
    return colors;
}

struct Recorder {
    explicit Recorder(PlayerTurns& turns) {
        // Both handlers hold this, so the recorder must not be moved or copied and must live as
        // long as the turns can still raise events.
        turns.OnTurnEnd.Add([this](PC color) { Log.push_back("end " + ToString(color)); });
        turns.OnTurnStart.Add([this](PC color) { Log.push_back("start " + ToString(color)); });
    }
    // Empties the log as it returns it, so each check sees only what happened since the one
    // before.
    std::vector<std::string> Take() { return std::exchange(Log, {}); }
    std::vector<std::string> Log;
};
} // namespace

TEST(PlayerTurns, TheSeatsInPlayAndTheirOrderPerMode) {
    struct Case {
        GameMode Mode;
        std::vector<PC> Order;
    };
    const std::vector<Case> cases = {
        {GameMode::Standard2Player, {PC::Blue, PC::Red}},
        {GameMode::ArcadeTournament3Player, {PC::Blue, PC::Red, PC::Green}},
        {GameMode::Standard4Player, {PC::Blue, PC::Yellow, PC::Red, PC::Green}},
        {GameMode::StandardBot, {PC::Blue, PC::Red}},
        {GameMode::Leagues, {PC::Blue, PC::Red}},
    };
    for (const Case& c : cases) {
        const auto seats = SeatsInPlay(GameModeMethods::GetPlayerCount(c.Mode), GameModeMethods::IsBot(c.Mode));
        EXPECT_EQ(Colors(seats), c.Order) << ToString(c.Mode);
        EXPECT_EQ(seats.back().IsBot, GameModeMethods::IsBot(c.Mode));
    }
}

TEST(PlayerTurns, TurnsGoRoundAndEachChangeEndsOneAndStartsTheNext) {
    PlayerTurns turns;
    Recorder events(turns);
    turns.SetSeats(SeatsInPlay(4, false));
    EXPECT_EQ(turns.Current(), PC::None) << "before the first turn";
    EXPECT_FALSE(turns.IsBotTurn());
    for (int i = 0; i < 5; ++i)
        turns.NextTurn();
    // The first turn has nothing to end, so five steps over four seats give 1 + 4 × 2 = 9 events,
    // the last back at Blue.
    EXPECT_EQ(events.Take(),
              (std::vector<std::string>{"start Blue", "end Blue", "start Yellow", "end Yellow", "start Red", "end Red",
                                        "start Green", "end Green", "start Blue"}));
    turns.SetTurn(0);
    // Setting the turn to the seat that already has it still ends and restarts it.
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"end Blue", "start Blue"}));
}

TEST(PlayerTurns, RemovingTheLastSeatLeavesNoTurnUntilTheNext) {
    PlayerTurns turns;
    Recorder events(turns);
    turns.SetSeats(SeatsInPlay(3, false));
    turns.SetTurn(2); // Green, the last seat
    // Drops the events of the setup, so that the check below also proves that removing a player
    // raises none.
    events.Take();
    EXPECT_EQ(turns.KickPlayer(PC::Green), PC::Green);
    // Yellow has no seat among three players, so nothing is removed and no colour comes back.
    EXPECT_EQ(turns.KickPlayer(PC::Yellow), PC::None);
    EXPECT_EQ(turns.CurrentTurnIndex(), 2) << "the index stays";
    EXPECT_EQ(turns.Current(), PC::None);
    EXPECT_FALSE(turns.IsBotTurn());
    turns.NextTurn();
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"start Red"})) << "(2 + 1) mod 2, with no turn to end";
    EXPECT_EQ(turns.GetOther(PC::Red), PC::Blue);

    PlayerTurns empty;
    // With no seats there is nothing to take the remainder by, so both calls must do nothing.
    empty.NextTurn();
    empty.Randomize();
    EXPECT_EQ(empty.Current(), PC::None);
    turns.SetSeats(SeatsInPlay(3, false));
    // Three seats leave two others, so there is no single answer.
    EXPECT_EQ(turns.GetOther(PC::Red), PC::None);
}

TEST(PlayerTurns, OnlyTheBotsSeatIsTheBotsTurn) {
    PlayerTurns turns;
    turns.SetSeats(SeatsInPlay(2, true));
    turns.SetTurn(1);
    EXPECT_EQ(turns.Current(), PC::Red);
    EXPECT_TRUE(turns.IsBotTurn());
    // New seats keep the turn index: it is still 1, so Red is current without another SetTurn.
    // Whether it is the bot's turn comes from the seat, not the colour.
    turns.SetSeats(SeatsInPlay(2, false));
    EXPECT_EQ(turns.Current(), PC::Red);
    EXPECT_FALSE(turns.IsBotTurn()) << "a person playing Red";
}

TEST(PlayerScores, WinnersByHighestAndLowestScore) {
    struct Case {
        std::vector<int> Scores; // Blue, Red, Green
        PC Highest, Lowest;
    };
    // Only a tie at the end being asked about takes the winner away: 3, 3, 1 has no highest but
    // Green is lowest, and 4, 3, 3 is the other way round.
    const std::vector<Case> cases = {
        {{3, 3, 1}, PC::None, PC::Green},
        {{4, 3, 3}, PC::Blue, PC::None},
        {{1, 2, 5}, PC::Green, PC::Blue},
        {{1, 1, 5}, PC::Green, PC::None},
    };
    for (const Case& c : cases) {
        PlayerScores scores;
        scores.Start({PC::Blue, PC::Red, PC::Green});
        const PC colors[] = {PC::Blue, PC::Red, PC::Green};
        for (int i = 0; i < 3; ++i)
            scores.AddScore(colors[i], c.Scores[static_cast<std::size_t>(i)]);
        EXPECT_EQ(scores.GetWinner(), c.Highest);
        EXPECT_EQ(scores.HasSingleWinner(), c.Highest != PC::None);
        EXPECT_EQ(scores.GetWinnerByLowestScore(), c.Lowest);
        EXPECT_EQ(scores.GetScore(PC::Red), c.Scores[1]) << "sorting keeps each colour's score";
    }
}

TEST(PlayerScores, LabelsWithAndWithoutTargets) {
    PlayerScores scores;
    scores.Start({PC::Blue, PC::Red});
    scores.SetTargetScoresEnabled(false, 5);
    scores.SetScore(PC::Blue, 3);
    EXPECT_EQ(scores.Label(PC::Blue), "3");
    EXPECT_EQ(scores.GetEntry(PC::Red)->TargetScore, 5) << "the target is stored whatever the flag";
    scores.SetTargetScoresEnabled(true, 5);
    EXPECT_EQ(scores.Label(PC::Blue), "3<sub>/5</sub>");
    EXPECT_EQ(scores.Label(PC::Green), "") << "a colour not in play has no label";
    // Points for a colour that was not started are dropped, without creating an entry.
    scores.AddScore(PC::Green, 2);
    EXPECT_EQ(scores.GetScore(PC::Green), 0);
    EXPECT_EQ(scores.GetEntry(PC::Green), nullptr);
}
