// The match on real frames by real touches, without the shell: the dice and their taps, the auto-roll switch, discs
// that share a square or whose touch areas overlap, and taps that must do nothing. The dice are rehearsed (each
// roll's number is set before it rolls).
#include "App/Games/Ludo/LudoGameController.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Core/Screen.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Render/Camera.hpp"
#include "Support/BuiltAssets.hpp"
#include "Support/EngineFixture.hpp"

#include <cmath>
#include <memory>

using namespace Engine;
using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Ludo;

namespace {

constexpr PlayerColor B = PlayerColor::Blue, R = PlayerColor::Red;

class LudoControllerTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::Set({1080, 1920});
        Assets::SetRoot(TestSupport::BuiltAssets());
        shared_ = std::make_unique<Assets::SetHandle>(Assets::Load("shared"));
        own_ = std::make_unique<Assets::SetHandle>(Assets::Load("Ludo"));
        Root().AddChild("Camera").Add<Camera>().HalfHeight = 5;
    }
    void TearDown() override {
        Input::CancelAll();
        Frames(2);
        SceneManager::Load("TestEmpty");
        Frames(1);
        own_.reset();
        shared_.reset();
        EngineFixture::TearDown();
    }

    // Two players, Blue to roll first.
    LudoGameController& Start(GameMode mode = GameMode::Standard2Player) {
        LudoGameController* made = nullptr;
        {
            Wiring wiring;
            Node& world = Root().AddChild("World");
            auto& controller = world.Add<LudoGameController>();
            controller.Board = world.AddChild("Board").Add<LudoBoard>();
            for (int base = 0; base < BASE_COUNT; ++base) {
                const Vec2 corner = controller.Board->BaseCentre(base);
                const float sx = corner.x < 0 ? -1.0f : 1.0f, sy = corner.y < 0 ? -1.0f : 1.0f;
                controller.DieButtons[static_cast<std::size_t>(base)] = LudoDieButton::Build(
                    world, LudoBoardRules::Standard().GetColorByBase(base), {sx * 1.85f, sy * 3.7f}, sy > 0, -sx);
            }
            controller.State = [this] { return state; };
            controller.Seat(mode, PlayerColor::None);
            made = &controller;
        }
        Frames();
        made->StartGame();
        // Whoever was drawn first, Blue is to roll: the others pass with a 1.
        for (int i = 0; i < 4 && made->CurrentPlayer() != B; ++i) {
            Roll(*made, made->CurrentPlayer(), 1);
            Frames(40);
        }
        EXPECT_EQ(made->CurrentPlayer(), B);
        return *made;
    }

    static Vec2 Pixels(Vec3 world) { return Camera::Main()->WorldToScreen(world); }
    void TapAt(Vec3 world) {
        Input::Queue(9, FingerEvent::Down, Pixels(world));
        Frames();
        Input::Queue(9, FingerEvent::Up, Pixels(world));
        Frames();
    }
    void Roll(LudoGameController& controller, PlayerColor player, int number) {
        LudoDieButton& button = *controller.GetDieButtonByColor(player);
        button.Die->NumbersToRoll = {number};
        TapAt(button.GetNode().WorldPosition());
        Frames(30); // the roll's 0.42 s
    }
    Coord At(LudoGameController& controller, int disc) { return controller.Match()->Discs()[disc].At; }
    Vec3 DiscPosition(LudoGameController& controller, int disc) {
        return controller.Board->DiscAt(disc)->GetNode().WorldPosition();
    }
    // Taps a disc and lets its move play out (every step, and the pause after).
    void TapDiscAndWait(Vec3 at) {
        TapAt(at);
        Frames(150);
    }

    GameState state = GameState::Started;

private:
    std::unique_ptr<Assets::SetHandle> shared_, own_;
};

TEST_F(LudoControllerTest, OverlappingDiscsGoToTheNearestAndAtEqualDistanceToTheLaterOne) {
    LudoGameController& c = Start();
    const Coord start = LudoBoardRules::GetStart(1);
    // Two sixes bring discs 0 and 1 out onto the start square, then a 1.
    Roll(c, B, 6);
    TapDiscAndWait(DiscPosition(c, 0));
    Roll(c, B, 6);
    TapDiscAndWait(DiscPosition(c, 1));
    ASSERT_EQ(At(c, 0), start);
    ASSERT_EQ(At(c, 1), start);
    Roll(c, B, 1);
    ASSERT_EQ(c.Phase(), LudoTurnPhase::WaitingForMove);
    // Both stand at one place: the release reported later in the frame wins.
    TapDiscAndWait(DiscPosition(c, 0));
    const Coord next = LudoBoardRules::Standard().GetNextSquare(start, 1);
    EXPECT_EQ(At(c, 1), next);
    EXPECT_EQ(At(c, 0), start);
    Roll(c, R, 1); // Red passes
    Frames(40);
    // Now a square apart, their touch areas overlap: a touch a little off disc 0, inside both areas, moves disc 0
    // though disc 1's release is reported later.
    Roll(c, B, 6);
    ASSERT_EQ(c.Phase(), LudoTurnPhase::WaitingForMove);
    const Vec3 first = DiscPosition(c, 0), second = DiscPosition(c, 1);
    ASSERT_LT(glm::length(first - second), 0.5f);
    TapDiscAndWait(first + (second - first) * 0.3f);
    EXPECT_NE(At(c, 0), start);
    EXPECT_EQ(At(c, 1), next);
}

