// The board and the match on real frames, by real touches: a card that a tap turns, a pair that keeps the turn and
// lands its points on its finder, a miss that stays open for its look and passes the turn, the end and its draw, the
// icons turned to the player in turn, and the bot's turn.
#include "App/Core/AppConfig.hpp"
#include "App/Games/Memory/MemoryGameController.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Storage/SaveStore.hpp"
#include "Engine/Ui/UiFixture.hpp"
#include "Support/BuiltAssets.hpp"
#include "Support/ScratchName.hpp"

#include <filesystem>
#include <memory>

using namespace UiTest;
using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Memory;

namespace {

class MemoryGameTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ =
            std::filesystem::temp_directory_path() / ("duomino-memory-" + TestSupport::ProcessTag() + test->name());
        std::filesystem::remove_all(folder_);
        std::string error;
        ASSERT_TRUE(Engine::SaveStore::Open(folder_.string(), error)) << error;
        Assets::SetRoot(TestSupport::BuiltAssets());
        shared_ = std::make_unique<Assets::SetHandle>(Assets::Load("shared"));
        own_ = std::make_unique<Assets::SetHandle>(Assets::Load("Memory"));
    }
    void TearDown() override {
        Engine::Time::SetScale(1);
        UiFixture::TearDown();
        own_.reset();
        shared_.reset();
        Engine::SaveStore::Close();
        std::filesystem::remove_all(folder_);
    }

    // A match on a board of the stored size id; `first` moves first.
    MemoryGameController& Start(const char* size, int players, bool bot, PlayerColor first = PlayerColor::Blue,
                                bool switchDirection = false) {
        Node& node = CanvasNode().AddChild("Controller");
        Ui::RectOf(node).Fill();
        auto& controller = node.Add<MemoryGameController>();
        controller.Match = MemoryMatch::Of(
            turns, scores, [this] { return state; }, players, bot);
        controller.OnGameOver = [this](PlayerColor winner) { results.push_back(winner); };
        controller.Init(MemoryOptions::ShapeOf(size), MemoryOptions::ThemeOf("ANIMALS"));
        controller.SwitchCardsDirection = switchDirection;
        if (bot)
            controller.SetBotDifficulty(MemoryBotDifficulty::HARD);
        controller.StartGame();
        const auto& seats = turns.Active();
        for (int i = 0; i < static_cast<int>(seats.size()); ++i)
            if (seats[i].Color == first && turns.Current() != first)
                turns.SetTurn(i);
        Frame();
        return controller;
    }

    void Tap(MemoryGameController& game, int card, int finger = 0) {
        const Vec2 at = canvas->WorldToScreen(game.Board->Card(card).GetNode().WorldPosition());
        Down(finger, at);
        Frame();
        Up(finger, at);
        Frame();
    }
    void RunSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            Frame();
    }
    // A card with the icon of `card`, other than it.
    static int PartnerOf(const MemoryGameController& game, int card) {
        const MemoryTable& table = *game.Table();
        for (int i = 0; i < table.Cards(); ++i)
            if (i != card && table.IconAt(i) == table.IconAt(card))
                return i;
        return -1;
    }
    // A card whose icon differs from `card`'s and that lies down.
    static int StrangerOf(const MemoryGameController& game, int card) {
        const MemoryTable& table = *game.Table();
        for (int i = 0; i < table.Cards(); ++i)
            if (!table.IsUp(i) && table.IconAt(i) != table.IconAt(card))
                return i;
        return -1;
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

TEST_F(MemoryGameTest, EachSizeDealsItsCardsWithTheThemesIcons) {
    for (const auto& [size, cards] : std::vector<std::pair<const char*, int>>{
             {"BOARD_SIZE_4X5", 20}, {"BOARD_SIZE_4X6", 24}, {"BOARD_SIZE_5X6", 30}, {"BOARD_SIZE_9X9", 20}}) {
        auto& game = Start(size, 2, false);
        EXPECT_EQ(game.Board->CardCount(), cards) << size;
        EXPECT_EQ(game.Table()->Cards(), cards) << size;
        const MemoryCard& card = game.Board->Card(cards - 1);
        const Assets::SpriteRecord icon = Assets::Sprite(game.Theme()->Icon(game.Table()->IconAt(cards - 1)));
        ASSERT_TRUE(icon.Found) << size;
        EXPECT_EQ(card.Icon->Sprite.Size, icon.Size) << size;
        EXPECT_EQ(card.Icon->Sprite.UvMin.x, icon.Uv.U0) << size;
        EXPECT_TRUE(card.Icon->Sprite.UvMin.y == icon.Uv.V0 || card.Icon->Sprite.UvMin.y == icon.Uv.V1) << size;
        EXPECT_FALSE(card.IsOpened());
        game.GetNode().Destroy();
        Frame();
    }
}

TEST_F(MemoryGameTest, APairKeepsTheTurnAndLandsTwoPointsWhileTheNextCardCanBeOpened) {
    auto& game = Start("BOARD_SIZE_4X5", 2, false, PlayerColor::Blue);
    const int partner = PartnerOf(game, 0);
    Tap(game, 0);
    EXPECT_TRUE(game.Board->Card(0).IsOpened());
    Tap(game, partner);
    EXPECT_EQ(turns.Current(), PlayerColor::Blue);
    EXPECT_EQ(scores.GetScore(PlayerColor::Blue), 0) << "the points fly first";
    // The next card opens at once, while the pair still plays.
    const int next = StrangerOf(game, 0);
    Tap(game, next);
    EXPECT_TRUE(game.Table()->IsUp(next));
    RunSeconds(1.6f);
    EXPECT_EQ(scores.GetScore(PlayerColor::Blue), 2);
    EXPECT_TRUE(game.Board->Card(0).Celebrated());
    EXPECT_TRUE(game.Board->Card(partner).IsOpened());
}

TEST_F(MemoryGameTest, AMissStaysOpenForItsLookTakesNoTouchesThenTurnsBackAndPassesTheTurn) {
    auto& game = Start("BOARD_SIZE_4X5", 2, false, PlayerColor::Blue);
    const int other = StrangerOf(game, 0);
    Tap(game, 0);
    Tap(game, other);
    const int third = StrangerOf(game, 0) == other ? PartnerOf(game, other) : StrangerOf(game, 0);
    RunSeconds(1.3f); // the look without a remote source: 1.5 s
    Tap(game, third);
    EXPECT_FALSE(game.Table()->IsUp(third)) << "no card is taken during the look";
    EXPECT_TRUE(game.Board->Card(0).IsOpened());
    EXPECT_EQ(turns.Current(), PlayerColor::Blue);
    RunSeconds(0.4f);
    EXPECT_FALSE(game.Table()->IsUp(0));
    EXPECT_FALSE(game.Board->Card(other).IsOpened());
    EXPECT_EQ(turns.Current(), PlayerColor::Red);
    Tap(game, third);
    EXPECT_TRUE(game.Table()->IsUp(third));
}

// A quick miss after a pair passes the turn before the pair's points land: they still go to the finder.
TEST_F(MemoryGameTest, APairsPointsGoToItsFinderAfterAQuickMiss) {
    auto& game = Start("BOARD_SIZE_4X5", 2, false, PlayerColor::Blue);
    game.CardsOpenedDuration = 0.3f;
    Tap(game, 0);
    Tap(game, PartnerOf(game, 0));
    const int a = StrangerOf(game, 0);
    Tap(game, a);
    Tap(game, StrangerOf(game, a) == PartnerOf(game, a) ? StrangerOf(game, StrangerOf(game, a)) : StrangerOf(game, a));
    RunSeconds(0.6f);
    ASSERT_EQ(turns.Current(), PlayerColor::Red);
    RunSeconds(1.2f);
    EXPECT_EQ(scores.GetScore(PlayerColor::Blue), 2);
    EXPECT_EQ(scores.GetScore(PlayerColor::Red), 0);
}

// Against the bot, the human's pair and quick miss hand the bot one turn: it turns exactly two cards, not four.
TEST_F(MemoryGameTest, TheBotPlaysOneMoveAfterTheHumansPairAndMiss) {
    auto& game = Start("BOARD_SIZE_4X5", 2, true, PlayerColor::Blue);
    game.CardsOpenedDuration = 0.2f;
    Tap(game, 0);
    Tap(game, PartnerOf(game, 0));
    int a = -1, b = -1;
    for (int i = 0; i < 20 && b < 0; ++i)
        for (int j = i + 1; j < 20 && b < 0; ++j)
            if (!game.Table()->IsUp(i) && !game.Table()->IsUp(j) && game.Table()->IconAt(i) != game.Table()->IconAt(j))
                a = i, b = j;
    Tap(game, a);
    Tap(game, b);
    RunSeconds(0.3f);
    ASSERT_EQ(turns.Current(), PlayerColor::Red);
    // The bot has seen a and b and both cards of the pair; it turns one card at 1 s, its second at 1.5 s.
    int upBefore = 0;
    for (int i = 0; i < 20; ++i)
        upBefore += game.Table()->IsUp(i);
    game.CardsOpenedDuration = 5; // the bot's own miss stays open while this test counts
    RunSeconds(1.7f);
    int up = 0;
    for (int i = 0; i < 20; ++i)
        up += game.Table()->IsUp(i);
    const bool pair = game.Table()->MatchedCount() > 2;
    EXPECT_EQ(up - upBefore, 2) << "one move of two cards";
    if (!pair) {
        EXPECT_EQ(game.Table()->Opened().size(), 2u);
    }
    EXPECT_FALSE(game.Board->BoardInputEnabled()) << "no touches on the bot's turn";
    // A human tap on the bot's turn does nothing, and the bot starts no second move.
    int down = 0;
    while (game.Table()->IsUp(down))
        ++down;
    Tap(game, down);
    RunSeconds(1.5f);
    int later = 0;
    for (int i = 0; i < 20; ++i)
        later += game.Table()->IsUp(i);
    if (!pair) {
        EXPECT_EQ(later, up);
    }
}

TEST_F(MemoryGameTest, TheLastPairEndsTheMatchAndEqualScoresDraw) {
    for (const bool draw : {false, true}) {
        results.clear();
        auto& game = Start("BOARD_SIZE_4X5", 2, false, PlayerColor::Blue);
        game.CardsOpenedDuration = 0.1f;
        // Blue finds five pairs; then, on a draw, a miss hands Red the other five, else Blue takes them all.
        int found = 0;
        for (int card = 0; card < 20; ++card) {
            if (game.Table()->IsUp(card))
                continue;
            if (draw && found == 5 && turns.Current() == PlayerColor::Blue) {
                const int other = StrangerOf(game, card);
                Tap(game, card);
                Tap(game, other);
                RunSeconds(0.3f);
                ASSERT_EQ(turns.Current(), PlayerColor::Red);
            }
            Tap(game, card);
            Tap(game, PartnerOf(game, card));
            ++found;
        }
        EXPECT_TRUE(results.empty()) << "the end waits for the last points";
        RunSeconds(1.6f);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], draw ? PlayerColor::None : PlayerColor::Blue);
        EXPECT_TRUE(game.Over());
        game.GetNode().Destroy();
        Frame();
    }
}

