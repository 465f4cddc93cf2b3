// The table and the match on real frames, by real touches: a highlight that follows the finger that pressed, a drop
// where it lifts, full columns that take nothing, wins that blink their four, the 42nd disk's draw, and the bot's
// turn with its search in the background (its pace, a pause, a quit; the wait's timeout is the shared bot turn's).
#include "App/Core/AppConfig.hpp"
#include "App/Games/ConnectFour/ConnectFourGameController.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Tasks.hpp"
#include "Engine/Core/Time.hpp"

#include "Support/GameSetsFixture.hpp"

#include <memory>
#include <string>

using namespace UiTest;
using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::ConnectFour;

namespace {

class ConnectFourTableTest : public TestSupport::GameSetsFixture {
protected:
    ConnectFourTableTest() : GameSetsFixture("ConnectFour") {}

    // A match on a fresh table; `first` moves first.
    Connect4GameController& Start(bool bot, PlayerColor first = PlayerColor::Blue,
                                  BotDifficulty level = BotDifficulty::Hard) {
        Node& node = CanvasNode().AddChild("Controller");
        Ui::RectOf(node).Fill();
        auto& controller = node.Add<Connect4GameController>();
        controller.Table = C4Table::Build(node, 1000);
        controller.Match = BoardMatch::Of(
            turns, [this] { return state; }, bot);
        controller.OnGameOver = [this](PlayerColor winner) { results.push_back(winner); };
        if (bot)
            controller.SetBotDifficulty(level);
        Frame();
        controller.StartGame();
        const auto& seats = turns.Active();
        for (int i = 0; i < static_cast<int>(seats.size()); ++i)
            if (seats[i].Color == first && turns.Current() != first)
                turns.SetTurn(i);
        Frame();
        return controller;
    }

    // A point of the column on screen, `height` of the way from its foot to its top (the preview disk's row).
    Vec2 ColumnAt(Connect4GameController& game, int column, float height = 0.5f) const {
        Ui::Rect& rect = Ui::RectOf(game.Table->Column(column).GetNode());
        const auto corners = rect.WorldCorners();
        const Vec3 bottom = (corners[0] + corners[3]) * 0.5f, top = (corners[1] + corners[2]) * 0.5f;
        const Vec2 a = canvas->WorldToScreen(bottom), b = canvas->WorldToScreen(top);
        return a + (b - a) * height;
    }
    void Drop(Connect4GameController& game, int column) {
        const Vec2 at = ColumnAt(game, column);
        Down(0, at);
        Up(0, at);
        Frame();
    }
    void RunSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frame();
            Engine::Tasks::WaitIdle();
        }
    }

    PlayerTurns turns;
    GameState state = GameState::Started;
    std::vector<PlayerColor> results;
};

} // namespace

TEST_F(ConnectFourTableTest, TheHighlightFollowsThePressingFingerAndTheDiskDropsWhereItLifts) {
    auto& game = Start(false);
    C4Table& table = *game.Table;
    Down(0, ColumnAt(game, 2));
    EXPECT_TRUE(table.Column(2).HighlightShown());
    EXPECT_EQ(table.Column(2).PreviewDisk->Color(), PlayerColor::Blue) << "the preview is the mover's";
    Move(0, ColumnAt(game, 5, 0.9f));
    EXPECT_FALSE(table.Column(2).HighlightShown());
    EXPECT_TRUE(table.Column(5).HighlightShown());

    // Another finger's press, slide and lift change nothing of the first finger's choice.
    Down(1, ColumnAt(game, 0));
    Move(1, ColumnAt(game, 1));
    EXPECT_TRUE(table.Column(5).HighlightShown());
    EXPECT_FALSE(table.Column(1).HighlightShown());
    Up(1, ColumnAt(game, 1));
    EXPECT_EQ(game.State().NumberOfMoves, 0) << "the other finger's lift played nothing";

    Up(0, ColumnAt(game, 5, 0.9f));
    Frame();
    EXPECT_EQ(game.State().Height(5), 1);
    EXPECT_EQ(game.State().NumberOfMoves, 1);
    EXPECT_FALSE(table.Column(5).HighlightShown());
    EXPECT_EQ(turns.Current(), PlayerColor::Red);
    EXPECT_EQ(table.Column(0).PreviewDisk->Color(), PlayerColor::Red);
    RunSeconds(0.5f);
    C4Disk* disk = table.GetDisk(5, 0);
    ASSERT_NE(disk, nullptr);
    EXPECT_EQ(disk->Color(), PlayerColor::Blue);
    EXPECT_NEAR(Ui::RectOf(disk->GetNode()).Position().y, -436.27f, 0.01f) << "the disk came to rest in row 0";

    // Slid off every column before the lift: nothing is played.
    Down(0, ColumnAt(game, 3));
    Move(0, {540, 1900});
    Up(0, {540, 1900});
    Frame();
    EXPECT_EQ(game.State().NumberOfMoves, 1);
    EXPECT_EQ(turns.Current(), PlayerColor::Red);
    EXPECT_EQ(table.TrackedPointer(), -1);
}

TEST_F(ConnectFourTableTest, AFullColumnTakesNothingAndNothingMovesUnlessTheMatchRuns) {
    auto& game = Start(false);
    for (int i = 0; i < 6; ++i)
        Drop(game, 0);
    ASSERT_EQ(game.State().Height(0), 6);
    const PlayerColor mover = turns.Current();
    Drop(game, 0);
    EXPECT_EQ(game.State().NumberOfMoves, 6);
    EXPECT_EQ(turns.Current(), mover) << "the turn stays with the same player";

    state = GameState::Paused;
    Drop(game, 3);
    EXPECT_EQ(game.State().Height(3), 0);
    state = GameState::Started;
    Drop(game, 3);
    EXPECT_EQ(game.State().Height(3), 1);
}

