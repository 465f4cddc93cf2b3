#pragma once
// A match of flappy friends on real frames, without the match shell: the two halves, the friends and the tap areas
// built as the scene builds them, the match state in the test's hands, and the results it reports.
#include "App/Games/FlappyFriends/FlappyFriends.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Storage/SaveStore.hpp"
#include "Engine/Ui/UiFixture.hpp"
#include "Support/ScratchName.hpp"
#include "Systems/DevelopmentSources.hpp"
#include "Systems/Registries.hpp"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace FlappyTest {

using namespace UiTest;
using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::FlappyFriends;

class FlappyFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Runtime::SetPhysicsEnabled(true);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + test->name();
        std::replace(name.begin(), name.end(), '/', '-');
        folder_ = std::filesystem::temp_directory_path() / ("duomino-flappy-" + TestSupport::ProcessTag() + name);
        std::filesystem::remove_all(folder_);
        std::string error;
        ASSERT_TRUE(Engine::SaveStore::Open(folder_.string(), error)) << error;
        Assets::SetRoot(DUOMINO_BUILT_ASSETS);
        shared_ = std::make_unique<Assets::SetHandle>(Assets::Load("shared"));
    }
    void TearDown() override {
        UiFixture::TearDown();
        Runtime::SetPhysicsEnabled(true);
        Physics2D::SetAutoSimulation(true);
        shared_.reset();
        Zintworks::ZintTools::RemoteConfig::StaticReset();
        Engine::SaveStore::Close();
        std::filesystem::remove_all(folder_);
    }

    // A remote source that answers the game's plain keys, with "stop when one player is left" as given.
    void UseRemote(bool stopWhenOneLeft) {
        auto remote = std::make_shared<Zintworks::ZintTools::DummyRemoteConfig>();
        remote->AddFloat(FlappyFriendsRemote::JUMP_DISTANCE, 0.5f);
        remote->AddFloat(FlappyFriendsRemote::GRAVITY_SCALE, 1.05f);
        remote->AddFloat(FlappyFriendsRemote::PLATFORM_SPEED, 1);
        remote->AddBool(FlappyFriendsRemote::STOP_GAME_WHEN_ONE_PLAYER_LEFT, stopWhenOneLeft);
        remote->AddJsonDocument(FlappyFriendsConfig::KEY, Engine::Json(FlappyFriendsConfig::GetDefault()));
        Zintworks::ZintTools::RemoteConfig::RegisterSource(remote);
    }

    FlappyFriendsGameController& Build(int players, bool bot = false, std::uint64_t courseSeed = 7) {
        courseRandom_.Seed(courseSeed);
        Node& world = SceneManager::Current().Root().AddChild("World");
        controller = &BuildPlay(world, &CanvasNode(), {.PlayerCount = players, .IsBotMode = bot});
        controller->State = [this] { return state; };
        controller->CourseRandom = &courseRandom_;
        controller->OnGameOver = [this](PlayerColor winner) {
            winners.push_back(winner);
            state = GameState::Over;
        };
        Frame();
        return *controller;
    }
    void Start() {
        state = GameState::Started;
        controller->StartGame();
    }
    void RunSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            Frame();
    }
    FlappyFriend& Friend(PlayerColor color) { return *controller->FriendOf(color); }
    FlappyFriendsInputButton* Button(PlayerColor color) {
        for (auto& button : controller->InputButtons)
            if (button && button->PlayerColor == color)
                return button.Get();
        return nullptr;
    }
    // A real tap in the middle of the player's area.
    void Tap(PlayerColor color) {
        Node& node = Button(color)->GetNode();
        const Vec2 at = canvas->WorldToScreen(node.WorldPosition());
        Input::Queue(0, FingerEvent::Down, at);
        Frame();
        Input::Queue(0, FingerEvent::Up, at);
    }
    // The pair the friend meets next in its half, as a player sees it: the next one as soon as the friend is clear of
    // the last (the bot holds on to a pair a little longer).
    FlappyFriendsPipeBlock* NextPair(FlappyFriend& friendOf) {
        auto* half = friendOf.GetNode().GetInParents<FlappyFriendsSingleGameController>();
        return half->BlockController->NextBlock(friendOf.GetNode().WorldPosition(), 0.6f);
    }

    GameState state = GameState::None;
    FlappyFriendsGameController* controller = nullptr;
    std::vector<PlayerColor> winners;

private:
    std::filesystem::path folder_;
    std::unique_ptr<Assets::SetHandle> shared_;
    Engine::Random courseRandom_;
};

} // namespace FlappyTest
