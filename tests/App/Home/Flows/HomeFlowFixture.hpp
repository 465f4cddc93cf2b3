#pragma once
// The whole app through the headless driver with a small collection of test games (their ids are the test's own, so
// the real catalog never clashes with them) and a home list document that names them. The games' scenes are plain
// screens named after the game. Screens the home opens but does not own (the game home, the unlock dialog, the
// how-to-play) are recorders, so a test reads what was asked for.

#include "App/Core/AppConfig.hpp"
#include "App/Core/Persistence.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Device/Services.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Build.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Support/ScratchName.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace HomeFlow {

using namespace Engine;
using Zintworks::Duomino::AppConfig;
using Zintworks::Duomino::GameData;
using Zintworks::Duomino::GameMode;
using Zintworks::Duomino::Screens;

struct TestGame {
    const char* Id;
    const char* Name;
    const char* Picture;
    const char* Accent;
    bool Two, Three, Four, Bot, Leagues;
};

// Every mode is met by some game, one game has every mode, and one supports three and four players only.
inline constexpr TestGame Games[] = {
    {"TEST_TILES", "Tiles", "Gem", "#2FC56F", true, true, true, true, true},
    {"TEST_RACE", "Race", "Trophy", "#FF8A2B", true, false, true, false, false},
    {"TEST_DUEL", "Duel", "Medal", "#2F8CFF", true, false, false, true, true},
    {"TEST_LOCKED", "Vault", "Crown", "#FFC22E", true, true, false, false, false},
    {"TEST_SOON", "Soon", "Star", "#FF4D5E", true, false, false, false, false},
    {"TEST_PARTY", "Party", "Fellow", "#7B5CFF", false, true, true, false, false},
};

inline void BuildGameScene(Node& root, const std::string& name) {
    auto& camera = root.AddChild("Camera").Add<Camera>();
    camera.HalfHeight = Ui::Canvas::MenuHalfHeight;
    Node& safe = Ui::CanvasRoot(root);
    Ui::Label(safe, name, {.Color = Ui::Theme::Light});
}

inline void RegisterTestGames() {
    static const bool done = [] {
        for (const TestGame& game : Games) {
            GameData data;
            data.Id = game.Id;
            data.GameName = game.Name;
            data.Thumbnail = game.Picture;
            data.ThumbAccentColor = Color::Hex(game.Accent);
            data.ThumbTitleLightColor = true;
            data.SceneName = std::string(game.Id) + "_SCENE";
            const std::string scene = data.SceneName;
            data.Scene = [scene](Node& root) { BuildGameScene(root, scene); };
            if (game.Leagues) {
                data.LeaguesSceneName = std::string(game.Id) + "_LEAGUES";
                const std::string leagues = data.LeaguesSceneName;
                data.LeaguesScene = [leagues](Node& root) { BuildGameScene(root, leagues); };
            }
            data.Standard2PlayerSupported = game.Two;
            data.Standard3PlayerSupported = game.Three;
            data.Standard4PlayerSupported = game.Four;
            data.StandardBotSupported = game.Bot;
            data.IsComingSoon = std::string(game.Id) == "TEST_SOON";
            AppConfig::RegisterGame(std::move(data));
        }
        return true;
    }();
    (void)done;
}

// The home list the tests see: two categories of test games, one naming nothing built, and the special modes.
inline Json HomeListDocument() {
    return Json::parse(R"({
      "DefaultCategories": [
        {"Name": "Party Picks", "GameIds": ["TEST_TILES", "TEST_RACE", "TEST_LOCKED", "TEST_SOON", "TEST_PARTY"]},
        {"Name": "Nothing Built", "GameIds": ["NO_SUCH_GAME"]},
        {"Name": "Duels", "GameIds": ["TEST_DUEL", "NO_SUCH_GAME", "TEST_TILES"]},
        {"Name": "Special Modes", "SpecialGameModeIds": ["ARCADE_TOURNAMENT"]}
      ],
      "GameModeOverrides": {
        "Leagues": [{"Name": "Ranked", "GameIds": ["TEST_DUEL", "TEST_TILES", "TEST_RACE"]}]
      }
    })");
}

struct Opened {
    std::string GameId;
    GameMode Mode = GameMode::None;
};

class HomeFlowTest : public ::testing::Test {
protected:
    std::vector<Opened> gameHomes;
    std::vector<std::string> unlocks;
    // The game home and unlock screens are recorders unless a test wants the real ones.
    bool recordScreens = true;

