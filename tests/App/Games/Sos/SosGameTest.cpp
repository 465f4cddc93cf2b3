// The grid and the match on real frames, by real touches: the picker that a tap opens and the blocker that closes
// it, letters that score and keep the turn, lines in the scorer's colour, the end of a full grid, and the bot's turn
// with its search on a background task.
#include "App/Core/AppConfig.hpp"
#include "App/Games/Sos/SosGameController.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Tasks.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Storage/SaveStore.hpp"
#include "Engine/Ui/UiFixture.hpp"
#include "Support/BuiltAssets.hpp"
#include "Support/ScratchName.hpp"

#include <cmath>
#include <filesystem>
#include <memory>

using namespace UiTest;
using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Sos;

namespace {

class SosGameTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() / ("duomino-sos-" + TestSupport::ProcessTag() + test->name());
        std::filesystem::remove_all(folder_);
        std::string error;
        ASSERT_TRUE(Engine::SaveStore::Open(folder_.string(), error)) << error;
        Assets::SetRoot(TestSupport::BuiltAssets());
        shared_ = std::make_unique<Assets::SetHandle>(Assets::Load("shared"));
        own_ = std::make_unique<Assets::SetHandle>(Assets::Load("Sos"));
    }
    void TearDown() override {
        Engine::Tasks::WaitIdle();
        Engine::Time::SetScale(1);
        UiFixture::TearDown();
        own_.reset();
        shared_.reset();
        Engine::SaveStore::Close();
        std::filesystem::remove_all(folder_);
    }

    // A match on an n x n grid; `first` moves first.
    SosGameController& Start(int n, bool bot, PlayerColor first = PlayerColor::Blue) {
        Node& node = CanvasNode().AddChild("Controller");
        Ui::RectOf(node).Fill();
        auto& controller = node.Add<SosGameController>();
        controller.Match = SosMatch::Of(
            turns, scores, [this] { return state; }, bot);
        controller.OnGameOver = [this](PlayerColor winner) { results.push_back(winner); };
        controller.Init(n);
        controller.StartGame();
        const auto& seats = turns.Active();
        for (int i = 0; i < static_cast<int>(seats.size()); ++i)
            if (seats[i].Color == first && turns.Current() != first)
                turns.SetTurn(i);
        Frame();
        return controller;
    }

    Vec2 ScreenOf(const Node& node) const { return canvas->WorldToScreen(node.WorldPosition()); }
    void TapAt(Vec2 at, int finger = 0) {
        Down(finger, at);
        Up(finger, at);
        Frame();
    }
    void TapSquare(SosGameController& game, int row, int col) {
        TapAt(ScreenOf(game.Grid->Square(row, col).GetNode()));
    }
    // A tap on the square, then on the letter.
    void Write(SosGameController& game, int row, int col, SosValue value) {
        TapSquare(game, row, col);
        SosValuePicker& picker = *game.Grid->ValuePicker;
        ASSERT_TRUE(picker.Shown()) << row << "," << col;
        TapAt(ScreenOf((value == SosValue::S ? picker.SButton : picker.OButton)->GetNode()));
    }
    void RunSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frame();
            Engine::Tasks::WaitIdle();
        }
    }

    PlayerTurns turns;
    PlayerScores scores;
    GameState state = GameState::Started;
    std::vector<PlayerColor> results;

private:
    std::filesystem::path folder_;
    std::unique_ptr<Assets::SetHandle> shared_, own_;
};

} // namespace

