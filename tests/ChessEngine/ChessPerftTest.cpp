// Move counts of the legal move tree from known positions, against the published figures. They exercise every rule
// at once: castling through and out of check, en passant with its pins, promotion and mate.

#include "ChessTestSupport.hpp"

#include <gtest/gtest.h>

using namespace ChessEngine;

namespace {

struct PerftCase {
    const char* Name;
    const char* Fen;
    std::vector<std::uint64_t> Leaves; // depth 1, 2, ...
};

const PerftCase PerftCases[] = {
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {20, 400, 8902, 197281}},
    {"rook endgame", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", {14, 191, 2812, 43238}},
    {"castling middlegame", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", {48, 2039, 97862}},
};

TEST(ChessPerft, CountsMatchThePublishedFigures) {
    for (const PerftCase& c : PerftCases) {
        const Instance game(c.Fen);
        for (std::size_t depth = 1; depth <= c.Leaves.size(); ++depth)
            EXPECT_EQ(ChessTest::Perft(game, static_cast<int>(depth)), c.Leaves[depth - 1])
                << c.Name << " depth " << depth;
    }
}

TEST(ChessPerft, StartPositionFromResetCountsTheSame) {
    Instance game;
    game.ResetGame();
    EXPECT_EQ(ChessTest::Perft(game, 3), 8902u);
}

} // namespace
