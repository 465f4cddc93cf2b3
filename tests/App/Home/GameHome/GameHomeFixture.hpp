#pragma once
// The whole app through the headless driver, opened on a small home scene of its own: a canvas and a scene context,
// on which a test opens the game home screen as the home list does. The test games are registered before the app
// starts, as the catalog registers real ones.
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Home/GameHome/GameHomeScreen.hpp"
#include "App/Meta/Leagues/LeaguesDifficultyConfig.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Device/Services.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Build.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Support/ScratchName.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace GameHomeTest {

using namespace Zintworks::Duomino;

inline const std::string HomeStandIn = "GameHomeTestHome";

// A game whose scenes only mark that they opened.
inline GameData TestGame(const std::string& id) {
    GameData game;
    game.Id = id;
    game.GameName = "Test Game";
    game.SceneName = id + "Scene";
    game.Scene = [](Engine::Node& root) { root.AddChild("MatchRoot"); };
    game.LeaguesSceneName = id + "LeaguesScene";
    game.LeaguesScene = [](Engine::Node& root) { root.AddChild("MatchRoot"); };
    game.Standard2PlayerSupported = game.StandardBotSupported = true;
    game.LeaguesDifficultyDefault = [] {
        return Engine::Json(Leagues::LeaguesDifficultyConfig::MakeLadder({})).dump();
    };
    game.ThumbAccentColor = Engine::Ui::Theme::Blue.Face;
    return game;
}

// Registers a test game once per process.
inline const GameData* Register(GameData game) {
    if (const GameData* found = AppConfig::Instance().FindGameData(game.Id))
        return found;
    return AppConfig::RegisterGame(std::move(game));
}

class GameHomeFlow : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneManager::Register(HomeStandIn, [](Engine::Node& root) {
            auto& camera = root.AddChild("Camera").Add<Engine::Camera>();
            camera.HalfHeight = 5;
            camera.Background = Engine::Ui::Theme::Paper;
            Engine::Node& canvas = Engine::Ui::CanvasRoot(root, {.Safe = false});
            Engine::Ui::Label(canvas, "Home", {.Color = Engine::Ui::Theme::Ink});
            Engine::Node& dialogs = canvas.AddChild("Dialogs");
            Engine::Ui::RectOf(dialogs).Fill();
            auto& context = root.AddChild("SceneContext").Add<SceneContext>();
            context.DialogsParent = dialogs;
        });
    }
    void TearDown() override {
        driver.reset();
        // The services' stand-ins go with the app, while the log they write to is still there (at process exit the
        // log's state may go first).
        Engine::Device::Services::Install({});
        if (!remoteFile.empty())
            std::filesystem::remove(remoteFile);
    }

    // Starts the app with these options and opens the stand-in home once the loading scene is done.
    void Start(Platform::DriverOptions options = {}) {
        // The remote service's stand-in reads what it delivers from a file.
        if (!options.Remote.is_null() && options.RemoteFile.empty()) {
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            remoteFile = std::filesystem::temp_directory_path() /
                         ("duomino-gamehome-" + TestSupport::ProcessTag() + "-" + test->name() + ".json");
            std::ofstream(remoteFile) << options.Remote.dump();
            options.RemoteFile = remoteFile.string();
        }
        driver = std::make_unique<Platform::Driver>(options);
        driver->Wait(4);
        Engine::SceneManager::Load(HomeStandIn);
        ASSERT_TRUE(driver->UntilScene(HomeStandIn, 5));
        // What the app's start logged is the start's own affair; the tests read what these screens log.
        startLog = driver->TakeLog();
    }
    // Opens the stand-in home again (a fresh scene).
    void GoHome() {
        Engine::SceneManager::Load(HomeStandIn);
        driver->RunFrames(2);
        ASSERT_EQ(driver->SceneName(), HomeStandIn);
    }
    GameHomeScreen* Open(const GameData& game, GameMode mode) {
        Screens::Call("ShowGameHome", Screens::ShowGameHome, game, mode);
        driver->Wait(0.4);
        SceneContext* context = SceneContext::Instance();
        return context && context->GameHomeScreen ? context->GameHomeScreen->Get<GameHomeScreen>() : nullptr;
    }
    // The game's home in bot mode and its Play pressed: the bot level dialog shows.
    void OpenBotLevel(const GameData& game) {
        Open(game, GameMode::StandardBot);
        driver->TapNode("PlayButton");
        driver->Wait(0.3);
    }
    std::optional<Platform::ScreenNode> Find(const std::string& name) const { return driver->FindNode(name); }
    bool Shows(const std::string& name) const { return Find(name).has_value(); }
    // Drags finger 0 from one point to another over `steps` frames.
    void Drag(Engine::Vec2 from, Engine::Vec2 to, int steps = 8) {
        driver->Touch(0, Engine::FingerEvent::Down, from);
        driver->RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            driver->Touch(0, Engine::FingerEvent::Move, from + (to - from) * (static_cast<float>(i) / steps));
            driver->RunFrames(1);
        }
        driver->Touch(0, Engine::FingerEvent::Up, to);
        driver->RunFrames(1);
    }
    // No error in the log, but for lines containing `allowed`.
    void ExpectNoErrors(const std::string& allowed = {}) {
        for (const auto& line : driver->TakeLog())
            if (allowed.empty() || line.Text.find(allowed) == std::string::npos) {
                EXPECT_NE(line.Level, "error") << line.Text;
            }
    }

    std::unique_ptr<Platform::Driver> driver;
    std::filesystem::path remoteFile;
    std::vector<Platform::LogLine> startLog;
};

} // namespace GameHomeTest

#include "App/Home/GameHome/CustomizationDialogs.hpp"
#include "App/Home/GameHome/HowToPlay.hpp"
#include "Engine/Assets/Assets.hpp"

namespace GameHomeTest {

// The stored theme of the rich test game.
inline PersistedValue<std::string>& StoredTheme() {
    static PersistedValue<std::string> theme("GH_RICH_THEME", "PAPER");
    return theme;
}

// A game with three slides (the second a video), and a direct-buy theme of three values, two of them locked.
inline GameData RichGame() {
    GameData game = TestGame("GH_RICH");
    game.GameName = "Rich Game";
    game.Thumbnail = "Fellow";
    game.HowToPlaySlides = [](Engine::Node& parent) -> Engine::Node& {
        HowToPlay::VideoSpec video;
        video.Frames = {"Pip1", "Pip2", "Pip3", "Pip4"};
        video.FramesPerSecond = 4;
        video.StartTime = 0.25;
        video.StopTime = 0.75;
        return HowToPlay::BuildSlides(parent, {{.Picture = "Fellow", .Sentence = "Take turns."},
                                               {.Video = video, .Sentence = "Line up three."},
                                               {.Picture = "Trophy",
                                                .Sentence = "First back over the line wins the round. Five "
                                                            "tracks, each its own drive."}});
    };
    CustomizationData theme;
    theme.Id = "GH_RICH_THEME";
    theme.Color = Engine::Ui::Theme::Green.Face;
    theme.DirectBuyEnabled = true;
    theme.Customizations = {{.Id = "PAPER", .LabelText = "Paper", .Background = "Card"},
                            {.Id = "GOLD", .LabelText = "Gold", .Background = "Medal", .CanBeReward = true},
                            {.Id = "STAR", .LabelText = "Star", .Background = "Star", .CanBeReward = true}};
    UseStandardCustomization(theme, {.Title = "THEME", .Stored = StoredTheme, .DefaultId = "PAPER"});
    game.Customizations.push_back(std::move(theme));
    return game;
}

} // namespace GameHomeTest
