#pragma once
// The three layouts of stacks on a 1080 x 1920 screen, with the match's state in the test's hands, a fresh save
// store and the shared and the game's assets.
#include "App/Games/Stacks/Stacks.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Storage/SaveStore.hpp"
#include "Engine/Ui/UiFixture.hpp"
#include "Support/ScratchName.hpp"

#include <filesystem>
#include <memory>

#include <unistd.h>

namespace StacksTest {

using namespace UiTest;
using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Stacks;

class StacksFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ =
            std::filesystem::temp_directory_path() / ("duomino-stacks-" + TestSupport::ProcessTag() + test->name());
        std::filesystem::remove_all(folder_);
        std::string error;
        ASSERT_TRUE(Engine::SaveStore::Open(folder_.string(), error)) << error;
        Assets::SetRoot(DUOMINO_BUILT_ASSETS);
        shared_ = std::make_unique<Assets::SetHandle>(Assets::Load("shared"));
        Engine::Random::Shared().Seed(7);
    }
    void TearDown() override {
        UiFixture::TearDown();
        shared_.reset();
        Engine::SaveStore::Close();
        std::filesystem::remove_all(folder_);
    }

    // The layouts with the given mode's player count; the match starts when the test says.
    StacksGameController& Build(int players, bool bot = false) {
        Node& zones = CanvasNode().AddChild("Zones");
        Ui::RectOf(zones).Fill();
        Node& world = SceneManager::Current().Root().AddChild("World");
        StacksGameController* controller = nullptr;
        {
            Wiring wiring;
            controller = BuildPlay(world, zones, SceneManager::Current().Root()).Controller;
            controller->Match = {.State = [this] { return state; }, .PlayerCount = players, .IsBotMode = bot};
            controller->ShowLayout();
        }
        controller->OnGameOver = [this](PlayerColor winner) { results.push_back(winner); };
        Frame();
        return *controller;
    }
    // Takes down what Build made, so that the next layouts can be built in the same scene.
    void Clear() {
        SceneManager::Current().Root().FindDeep("World")->Destroy();
        CanvasNode().FindDeep("Zones")->Destroy();
        for (const char* name : {"StacksGameController", "StacksAi"})
            if (Node* node = SceneManager::Current().Root().FindDeep(name))
                node->Destroy();
        Frame();
    }
    StacksGameController& Start(int players, bool bot = false) {
        StacksGameController& controller = Build(players, bot);
        state = GameState::Started;
        controller.StartGame();
        return controller;
    }

    // The active layout's controller and tower of a colour (before the start too).
    static StackController& ControllerOf(StacksGameController& controller, PlayerColor player) {
        for (StackController* found : controller.GameWorld->GetAllInChildren<StackController>())
            if (found->Player == player)
                return *found;
        ADD_FAILURE() << "no tower for " << ToString(player);
        return *controller.GameWorld->GetInChildren<StackController>();
    }
    static Stack& StackOf(StacksGameController& controller, PlayerColor player) {
        return *ControllerOf(controller, player).GetStack();
    }
    // Runs frames until the sliding slab is within `within` of the centre on its way in.
    static void UntilNear(Stack& stack, float within, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && stack.GetDistanceToPerfectPosition() > within; ++i)
            Frame();
    }
    // A tap in the middle of the player's zone.
    void TapZone(StacksGameController& controller, PlayerColor player) {
        Node* zone = CanvasNode().FindDeep(ToString(player) + "Zone");
        for (Node* parent : {controller.Game2PZones.Get(), controller.Game3PZones.Get(), controller.Game4PZones.Get()})
            if (parent && parent->ActiveInHierarchy())
                if (Node* found = parent->FindDeep(ToString(player) + "Zone"))
                    zone = found;
        ASSERT_NE(zone, nullptr);
        const Vec2 at = canvas->WorldToScreen(zone->WorldPosition());
        Down(0, at);
        Up(0, at);
    }

    GameState state = GameState::None;
    std::vector<PlayerColor> results;

private:
    std::filesystem::path folder_;
    std::unique_ptr<Assets::SetHandle> shared_;
};

} // namespace StacksTest
