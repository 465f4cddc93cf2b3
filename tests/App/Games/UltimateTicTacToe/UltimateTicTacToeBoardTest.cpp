// The big board and the match on real frames, by real touches: refused moves (another board, a taken cell), the
// highlight that follows the next board, a won board's line, fade and big mark, a drawn board's fade, taps on the
// bot's turn, two fingers lifted in one frame, and the bot's own move.
#include "App/Core/AppConfig.hpp"
#include "App/Games/UltimateTicTacToe/UltimateTicTacToeGameController.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Tasks.hpp"
#include "Engine/Storage/SaveStore.hpp"
#include "Engine/Ui/Rect.hpp"
#include "Engine/Ui/UiFixture.hpp"
#include "Support/BuiltAssets.hpp"
#include "Support/ScratchName.hpp"

#include <filesystem>
#include <memory>

using namespace UiTest;
using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::UltimateTicTacToe;

namespace {

class UltimateTicTacToeBoardTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() / ("duomino-uttt-" + TestSupport::ProcessTag() + test->name());
        std::filesystem::remove_all(folder_);
        std::string error;
        ASSERT_TRUE(Engine::SaveStore::Open(folder_.string(), error)) << error;
        Assets::SetRoot(TestSupport::BuiltAssets());
        shared_ = std::make_unique<Assets::SetHandle>(Assets::Load("shared"));
        own_ = std::make_unique<Assets::SetHandle>(Assets::Load("UltimateTicTacToe"));
    }
    void TearDown() override {
        Engine::Tasks::WaitIdle();
        UiFixture::TearDown();
        own_.reset();
        shared_.reset();
        Engine::SaveStore::Close();
        std::filesystem::remove_all(folder_);
    }

    UltimateTicTacToeGameController& Start(bool bot, PlayerColor first = PlayerColor::Blue) {
        Node& node = CanvasNode().AddChild("Controller");
        Ui::RectOf(node).Fill();
        auto& controller = node.Add<UltimateTicTacToeGameController>();
        controller.Match = UltimateTicTacToeMatch::Of(
            turns, [this] { return state; }, bot);
        controller.OnGameOver = [this](PlayerColor winner) { results.push_back(winner); };
        controller.Init();
        controller.StartGame();
        const auto& seats = turns.Active();
        for (int i = 0; i < static_cast<int>(seats.size()); ++i)
            if (seats[i].Color == first && turns.Current() != first)
                turns.SetTurn(i);
        controller.Board->SetCurrentTurn(turns.Current());
        Frame();
        return controller;
    }
    Vec2 CellAt(UltimateTicTacToeGameController& game, int br, int bc, int r, int c) const {
        return canvas->WorldToScreen(game.Board->Button(br, bc, r, c).GetNode().WorldPosition());
    }
    void Tap(UltimateTicTacToeGameController& game, int br, int bc, int r, int c) {
        const Vec2 at = CellAt(game, br, bc, r, c);
        Down(0, at);
        Up(0, at);
        Frame();
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frame();
            Engine::Tasks::WaitIdle();
        }
    }
    Vec2 Highlight(UltimateTicTacToeGameController& game) const {
        return Ui::RectOf(*game.Board->ActiveBackground).Size();
    }

    PlayerTurns turns;
    GameState state = GameState::Started;
    std::vector<PlayerColor> results;

private:
    std::filesystem::path folder_;
    std::unique_ptr<Assets::SetHandle> shared_, own_;
};

} // namespace