TEST_F(SosGameTest, ATapOpensThePickerTowardsItsPlayerAndABlockerTapClosesIt) {
    auto& game = Start(5, false, PlayerColor::Blue);
    SosValuePicker& picker = *game.Grid->ValuePicker;
    TapSquare(game, 2, 2);
    ASSERT_TRUE(picker.Shown());
    EXPECT_EQ(picker.ContainerAnchor->RotationZ(), 0) << "upright for Blue";
    EXPECT_EQ(picker.SText->Tint, AppConfig::Instance().GetColor(PlayerColor::Blue));

    // A tap beside the picker closes it; the turn stays.
    TapAt({540, 1880});
    EXPECT_FALSE(picker.Shown());
    EXPECT_EQ(turns.Current(), PlayerColor::Blue);
    EXPECT_EQ(game.State()->FreeSquaresCount(), 25);

    // S written: the turn passes, and the next picker turns half a turn towards Red.
    Write(game, 2, 2, SosValue::S);
    EXPECT_EQ(game.State()->Get({2, 2}), SosValue::S);
    EXPECT_EQ(game.Grid->Square(2, 2).Value(), SosValue::S);
    EXPECT_EQ(game.Grid->Square(2, 2).Color(), PlayerColor::Blue);
    EXPECT_TRUE(game.Grid->Square(2, 2).IsHighlightedAsLastMove());
    EXPECT_EQ(turns.Current(), PlayerColor::Red);
    TapSquare(game, 2, 2);
    EXPECT_FALSE(picker.Shown()) << "a square with a letter takes no tap";
    TapSquare(game, 0, 4);
    ASSERT_TRUE(picker.Shown());
    EXPECT_EQ(picker.ContainerAnchor->RotationZ(), 180);
    TapAt({540, 40});
    EXPECT_FALSE(picker.Shown());

    // Two fingers in one frame: one picker, for the first square.
    Input::Queue(0, FingerEvent::Down, ScreenOf(game.Grid->Square(0, 0).GetNode()));
    Input::Queue(1, FingerEvent::Down, ScreenOf(game.Grid->Square(4, 4).GetNode()));
    Frame();
    Input::Queue(0, FingerEvent::Up, ScreenOf(game.Grid->Square(0, 0).GetNode()));
    Input::Queue(1, FingerEvent::Up, ScreenOf(game.Grid->Square(4, 4).GetNode()));
    Frame();
    EXPECT_TRUE(picker.Shown());
    EXPECT_EQ(game.Grid->Square(0, 0).Value(), SosValue::None);
    EXPECT_EQ(game.Grid->Square(4, 4).Value(), SosValue::None);
}

TEST_F(SosGameTest, ALetterThatSpellsSosScoresKeepsTheTurnAndDrawsItsLine) {
    auto& game = Start(5, false, PlayerColor::Blue);
    Write(game, 0, 0, SosValue::S); // Blue
    Write(game, 2, 2, SosValue::S); // Red
    Write(game, 0, 2, SosValue::S); // Blue
    Write(game, 2, 0, SosValue::S); // Red
    ASSERT_EQ(turns.Current(), PlayerColor::Blue);
    // An O between two crossing pairs of S: both diagonals at once, two points, and Blue moves again.
    Write(game, 1, 1, SosValue::O);
    EXPECT_EQ(scores.GetScore(PlayerColor::Blue), 2);
    EXPECT_EQ(turns.Current(), PlayerColor::Blue);
    RunSeconds(0.4f);
    ASSERT_EQ(game.Grid->Lines().size(), 2u);
    const SosLine& diagonal = *game.Grid->Lines()[0];
    EXPECT_EQ(diagonal.Color(), AppConfig::Instance().GetColor(PlayerColor::Blue));
    // From centre to centre of the end squares, plus the bar's thickness and 90 more, and 12 thick.
    const float pitch = SosGrid::CellSize(5) + SosGrid::Spacing;
    EXPECT_NEAR(diagonal.Length(), 2 * pitch * std::sqrt(2.0f) + 12 + 90, 0.5f);
    EXPECT_NEAR(Ui::RectOf(diagonal.GetNode()).Width(), diagonal.Length(), 1) << "grown to its end";
    EXPECT_NEAR(Ui::RectOf(diagonal.GetNode()).Height(), 12, 0.01f);

    // A letter that scores nothing passes the turn, even with lines elsewhere.
    Write(game, 4, 4, SosValue::O);
    EXPECT_EQ(turns.Current(), PlayerColor::Red);
    // Red completes a line of Blue's letters: Red's point, Red's colour, Red moves again.
    Write(game, 0, 1, SosValue::O);
    EXPECT_EQ(scores.GetScore(PlayerColor::Red), 1);
    EXPECT_EQ(scores.GetScore(PlayerColor::Blue), 2);
    EXPECT_EQ(turns.Current(), PlayerColor::Red);
    ASSERT_EQ(game.Grid->Lines().size(), 3u);
    EXPECT_EQ(game.Grid->Lines()[2]->Color(), AppConfig::Instance().GetColor(PlayerColor::Red));
    EXPECT_TRUE(game.Grid->Square(0, 1).IsHighlightedAsLastMove());
    EXPECT_FALSE(game.Grid->Square(4, 4).IsHighlightedAsLastMove());
}

