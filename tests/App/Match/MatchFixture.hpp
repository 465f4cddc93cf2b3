#pragma once
// A match on real frames: the shared art, the app's rules over a fresh save store, the match's dialogs installed,
// and a small game registered whose scene is the standard skeleton with nothing of its own but a record of when it
// was told to start. Tests start it through the match flow, as Play does, and press its buttons where they show.
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Games/Contract/MatchScene.hpp"
#include "App/Match/MatchTemplates.hpp"
#include "App/Meta/MetaFeatures.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Screen.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Support/AppFixture.hpp"

#include <memory>

namespace MatchTest {

using namespace Engine;
using namespace Zintworks::Duomino;

inline int startedCount = 0;

class MatchFixture : public TestSupport::AppFixture {
protected:
    static constexpr const char* GameId = "SOS";
    static constexpr const char* HomeScene = "HomeScene";

    static void SetUpTestSuite() {
        Assets::SetRoot(DUOMINO_BUILT_ASSETS);
        shared_ = std::make_unique<Assets::SetHandle>(Assets::Load("shared"));
        static const bool registered = [] {
            Meta::Install(); // the features' remote defaults, and the match's dialogs
            GameData game;
            game.Id = GameId;
            game.GameName = "Fixture";
            game.SceneName = "FixtureMatch";
            game.LeaguesSceneName = "FixtureLeagues";
            game.Standard2PlayerSupported = game.Standard3PlayerSupported = game.Standard4PlayerSupported = true;
            game.StandardBotSupported = true;
            game.CountdownOnGameStart = true;
            game.Scene = [](Node& root) {
                MatchScene scene = BuildMatchScene(root);
                scene.Game->OnGameStarted.Add([] { ++startedCount; });
            };
            game.LeaguesScene = [](Node& root) { BuildLeaguesMatchScene(root); };
            AppConfig::RegisterGame(std::move(game));
            SceneManager::Register(HomeScene, [](Node& root) { root.AddChild("Home"); });
            return true;
        }();
        (void)registered;
    }
    static void TearDownTestSuite() { shared_.reset(); }

    void SetUp() override {
        Screen::Set({1080, 1920});
        AppFixture::SetUp();
        startedCount = 0;
    }
    void TearDown() override {
        Input::CancelAll();
        SceneManager::Load("TestEmpty");
        Frames(2);
        AppFixture::TearDown();
    }

    static const GameData& Fixture() { return *AppConfig::Instance().FindGameData(GameId); }
    static Game& CurrentGame() {
        Game* game = Game::Instance();
        EXPECT_NE(game, nullptr);
        return *game;
    }
    // Starts the fixture game through the match flow and lets the scene open.
    static void Start(GameMode mode) {
        FlowController::StartGame(Fixture(), mode);
        Frames(2);
    }
    // Starts and plays the countdown out.
    static void StartPlaying(GameMode mode) {
        Start(mode);
        Seconds(2.1f);
    }
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / Time::FrameSeconds + 0.5f)); }

    static Node* FindShown(const char* name) {
        Node* found = nullptr;
        SceneManager::Current().Root().Walk(false, [&](const Node& node) {
            if (node.Name() == name)
                found = const_cast<Node*>(&node);
            return !found;
        });
        return found;
    }
    // Runs frames until the named element shows, at most `seconds`.
    static bool UntilShown(const char* name, float seconds = 10) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (FindShown(name))
                return true;
            Frames(1);
        }
        return FindShown(name) != nullptr;
    }
    static Vec2 ScreenCenter(Node& node) {
        Ui::Layout::Force();
        for (Node* at = &node; at; at = at->Parent())
            if (auto* canvas = at->Get<Ui::Canvas>())
                return canvas->WorldToScreen(Ui::RectOf(node).WorldCenter());
        ADD_FAILURE() << node.Name() << " is on no canvas";
        return {-1, -1};
    }
    // A real tap where the named element shows; fails the test when nothing of that name shows.
    static void Tap(const char* name, int finger = 1) {
        Node* node = FindShown(name);
        ASSERT_NE(node, nullptr) << name << " does not show";
        const Vec2 at = ScreenCenter(*node);
        Input::Queue(finger, FingerEvent::Down, at);
        Frames(1);
        Input::Queue(finger, FingerEvent::Up, at);
        Frames(1);
    }

    static inline std::unique_ptr<Assets::SetHandle> shared_;
};

} // namespace MatchTest