TEST_F(UltimateTicTacToeBoardTest, AMoveSendsTheNextToItsBoardAndRefusesTheRest) {
    auto& game = Start(false);
    Tap(game, 0, 0, 1, 1);
    EXPECT_EQ(game.State().SubStates[0][0].Get(1, 1), PlayerColor::Blue);
    EXPECT_EQ(game.Match.Turn(), PlayerColor::Red);
    EXPECT_EQ(Highlight(game), Vec2(CellHighlight, CellHighlight)) << "first on the cell just played";
    EXPECT_EQ(game.Board->LastMove(), &game.Board->Button(0, 0, 1, 1)) << "which is lit as the last move";
    Seconds(0.7f);
    EXPECT_EQ(Highlight(game), Vec2(BoardHighlight, BoardHighlight)) << "then over the centre board";
    EXPECT_NEAR(Ui::RectOf(*game.Board->ActiveBackground).Position().x, 0, 0.5f);

    // Another board: refused with a blink, the turn stays.
    Tap(game, 2, 2, 0, 0);
    EXPECT_EQ(game.State().SubStates[2][2].Get(0, 0), PlayerColor::None);
    EXPECT_EQ(game.Match.Turn(), PlayerColor::Red);
    Seconds(0.05f);
    EXPECT_LT(game.Board->ActiveGroup->Alpha, 1.0f) << "the highlight blinks";
    Seconds(0.5f);
    EXPECT_EQ(game.Board->ActiveGroup->Alpha, 1.0f);

    // Red in the centre sends Blue back to the centre; a taken cell there is refused.
    Tap(game, 1, 1, 1, 1);
    EXPECT_EQ(game.Match.Turn(), PlayerColor::Blue);
    EXPECT_FALSE(game.Board->Button(0, 0, 1, 1).LastMove->ActiveSelf()) << "one last move at a time";
    EXPECT_TRUE(game.Board->Button(1, 1, 1, 1).LastMove->ActiveSelf());
    Tap(game, 1, 1, 1, 1);
    EXPECT_EQ(game.Match.Turn(), PlayerColor::Blue) << "a taken cell keeps the turn";
    EXPECT_EQ(game.State().SubStates[1][1].Get(1, 1), PlayerColor::Red);
}

TEST_F(UltimateTicTacToeBoardTest, AWonBoardShowsItsLineAndMarkAndAMoveIntoItFreesEveryBoard) {
    auto& game = Start(false);
    // Blue takes the top row of the top-left board, ending in its corner cell, which points at that very board;
    // Red's corner moves send Blue back each time.
    Tap(game, 0, 0, 0, 1);
    Tap(game, 0, 1, 0, 0);
    Tap(game, 0, 0, 0, 2);
    Tap(game, 0, 2, 0, 0);
    Tap(game, 0, 0, 0, 0);
    ASSERT_EQ(game.State().GetSubOutcome(0, 0), GameOutcome::BlueWon);
    UltimateTicTacToeSmallBoard& won = game.Board->Board(0, 0);
    EXPECT_TRUE(won.Line->GetNode().ActiveSelf()) << "the line at once";
    Seconds(0.2f);
    EXPECT_LT(won.BigIcon->GetNode().LocalScale().x, 0.01f) << "the big mark waits 0.4 s";
    Seconds(0.7f);
    EXPECT_NEAR(won.BigIcon->GetNode().LocalScale().x, 1.0f, 0.01f);
    EXPECT_NEAR(won.Grid->Alpha, 0.25f, 0.01f);
    EXPECT_EQ(game.State().ActiveRow, -1) << "the move pointed at the board it decided";
    Seconds(0.3f);
    EXPECT_EQ(Highlight(game), Vec2(WholeHighlight, WholeHighlight));
    EXPECT_EQ(game.Board->Board(0, 0).Recorded(), GameOutcome::BlueWon);
}

