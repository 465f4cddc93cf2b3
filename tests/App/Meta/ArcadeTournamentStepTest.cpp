// Where the squares stand on a step of the tournament's staircase.
#include "App/Meta/ArcadeTournament/ArcadeTournamentScreen.hpp"
#include "Engine/Scene/Node.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Zintworks::Duomino::PlayerColor;
using Zintworks::Duomino::ArcadeTournament::ArcadeTournamentStep;

// Each case fills a fresh step through AddPlayer in the order of Standing, asks for one colour's
// position and compares its offset from SquaresAnchor with Expected. The order of adding decides
// the angle, so the same colours in another order are a different case.
struct StepCase {
    std::vector<PlayerColor> Standing;
    PlayerColor Asked;
    Engine::Vec2 Expected; // from the anchor, radius 100
};

class StepPositions : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepPositions, SquaresSitEvenlyOnACircleTheFirstToTheRight) {
    Engine::Node node;
    ArcadeTournamentStep& step = node.Add<ArcadeTournamentStep>();
    // An anchor away from the origin shows that positions are returned with the anchor added; the
    // subtraction below takes it off again.
    step.SquaresAnchor = {10, 20};
    step.SquarePositionsRadius = 100;
    for (PlayerColor color : GetParam().Standing)
        step.AddPlayer(color);
    const Engine::Vec2 at = step.GetPlayerSquarePosition(GetParam().Asked) - step.SquaresAnchor;
    EXPECT_NEAR(at.x, GetParam().Expected.x, 1e-3);
    EXPECT_NEAR(at.y, GetParam().Expected.y, 1e-3);
}

// This is 100 times the sine of 60 degrees, about 86.6. Green is third of three, so its angle is 2
// * 360 / 3 = 240 degrees, which gives x = -50 and y = -h.
const float h = 100 * std::sqrt(3.0f) / 2;
INSTANTIATE_TEST_SUITE_P(
    Cases, StepPositions,
    ::testing::Values(StepCase{{}, PlayerColor::Blue, {0, 0}},                // nobody there yet: the anchor
                      StepCase{{PlayerColor::Red}, PlayerColor::Red, {0, 0}}, // alone: the anchor
                      StepCase{{PlayerColor::Red, PlayerColor::Blue}, PlayerColor::Red, {100, 0}},
                      StepCase{{PlayerColor::Red, PlayerColor::Blue}, PlayerColor::Blue, {-100, 0}},
                      StepCase{{PlayerColor::Blue, PlayerColor::Red, PlayerColor::Green},
                               PlayerColor::Green,
                               {-50, -h}}, // 240 degrees
                      StepCase{{PlayerColor::Blue, PlayerColor::Red, PlayerColor::Green, PlayerColor::Yellow},
                               PlayerColor::Yellow,
                               {0, -100}},
                      StepCase{{PlayerColor::Blue, PlayerColor::Red}, PlayerColor::Green, {0, 0}})); // not on it

} // namespace