TEST_F(ConnectFourTableTest, FourInALineWinsAndBlinksItsFourAndTheFortySecondDiskDraws) {
    struct Case {
        const char* what;
        std::string columns; // dropped in turn, Blue first
        PlayerColor winner;
        int blinking; // disks of the winner's colour that blink
    };
    // 42 disks in which neither player ever has four in a line.
    const std::string full = "356431200131264624654564622024550513103310";
    const Case cases[] = {
        {"up a column", "0101010", PlayerColor::Blue, 4},
        // Blue's fifth disk of row 0 joins two runs: the four met first blink.
        {"five along a row", "112244553", PlayerColor::Blue, 4},
        {"a rising diagonal", "01123223633", PlayerColor::Blue, 4},
        {"a full board", "", PlayerColor::None, 0},
    };
    for (const Case& test : cases) {
        results.clear();
        auto& game = Start(false);
        const std::string columns = test.columns.empty() ? full : test.columns;
        for (const char column : columns)
            Drop(game, column - '0');
        ASSERT_EQ(results.size(), 1u) << test.what << " after " << game.State().NumberOfMoves;
        EXPECT_EQ(results[0], test.winner) << test.what;
        EXPECT_EQ(game.State().NumberOfMoves, static_cast<int>(columns.size())) << test.what;
        EXPECT_FALSE(game.Table->Column(3).ButtonEnabled()) << "no more moves after the end";
        Drop(game, 6);
        EXPECT_EQ(game.State().NumberOfMoves, static_cast<int>(columns.size())) << test.what;
        // Halfway through the blink the four are faded; at its end every disk is whole again.
        RunSeconds(0.75f);
        int faded = 0;
        for (int c = 0; c < 7; ++c)
            for (int r = 0; r < 6; ++r)
                if (C4Disk* disk = game.Table->GetDisk(c, r); disk && disk->GetNode().ActiveSelf())
                    faded += disk->Image()->Tint.A < 0.9f ? 1 : 0;
        EXPECT_EQ(faded, test.blinking) << test.what;
        EXPECT_EQ(game.Table->WinRings(), test.blinking) << test.what << ": a ring stays around each of the four";
        RunSeconds(1.5f);
        for (C4Disk* disk : game.Table->FindConnectedFour(game.Table->LastMove(),
                                                          game.Table->Column(game.Table->LastMove()).DiskIndex() - 1))
            EXPECT_FLOAT_EQ(disk->Image()->Tint.A, 1.0f) << test.what;
        game.GetNode().Destroy();
        Frame();
    }
}

TEST_F(ConnectFourTableTest, APressOnTheBotsTurnNeitherPlaysNorHoldsTheTable) {
    auto& game = Start(true, PlayerColor::Blue);
    Drop(game, 3);
    ASSERT_EQ(turns.Current(), AppConfig::Instance().BotPlayerColor);
    EXPECT_FALSE(game.Table->Column(0).ButtonEnabled()) << "the columns are closed while the bot thinks";

    // A press on the bot's turn opens a selection, as it always did; its lift plays nothing and frees the table.
    Down(0, ColumnAt(game, 0));
    EXPECT_TRUE(game.Table->Column(0).HighlightShown());
    Up(0, ColumnAt(game, 0));
    Frame();
    EXPECT_EQ(game.Table->TrackedPointer(), -1);
    EXPECT_EQ(game.State().NumberOfMoves, 1);

    RunSeconds(1);
    EXPECT_EQ(game.State().NumberOfMoves, 2) << "the bot has answered";
    EXPECT_EQ(turns.Current(), PlayerColor::Blue);
    EXPECT_TRUE(game.Table->Column(0).ButtonEnabled());
    Drop(game, 0);
    EXPECT_EQ(game.State().Height(0), 1) << "the player's press after the bot's turn plays";
}

TEST_F(ConnectFourTableTest, APauseHoldsTheBotsMoveAndAQuitLeavesTheSearchHarmless) {
    auto& game = Start(true, PlayerColor::Blue);
    Drop(game, 3);
    state = GameState::Paused;
    Engine::Time::SetScale(0);
    RunSeconds(3);
    EXPECT_EQ(game.State().NumberOfMoves, 1) << "no move while paused";
    state = GameState::Started;
    Engine::Time::SetScale(1);
    RunSeconds(1);
    EXPECT_EQ(game.State().NumberOfMoves, 2);

    // The bot's next turn starts and the match goes away under it.
    Drop(game, 3);
    RunSeconds(0.1f);
    ASSERT_TRUE(game.BotThinking());
    game.GetNode().Destroy();
    RunSeconds(1);
    EXPECT_TRUE(results.empty());
}

TEST_F(ConnectFourTableTest, TheLeaguesIdsMapToTheBotsLevels) {
    EXPECT_EQ(LeaguesBotDifficulty(0), BotDifficulty::Easy);
    EXPECT_EQ(LeaguesBotDifficulty(1), BotDifficulty::Medium);
    for (int id : {2, 3, -1, 1000})
        EXPECT_EQ(LeaguesBotDifficulty(id), BotDifficulty::Hard) << id;
}