TEST_F(UltimateTicTacToeBoardTest, ADrawnBoardOnlyFades) {
    auto& game = Start(false);
    // Both players fill the centre board without a line, nothing else decided.
    const std::vector<UltimateTicTacToeMove> moves = {
        {1, 1, 0, 0}, {0, 0, 0, 0}, {0, 0, 1, 2}, {1, 2, 1, 2}, {1, 2, 1, 1}, {1, 1, 2, 0}, {2, 0, 2, 1},
        {2, 1, 0, 2}, {0, 2, 1, 1}, {1, 1, 1, 2}, {1, 2, 0, 1}, {0, 1, 2, 2}, {2, 2, 1, 1}, {1, 1, 1, 1},
        {1, 1, 2, 2}, {2, 2, 0, 0}, {0, 0, 1, 0}, {1, 0, 2, 0}, {2, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0},
        {0, 0, 1, 1}, {1, 1, 1, 0}, {1, 0, 1, 1}, {1, 1, 2, 1}, {2, 1, 1, 1}, {1, 1, 0, 2}};
    for (const UltimateTicTacToeMove& move : moves)
        Tap(game, move.BoardRow, move.BoardCol, move.Row, move.Col);
    ASSERT_EQ(game.State().GetSubOutcome(1, 1), GameOutcome::Draw);
    EXPECT_EQ(game.State().Outcome(), GameOutcome::NothingYet);
    Seconds(1.0f);
    UltimateTicTacToeSmallBoard& drawn = game.Board->Board(1, 1);
    EXPECT_EQ(drawn.Recorded(), GameOutcome::Draw);
    EXPECT_NEAR(drawn.Grid->Alpha, 0.25f, 0.01f);
    EXPECT_FALSE(drawn.Line->GetNode().ActiveSelf()) << "no line";
    EXPECT_FALSE(drawn.BigIcon->GetNode().ActiveSelf()) << "no big mark";
    EXPECT_TRUE(results.empty());
}

TEST_F(UltimateTicTacToeBoardTest, TapsOnTheBotsTurnAreIgnoredAndTwoFingersMakeOneMove) {
    auto& game = Start(true);
    // Two fingers on two boards, lifted in the same frame: the first makes Blue's move, the second falls on the
    // bot's turn and is dropped.
    const Vec2 a = CellAt(game, 0, 0, 0, 0), b = CellAt(game, 2, 2, 2, 2);
    Down(0, a);
    Down(1, b);
    Frame();
    Up(0, a);
    Up(1, b);
    Frame();
    int marks = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            marks += __builtin_popcount(
                static_cast<unsigned>(game.State().SubStates[i][j].x | game.State().SubStates[i][j].o));
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(game.Match.Turn(), PlayerColor::Red);
    EXPECT_TRUE(game.BotThinking());

    // A tap while the bot thinks is ignored; the bot's move comes after a second of thinking, in board (0,0).
    Tap(game, 0, 0, 1, 1);
    EXPECT_EQ(game.State().SubStates[0][0].Get(1, 1), PlayerColor::None);
    Seconds(0.8f);
    EXPECT_EQ(game.Match.Turn(), PlayerColor::Red) << "not before a second";
    Seconds(0.4f);
    EXPECT_EQ(game.Match.Turn(), PlayerColor::Blue);
    EXPECT_EQ(__builtin_popcount(static_cast<unsigned>(game.State().SubStates[0][0].o)), 1) << "in the active board";
    EXPECT_TRUE(game.Board->BoardInputEnabled());
}

TEST_F(UltimateTicTacToeBoardTest, AMatchThatIsNotStartedTakesNoTapAndALeftSearchIsHarmless) {
    auto& game = Start(true, PlayerColor::Red);
    state = GameState::Paused;
    game.OnTurnStart(PlayerColor::Red);
    Seconds(2.0f);
    EXPECT_EQ(game.Match.Turn(), PlayerColor::Red) << "a pause holds the bot's move";
    Tap(game, 1, 1, 1, 1);
    EXPECT_EQ(game.State(), UltimateTicTacToeSupState{});
    // The scene goes while the bot thinks: the search ends on its own and writes nowhere.
    state = GameState::Started;
    game.GetNode().Destroy();
    Frame();
    Engine::Tasks::WaitIdle();
    Seconds(0.5f);
    EXPECT_TRUE(results.empty());
}

TEST(UltimateTicTacToeLeagues, IdsMapToLevels) {
    EXPECT_EQ(DifficultyForLeagues(0), BotDifficulty::Easy);
    EXPECT_EQ(DifficultyForLeagues(1), BotDifficulty::Medium);
    for (int id : {2, 3, -1, 1000})
        EXPECT_EQ(DifficultyForLeagues(id), BotDifficulty::Hard) << id;
}