TEST_F(LudoControllerTest, TapsOffTheTurnOnUnmarkedDiscsOrDuringTheRollDoNothing) {
    LudoGameController& c = Start();
    // During the roll: neither a disc nor the die again.
    LudoDieButton& blue = *c.GetDieButtonByColor(B);
    blue.Die->NumbersToRoll = {6, 5};
    TapAt(blue.GetNode().WorldPosition());
    ASSERT_TRUE(blue.Die->IsRolling());
    TapAt(DiscPosition(c, 0));
    TapAt(blue.GetNode().WorldPosition());
    Frames(30);
    EXPECT_EQ(blue.Die->NumbersToRoll.size(), 1u) << "one roll";
    EXPECT_EQ(c.Phase(), LudoTurnPhase::WaitingForMove);
    // Red's discs and a paused match take no tap.
    TapAt(DiscPosition(c, 4));
    state = GameState::Paused;
    TapAt(DiscPosition(c, 2));
    Frames(60);
    EXPECT_EQ(c.Phase(), LudoTurnPhase::WaitingForMove);
    for (int d = 0; d < 8; ++d)
        EXPECT_TRUE(LudoBoardRules::IsBaseSquare(At(c, d))) << d;
    state = GameState::Started;
    TapDiscAndWait(DiscPosition(c, 2));
    EXPECT_EQ(At(c, 2), LudoBoardRules::GetStart(1));
    // A 1 now: the discs at home are not marked, and a tap on one does nothing; the one out moves by itself.
    blue.Die->NumbersToRoll = {1};
    Roll(c, B, 1);
    Frames(60);
    EXPECT_NE(At(c, 2), LudoBoardRules::GetStart(1)) << "a lone movable disc moves by itself";
    EXPECT_EQ(c.CurrentPlayer(), R);
    TapAt(DiscPosition(c, 0));
    Frames(60);
    EXPECT_TRUE(LudoBoardRules::IsBaseSquare(At(c, 0)));
}

TEST_F(LudoControllerTest, AutoRollRollsEachTurnAndTheExtraOneAndThePlayerStillChooses) {
    LudoGameController& c = Start();
    LudoDieButton& red = *c.GetDieButtonByColor(R);
    // Off its turn Red's die is the switch.
    TapAt(red.GetNode().WorldPosition());
    ASSERT_TRUE(red.AutoRollActivated());
    EXPECT_TRUE(red.AutoRollOn->ActiveSelf());
    red.Die->NumbersToRoll = {6, 6, 2};
    Roll(c, B, 3); // Blue passes: Red's turn rolls by itself
    Frames(60);
    ASSERT_EQ(c.CurrentPlayer(), R);
    EXPECT_EQ(c.Phase(), LudoTurnPhase::WaitingForMove) << "a 6 with four at home: Red chooses";
    TapDiscAndWait(DiscPosition(c, 4));
    Frames(40);
    EXPECT_EQ(c.Phase(), LudoTurnPhase::WaitingForMove) << "the extra roll came by itself";
    TapDiscAndWait(DiscPosition(c, 5));
    Frames(40);
    EXPECT_TRUE(red.Die->NumbersToRoll.empty());
    EXPECT_EQ(c.Phase(), LudoTurnPhase::WaitingForMove) << "a 2 with two discs out: Red chooses";
}

TEST_F(LudoControllerTest, DiscsSharingASquareSpreadRoundItAndShrink) {
    LudoGameController& c = Start();
    for (int disc : {0, 1, 2}) {
        Roll(c, B, 6);
        TapDiscAndWait(DiscPosition(c, disc));
    }
    const Coord start = LudoBoardRules::GetStart(1);
    ASSERT_EQ(c.Match()->DiscsAt(start).size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const LudoDisc& disc = *c.Board->DiscAt(i);
        EXPECT_NEAR(disc.Anchor->LocalScale().x, std::pow(0.85f, 3.0f), 1e-4f);
        const Vec3 offset = disc.Anchor->LocalPosition();
        EXPECT_NEAR(glm::length(offset), 0.15f, 1e-4f);
        const float degrees = std::atan2(-offset.x, offset.y) * 180.0f / 3.14159265f;
        EXPECT_NEAR(std::fmod(degrees + 360.0f, 360.0f), 120.0f * static_cast<float>(i), 0.01f) << i;
    }
}

} // namespace

TEST_F(LudoControllerTest, UnderRandomTapsOnlyThePlayerToMoveHasALiveDie) {
    LudoGameController& c = Start(GameMode::Standard4Player);
    Random random(5);
    for (int frame = 0; frame < 6000; ++frame) {
        if (frame % 7 == 0) {
            const Vec3 at(random.Range(-2.8f, 2.8f), random.Range(-4.8f, 4.8f), 0);
            Input::Queue(3, FingerEvent::Down, Pixels(at));
            Frames();
            Input::Queue(3, FingerEvent::Up, Pixels(at));
        }
        Frames();
        int live = 0;
        for (PlayerColor player : c.Match()->Players())
            live += c.GetDieButtonByColor(player)->CurrentState() == LudoDieButton::State::Actived;
        for (PlayerColor player : c.Match()->Players()) {
            const LudoDieButton& button = *c.GetDieButtonByColor(player);
            ASSERT_EQ(button.Die->GetNode().ActiveSelf(), button.CurrentState() == LudoDieButton::State::Actived)
                << ToString(player) << " at frame " << frame;
        }
        ASSERT_EQ(live, 1) << "at frame " << frame;
    }
}
