// The chess game by real touches on real frames: the board's squares and labels, dragging and dropping, the turn
// flow of a two-player match to a known mate, the bot match, and the views that follow the engine's pieces.
#include "ChessFixture.hpp"

#include "App/Games/Chess/ChessLeagues.hpp"
#include "App/Meta/Leagues/LeaguesDifficultyConfig.hpp"
#include "ChessEngine/AI/ChessAI.hpp"

#include <cmath>
#include <set>

using namespace ChessGameTest;

namespace {

// Folds a rotation into one turn so that equal facings compare equal. Adding 720 keeps the
// argument of fmod positive for turns down to -720: -180 becomes 540 and then 180. A rounding
// error just below zero, such as -0.01, would come out as 359.99, so everything above 359.5 counts
// as 0.
float WorldTurn(const ChessGridPiece& view) {
    float turn = std::fmod(view.GetNode().WorldRotationZ() + 720.0f, 360.0f);
    return turn > 359.5f ? 0.0f : turn;
}

} // namespace

// Checks the whole grid by index first, then six chosen squares for colour and labels: corners
// carry a rank and a file label, e1 on the near edge has its file letter alone, and e4 inside the
// board has none.
TEST_F(ChessFixture, SquaresAreNamedColouredAndLabelledByTheirSquare) {
    Open(GameMode::Standard2Player);
    const ChessTheme& theme = ChessConfig::Default().GetCurrentTheme();
    EXPECT_EQ(theme.Id, "GREEN");
    ASSERT_EQ(Grid().Squares.size(), 64u);
    for (int i = 0; i < 64; ++i) {
        const ChessGridSquare& square = *Grid().Squares[static_cast<std::size_t>(i)];
        EXPECT_EQ(square.Index, i);
        // The index splits into quotient and remainder by 8, so square 10 must carry the id of
        // TileIndex{1, 2}. Finding squares by name depends on this match.
        EXPECT_EQ(square.GetNode().Name(), (TileIndex{i / 8, i % 8}.GetTileID()));
    }
    struct Case {
        const char* Square;
        bool Light;
        std::vector<std::string> Labels;
    };
    for (const Case& c : {Case{"a1", false, {"1", "a"}}, Case{"a8", true, {"8", "a"}}, Case{"h8", false, {"8", "h"}},
                          Case{"h1", true, {"1", "h"}}, Case{"e4", true, {}}, Case{"e1", false, {"e"}}}) {
        const Node& node = SquareNode(c.Square);
        const auto* square = node.Get<ChessGridSquare>();
        EXPECT_EQ(square->Image->Tint, c.Light ? theme.WhiteSquareColor : theme.BlackSquareColor) << c.Square;
        std::vector<std::string> labels;
        for (const auto& label : square->Labels) {
            labels.push_back(label->Text->Text());
            // Written in the other square colour.
            EXPECT_EQ(label->Text->Tint, c.Light ? theme.BlackSquareColor : theme.WhiteSquareColor) << c.Square;
        }
        // Both lists are sorted before they are compared, because the order in which a square
        // holds its labels is not part of what is checked.
        std::sort(labels.begin(), labels.end());
        std::vector<std::string> expected = c.Labels;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(labels, expected) << c.Square;
    }
    // The far edges' labels are turned for the player across the table.
    for (const auto& label : SquareNode("h8").Get<ChessGridSquare>()->Labels)
        EXPECT_EQ(label->GetNode().LocalScale().x, -1.0f);
    EXPECT_EQ(Grid().Pieces().size(), 32u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The lookup is exact, including case: "OCEAN" finds its theme, while "ocean" finds none and falls
// back to the first one, GREEN, instead of failing.
TEST_F(ChessFixture, AThemeIdNoThemeHasGivesTheFirst) {
    auto& persisted = ChessPersistence::Theme();
    persisted.Set("OCEAN");
    EXPECT_EQ(ChessConfig::Default().GetCurrentTheme().Id, "OCEAN");
    persisted.Set("ocean");
    EXPECT_EQ(ChessConfig::Default().GetCurrentTheme().Id, "GREEN");
    persisted.Set("GREEN");
    const CustomizationData data = ChessConfig::Default().ThemeCustomizationData();
    ASSERT_EQ(data.Customizations.size(), 4u);
    // Every id offered for customization must resolve to a theme. One that did not would be
    // silently replaced by the fallback when chosen.
    for (const Customization& value : data.Customizations)
        EXPECT_NE(ChessConfig::Default().FindTheme(value.Id), nullptr) << value.Id;
}

// Takes one knight through a press, a refused drop and a catch in mid-slide, comparing it each
// time with the rest position read before the first touch. The turn must stay with White
// throughout, since none of these gestures is a move. A queen with four targets then tests the
// circle pool.
TEST_F(ChessFixture, ADragShowsTargetsGrowsThePieceAndAnIllegalDropSlidesItBack) {
    Open(GameMode::Standard2Player);
    const std::string from = "g1";
    ChessGridPiece* knight = ViewOn(from);
    ASSERT_NE(knight, nullptr);
    const Vec3 rest = knight->GetNode().LocalPosition();

    // A press without moving: no growth, the piece stays, and the origin square takes the drop, which is refused.
    Input::Queue(0, FingerEvent::Down, ScreenOf(from));
    Frames(3);
    EXPECT_TRUE(knight->IsPressed());
    EXPECT_FALSE(knight->HasMoved());
    EXPECT_EQ(Grid().ActiveTargetCircleCount(), 2); // f3 and h3
    Input::Queue(0, FingerEvent::Up, ScreenOf(from));
    // One frame lets the queued lift be handled, so that Settle has the resulting slide to wait
    // for.
    Frames(1);
    Settle();
    EXPECT_EQ(knight->GetNode().LocalScale().x, 1.0f);
    // The position is compared exactly, not within a tolerance: a slide has to end on the square's
    // own position, or small errors would add up over many drags.
    EXPECT_EQ(knight->GetNode().LocalPosition(), rest);
    EXPECT_EQ(Grid().ActiveTargetCircleCount(), 0);
    EXPECT_EQ(Game().turn, ChessColor::White);

    // Dragged: it grows and floats ahead of the finger; dropped on a square it cannot reach, it slides back.
    Input::Queue(0, FingerEvent::Down, ScreenOf(from));
    Frames(2);
    // A knight on g1 cannot reach g3, so this drag is certain to be refused at the lift, yet the
    // square under the finger is still highlighted meanwhile.
    Input::Queue(0, FingerEvent::Move, ScreenOf("g3"));
    Frames(10);
    EXPECT_TRUE(knight->HasMoved());
    EXPECT_NEAR(knight->GetNode().LocalScale().x, ChessGridPiece::GROW_SCALE, 1e-3f);
    EXPECT_EQ(Grid().HighlightedSquare(), SquareNode("g3").Get<ChessGridSquare>());
    // SquarePosition takes the file and then the rank, both from zero, so g3 is (6, 2).
    const Vec2 square = ChessGrid::SquarePosition(6, 2);
    // Sideways the piece stays in line with the finger; only its height is offset, so that it
    // remains visible above the fingertip.
    EXPECT_NEAR(knight->GetNode().LocalPosition().x, square.x, 1.0f);
    EXPECT_GT(knight->GetNode().LocalPosition().y, square.y + 10.0f) << "ahead of the finger";
    Input::Queue(0, FingerEvent::Up, ScreenOf("g3"));
    Frames(1);
    Settle();
    EXPECT_EQ(knight->GetNode().LocalPosition(), rest);
    EXPECT_EQ(knight->GetNode().LocalScale().x, 1.0f);
    EXPECT_EQ(Game().turn, ChessColor::White);

    // Caught again while it still slides back, and let go: it goes home to its square, not to where it was caught.
    Input::Queue(0, FingerEvent::Down, ScreenOf(from));
    Frames(2);
    Input::Queue(0, FingerEvent::Move, ScreenOf("g3"));
    Frames(10);
    Input::Queue(0, FingerEvent::Up, ScreenOf("g3"));
    // Four frames are enough to start the slide back but not to finish it; the assertion on the
    // caught position below guards that assumption.
    Frames(4);
    const Vec3 caught = knight->GetNode().LocalPosition();
    ASSERT_NE(caught, rest) << "still on its way back";
    const Ui::Canvas* canvas = knight->GetNode().GetInParents<Ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // The piece is no longer over g1, so the finger has to go where the piece is now: its world
    // position converted to screen coordinates by its own canvas.
    const Vec2 at = canvas->WorldToScreen(knight->GetNode().WorldPosition());
    Input::Queue(0, FingerEvent::Down, at);
    Frames(2);
    ASSERT_TRUE(knight->IsPressed());
    Input::Queue(0, FingerEvent::Up, at);
    Frames(1);
    Settle();
    // If a press took the piece's current position as its home, the knight would stop at the
    // caught position here instead of on g1.
    EXPECT_EQ(knight->GetNode().LocalPosition(), rest);
    EXPECT_EQ(Game().turn, ChessColor::White);

    // More targets than circles grow the pool, which is kept.
    Play("e2e4");
    // The two pawn moves open the diagonal from d1 to h5 and bring the turn back to White, so the
    // queen may be picked up.
    Play("e7e5");
    Input::Queue(0, FingerEvent::Down, ScreenOf("d1"));
    Frames(3);
    EXPECT_EQ(Grid().ActiveTargetCircleCount(), 4); // e2, f3, g4, h5
    // A cancelled touch ends the drag without a drop, so the queen stays at home and White is
    // still to move.
    Input::Queue(0, FingerEvent::Cancel, ScreenOf("d1"));
    Settle();
    // This counts the circles that exist, not those shown: they stay in the pool after the drag
    // has hidden them.
    EXPECT_GE(Grid().TargetCircleCount(), 4);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Both presses are queued before a frame runs, so the grid meets them together. Either move, d2 to
// d4 or g2 to g4, would be legal alone, so the second pawn staying put shows that its finger was
// refused, not its move.
TEST_F(ChessFixture, TwoFingersOnTwoPiecesInOneFrameMoveOnlyOne) {
    Open(GameMode::Standard2Player);
    ChessGridPiece* first = ViewOn("d2");
    ChessGridPiece* second = ViewOn("g2");
    const Vec3 secondRest = second->GetNode().LocalPosition();
    Input::Queue(0, FingerEvent::Down, ScreenOf("d2"));
    Input::Queue(1, FingerEvent::Down, ScreenOf("g2"));
    Frames(2);
    Input::Queue(0, FingerEvent::Move, ScreenOf("d4"));
    Input::Queue(1, FingerEvent::Move, ScreenOf("g4"));
    Frames(6);
    EXPECT_EQ(Grid().MovingPiece(), first);
    // The second pawn must not even count as pressed, or its lift could later be taken for a drop.
    EXPECT_FALSE(second->IsPressed());
    Input::Queue(0, FingerEvent::Up, ScreenOf("d4"));
    Input::Queue(1, FingerEvent::Up, ScreenOf("g4"));
    Frames(1);
    Settle();
    EXPECT_EQ(ViewOn("d4"), first);
    EXPECT_EQ(second->GetNode().LocalPosition(), secondRest);
    EXPECT_EQ(second->GetNode().LocalScale().x, 1.0f);
    // Black to move means that exactly one of the two drags was played.
    EXPECT_EQ(Game().turn, ChessColor::Black);
}

// Plays the shortest mate, f2f3 e7e5 g2g4 d8h4, under several seeds, since the seed may decide
// which seat has White. Expected winners and rotations are derived from the seat that moves first,
// so the checks hold for either colour.
TEST_F(ChessFixture, TwoPlayersPlayToAMateThePiecesTurningToThePlayerToMove) {
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        // The first pass uses the scene the fixture has already set up; later passes rebuild it
        // and also clear the winners and turns, which would otherwise carry over from the match
        // before.
        if (controller != nullptr) {
            TearDown();
            SetUp();
            winners.clear();
            turns = PlayerTurns();
            controller = nullptr;
        }
        Open(GameMode::Standard2Player, seed);
        // Read before any move, when the seat to move is the one that plays White.
        const PlayerColor white = SeatToMove();
        const PlayerColor black = white == PlayerColor::Blue ? PlayerColor::Red : PlayerColor::Blue;
        EXPECT_EQ(turns.Current(), white);
        // White's side faces the player who moves first; on the first turn the pieces face White's side.
        EXPECT_EQ(controller->GridWhiteSide(), white);
        // Red's player sits across the table, so pieces facing Red are turned by 180 degrees and
        // those facing Blue by 0.
        EXPECT_FLOAT_EQ(WorldTurn(*ViewOn("e1")), white == PlayerColor::Red ? 180.0f : 0.0f);

        // Sounds collect in a list, so it is emptied before each move whose sounds are compared as
        // a whole.
        played.clear();
        Play("f2f3");
        EXPECT_EQ(turns.Current(), black);
        // All pieces turn after a move, those of the side that just moved included, so every view
        // is checked.
        for (const auto& view : Grid().Pieces())
            EXPECT_FLOAT_EQ(WorldTurn(*view), black == PlayerColor::Red ? 180.0f : 0.0f);
        EXPECT_EQ(played, std::vector<std::string>{"ChessMoveWhite"});
        Play("e7e5");
        Play("g2g4");
        EXPECT_TRUE(winners.empty());
        played.clear();
        Play("d8h4");
        // The mate names Black's player, the king shows in check and only the check sound plays.
        ASSERT_EQ(winners, std::vector<PlayerColor>{black});
        EXPECT_EQ(played, std::vector<std::string>{"ChessCheck"});
        EXPECT_TRUE(SquareNode("e1").Get<ChessGridSquare>()->HighlightImage->GetNode().ActiveSelf());
        EXPECT_TRUE(controller->IsOver());
        // Nothing moves any more.
        Play("a2a3");
        EXPECT_EQ(Game().Table().GetTileByID("a2")->GetPiece()->Kind(), ChessPieceType::Pawn);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ChessFixture, CastlingEnPassantAndPromotionByTouch) {
    Open(GameMode::Standard2Player);
    // White's pawn waits on e5 while Black's goes two squares from d7 to d5, passing over d6. The
    // capture is available on the very next move alone, so nothing may be played in between.
    for (const char* move : {"e2e4", "a7a6", "e4e5", "d7d5"})
        Play(move);
    // En passant: dropping the pawn on d6 takes the pawn on d5.
    Play("e5d6");
    // The captured pawn stood beside the capturer, not on the square it moved to, so d5 has to be
    // emptied separately, and its view has to go too: 32 becomes 31.
    EXPECT_EQ(Game().Table().GetTileByID("d5")->GetPiece(), nullptr);
    EXPECT_EQ(ViewOn("d6")->StatePieceRef->Color, ChessColor::White);
    EXPECT_EQ(Grid().Pieces().size(), 31u);
    // White's knight and bishop leave g1 and f1 so that the king may castle, while Black's a-pawn
    // fills the turns between and ends on a3, ready to take b2.
    for (const char* move : {"a6a5", "g1f3", "a5a4", "f1e2", "a4a3"})
        Play(move);
    played.clear();
    Play("e1g1");
    // The touch moved the king from e1 to g1; the rook's view has to follow from h1 to f1 without
    // a touch of its own.
    ASSERT_NE(ViewOn("f1"), nullptr);
    EXPECT_EQ(ViewOn("f1")->StatePieceRef->Kind(), ChessPieceType::Rook);
    EXPECT_EQ(ViewOn("f1")->GetNode().LocalPosition(), Vec3(ChessGrid::SquarePosition(5, 0), 0));
    // Castling replaces the sound of an ordinary move instead of adding to it.
    EXPECT_EQ(played, std::vector<std::string>{"ChessCastle"});
    // d6 takes c7, then b8: a queen, standing and turned as the other pieces are.
    for (const char* move : {"a3b2", "d6c7", "h7h6", "c7b8"})
        Play(move);
    ASSERT_NE(ViewOn("b8"), nullptr);
    // No choice is offered or made here: the drop on the last rank yields a queen directly.
    EXPECT_EQ(ViewOn("b8")->StatePieceRef->Kind(), ChessPieceType::Queen);
    Settle();
    // The set keeps distinct angles, so a size of one means that all pieces agree, the new queen
    // included. The angle itself is left open because it depends on who sits where.
    std::set<float> turnsSeen;
    for (const auto& view : Grid().Pieces())
        turnsSeen.insert(WorldTurn(*view));
    EXPECT_EQ(turnsSeen.size(), 1u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Unlike a two-player match, the board does not turn with the player to move: every piece stays at
// 0 degrees, whichever side the user has.
TEST_F(ChessFixture, InABotMatchThePiecesFaceTheUserAndAViewMadeLaterToo) {
    for (const std::uint64_t seed : {1u, 2u}) {
        SCOPED_TRACE(seed);
        if (controller != nullptr) {
            TearDown();
            SetUp();
            turns = PlayerTurns();
        }
        Open(GameMode::StandardBot, seed);
        ASSERT_NE(controller->RedAiController->Bot(), nullptr);
        BotFrames(400);
        for (const auto& view : Grid().Pieces())
            EXPECT_FLOAT_EQ(WorldTurn(*view), 0.0f);
        // A piece made during the match (as a promotion makes one) faces the user as well.
        const auto queen = Game().Table().CreateQueen(TileIndex{3, 4}, ChessColor::White);
        // The queen is created on the engine's table, not through the grid, so finding a view for
        // it shows that the grid follows the table's pieces by itself.
        ChessGridPiece* view = Grid().FindGridPieceByStatePiece(queen.get());
        ASSERT_NE(view, nullptr);
        EXPECT_FLOAT_EQ(WorldTurn(*view), 0.0f);
        Game().Table().DestroyPiece(queen.get());
    }
}

// The think times adjoin without overlapping: Easy ends at 2 where Medium begins, and Medium ends
// at 3 where Hard begins.
TEST_F(ChessFixture, DifficultiesPickTheirBotAndThinkTime) {
    struct Case {
        BotDifficulty Difficulty;
        bool Riddle;
        float Min, Max;
    };
    for (const Case& c : {Case{BotDifficulty::Easy, false, 1, 2}, Case{BotDifficulty::Medium, true, 2, 3},
                          Case{BotDifficulty::Hard, true, 3, 6}}) {
        const ChessBotLevel level = ChessBotLevel::For(c.Difficulty);
        EXPECT_EQ(level.Riddle, c.Riddle);
        EXPECT_EQ(level.ThinkTimeMin, c.Min);
        EXPECT_EQ(level.ThinkTimeMax, c.Max);
        // The depth is 0 at every level, so among the fields checked here the levels differ by
        // Riddle and the two times.
        EXPECT_EQ(level.Depth, 0);
    }
}

// Ids 0 and 1 have levels of their own; the other ids tried, the negative one included, fall to
// Hard, so an unexpected id still gives a playable bot.
TEST(ChessLeagues, DifficultyIdsMapToLevelsAndTheDefaultDocumentIsReadable) {
    EXPECT_EQ(Chess::LeaguesBotDifficulty(0), BotDifficulty::Easy);
    EXPECT_EQ(Chess::LeaguesBotDifficulty(1), BotDifficulty::Medium);
    for (const int id : {2, 3, -1})
        EXPECT_EQ(Chess::LeaguesBotDifficulty(id), BotDifficulty::Hard) << id;
    // Parsing throws on malformed JSON and so fails the test before any difficulty is read. The
    // values read below are ids of the kind mapped above: 0 for Easy and 2 for Hard.
    const auto document =
        nlohmann::json::parse(Chess::LeaguesDifficultyDefault()).get<Leagues::LeaguesDifficultyConfig>();
    ASSERT_TRUE(document.IsReadable());
    EXPECT_EQ(document.GetDifficulty(0, 1), 0);
    EXPECT_EQ(document.GetDifficulty(6, 5), 2);
}

TEST_F(ChessFixture, TheBotWaitsItsThinkTimeRefusesDragsMeanwhileAndStopsWhilePaused) {
    // Seed 2 gives the bot the first move.
    for (std::uint64_t seed = 1; seed < 20; ++seed) {
        if (controller != nullptr) {
            TearDown();
            SetUp();
            turns = PlayerTurns();
        }
        // Each try opens a fresh match until the bot's seat, Red, is to move; the assertion after
        // the loop catches the case where no seed gives that.
        Open(GameMode::StandardBot, seed);
        if (SeatToMove() == PlayerColor::Red)
            break;
    }
    ASSERT_EQ(SeatToMove(), PlayerColor::Red);
    EXPECT_FALSE(Grid().InputAllowed);
    ChessEngine::AI::ChessAI& bot = *controller->RedAiController->Bot();
    EXPECT_TRUE(bot.IsBestMovePending);
    // A finger on the user's piece meanwhile does nothing.
    Input::Queue(0, FingerEvent::Down, ScreenOf("e7"));
    Frames(3);
    EXPECT_EQ(Grid().MovingPiece(), nullptr);
    Input::Queue(0, FingerEvent::Up, ScreenOf("e5"));
    Frames(1);
    // Paused, the bot is not asked; it answers once the match runs again.
    running = false;
    // The pause lasts for 420 frames, so the bot has every chance to answer if the pause does not
    // hold it back.
    BotFrames(60 * 7);
    EXPECT_TRUE(bot.IsBestMovePending);
    EXPECT_EQ(Game().turn, ChessColor::White);
    running = true;
    // Two frames suffice for the answer, so the think time ran out during the pause and just the
    // asking was held back.
    BotFrames(2);
    EXPECT_FALSE(bot.IsBestMovePending);
    EXPECT_EQ(Game().turn, ChessColor::Black);
    EXPECT_TRUE(Grid().InputAllowed);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Cuts off searches at two levels and after one, two or three frames, so the scene disappears at
// different points of the bot's work. Each round begins by tearing down the one before, whose
// search is still pending.
TEST_F(ChessFixture, QuittingOrRestartingWhileTheBotThinksLeavesNothingRunning) {
    for (const BotDifficulty difficulty : {BotDifficulty::Easy, BotDifficulty::Hard}) {
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(static_cast<int>(difficulty) * 10 + round);
            TearDown();
            SetUp();
            turns = PlayerTurns();
            Open(GameMode::StandardBot, 2 + static_cast<std::uint64_t>(round), difficulty);
            // The user, moving first, plays White.
            if (SeatToMove() != PlayerColor::Red)
                Play("e2e4");
            ASSERT_EQ(SeatToMove(), PlayerColor::Red);
            // Without this check a bot that had already answered would let the round pass without
            // anything being interrupted.
            ASSERT_TRUE(controller->RedAiController->Bot()->IsBestMovePending);
            // The scene goes in the middle of the search (a quit, or a rematch that builds it again).
            Frames(1 + round);
        }
    }
    TearDown();
    SetUp();
    // Abandoned searches may still be finishing on the task threads, so the count is read after
    // waiting for them; a task that never ended would hang here.
    Tasks::WaitIdle();
    EXPECT_EQ(Tasks::Pending(), 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Plays a full match through the touch path, with the user's choices drawn from a fixed seed. The
// limit of 400 counts the user's moves, so a match that does not end fails at the winners check
// instead of running forever.
TEST_F(ChessFixture, TheBotBeatsARandomPlayerWhoMovesByTouch) {
    Open(GameMode::StandardBot, 7);
    Random player(11);
    int moves = 0;
    while (winners.empty() && moves < 400) {
        if (SeatToMove() == PlayerColor::Red) {
            // The bot's turn advances in steps of 30 frames, after which the loop looks again at
            // the winner and the seat to move.
            BotFrames(30);
            continue;
        }
        // A random legal move of the user's side, dragged across the board.
        std::vector<std::pair<TileIndex, TileIndex>> options;
        for (const auto& piece : Game().Table().Pieces()) {
            if (piece->Color != Game().turn)
                continue;
            for (const auto* tile : piece->GetValidMoves())
                options.push_back({piece->GetTileIndex(), tile->GetTileIndex()});
            // Captures are listed apart from plain moves. The drop goes to moveToTile, where the
            // capturing piece lands, which in en passant is not the square of the piece it takes.
            for (const auto& attack : piece->GetValidAttacks())
                options.push_back({piece->GetTileIndex(), attack.moveToTile->GetTileIndex()});
        }
        // A side without a legal move and without a winner, as in a stalemate, would stop the test
        // here.
        ASSERT_FALSE(options.empty());
        // The upper bound of Range is exclusive, so the list's size can be passed as it is; with
        // 20 options the index runs from 0 to 19.
        const auto& [from, to] = options[static_cast<std::size_t>(player.Range(0, static_cast<int>(options.size())))];
        const ChessColor before = Game().turn;
        Drag(from.GetTileID(), to.GetTileID());
        // A refused drag would leave the turn unchanged. The one exception allowed is a move that
        // ends the match, after which the turn need not pass on.
        EXPECT_TRUE(Game().turn != before || !winners.empty()) << from.GetTileID() << to.GetTileID();
        ++moves;
    }
    ASSERT_EQ(winners.size(), 1u) << "after " << moves << " moves";
    EXPECT_EQ(winners.front(), PlayerColor::Red);
    EXPECT_TRUE(errors.empty()) << errors.front();
}