    // Starts the app with the test games and `remote` on top of the home list document; `before` writes the player's
    // data before the first frame. Runs until the home scene shows.
    void Start(Json remote = Json::object(), std::function<void(Platform::Driver&)> before = {},
               Platform::DriverOptions options = {}) {
        RegisterTestGames();
        if (!remote.contains("HOME_LIST_CONFIG"))
            remote["HOME_LIST_CONFIG"] = HomeListDocument();
        // The daily wheel opens over the home by itself; these tests leave it out.
        if (!remote.contains("DAILY_SPIN_CONFIG"))
            remote["DAILY_SPIN_CONFIG"] = {{"Enabled", false}};
        static std::atomic<int> counter{0};
        remoteFile_ = std::filesystem::temp_directory_path() /
                      ("home-flow-remote-" + TestSupport::ProcessTag() + "-" + std::to_string(counter++) + ".json");
        std::ofstream(remoteFile_) << remote.dump();
        options.RemoteFile = remoteFile_.string();
        options.Remote = remote;
        driver = std::make_unique<Platform::Driver>(options);
        // The what's-new dialog presents the hammer game; a stand-in until the collection has it.
        if (!AppConfig::Instance().FindGameData("HAMMER_HIT")) {
            GameData hammer;
            hammer.Id = "HAMMER_HIT";
            hammer.GameName = "Hammer Hit";
            hammer.Thumbnail = "Trophy";
            hammer.SceneName = "HAMMER_HIT_TEST_SCENE";
            hammer.Scene = [](Node& root) { BuildGameScene(root, "HAMMER_HIT_TEST_SCENE"); };
            hammer.Standard2PlayerSupported = true;
            AppConfig::RegisterGame(std::move(hammer));
        }
        if (recordScreens) {
            Screens::ShowGameHome = [this](const GameData& game, GameMode mode) {
                gameHomes.push_back({game.Id, mode});
            };
            Screens::ShowUnlockGame = [this](const GameData& game) { unlocks.push_back(game.Id); };
        }
        if (before)
            before(*driver);
        ASSERT_TRUE(driver->UntilScene("HomeScene", 20));
        driver->Wait(0.6);
    }
    void TearDown() override {
        if (driver) {
            for (const Platform::LogLine& line : driver->TakeLog())
                EXPECT_NE(line.Level, "error") << line.Text;
        }
        driver.reset();
        // The driver leaves its service stand-ins installed; they go now, while the log they write to still exists
        // (at exit it would be gone first).
        Engine::Device::Services::Install({});
        if (recordScreens) {
            Screens::ShowGameHome = nullptr;
            Screens::ShowUnlockGame = nullptr;
        }
        std::error_code ignored;
        std::filesystem::remove(remoteFile_, ignored);
    }

    // Chooses a mode in the first visit's dialog, waits for the icon's flight to end and, at the first visit of an
    // installation, taps the onboarding's frame away.
    void ChooseMode(const char* button, bool dismissOnboarding = true) {
        ASSERT_TRUE(driver->UntilNode(button, 2));
        driver->Wait(0.5);
        driver->TapNode(button);
        driver->Wait(1.6);
        if (dismissOnboarding && Shows("OnboardingMessage")) {
            // Inside the frame's left edge, left of the first thumbnail, so that the tap opens nothing.
            std::optional<Platform::ScreenRect> frame;
            for (const auto& node : driver->Nodes())
                if (node.Name == "OnboardingFocusFrame")
                    frame = node.Rect;
            ASSERT_TRUE(frame);
            driver->Tap({frame->X + 6, frame->Center().y});
            driver->Wait(0.4);
            ASSERT_FALSE(Shows("OnboardingMessage"));
        }
    }

    bool Shows(const std::string& name) const {
        for (const auto& node : driver->Nodes())
            if (node.Name == name || node.Path.find("/" + name + "/") != std::string::npos)
                return true;
        return false;
    }
    // The texts of the visible nodes with this name, top to bottom as drawn.
    std::vector<std::string> Texts(const std::string& pathPart) const {
        std::vector<std::string> texts;
        for (const auto& node : driver->Nodes())
            if (node.Path.find(pathPart) != std::string::npos && !node.Text.empty())
                texts.push_back(node.Text);
        return texts;
    }
    std::vector<Platform::EventSent> Events(const std::string& name) {
        std::vector<Platform::EventSent> found;
        for (Platform::EventSent& event : driver->TakeEvents())
            if (event.Name == name)
                found.push_back(std::move(event));
        return found;
    }
    // The centre of the first visible node whose path holds `pathPart` and whose text is `text` (any when empty).
    std::optional<Vec2> Centre(const std::string& pathPart, const std::string& text = {}) const {
        for (const auto& node : driver->Nodes())
            if (node.Path.find(pathPart) != std::string::npos && (text.empty() || node.Text == text))
                return node.Rect.Center();
        return std::nullopt;
    }
    // Screenshots at three screen shapes when DUOMINO_SHOT_DIR is set; pictures are for people to look at.
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("DUOMINO_SHOT_DIR"))
            driver->Shot(std::string(dir) + "/" + name + ".png");
    }

    // What the remote service delivers from now on (it reads the file again when the app fetches).
    void WriteRemote(const Json& remote) const { std::ofstream(remoteFile_) << remote.dump(); }

    std::unique_ptr<Platform::Driver> driver;

private:
    std::filesystem::path remoteFile_;
};

} // namespace HomeFlow
