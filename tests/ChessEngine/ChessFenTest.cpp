// FEN text: writing, reading back, castling rights as move counts, and refusing any bad text without harm.

#include "ChessEngine/Errors.hpp"
#include "ChessEngine/Utility/FENUtility.hpp"
#include "ChessTestSupport.hpp"

#include <gtest/gtest.h>

#include <random>

using namespace ChessEngine;
using ChessEngine::Utility::FENUtility;
using ChessTest::PieceOn;
using ChessTest::Play;
using ChessTest::PlayAll;

namespace {

// The starting position, used as the expected output after a reset and as input for the reader.
constexpr const char* Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Plays one game and compares the whole text after each move. The half-move clock returns to 0 on
// a pawn move, and the full-move number rises after Black's. The en passant square is named after
// any double step, even when no enemy pawn could take there: e3 after e2e4.
TEST(ChessFen, WritesTheGameAsItIsPlayed) {
    Instance game;
    game.ResetGame();
    EXPECT_EQ(game.GenerateFENString(), Start);
    struct Step {
        const char* Move;
        const char* Fen;
    };
    for (const Step& step : {
             Step{"e2e4", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"},
             Step{"g8f6", "rnbqkb1r/pppppppp/5n2/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 1 2"},
             Step{"h2h4", "rnbqkb1r/pppppppp/5n2/8/4P2P/8/PPPP1PP1/RNBQKBNR b KQkq h3 0 2"},
             Step{"c7c5", "rnbqkb1r/pp1ppppp/5n2/2p5/4P2P/8/PPPP1PP1/RNBQKBNR w KQkq c6 0 3"},
             Step{"h1h3", "rnbqkb1r/pp1ppppp/5n2/2p5/4P2P/7R/PPPP1PP1/RNBQKBN1 b Qkq - 1 3"},
             Step{"e8c7", nullptr},
             Step{"d8a5", "rnb1kb1r/pp1ppppp/5n2/q1p5/4P2P/7R/PPPP1PP1/RNBQKBN1 w Qkq - 2 4"},
             Step{"e1e2", "rnb1kb1r/pp1ppppp/5n2/q1p5/4P2P/7R/PPPPKPP1/RNBQ1BN1 b kq - 3 4"},
         }) {
        // A null text marks a move that must be refused. The king cannot reach c7 from e8, and the
        // following step shows that the attempt cost neither the turn nor a count: the clock goes
        // from 1 to 2 as if nothing had been tried.
        if (step.Fen == nullptr) {
            EXPECT_FALSE(Play(game, step.Move)) << step.Move;
            continue;
        }
        ASSERT_TRUE(Play(game, step.Move)) << step.Move;
        EXPECT_EQ(game.GenerateFENString(), step.Fen) << step.Move;
    }
    // Back home, the king keeps its lost rights lost.
    PlayAll(game, {"b8c6", "e2e1", "c6b8"});
    // The king's step to e2 left the text at 3 4. The three moves since give 4 5, 5 5 and 6 6.
    // King and a1 rook stand on their first squares again, but White's rights do not come back.
    EXPECT_EQ(game.GenerateFENString(), "rnb1kb1r/pp1ppppp/5n2/q1p5/4P2P/7R/PPPP1PP1/RNBQKBN1 w kq - 6 6");
}

TEST(ChessFen, AResetNamesNoEnPassantSquare) {
    Instance game;
    game.ResetGame();
    // Leaves e3 as the en passant square. A reset that forgot it would write e3 in place of the
    // dash.
    ASSERT_TRUE(Play(game, "e2e4"));
    game.ResetGame();
    EXPECT_EQ(game.GenerateFENString(), Start);
    ASSERT_TRUE(Play(game, "d2d4"));
    // The same check for the other way back to the start: reading a text must also forget the
    // square left by d2d4.
    game.SetStateToFEN(Start);
    EXPECT_EQ(game.GenerateFENString(), Start);
}

// The right to castle shows in the move counts of king and rook. The reader gives a piece without
// its right a count above 0, and the writer works the letters out again. With Kq, h1 and a8 count
// as unmoved and a1 and h8 as moved, while both kings stay unmoved because each side has one right
// left.
TEST(ChessFen, ReadingTurnsCastlingRightsIntoMoveCounts) {
    struct Case {
        const char* Fen;
        const char* Castling;
        std::vector<const char*> Unmoved;
        std::vector<const char*> Moved;
    };
    for (const Case& c : {
             Case{"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "KQkq", {"a1", "h1", "a8", "h8", "e1", "e8"}, {}},
             Case{"r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", "-", {}, {"a1", "h1", "a8", "h8", "e1", "e8"}},
             Case{"r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1", "Kq", {"h1", "a8", "e1", "e8"}, {"a1", "h8"}},
             Case{"r3k2r/8/8/8/8/8/8/R3K2R w Qk - 0 1", "Qk", {"a1", "h8", "e1", "e8"}, {"h1", "a8"}},
             Case{"r3k2r/8/8/8/8/8/8/R3K2R w KKk - 0 1", "Kk", {"h1", "h8"}, {"a1", "a8"}},
         }) {
        Instance game(c.Fen);
        for (const char* square : c.Unmoved)
            EXPECT_EQ(PieceOn(game, square)->MoveCount, 0) << c.Fen << " " << square;
        for (const char* square : c.Moved)
            EXPECT_GT(PieceOn(game, square)->MoveCount, 0) << c.Fen << " " << square;
        // The letters are worked out afresh, so the doubled K in KKk comes back as a single one.
        EXPECT_EQ(game.GenerateFENCastleString(), c.Castling) << c.Fen;
    }
}

TEST(ChessFen, PawnsOffTheirStartingRankCannotDoubleStepAndTheEnPassantFieldIsIgnored) {
    Instance game("4k3/8/8/8/3p4/8/4P3/4K3 b - e3 0 1");
    // The text names e3, but the pawn on d4 is not offered it. It is not offered d2 either, since
    // it does not stand on its starting rank.
    EXPECT_EQ(ChessTest::TargetsOf(game, "d4"), std::vector<std::string>{"d3"});
    // No double step was played in this game, so no pawn is open to en passant, whatever the text
    // says.
    EXPECT_EQ(game.EnPassantEligible, nullptr);
    // It is Black's turn, yet White's pawn still lists its targets: they are worked out per piece,
    // without regard to the side to move.
    EXPECT_EQ(ChessTest::TargetsOf(game, "e2"), (std::vector<std::string>{"e3", "e4"}));
}

TEST(ChessFen, WrittenTextReadsBackTheSame) {
    // These texts are already in the form the writer uses: full ranks, castling letters in KQkq
    // order and a dash for en passant. Otherwise they could not come back character for character.
    // Pawns on the last rank and large counters are accepted too.
    for (const char* fen : {
             Start,
             "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
             "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
             "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
             "4k3/8/8/8/8/8/8/4K3 b - - 99 250",
             "pppp4/8/8/8/8/8/8/4K2k w - - 0 1",
         }) {
        Instance game(fen);
        EXPECT_EQ(game.GenerateFENString(), fen);
        // Reads the writer's own output, so a text that only looks right but cannot be read is
        // caught as well.
        Instance again(game.GenerateFENString());
        EXPECT_EQ(again.GenerateFENString(), fen);
    }
}

struct BadText {
    // Printed when a check fails, to tell which entry it was.
    const char* Why;
    // A std::string, because one entry holds a zero byte that a plain C string would end at. Its
    // given length of 57 is the 56 characters of the text plus that byte.
    std::string Text;
};

// Apart from the empty one, these are the starting text with one spot spoiled, so an entry that
// gets read points at the rule that let it through. Ranks fail when they run past eight files: 44p
// fills eight and then adds a pawn, and pppppp3 makes nine.
const BadText BadTexts[] = {
    {"five fields", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0"},
    {"seven fields", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 1"},
    {"two spaces", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w  KQkq - 0 1"},
    {"leading space", " rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
    {"trailing space", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 "},
    {"tab", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR\tw KQkq - 0 1"},
    {"empty", ""},
    {"upper-case side", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR W KQkq - 0 1"},
    {"side word", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR white KQkq - 0 1"},
    {"seven ranks", "rnbqkbnr/pppppppp/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
    {"nine ranks", "rnbqkbnr/pppppppp/8/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
    {"empty rank", "rnbqkbnr/pppppppp/8//8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
    {"rank of nine letters", "rnbqkbnrr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
    {"rank past file h", "rnbqkbnr/pppppppp/8P/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
    {"digits past file h", "rnbqkbnr/pppppppp/44p/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
    {"letters and digits past file h", "rnbqkbnr/pppppp3/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
    {"digit 9", "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
    {"digit 0", "rnbqkbnr/pppppppp/08/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
    {"unknown letter", "rnbqkbnr/pppppppp/8/8/3x4/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
    {"five castling letters", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkqK - 0 1"},
    {"castling letter", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KX - 0 1"},
    {"castling and dash", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w K- - 0 1"},
    {"en passant rank", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e4 0 1"},
    {"en passant file", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq i3 0 1"},
    {"negative half-move clock", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - -1 1"},
    {"half-move sign alone", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - + 1"},
    {"half-move too large", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 99999999999 1"},
    {"full-move number 0", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 0"},
    {"full-move number words", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 one"},
    {"full-move number 1e3", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1e3"},
    {"zero byte", std::string("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\0", 57)},
    {"high bytes", "rnbqkbnr/pppppppp/8/8/\xff\xfe/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
};

TEST(ChessFen, BadTextIsRefusedWithItsErrorAndChangesNothing) {
    Instance game;
    game.ResetGame();
    // Moves the game off the starting position, so that a refused text which had still reset the
    // board would show in the comparison.
    ASSERT_TRUE(Play(game, "e2e4"));
    const std::string before = game.GenerateFENString();
    for (const BadText& bad : BadTexts) {
        // Each text goes through all four ways in: the validity check, the constructor, the setter
        // on a running game and the parser. They have to agree on what is bad.
        EXPECT_FALSE(FENUtility::IsFENStringValid(bad.Text)) << bad.Why;
        try {
            Instance refused(bad.Text);
            ADD_FAILURE() << "read: " << bad.Why;
        } catch (const ArgumentError& error) {
            // (what() ends at a zero byte, like any C string.)
            EXPECT_EQ(std::string(error.what()), std::string(("Invalid FEN string: '" + bad.Text + "'").c_str()))
                << bad.Why;
            // The error names the parameter as well as the text, so callers may rely on both.
            EXPECT_EQ(error.ParamName(), "pFEN");
        }
        EXPECT_THROW(game.SetStateToFEN(bad.Text), ArgumentError) << bad.Why;
        EXPECT_EQ(game.GenerateFENString(), before) << bad.Why;

        // The outputs start with values that differ from the expected ones. A parser that failed
        // and left them alone would be noticed: it has to empty the strings, set the side to w and
        // both counters to 0.
        std::string placement = "x";
        char side = 'b';
        std::string castle = "x";
        std::string enPassant = "x";
        std::int32_t half = 5;
        std::int32_t full = 5;
        EXPECT_FALSE(FENUtility::TryParseFEN(bad.Text, placement, side, castle, enPassant, half, full));
        EXPECT_TRUE(placement.empty() && castle.empty() && enPassant.empty());
        EXPECT_EQ(side, 'w');
        EXPECT_EQ(half, 0);
        EXPECT_EQ(full, 0);
    }
}

TEST(ChessFen, OddButValidTextIsRead) {
    // A short rank leaves the rest of it empty; signs and big counters are numbers like any other.
    Instance game("4k3/8/8/8/PPPP/8/8/4K3 w - - +7 2147483647");
    // Written back in the usual form: the short rank PPPP gains its 4 and +7 loses its sign.
    // 2147483647 is the largest 32-bit signed number and still fits.
    EXPECT_EQ(game.GenerateFENString(), "4k3/8/8/8/PPPP4/8/8/4K3 w - - 7 2147483647");
    for (const char* square : {"e4", "f4", "g4", "h4"})
        EXPECT_EQ(PieceOn(game, square), nullptr);
}

TEST(ChessFen, PlacementReaderRefusesWithoutTouchingTheTableOrKeepsWhatItPlaced) {
    Instance game;
    game.ResetGame();
    ChessTable& table = game.Table();
    // Seven ranks, a ninth file and the digit 9 are found before the table is cleared, so the 32
    // pieces are still there afterwards.
    EXPECT_FALSE(table.SetStateToEPD("8/8/8/8/8/8/8", false, false, false, false));
    EXPECT_FALSE(table.SetStateToEPD("8/8/8/8/8/8/8/8P", false, false, false, false));
    EXPECT_FALSE(table.SetStateToEPD("8/8/8/8/8/8/8/9", false, false, false, false));
    EXPECT_EQ(table.PieceCount(), 32);
    // With eight ranks the reader goes on past a letter it does not know, and says it failed.
    EXPECT_FALSE(table.SetStateToEPD("4k3/8/8/8/8/8/8/4K1?R", false, false, false, false));
    // The unknown character takes up no file. After the king on e1 and one empty square the rook
    // lands on g1, not h1. Callers that need all or nothing must not count on this reader to
    // restore the table.
    EXPECT_EQ(table.GenerateEPDString(), "4k3/8/8/8/8/8/8/4K1R1");
}

// Random edits of good text: every result is either read, and then a game that can be played and written, or
// refused with its error.
TEST(ChessFen, MutatedTextIsReadOrRefusedNeverMisread) {
    // Good texts of different kinds. The last has pawns one step from promotion on both sides, so
    // the moves played below can reach that too.
    const std::string seeds[] = {
        Start,
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "1n2k3/P7/8/8/8/8/7p/4K3 b - - 12 40",
    };
    // Mostly characters that belong in a text, so that many edits stay readable, plus a few such
    // as 9 and \xff that no placement may contain.
    const std::string alphabet = "pnbrqkPNBRQK12345678/ -wbKQkqa09+\xff";
    // A fixed seed makes a failure repeatable. The generator is used directly with a remainder, as
    // the standard distributions may give different results from one library to another.
    std::mt19937 random(20240611);
    int read = 0;
    int refused = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string text = seeds[random() % std::size(seeds)];
        const int edits = 1 + static_cast<int>(random() % 3);
        // An erase can leave the text empty, and the remainder by its size below would then divide
        // by zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = random() % text.size();
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 4) {
            case 0: text[at] = c; break;
            case 1: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c); break;
            case 2: text.erase(at, 1 + random() % 3); break;
            // Joins the start of the text to a tail from a random place, which drops or repeats a
            // stretch. With at = 10 and a tail from 4, characters 4 to 9 appear twice.
            default: text = text.substr(0, at) + text.substr(random() % text.size()); break;
            }
        }
        try {
            Instance game(text);
            ++read;
            EXPECT_TRUE(FENUtility::IsFENStringValid(text)) << text;
            const std::string written = game.GenerateFENString();
            EXPECT_TRUE(FENUtility::IsFENStringValid(written)) << text << " -> " << written;
            // What was written must place the same pieces when it is read again.
            EXPECT_EQ(Instance(written).Table().GenerateEPDString(), game.Table().GenerateEPDString()) << text;
            // Play a few moves from whatever position it is.
            for (int ply = 0; ply < 3; ++ply) {
                const auto moves = ChessTest::LegalMoves(game, game.turn);
                if (moves.empty())
                    break;
                const ChessColor mover = game.turn;
                Play(game, moves[random() % moves.size()]);
                // If the turn did not pass on, there is no next player and the play stops here.
                if (game.turn == mover)
                    break;
            }
            // The result is not compared; writing must simply work after the moves as well.
            game.GenerateFENString();
        } catch (const ArgumentError&) {
            ++refused;
            // Also catches an ArgumentError thrown after a successful read: the text would then be
            // valid and this check would fail.
            EXPECT_FALSE(FENUtility::IsFENStringValid(text)) << text;
        }
    }
    // Both outcomes must be common among the 4000 rounds. Otherwise the test could pass while one
    // of the two paths was hardly tried.
    EXPECT_GT(read, 100);
    EXPECT_GT(refused, 100);
}

TEST(ChessFen, SingleCharacterReaders) {
    using ChessEngine::Utility::InputValidation;
    EXPECT_EQ(FENUtility::GetEPDPieceType('n'), ChessPieceType::Knight);
    EXPECT_EQ(FENUtility::GetEPDPieceType('K'), ChessPieceType::King);
    // An unknown letter gives None and no exception, so callers have to check for it.
    EXPECT_EQ(FENUtility::GetEPDPieceType('x'), ChessPieceType::None);
    EXPECT_EQ(FENUtility::GetEPDPieceColor('Q'), ChessColor::White);
    EXPECT_EQ(FENUtility::GetEPDPieceColor('q'), ChessColor::Black);
    EXPECT_TRUE(InputValidation::IsCharacterValidColumn('h'));
    // The first letter after the valid range a to h; the rank check below does the same with 9
    // after 8.
    EXPECT_FALSE(InputValidation::IsCharacterValidColumn('i'));
    EXPECT_TRUE(InputValidation::IsCharacterValidRank('1'));
    EXPECT_FALSE(InputValidation::IsCharacterValidRank('9'));
}

} // namespace