TEST_F(SosGameTest, NoLetterIsTakenUnlessTheMatchRuns) {
    auto& game = Start(5, false, PlayerColor::Blue);
    state = GameState::Paused;
    TapSquare(game, 1, 1);
    EXPECT_FALSE(game.Grid->ValuePicker->Shown());
    game.OnMovePlayed(1, 1, SosValue::S);
    EXPECT_EQ(game.State()->Get({1, 1}), SosValue::None);
    state = GameState::Started;
    game.OnMovePlayed(1, 1, SosValue::None);
    game.OnMovePlayed(7, 1, SosValue::S);
    EXPECT_EQ(game.State()->FreeSquaresCount(), 25);
    Write(game, 1, 1, SosValue::O);
    EXPECT_EQ(game.State()->Get({1, 1}), SosValue::O);
}

TEST_F(SosGameTest, TheLetterThatFillsTheGridEndsTheMatchOnce) {
    // A grid of one letter but for its centre and a corner O: all O scores nothing (a draw); all S, and the centre
    // O that Blue writes last spells four lines at once (Blue wins).
    for (const SosValue letter : {SosValue::O, SosValue::S}) {
        results.clear();
        auto& game = Start(5, false, PlayerColor::Blue);
        for (int k = 0; k < 24; ++k)
            if (k != 12)
                game.OnMovePlayed(k / 5, k % 5, letter);
        game.OnMovePlayed(4, 4, SosValue::O);
        EXPECT_TRUE(results.empty());
        if (turns.Current() != PlayerColor::Blue)
            turns.SetTurn(0);
        Write(game, 2, 2, SosValue::O);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], letter == SosValue::S ? PlayerColor::Blue : PlayerColor::None);
        EXPECT_EQ(scores.GetScore(PlayerColor::Blue), letter == SosValue::S ? 4 : 0);
        EXPECT_FALSE(game.Grid->InputAllowed());
        game.OnMovePlayed(2, 2, SosValue::S);
        EXPECT_EQ(results.size(), 1u) << "reported once";
        game.GetNode().Destroy();
        Frame();
    }
}

