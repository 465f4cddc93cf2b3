// Ludo's board and turn flow on known positions.
#include "App/Games/Ludo/LudoRules.hpp"
#include "Engine/Core/Random.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Ludo;

namespace {

constexpr PlayerColor Y = PlayerColor::Yellow, B = PlayerColor::Blue, G = PlayerColor::Green, R = PlayerColor::Red;
const LudoBoardRules& Board = LudoBoardRules::Standard();

// A match whose discs stand where a test puts them; disc i of `players` order is player i / 4's.
struct Position {
    LudoMatch game;
    explicit Position(std::vector<PlayerColor> players) : game(std::move(players)) {}
    Position& Put(int disc, Coord at) {
        const_cast<LudoMatch::Disc&>(game.Discs()[static_cast<std::size_t>(disc)]).At = at;
        return *this;
    }
    // Disc `disc` after `steps` steps from its base (1 is its start square).
    Position& Advance(int disc, int steps) {
        const int base = game.BaseOf(disc);
        Coord c = LudoBoardRules::GetStart(base);
        for (int i = 1; i < steps; ++i)
            c = Board.GetNextSquare(c, base);
        return Put(disc, c);
    }
};

TEST(LudoBoardTest, EachBaseWalksFiftySevenStepsOverTheSharedRingIntoItsOwnGoal) {
    std::set<std::pair<int, int>> ringSeen;
    for (int base = 0; base < BASE_COUNT; ++base) {
        const Coord from = LudoBoardRules::GetBaseSquare(base, 2);
        // 57 steps reach the goal exactly; one more overshoots.
        const auto path = Board.GetMovementPath(LudoBoardRules::GetStart(base), base, 56);
        ASSERT_EQ(path.size(), 57u) << base;
        EXPECT_EQ(path.back(), LudoBoardRules::GetGoal(base));
        EXPECT_TRUE(Board.GetMovementPath(LudoBoardRules::GetStart(base), base, 57).empty());
        EXPECT_EQ(Board.GetMovementPath(from, base, 6), (std::vector<Coord>{from, LudoBoardRules::GetStart(base)}));
        for (int steps : {1, 5})
            EXPECT_TRUE(Board.GetMovementPath(from, base, steps).empty());
        // Its last six squares are its arrow's home column, in its colour; before them, ring squares only.
        EXPECT_EQ(Board.GetArrowBaseId(path[50]), base);
        for (std::size_t i = 51; i < 56; ++i)
            EXPECT_EQ(Board.GetSquareColor(path[i]), Board.GetColorByBase(base));
        for (std::size_t i = 0; i <= 50; ++i) {
            EXPECT_TRUE(LudoBoardRules::IsPathSquare(path[i]));
            ringSeen.insert({path[i].X, path[i].Y});
        }
        EXPECT_EQ(Board.GetSquareColor(path[0]), Board.GetColorByBase(base));
        EXPECT_EQ(Board.GetGoal(base), path.back());
        EXPECT_EQ(Board.GetNextSquare(path.back(), base), SQUARE_NONE);
    }
    EXPECT_EQ(ringSeen.size(), 52u);

    int squares = 0, stars = 0;
    for (int x = 0; x < BOARD_SIZE; ++x)
        for (int y = 0; y < BOARD_SIZE; ++y) {
            squares += Board.IsSquare({x, y});
            stars += Board.IsStar({x, y});
        }
    EXPECT_EQ(squares, 72 + 4 + 16); // the cross's arms, the goals, the bases
    EXPECT_EQ(stars, 8);
    for (Coord star : {Coord{6, 1}, Coord{2, 6}, Coord{6, 12}, Coord{12, 8}, Coord{8, 13}})
        EXPECT_TRUE(Board.IsStar(star));
    EXPECT_FALSE(Board.IsSquare({7, 7}));
    EXPECT_EQ(Board.GetBaseByColor(PlayerColor::None), -1);
    EXPECT_EQ(LudoBoardRules::GetGoal(4), SQUARE_NONE);
    EXPECT_EQ(Board.GetPathFromTo({6, 1}, {6, 3}, 0), (std::vector<Coord>{{6, 1}, {6, 2}, {6, 3}}));
    EXPECT_TRUE(Board.GetPathFromTo({7, 3}, {6, 1}, 0).empty()); // a home column never comes back
}

TEST(LudoGameTest, PlayersFollowTheModesCount) {
    EXPECT_EQ(LudoMatch::PlayersFor(GameMode::Standard2Player), (std::vector<PlayerColor>{B, R}));
    EXPECT_EQ(LudoMatch::PlayersFor(GameMode::StandardBot), (std::vector<PlayerColor>{B, R}));
    EXPECT_EQ(LudoMatch::PlayersFor(GameMode::Leagues), (std::vector<PlayerColor>{B, R}));
    EXPECT_EQ(LudoMatch::PlayersFor(GameMode::Standard3Player), (std::vector<PlayerColor>{B, G, R}));
    EXPECT_EQ(LudoMatch::PlayersFor(GameMode::Standard4Player), (std::vector<PlayerColor>{Y, B, G, R}));
    EXPECT_EQ(LudoMatch::PlayersFor(GameMode::ArcadeTournament2Player), (std::vector<PlayerColor>{B, R}));
    EXPECT_EQ(LudoMatch::PlayersFor(GameMode::ArcadeTournament3Player), (std::vector<PlayerColor>{B, G, R}));
}

TEST(LudoGameTest, DestinationsCaptureBlockOrShare) {
    // Blue's disc 0 one step before a ring square; Red's discs placed on it in each case.
    struct Case {
        const char* Name;
        std::vector<int> RedOnTarget;
        bool BlueOnTarget;
        bool Moves;
        bool Captures;
    };
    const Case cases[] = {
        {"empty", {}, false, true, false},
        {"one foreign disc is captured", {4}, false, true, true},
        {"two foreign discs block", {4, 5}, false, false, false},
        {"own discs never block", {}, true, true, false},
    };
    for (const Case& c : cases) {
        Position p({B, R});
        p.Advance(0, 3); // (3,8)
        const Coord target = Board.GetNextSquare(p.game.Discs()[0].At, 1);
        for (int red : c.RedOnTarget)
            p.Put(red, target);
        if (c.BlueOnTarget)
            p.Put(1, target).Put(2, target);
        p.game.SetTurn(0);
        p.game.RollStarted();
        const auto movable = p.game.RollEnded(1);
        EXPECT_EQ(!movable.empty() && movable[0] == 0, c.Moves) << c.Name;
        if (!c.Moves)
            continue;
        const auto move = p.game.MoveDisc(0);
        EXPECT_EQ(move.Path.back(), target) << c.Name;
        EXPECT_EQ(!move.Captured.empty(), c.Captures) << c.Name;
        EXPECT_EQ(p.game.IsSameTurnAgain(), c.Captures) << c.Name;
        if (c.Captures) {
            EXPECT_EQ(p.game.Discs()[4].At, LudoBoardRules::GetBaseSquare(3, 0)) << c.Name;
        }
    }

    // On a star any number share: two Red discs there do not block, and nobody is captured.
    const Coord blueStar = Board.GetMovementPath(LudoBoardRules::GetStart(1), 1, 8).back();
    ASSERT_TRUE(Board.IsStar(blueStar));
    Position star6({B, R});
    star6.Advance(0, 3).Put(4, blueStar).Put(5, blueStar);
    star6.game.SetTurn(0);
    star6.game.RollEnded(6);
    ASSERT_TRUE(star6.game.IsMarked(0));
    const auto onStar = star6.game.MoveDisc(0);
    EXPECT_TRUE(onStar.ToStar);
    EXPECT_TRUE(onStar.Captured.empty());
    EXPECT_EQ(star6.game.DiscsAt(blueStar).size(), 3u);

    // Passing over two foreign discs is no block: only the destination counts.
    Position over({B, R});
    over.Advance(0, 3);
    const Coord between = Board.GetNextSquare(over.game.Discs()[0].At, 1);
    over.Put(4, between).Put(5, between);
    over.game.SetTurn(0);
    EXPECT_EQ(over.game.RollEnded(3), std::vector<int>{0});
    EXPECT_TRUE(over.game.MoveDisc(0).Captured.empty());
}

TEST(LudoGameTest, LeavingTheBaseNeedsASixAndTheGoalTheExactNumber) {
    Position p({B, R});
    EXPECT_TRUE(p.game.RollsWeighted(B));
    p.game.SetTurn(0);
    EXPECT_TRUE(p.game.RollEnded(5).empty());
    EXPECT_EQ(p.game.Phase(), LudoTurnPhase::End);
    p.game.SetTurn(0);
    // A 6 marks all four; the start square holds a Red disc, which stays (a star).
    p.Put(4, LudoBoardRules::GetStart(1));
    EXPECT_EQ(p.game.RollEnded(6), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(p.game.Phase(), LudoTurnPhase::WaitingForMove);
    const auto out = p.game.MoveDisc(2);
    EXPECT_EQ(out.Path.size(), 2u);
    EXPECT_TRUE(out.Captured.empty());
    EXPECT_EQ(p.game.DiscsAt(LudoBoardRules::GetStart(1)).size(), 2u);
    EXPECT_FALSE(p.game.RollsWeighted(B)); // one disc out: uniform again

    // Two squares before the goal: a 3 or more does not move, a 2 lands in it.
    Position end({B, R});
    end.Advance(0, 55);
    end.game.SetTurn(0);
    EXPECT_TRUE(end.game.RollEnded(3).empty());
    end.game.SetTurn(0);
    ASSERT_EQ(end.game.RollEnded(2), std::vector<int>{0});
    EXPECT_TRUE(end.game.MoveDisc(0).ToGoal);
    EXPECT_EQ(end.game.Progress(0), 57);
}

TEST(LudoGameTest, SixesAndCapturesGiveTheSamePlayerAnotherTurnButTheThirdSixDoesNot) {
    Position p({B, R});
    p.Advance(0, 1);
    p.game.SetTurn(0);
    for (int six = 1; six <= 3; ++six) {
        p.game.RollEnded(6);
        p.game.MoveDisc(0);
        EXPECT_EQ(p.game.RolledSixesInARow(), six);
        p.game.EndOfTurn();
        EXPECT_EQ(p.game.CurrentIndex(), six < 3 ? 0 : 1) << six;
    }
    // The count restarts only when the turn passes: Red rolls its own first six as one.
    p.game.RollEnded(6);
    EXPECT_EQ(p.game.RolledSixesInARow(), 1);

    // A 6 with no disc to move still rolls again; any other number passes.
    Position stuck({B, R});
    stuck.Advance(0, 56).Advance(1, 56).Advance(2, 56).Advance(3, 54);
    stuck.game.SetTurn(0);
    EXPECT_TRUE(stuck.game.RollEnded(6).empty());
    stuck.game.EndOfTurn();
    EXPECT_EQ(stuck.game.CurrentIndex(), 0);
    EXPECT_TRUE(stuck.game.RollEnded(4).empty());
    stuck.game.EndOfTurn();
    EXPECT_EQ(stuck.game.CurrentIndex(), 1);
}

TEST(LudoGameTest, TheFourthDiscInTheGoalWinsAndEndsTheTurnFlow) {
    Position p({Y, B, G, R});
    for (int d = 4; d < 7; ++d)
        p.Put(d, LudoBoardRules::GetGoal(1));
    p.Advance(7, 56);
    p.game.SetTurn(1);
    ASSERT_EQ(p.game.RollEnded(1), std::vector<int>{7});
    p.game.MoveDisc(7);
    EXPECT_EQ(p.game.Winner(), B);
    p.game.EndOfTurn();
    EXPECT_EQ(p.game.CurrentIndex(), 1);
    EXPECT_EQ(p.game.Phase(), LudoTurnPhase::End);
    // A disc that is not marked, or a move outside a roll's end, moves nothing.
    EXPECT_EQ(p.game.MoveDisc(0).Disc, -1);
}

TEST(LudoBotTest, TheStrategicChoiceLeavesTheBaseOnASixThenPrefersCapturesThenStarsThenTheLastDisc) {
    // Red (base 3) with a disc at home, one that could capture Blue with a 6 and one on the ring.
    Position p({B, R});
    p.Advance(5, 10).Advance(6, 20);
    const Coord capture = Board.GetMovementPath(p.game.Discs()[5].At, 3, 6).back();
    p.Put(0, capture);
    p.game.SetTurn(1);
    const auto movable = p.game.RollEnded(6);
    ASSERT_EQ(movable.size(), 4u);
    EXPECT_EQ(StrategicDisc(p.game, movable), 4); // leaves the base, though 5 could capture

    // Red with roll 1: disc 5 a step before a star, disc 6 a step before a Blue disc, disc 7 on a plain square.
    const auto choose = [](bool blueAhead, int fifthAt) {
        Position q({B, R});
        q.Advance(5, fifthAt).Advance(6, 20).Advance(7, 30);
        if (blueAhead)
            q.Put(0, Board.GetMovementPath(q.game.Discs()[6].At, 3, 1).back());
        q.game.SetTurn(1);
        return StrategicDisc(q.game, q.game.RollEnded(1));
    };
    EXPECT_EQ(choose(true, 8), 6);   // the capture beats the star
    EXPECT_EQ(choose(false, 8), 5);  // the star beats a plain square
    EXPECT_EQ(choose(false, 10), 7); // nothing better: the last movable disc

    Position q({B, R});
    q.Advance(5, 10).Advance(6, 20);
    q.game.SetTurn(1);
    q.game.RollEnded(2);
    Engine::Random random(3);
    EXPECT_EQ(ChooseDisc(q.game, BotDifficulty::Hard, random), StrategicDisc(q.game, q.game.Marked()));
}

} // namespace
