// The board model and the turn cycle: the start position, squares, counters, the end of the game, copies, the
// engine's re-entrant events, and pieces that outlive their game.

#include "ChessTestSupport.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

using namespace ChessEngine;
using ChessTest::PieceOn;
using ChessTest::Play;
using ChessTest::PlayAll;
using ChessTest::Sq;

namespace {

// Joins the FEN letter with the square, so a white pawn on a2 reads "Pa2" and a black rook on h8
// reads "rh8". The letter's case carries the side, which lets one string compare kind, colour and
// place at once.
std::string Describe(const ChessPiece& pPiece) {
    return pPiece.GetFENIdentifier() + pPiece.GetTileIndex().GetTileID();
}

// A fresh Instance has no pieces and a full-move counter of 0; ResetGame both lays out the board
// and starts that counter at 1.
TEST(ChessModel, NewGameIsEmptyAndResetLaysOutTheStartInOrder) {
    Instance game;
    EXPECT_EQ(game.Table().PieceCount(), 0);
    EXPECT_EQ(game.turn, ChessColor::White);
    EXPECT_EQ(game.FullMoveCounter, 0);
    EXPECT_EQ(game.HalfMovesClock, 0);

    game.ResetGame();
    std::vector<std::string> order;
    for (const auto& piece : game.Table().Pieces())
        order.push_back(Describe(*piece));
    // The comparison is by position in the list, so a change in creation order fails here even
    // when the board looks the same. Pawns come first, then rooks, knights, bishops, queens and
    // kings, with White before Black within a kind.
    const std::vector<std::string> expected = {
        "Pa2", "Pb2", "Pc2", "Pd2", "Pe2", "Pf2", "Pg2", "Ph2", "pa7", "pb7", "pc7", "pd7", "pe7", "pf7", "pg7", "ph7",
        "Ra1", "Rh1", "ra8", "rh8", "Nb1", "Ng1", "nb8", "ng8", "Bc1", "Bf1", "bc8", "bf8", "Qd1", "qd8", "Ke1", "ke8"};
    EXPECT_EQ(order, expected);
    // The cast has no run-time check; it holds because the start position has rooks on a1 and h8.
    // It is needed to reach IsKingSide through the ChessPiece pointer.
    EXPECT_FALSE(std::static_pointer_cast<Rook>(PieceOn(game, "a1"))->IsKingSide);
    EXPECT_TRUE(std::static_pointer_cast<Rook>(PieceOn(game, "h8"))->IsKingSide);
    EXPECT_EQ(game.FullMoveCounter, 1);
    EXPECT_EQ(game.HalfMovesClock, 0);
}

TEST(ChessModel, SquaresHaveTheirColourNameAndLookup) {
    Instance game;
    struct Case {
        const char* Id;
        ChessColor Color;
    };
    // Indices count from 0 with the file first, so a1 is (0, 0) and e4 is (4, 3). In these cases
    // an even sum is a black square and an odd one white: h8 gives 14, h1 gives 7.
    for (const Case& c : {Case{"a1", ChessColor::Black}, Case{"h8", ChessColor::Black}, Case{"h1", ChessColor::White},
                          Case{"a8", ChessColor::White}, Case{"e4", ChessColor::White}}) {
        ChessTableTile* tile = game.Table().GetTileByID(c.Id);
        // Stops the test before a null tile is dereferenced below.
        ASSERT_NE(tile, nullptr) << c.Id;
        EXPECT_EQ(tile->GetTileIndex(), Sq(c.Id));
        EXPECT_EQ(tile->Color(), c.Color) << c.Id;
        EXPECT_EQ(tile->GetTileIndex().GetTileID(), c.Id);
    }
    // A name must be exactly one lower-case file letter from a to h and one rank digit from 1 to
    // 8. Lookup by name answers null for anything else, whereas lookup by index below throws.
    for (const char* id : {"i1", "e9", "e0", "", "e", "e44", "E4"})
        EXPECT_EQ(game.Table().GetTileByID(id), nullptr) << id;
    EXPECT_EQ(TileIndex(4, 3).ToString(), "(4, 3)");
    // 8 is one past the last file and -1 one below the first rank, so both ends of the range are
    // checked.
    EXPECT_THROW(game.Table().GetTile(8, 0), std::out_of_range);
    EXPECT_THROW(game.Table().GetTile(0, -1), std::out_of_range);

    // Hash collisions would not shrink the set, since equality decides what counts as a duplicate.
    // A size of 64 therefore shows that equality keeps (x, y) apart from (y, x) and from the other
    // squares.
    std::unordered_set<TileIndex> squares;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            squares.insert({x, y});
    EXPECT_EQ(squares.size(), 64u);
}

TEST(ChessModel, CountersFollowCapturesPawnMovesAndBlacksTurns) {
    Instance game;
    game.ResetGame();
    struct Step {
        const char* Move;
        int HalfMoves;
        int FullMoves;
    };
    // The full-move counter starts at 1 and rises after Black's move, so g8f6 brings 2. The
    // half-move clock counts quiet piece moves and drops to 0 on the pawn move e2e4 and on the
    // captures f6e4 and e4c3; f1c4 in between takes it from 1 to 2.
    for (const Step& step : {Step{"g1f3", 1, 1}, Step{"g8f6", 2, 2}, Step{"e2e4", 0, 2}, Step{"b8c6", 1, 3},
                             Step{"f1c4", 2, 3}, Step{"f6e4", 0, 4}, Step{"b1c3", 1, 4}, Step{"e4c3", 0, 5}}) {
        // The steps share one game, so after a refused move the later expectations would describe
        // another position.
        ASSERT_TRUE(Play(game, step.Move)) << step.Move;
        EXPECT_EQ(game.HalfMovesClock, step.HalfMoves) << step.Move;
        EXPECT_EQ(game.FullMoveCounter, step.FullMoves) << step.Move;
    }
}

// Reason is both the expected result and the switch between the two sets of checks in the test
// below.
struct EndCase {
    const char* Name;
    const char* Fen;
    const char* Move;
    GameOverReason Reason; // NotOver: the turn passes
};

// Queen g6 covers g7, g8 and h7 without attacking h8, hence stalemate. In the two king cases d3d4
// takes the rook: bare kings are a draw, but a lone knight left on h1 keeps the game going.
const EndCase EndCases[] = {
    {"mate", "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2", "d8h4", GameOverReason::Won},
    {"stalemate is a draw", "7k/8/5K2/6Q1/8/8/8/8 w - - 0 1", "g5g6", GameOverReason::Draw},
    {"only the kings left", "8/8/3k4/8/3r4/3K4/8/8 w - - 0 1", "d3d4", GameOverReason::Draw},
    {"king and knight play on", "8/8/3k4/8/3r4/3K4/8/7N w - - 0 1", "d3d4", GameOverReason::NotOver},
    {"en passant saves from mate", "1r6/1p6/8/P7/K7/2k5/2n5/8 b - - 0 1", "b7b5", GameOverReason::NotOver},
};

TEST(ChessModel, EndOfGameTableNamesTheMoverAndKeepsTheTurn) {
    for (const EndCase& c : EndCases) {
        Instance game(c.Fen);
        // Turn and counters are read before the move because a finished game must leave them
        // untouched.
        const ChessColor mover = game.turn;
        const int halfMoves = game.HalfMovesClock;
        const int fullMoves = game.FullMoveCounter;
        std::vector<std::pair<ChessColor, GameOverReason>> overs;
        int turnsEnded = 0;
        game.GameOver.Add([&](ChessColor pTeam, GameOverReason pReason) { overs.emplace_back(pTeam, pReason); });
        game.TurnEnded.Add([&](ChessColor, const MoveInfo&) { ++turnsEnded; });
        ASSERT_TRUE(Play(game, c.Move)) << c.Name;
        // With moves left for the other side, the turn passes, TurnEnded fires once and GameOver
        // stays silent.
        if (c.Reason == GameOverReason::NotOver) {
            EXPECT_TRUE(overs.empty()) << c.Name;
            EXPECT_EQ(game.turn, Opposite(mover)) << c.Name;
            EXPECT_EQ(turnsEnded, 1) << c.Name;
            continue;
        }
        // GameOver must fire exactly once, and the check also guards the access to overs[0].
        ASSERT_EQ(overs.size(), 1u) << c.Name;
        // The event names the side that made the last move, for a draw as well as for a win.
        EXPECT_EQ(overs[0].first, mover) << c.Name;
        EXPECT_EQ(overs[0].second, c.Reason) << c.Name;
        EXPECT_EQ(game.turn, mover) << c.Name;
        EXPECT_EQ(turnsEnded, 0) << c.Name;
        // In the mate case a passed turn would have raised the counters from 0 and 2 to 1 and 3,
        // so equal values show that the turn's bookkeeping was not done.
        EXPECT_EQ(game.HalfMovesClock, halfMoves) << c.Name;
        EXPECT_EQ(game.FullMoveCounter, fullMoves) << c.Name;
    }
}

// The pawn on b5 checks the king on a4. The rook on b8 guards b5, the black king covers b3 and b4,
// the knight covers a3, and a5 holds White's own pawn, so a5b6 is the one way out. Mate detection
// has to count en passant or it would end this game too early.
TEST(ChessModel, TheOnlyMoveOutOfAPawnCheckIsTakingItEnPassant) {
    Instance game("1r6/1p6/8/P7/K7/2k5/2n5/8 b - - 0 1");
    ASSERT_TRUE(Play(game, "b7b5"));
    EXPECT_TRUE(game.Table().IsInCheck(ChessColor::White));
    EXPECT_EQ(ChessTest::LegalMoves(game, ChessColor::White), std::vector<std::string>{"a5b6"});
}

TEST(ChessModel, GameOverCallbackIsAskedOnlyWhileTheNextSideCanMove) {
    Instance game;
    game.ResetGame();
    int asked = 0;
    // Setting the flag ends the game although Black still has replies. No rule supplied a reason,
    // so GameOver reports Unknown.
    game.IsGameOverCallback = [&](bool& pIsOver) {
        ++asked;
        pIsOver = true;
    };
    GameOverReason reason = GameOverReason::NotOver;
    game.GameOver.Add([&](ChessColor, GameOverReason pReason) { reason = pReason; });
    ASSERT_TRUE(Play(game, "e2e4"));
    EXPECT_EQ(reason, GameOverReason::Unknown);
    EXPECT_EQ(asked, 1);

    // The second game shares asked and reason with the first. Since Black's queen leaves White
    // without a move, the callback is skipped: asked stays 1, while reason changes from Unknown to
    // Won.
    Instance mate("rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2");
    mate.IsGameOverCallback = [&](bool& pIsOver) { ++asked; };
    mate.GameOver.Add([&](ChessColor, GameOverReason pReason) { reason = pReason; });
    ASSERT_TRUE(Play(mate, "d8h4"));
    EXPECT_EQ(reason, GameOverReason::Won);
    EXPECT_EQ(asked, 1);
}

TEST(ChessModel, CheckCountsEveryAttackerOfTheKing) {
    struct Case {
        const char* Name;
        const char* Fen;
        bool WhiteInCheck;
        bool BlackInCheck;
    };
    // In the pinned case the bishop on g7 may not leave the a1-h8 diagonal, yet it still checks
    // the king on h6. Check detection must therefore use raw attacks, not those filtered for
    // legality.
    for (const Case& c : {
             Case{"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", false, false},
             Case{"side to move in check", "4k3/8/8/8/8/8/4r3/4K3 w - - 0 1", true, false},
             Case{"checked by a pinned bishop", "7k/6b1/7K/8/8/8/8/Q7 w - - 0 1", true, false},
             Case{"the other side in check", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", false, false},
             Case{"both attacked", "4k3/8/8/8/8/8/8/4K2r w - - 0 1", true, false},
             Case{"black checked by a knight", "4k3/8/3N4/8/8/8/8/4K3 b - - 0 1", false, true},
         }) {
        // No move is played, so the answer has to come from the position itself, and it is asked
        // for both sides whoever is to move.
        Instance game(c.Fen);
        EXPECT_EQ(game.Table().IsInCheck(ChessColor::White), c.WhiteInCheck) << c.Name;
        EXPECT_EQ(game.Table().IsInCheck(ChessColor::Black), c.BlackInCheck) << c.Name;
    }
}

TEST(ChessModel, CopyPlaysOnIndependently) {
    Instance game;
    game.ResetGame();
    ASSERT_TRUE(Play(game, "e2e4"));
    const std::string before = game.GenerateFENString();
    Instance copy(game);
    // Guards the dereferences below; e2e4 has just made the e4 pawn eligible.
    ASSERT_NE(copy.EnPassantEligible, nullptr);
    // The copy must point at its own e4 pawn and that pawn at the copy's table. A pointer kept
    // from the source would let play in one game reach into the other.
    EXPECT_NE(copy.EnPassantEligible, game.EnPassantEligible);
    EXPECT_EQ(copy.EnPassantEligible->Table, &copy.Table());
    EXPECT_EQ(copy.EnPassantEligible->GetTileIndex(), Sq("e4"));
    // The record of the last move is shared between the two games, unlike the pieces.
    EXPECT_EQ(copy.LastMove, game.LastMove);

    // Two captures, on d5 by the pawn and then by the queen, take the copy from 32 pieces to 30
    // while the source keeps its 32.
    PlayAll(copy, {"d7d5", "e4d5", "d8d5"});
    EXPECT_EQ(game.GenerateFENString(), before);
    EXPECT_EQ(game.Table().PieceCount(), 32);
    EXPECT_EQ(game.EnPassantEligible->Table, &game.Table());
    EXPECT_EQ(copy.Table().PieceCount(), 30);
}

TEST(ChessModel, RookReferencesKeepTheLaterRookOfASlot) {
    Instance game;
    // Both rooks are created with the flag false, so they compete for the queen-side slot and the
    // later one on h1 wins. The slot follows the flag, not the square, which leaves the king-side
    // slot null.
    const auto first = game.Table().CreateRook(Sq("a1"), ChessColor::White, false);
    const auto second = game.Table().CreateRook(Sq("h1"), ChessColor::White, false);
    const RookReferences rooks = game.Table().GetRookReferences();
    EXPECT_EQ(rooks.whiteQueenSideRook, second);
    EXPECT_EQ(rooks.whiteKingSideRook, nullptr);
    EXPECT_EQ(rooks.blackKingSideRook, nullptr);
}

TEST(ChessModel, ValidatedMoveRefusesIllegalTargetsAndKingCaptures) {
    Instance game;
    game.ResetGame();
    const std::string start = game.GenerateFENString();
    // In order: a three-square pawn step, a knight onto its own pawn, a rook through its own pawn,
    // a king onto its own pawn, and a bishop through d2.
    for (const char* move : {"e2e5", "b1d2", "a1a3", "e1e2", "c1h6"})
        EXPECT_FALSE(Play(game, move)) << move;
    // The FEN string also holds the turn and counters, so a refused move must not change those
    // either.
    EXPECT_EQ(game.GenerateFENString(), start);

    // Black's king stands open to the rook, a position no legal game reaches: the capture is listed but refused.
    Instance open("4k3/8/8/8/8/8/8/4R1K1 w - - 0 1");
    // The one capture, marked with x, stands last in the list.
    EXPECT_EQ(ChessTest::TargetsOf(open, "e1").back(), "xe8");
    EXPECT_FALSE(Play(open, "e1e8"));
    EXPECT_EQ(open.Table().PieceCount(), 3);
}

// The game's own flow: a drop moves the piece with Move, passing the piece on the capture's square, and the move
// handler ends the turn while the move is still under way. Here the next side's reply is even played from inside the
// TurnStarted handler, so moves nest inside moves; the game must come out as if played one after another.
TEST(ChessModel, TurnsEndedAndMovesPlayedInsideMoveEventsGiveTheSameGame) {
    // En passant both ways, castling both ways, and a capturing promotion at the end.
    const std::vector<std::string> moves = {
        "e2e4", "d7d5", "e4e5", "f7f5", "e5f6", "g7f6", "g1f3", "b8c6", "f1b5", "c8d7", "e1g1", "e7e6", "d2d3", "d8e7",
        "b5c6", "e8c8", "c6b7", "c8b8", "b7a8", "h7h5", "d3d4", "h5h4", "g2g4", "h4g3", "f3h4", "g3g2", "a2a3", "g2f1"};
    // The reference run: the same moves, each finished before the next begins.
    Instance flat;
    flat.ResetGame();
    for (const auto& move : moves)
        ASSERT_TRUE(Play(flat, move)) << move;

    Instance nested;
    // Index of the next move to play, shared by the nested handlers.
    std::size_t next = 0;
    int created = 0;
    int destroyed = 0;
    // Attached before ResetGame so that the 32 starting pieces are counted too.
    nested.Table().ChessPieceCreated.Add([&](const ChessTable::PiecePtr&, TileIndex) { ++created; });
    nested.Table().ChessPieceDestroyed.Add([&](const ChessTable::PiecePtr&) { ++destroyed; });
    const auto drop = [&](std::string_view pMove) {
        const auto piece = PieceOn(nested, pMove.substr(0, 2));
        ASSERT_NE(piece, nullptr) << pMove;
        const TileIndex to = Sq(pMove.substr(2, 2));
        std::shared_ptr<ChessPiece> taken;
        // The piece to take is looked up through attackTile, since en passant lands elsewhere: for
        // e5f6 moveToTile is f6 while the pawn stands on f5.
        for (const AttackInfo& attack : piece->GetValidAttacks()) {
            if (attack.moveToTile->GetTileIndex() == to)
                taken = attack.attackTile->GetPiece();
        }
        piece->Move(to, taken);
    };
    nested.ChessPieceMoved.Add([&](const MoveInfo& pMove) { nested.EndTurn(pMove); });
    nested.TurnStarted.Add([&](ChessColor) {
        // The index is advanced before drop runs, so the nested TurnStarted finds the following
        // move; advancing it afterwards would repeat the same one. Once the 28 moves are used up,
        // the calls unwind.
        if (next < moves.size())
            drop(moves[next++]);
    });
    nested.ResetGame();
    // Starts the chain; the whole game is played before this call returns.
    nested.StartTurn();
    EXPECT_EQ(next, moves.size());
    EXPECT_EQ(nested.GenerateFENString(), flat.GenerateFENString());
    EXPECT_EQ(nested.Table().PieceCount(), flat.Table().PieceCount());
    // A promotion creates one piece and destroys another, and captures destroy one, so the
    // difference must match what is on the board.
    EXPECT_EQ(created - destroyed, nested.Table().PieceCount());
    // The outer Move calls finish after the innermost one. If they wrote LastMove while unwinding,
    // it would end up as the first move, e2e4.
    EXPECT_EQ(nested.LastMove->toTileIndex, Sq("f1"));
    EXPECT_EQ(nested.LastMove->piece->GetFENIdentifier(), "p");
    // The record keeps the promoted pawn, which has left the list; the queen on f1 is a separate
    // piece.
    EXPECT_FALSE(nested.LastMove->piece->IsListed());
    EXPECT_EQ(PieceOn(nested, "f1")->GetFENIdentifier(), "q");
}

TEST(ChessModel, PromotionInsideTheMoveHandlerIsSafe) {
    Instance game("1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    std::vector<std::string> seen;
    game.ChessPieceMoved.Add([&](const MoveInfo& pMove) {
        // The pawn has already left the list; the turn ends while its move is under way.
        seen.push_back(pMove.piece->GetFENIdentifier() + (pMove.piece->IsListed() ? " listed" : " gone"));
        game.EndTurn(pMove);
        seen.push_back("ended");
    });
    // This pointer keeps the pawn alive after promotion has taken it off the list.
    const auto pawn = PieceOn(game, "a7");
    // Move is called directly with the knight to take; the turn is ended by the handler above.
    pawn->Move(Sq("b8"), PieceOn(game, "b8"));
    EXPECT_EQ(seen, (std::vector<std::string>{"P gone", "ended"}));
    EXPECT_EQ(PieceOn(game, "b8")->GetFENIdentifier(), "Q");
    EXPECT_EQ(game.turn, ChessColor::Black);
    // The full-move number stays 1 because it was White who moved.
    EXPECT_EQ(game.GenerateFENString(), "1Q2k3/8/8/8/8/8/8/4K3 b - - 0 1");
}

TEST(ChessModel, PiecesKeptAfterTheirGameForgetItsTable) {
    std::shared_ptr<ChessPiece> listed;
    std::shared_ptr<ChessPiece> taken;
    {
        // The inner block ends the game's life while the two pointers outside keep their pieces.
        Instance game;
        game.ResetGame();
        PlayAll(game, {"e2e4", "d7d5", "e4d5"});
        listed = PieceOn(game, "d1");
        // The captured pawn is off the board and is reached through the last move's record.
        taken = game.LastMove->capturedPiece;
        ASSERT_NE(taken, nullptr);
        EXPECT_FALSE(taken->IsListed());
        // A captured piece keeps its table pointer while the game lives, so clearing the pointers
        // must reach pieces outside the list as well.
        EXPECT_EQ(taken->Table, &game.Table());
    }
    EXPECT_EQ(listed->Table, nullptr);
    EXPECT_EQ(taken->Table, nullptr);
    EXPECT_EQ(listed->Tile(), nullptr);
    // Without a table these calls must return empty lists rather than follow the pointer.
    EXPECT_TRUE(listed->GetValidMoves().empty());
    EXPECT_TRUE(taken->GetValidAttacks().empty());
}

TEST(ChessModel, HooksRunForEveryGameButSnapshotsAndDestructionComesAfterPreDestructed) {
    std::vector<std::string> log;
    // The hooks are static and shared by all instances, so they see the copy as well.
    Instance::SetInitializedHook([&](Instance&) { log.push_back("init"); });
    Instance::SetDeinitializedHook([&](Instance&) { log.push_back("deinit"); });
    {
        Instance game;
        // Handlers are not carried over to a copy. Locals die in reverse order, so the copy goes
        // first with a bare "deinit", then the source logs "pre" and "deinit".
        game.PreDestructed.Add([&] { log.push_back("pre"); });
        Instance copy(game);
    }
    // The hooks hold a reference to log, so they must be cleared before it goes out of scope, or
    // later games would write to a dead vector.
    Instance::SetInitializedHook({});
    Instance::SetDeinitializedHook({});
    EXPECT_EQ(log, (std::vector<std::string>{"init", "init", "deinit", "pre", "deinit"}));
}

} // namespace