TEST_F(SosGameTest, TheBotWaitsItsTurnPlaysRedAndWritesAgainAfterAPoint) {
    auto& game = Start(5, true, PlayerColor::Blue);
    game.SetBotDifficulty(BotDifficulty::Hard);
    Write(game, 0, 0, SosValue::S);
    ASSERT_EQ(turns.Current(), AppConfig::Instance().BotPlayerColor);
    TapSquare(game, 0, 2);
    EXPECT_FALSE(game.Grid->ValuePicker->Shown()) << "the bot's turn takes no tap";
    EXPECT_TRUE(game.BotThinking());
    RunSeconds(0.7f);
    EXPECT_EQ(game.State()->FreeSquaresCount(), 24) << "no letter before 0.85 s";
    RunSeconds(0.3f);
    EXPECT_EQ(game.State()->FreeSquaresCount(), 23);
    EXPECT_EQ(game.Grid->Square(game.State()->LastMove).Color(), PlayerColor::Red);
    EXPECT_EQ(turns.Current(), PlayerColor::Blue);
    EXPECT_TRUE(game.Grid->InputAllowed());

    // Blue writes an S into the first empty square each turn; every point the bot takes keeps its turn.
    int redPoints = 0;
    for (int frame = 0; frame < 60 * 60 && results.empty(); ++frame) {
        if (turns.Current() == PlayerColor::Blue) {
            const SosAi::Move first = FirstLegalMove(*game.State());
            Write(game, first.Coord.x, first.Coord.y, SosValue::S);
            continue;
        }
        const int before = scores.GetScore(PlayerColor::Red);
        RunSeconds(1.0f / 60);
        if (scores.GetScore(PlayerColor::Red) > before && results.empty()) {
            ++redPoints;
            EXPECT_EQ(turns.Current(), PlayerColor::Red) << "a point keeps the bot's turn";
            RunSeconds(0.1f);
            EXPECT_TRUE(game.BotThinking()) << "and it searches again";
        }
    }
    ASSERT_EQ(results.size(), 1u) << "the match ends";
    EXPECT_GT(redPoints, 0);
    EXPECT_EQ(results[0], game.State()->Winner());
}

TEST_F(SosGameTest, ATurnTakenFromTheBotEndsItsTurnAndTheNextOneWaitsItsOwnTime) {
    auto& game = Start(5, true, PlayerColor::Red);
    ASSERT_TRUE(game.BotThinking());
    const std::shared_ptr<SosSearch> search = game.Search();
    RunSeconds(0.3f);
    turns.SetTurn(turns.Active()[0].Color == PlayerColor::Blue ? 0 : 1);
    ASSERT_EQ(turns.Current(), PlayerColor::Blue);
    EXPECT_FALSE(game.BotThinking());
    EXPECT_TRUE(search->Cancelled());
    RunSeconds(1.5f);
    EXPECT_EQ(game.State()->FreeSquaresCount(), 25) << "no letter from the turn that ended";

    Write(game, 0, 0, SosValue::S);
    RunSeconds(0.7f);
    EXPECT_EQ(game.State()->FreeSquaresCount(), 24) << "the new turn shows its own thinking";
    RunSeconds(0.3f);
    EXPECT_EQ(game.State()->FreeSquaresCount(), 23);
    EXPECT_EQ(turns.Current(), PlayerColor::Blue);
}

TEST_F(SosGameTest, APauseHoldsTheBotsLetterAndAQuitCancelsItsSearch) {
    auto& game = Start(9, true, PlayerColor::Blue);
    game.SetBotDifficulty(BotDifficulty::Hard);
    Write(game, 4, 4, SosValue::O);
    state = GameState::Paused;
    Engine::Time::SetScale(0);
    RunSeconds(3);
    EXPECT_EQ(game.State()->FreeSquaresCount(), 80) << "no letter while paused";
    state = GameState::Started;
    Engine::Time::SetScale(1);
    RunSeconds(1.2f);
    EXPECT_EQ(game.State()->FreeSquaresCount(), 79);

    // The bot's next turn starts and the match goes away under it: its search is told to stop, and its answer is
    // read by nobody. (Where the bot wrote depends on its seed: the first empty square, an O that scores nothing.)
    const SosAi::Move free = FirstLegalMove(*game.State());
    Write(game, free.Coord.x, free.Coord.y, SosValue::O);
    ASSERT_TRUE(game.BotThinking());
    const std::shared_ptr<SosSearch> search = game.Search();
    game.GetNode().Destroy();
    Frame();
    EXPECT_TRUE(search->Cancelled());
    RunSeconds(2);
    EXPECT_TRUE(results.empty());
}
