// The drop and the winner rules as plain code.
#include "App/Games/Stacks/Stack.hpp"
#include "App/Games/Stacks/StacksGameController.hpp"

#include <gtest/gtest.h>

namespace {

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Stacks;
using Engine::Vec2;
using Engine::Vec3;
using Kind = DropOutcome::Kind;
using Axis = Stack::Axis;

TEST(StacksDrop, PerfectCutAndMissByTheOffsetAlongTheSlidingAxis) {
    struct Case {
        Vec3 Slab;
        Axis Along;
        Kind Expected;
        float KeptSize;
    };
    const Vec3 top{0, 0, 0};
    const Vec2 topSize{3.2f, 2.0f};
    const std::vector<Case> cases = {
        {{0, 0.5f, 0.1f}, Axis::Z, Kind::Perfect, 2.0f},   // exactly 0.1 off: still perfect
        {{-0.06f, 0.5f, 0}, Axis::X, Kind::Perfect, 3.2f}, //
        {{0, 0.5f, 0.5f}, Axis::Z, Kind::Cut, 1.5f},       //
        {{-1.2f, 0.5f, 0}, Axis::X, Kind::Cut, 2.0f},      //
        {{0, 0.5f, 1.99f}, Axis::Z, Kind::Cut, 0.01f},     //
        {{0, 0.5f, 2.0f}, Axis::Z, Kind::Miss, 0},         // an offset of the top's depth misses
        {{-3.2f, 0.5f, 0}, Axis::X, Kind::Miss, 0},        // of its width too
        {{2.5f, 0.5f, 0}, Axis::X, Kind::Cut, 0.7f},       // along X the width counts, not the depth
    };
    for (const Case& c : cases) {
        const float slide = c.Along == Axis::X ? topSize.x : topSize.y;
        const DropOutcome outcome = Stack::ResolveDrop(top, topSize, c.Slab, slide, c.Along);
        EXPECT_EQ(outcome.Result, c.Expected) << c.Slab.x << ", " << c.Slab.z;
        if (c.Expected != Kind::Miss) {
            EXPECT_NEAR(outcome.SlabSize, c.KeptSize, 1e-5f) << c.Slab.x << ", " << c.Slab.z;
        }
    }
}

// The kept part ends flush with the top's edge and the piece covers exactly the overhang.
TEST(StacksDrop, ACutSplitsTheSlabAtTheTopsEdge) {
    const DropOutcome right = Stack::ResolveDrop({0, 0, 0}, {3.2f, 3.2f}, {0.5f, 0.5f, 0}, 3.2f, Axis::X);
    ASSERT_EQ(right.Result, Kind::Cut);
    const float keptCentre = 0.5f + right.SlabMove.x;
    EXPECT_NEAR(keptCentre - right.SlabSize / 2, -1.1f, 1e-5f);
    EXPECT_NEAR(keptCentre + right.SlabSize / 2, 1.6f, 1e-5f);
    const float pieceCentre = 0.5f + right.PieceMove.x;
    EXPECT_NEAR(pieceCentre - right.PieceSize / 2, 1.6f, 1e-5f);
    EXPECT_NEAR(pieceCentre + right.PieceSize / 2, 2.1f, 1e-5f);

    const DropOutcome near = Stack::ResolveDrop({0, 0, 1}, {3.2f, 3.2f}, {0, 0.5f, 0.2f}, 3.2f, Axis::Z);
    ASSERT_EQ(near.Result, Kind::Cut);
    EXPECT_NEAR(0.2f + near.SlabMove.z + near.SlabSize / 2, 1.8f, 1e-5f);
    EXPECT_NEAR(0.2f + near.SlabMove.z - near.SlabSize / 2, -0.6f, 1e-5f);
    EXPECT_NEAR(0.2f + near.PieceMove.z - near.PieceSize / 2, -1.4f, 1e-5f);
    EXPECT_FLOAT_EQ(near.SlabMove.x, 0);
}

// A slab sliding along X whose z carries float drift is cut along X (the axis it slides on); guessing the axis from
// which offset is zero would cut it along Z.
TEST(StacksDrop, DriftAcrossTheSlidingAxisDoesNotTurnTheCut) {
    const DropOutcome outcome = Stack::ResolveDrop({0, 0, 0}, {3.2f, 1.0f}, {-0.8f, 0.5f, 1e-4f}, 3.2f, Axis::X);
    ASSERT_EQ(outcome.Result, Kind::Cut);
    EXPECT_NEAR(outcome.SlabSize, 2.4f, 1e-3f) << "cut along Z, the slab would keep a sliver of its depth";
    EXPECT_FLOAT_EQ(outcome.SlabMove.z, 0);
    EXPECT_GT(outcome.SlabMove.x, 0);
}

TEST(StacksColors, TheCyclePingPongsOverEightSlabs) {
    const Engine::Color base = Engine::Color::Rgba(0.5f, 0.4f, 0.3f, 1.1f);
    const float adds[] = {-0.1f, 0, 0.1f, 0.2f, 0.3f, 0.2f, 0.1f, 0, -0.1f, 0};
    for (int n = 0; n < 10; ++n) {
        const Engine::Color c = Stack::CycleColor(base, n);
        EXPECT_NEAR(c.R, 0.5f + adds[n], 1e-5f) << n;
        EXPECT_NEAR(c.B, 0.3f + adds[n], 1e-5f) << n;
        EXPECT_NEAR(c.A, 1.1f + adds[n], 1e-5f) << n;
    }
}

TEST(StacksWinner, TheLastOneStandingWinsOnlyWhenAheadAndEveryoneOutGoesToTheBest) {
    constexpr PlayerColor B = PlayerColor::Blue, R = PlayerColor::Red, G = PlayerColor::Green, Y = PlayerColor::Yellow,
                          None = PlayerColor::None;
    using S = StacksStanding;
    struct Case {
        std::vector<S> Standings;
        std::optional<PlayerColor> OnScore, AllOut;
    };
    const std::vector<Case> cases = {
        {{{B, 3, true}, {R, 5, true}}, std::nullopt, std::nullopt},          // both still stack
        {{{B, 8, true}, {R, 7, false}}, B, std::nullopt},                    // the survivor passes 7
        {{{B, 7, true}, {R, 7, false}}, std::nullopt, std::nullopt},         // level: one more drop
        {{{B, 7, false}, {R, 7, false}}, std::nullopt, None},                // that drop missed: a draw
        {{{B, 5, false}, {R, 9, false}, {G, 9, false}}, std::nullopt, None}, // a shared best
        {{{B, 12, false}, {R, 9, false}, {G, 10, false}}, std::nullopt, B},  // out first, still the best
        {{{B, 2, false}, {R, 9, false}, {G, 10, true}, {Y, 4, false}}, G, std::nullopt},
        {{{B, 2, false}, {R, 11, false}, {G, 10, true}, {Y, 4, false}}, std::nullopt, std::nullopt},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(StacksGameController::WinnerOnScore(cases[i].Standings), cases[i].OnScore) << "case " << i;
        EXPECT_EQ(StacksGameController::WinnerWhenAllOut(cases[i].Standings), cases[i].AllOut) << "case " << i;
    }
}

} // namespace