TEST_F(MemoryGameTest, FourPlayersWithTheSwitchSeeTheIconsTurnedTowardsThePlayerInTurn) {
    auto& game = Start("BOARD_SIZE_4X6", 4, false, PlayerColor::Blue, true);
    ASSERT_EQ(turns.Active().size(), 4u);
    game.CardsOpenedDuration = 0.1f;
    std::vector<std::pair<PlayerColor, float>> seen;
    for (int turn = 0; turn < 4; ++turn) {
        seen.emplace_back(turns.Current(), game.Board->Card(5).IconRotation());
        int card = 0;
        while (game.Table()->IsUp(card))
            ++card;
        Tap(game, card);
        Tap(game, StrangerOf(game, card));
        RunSeconds(0.3f);
    }
    for (const auto& [player, degrees] : seen)
        EXPECT_EQ(degrees, player == PlayerColor::Red || player == PlayerColor::Yellow ? 180.0f : 0.0f)
            << static_cast<int>(player);
}

TEST_F(MemoryGameTest, TouchesWaitWhileTheMatchIsNotStarted) {
    auto& game = Start("BOARD_SIZE_4X5", 2, false, PlayerColor::Blue);
    state = GameState::Paused;
    Tap(game, 3);
    EXPECT_FALSE(game.Table()->IsUp(3));
    state = GameState::Started;
    Tap(game, 3);
    EXPECT_TRUE(game.Table()->IsUp(3));
}
