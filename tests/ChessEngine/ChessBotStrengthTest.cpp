// The bot levels differ where a player feels it: a modest player who grabs the best capture on offer and otherwise
// moves at random keeps more material against the easy bot than against the hard one. Each bot scores every
// candidate before it answers, so the result does not depend on how fast the machine is. The two bots share most of
// their judgement and play the same game from most openings; over these eight they part in two, both times to the
// modest player's cost against the hard one.

#include "ChessEngine/AI/Guy/GuyChessAI.hpp"
#include "ChessEngine/AI/Riddle/RiddleChessAI.hpp"
#include "ChessEngine/AI/Scoring.hpp"
#include "ChessTestSupport.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

using namespace ChessEngine;
using namespace ChessEngine::AI;

namespace {

int Worth(ChessPieceType pType) {
    return static_cast<int>(MaterialValue(pType));
}

int Material(const Instance& pGame, ChessColor pSide) {
    int sum = 0;
    for (const auto& piece : pGame.Table().Pieces())
        if (piece->Color == pSide)
            sum += Worth(piece->Kind());
    return sum;
}

// The modest player's move: the most valuable capture, the cheapest attacker first; else any legal move.
void PlayModestMove(Instance& pGame, std::mt19937& pRandom) {
    std::shared_ptr<ChessPiece> bestPiece;
    AttackInfo bestAttack;
    int bestGain = -1;
    std::vector<std::pair<std::shared_ptr<ChessPiece>, ChessTableTile*>> plain;
    for (const auto& piece : std::vector(pGame.Table().Pieces())) {
        if (piece->Color != pGame.turn)
            continue;
        for (ChessTableTile* tile : piece->GetValidMoves())
            plain.emplace_back(piece, tile);
        for (const AttackInfo& attack : piece->GetValidAttacks()) {
            const auto victim = attack.attackTile->GetPiece();
            const int gain = (victim ? Worth(victim->Kind()) : 0) * 10 - Worth(piece->Kind()) / 10;
            if (gain > bestGain) {
                bestGain = gain;
                bestPiece = piece;
                bestAttack = attack;
            }
        }
    }
    if (bestPiece) {
        bestPiece->Move(bestAttack.moveToTile->GetTileIndex(), bestAttack.attackTile->GetPiece());
        return;
    }
    ASSERT_FALSE(plain.empty());
    const auto& [piece, tile] = plain[std::uniform_int_distribution<std::size_t>(0, plain.size() - 1)(pRandom)];
    piece->Move(tile->GetTileIndex(), nullptr);
}

// Material of the modest player (White) less the bot's after the given number of moves each; a mate counts as the
// whole board.
template <class Bot>
int PlayOneGame(unsigned pSeed, int pMovesEach) {
    Instance game;
    Bot bot(ChessColor::Black);
    bot.MaxThreads = 2;
    bot.SetInstance(&game);
    std::mt19937 random(pSeed);
    std::optional<ChessColor> winner;
    bool drawn = false;
    game.ChessPieceMoved.Add([&](const MoveInfo& pMove) { game.EndTurn(pMove); });
    game.GameOver.Add([&](ChessColor pWinner, GameOverReason pReason) {
        if (pReason == GameOverReason::Won)
            winner = pWinner;
        else
            drawn = true;
    });
    bot.BestMoveSubmitted.Add([&](TileIndex pFrom, TileIndex pTo) {
        game.Table().GetTile(pFrom).GetPiece()->Move(pTo, game.Table().GetTile(pTo).GetPiece());
    });
    game.ResetGame();
    game.StartTurn();
    for (int move = 0; move < pMovesEach && !winner && !drawn; ++move) {
        PlayModestMove(game, random);
        if (winner || drawn)
            break;
        bot.RequestBestMove(0, 1000.0f);
        while (!bot.AreWorkersDone())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        bot.SubmitBestMove();
    }
    constexpr int Board = 3940;
    if (winner)
        return *winner == ChessColor::White ? Board : -Board;
    return Material(game, ChessColor::White) - Material(game, ChessColor::Black);
}

} // namespace

TEST(ChessBotStrength, AModestPlayerKeepsMoreAgainstTheEasyBotThanTheHardOne) {
    constexpr int Games = 8, MovesEach = 30;
    int againstEasy = 0, againstHard = 0;
    for (unsigned seed = 1; seed <= Games; ++seed) {
        againstEasy += PlayOneGame<Guy::GuyChessAI>(seed, MovesEach);
        againstHard += PlayOneGame<Riddle::RiddleChessAI>(seed, MovesEach);
    }
    EXPECT_GT(againstEasy, againstHard) << "easy " << againstEasy / Games << ", hard " << againstHard / Games;
    // Both bots beat the modest player on balance.
    EXPECT_LT(againstEasy, 0);
}
