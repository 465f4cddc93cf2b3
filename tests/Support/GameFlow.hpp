#pragma once
// What a game's flow test stands on: a whole app through the headless driver, launched fresh as a new player's is,
// the first visit's question answered by touch, and at the end no error in its log. Each case is a fresh app.
#include "App/Core/Persistence.hpp"
#include "App/Match/Game.hpp"
#include "Engine/Device/Services.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Support/HomeListNavigation.hpp"
#include "Support/ScratchName.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace TestSupport {

class GameFlow : public ::testing::Test {
protected:
    // `name` names the test's screenshots and its remote file.
    explicit GameFlow(std::string name) : name_(std::move(name)) {}

    void TearDown() override {
        if (driver)
            for (const Platform::LogLine& line : driver->TakeLog()) {
                EXPECT_NE(line.Level, "error") << line.Text;
            }
        driver.reset();
        // The services' stand-ins go now, while the log they detach from is still there; left to the process's exit,
        // the crash reporter would detach from a log already destroyed.
        Engine::Device::Services::Install({});
        if (!remoteFile_.empty())
            std::filesystem::remove(remoteFile_);
    }

    // `options` with `remote` as what the remote-configuration service delivers (a file of this process's own).
    Platform::DriverOptions WithRemote(Platform::DriverOptions options, const nlohmann::json& remote) {
        remoteFile_ =
            std::filesystem::temp_directory_path() / (name_ + "-remote-" + TestSupport::ProcessTag() + ".json");
        std::ofstream(remoteFile_) << remote.dump();
        options.Remote = remote;
        options.RemoteFile = remoteFile_.string();
        return options;
    }

    // Whether the first visit's More is opened for any mode but two players, or only for a mode not shown without it.
    enum class More { ForAnyOtherMode, WhenHidden };

    // A first launch with the mode picked in the first visit's dialog ("TwoPlayerButton", "LeaguesButton", or one
    // behind its More) and the list's pointer dismissed.
    void Launch(const Platform::DriverOptions& options, const std::string& modeButton,
                More more = More::ForAnyOtherMode) {
        driver = std::make_unique<Platform::Driver>(options);
        ASSERT_TRUE(driver->UntilScene("HomeScene", 20));
        ASSERT_TRUE(driver->UntilNode("TwoPlayerButton", 3));
        driver->Wait(0.6);
        if (modeButton != "TwoPlayerButton" && (more == More::ForAnyOtherMode || !HasNode(modeButton))) {
            driver->TapNode("MoreButton");
            driver->Wait(0.6);
        }
        driver->TapNode(modeButton);
        driver->Wait(2);
        DismissOnboarding(*driver);
    }

    // The home's own prompts (the daily spin, the rating question, what's new) may open on a visit: answer them.
    void CloseHomeOffers() { CloseHomePrompts(*driver); }

    // From the home list to the game's home: its tile scrolled into view and tapped; a game that comes locked is
    // unlocked by touch in the dialog the tile opens, and its tile tapped again when the list is back.
    void OpenGame(const std::string& title, const std::string& gameId) {
        ASSERT_TRUE(TestSupport::ScrollToTile(*driver, title)) << "the tile of " << title << " on the home list";
        driver->Wait(1);
        const auto tile = TestSupport::WholeTile(*driver, title);
        ASSERT_TRUE(tile);
        driver->Tap(tile->Rect.Center());
        driver->Wait(1);
        if (Shows("UnlockButton")) {
            Shot("unlock");
            driver->TapNode("UnlockButton");
            driver->Wait(1.5);
            ASSERT_TRUE(Zintworks::Duomino::GamesPersistence::Get(gameId).IsUnlocked.Value()) << "unlocked by touch";
            CloseHomeOffers();
            if (!Shows("PlayButton")) {
                ASSERT_TRUE(TestSupport::OpenGameFromHomeList(*driver, title));
            }
        }
        ASSERT_TRUE(driver->UntilNode("PlayButton", 3));
    }

    // From the game's home into the match: its Play, then Play on what opens before the match (the bot's level, the
    // slides of a first match, a pre-start dialog's way on with the saved choices) until `scene` runs.
    void PlayToMatch(const std::string& scene) {
        driver->TapNode("PlayButton");
        driver->Wait(0.8);
        for (int step = 0; step < 5 && driver->SceneName() != scene; ++step) {
            for (const char* button : {"ContinueButton", "PlayButton"})
                if (Shows(button)) {
                    Shot("before-match-" + std::to_string(step));
                    driver->TapNode(button);
                    break;
                }
            driver->Wait(0.8);
        }
        ASSERT_TRUE(driver->UntilScene(scene, 4)) << "in " << driver->SceneName();
    }

    // Waits for the match's result, closing the app's interstitial as a player does, and checks its title, read at
    // once or, with `within`, once it has shown in that time. `context` goes with each failure.
    void ExpectResult(const std::string& title, const std::string& context = {}, double within = 0) {
        for (int tries = 0; tries < 40 && !Shows("RematchButton"); ++tries) {
            if (Shows("Close"))
                driver->TapNode("Close");
            driver->Wait(0.5);
        }
        if (!driver->UntilNode("RematchButton", 6)) {
            Shot("no-result");
            std::string tappable;
            for (const auto& node : driver->Nodes())
                if (node.Tappable)
                    tappable += " " + node.Path;
            FAIL() << context << " no result in " << driver->SceneName() << "; tappable:" << tappable;
        }
        driver->Wait(1.5);
        EXPECT_TRUE(ShowsText(title) || (within > 0 && driver->UntilText(title, within)))
            << context << " the result reads " << title;
    }

    // Rematch from the result, closing the app's interstitial as a player does; returns once `scene` runs again and
    // `fresh` says its match is a new one.
    void Rematch(const std::string& scene, const std::function<bool()>& fresh) {
        driver->TapNode("RematchButton");
        for (int tries = 0; tries < 40; ++tries) {
            driver->Wait(0.5);
            if (Shows("Close")) {
                driver->TapNode("Close");
                continue;
            }
            if (driver->SceneName() == scene && fresh())
                return;
        }
        FAIL() << "no new match after the rematch";
    }

    // The running scene's first component of that type, or none.
    template <class T>
    static T* InScene() {
        return Engine::SceneManager::Current().Root().GetInChildren<T>();
    }

    // A screenshot named after the test, when DUOMINO_SHOT_DIR asks for them.
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("DUOMINO_SHOT_DIR"))
            driver->Shot(std::string(dir) + "/" + name_ + "-" + name + ".png");
    }

    // The shown node of that name, or inside one (a container shows through its parts); a tappable one first.
    std::optional<Platform::ScreenNode> Find(const std::string& name) const {
        std::optional<Platform::ScreenNode> found;
        for (const auto& node : driver->Nodes())
            if (node.Name == name || node.Path.find("/" + name + "/") != std::string::npos)
                if (!found || (node.Tappable && !found->Tappable))
                    found = node;
        return found;
    }
    bool Shows(const std::string& name) const { return Find(name).has_value(); }
    // Whether a match is running: started, and not paused or over.
    static bool MatchRunning() {
        const auto* game = Zintworks::Duomino::Game::Instance();
        return game && game->State() == Zintworks::Duomino::GameState::Started;
    }
    // Back into a running match from wherever random fingers left it (the slides, the pause, a dialog, a result still
    // arriving): one tap on the way in at a time, until a match runs in `scene`.
    bool BackIntoPlay(const std::string& scene, int seconds = 12) {
        for (int second = 0; second < seconds && !(driver->SceneName() == scene && MatchRunning()); ++second) {
            for (const char* button : {"PlayButton", "ResumeButton", "RematchButton", "Close"})
                if (Shows(button)) {
                    driver->TapNode(button);
                    break;
                }
            driver->Wait(1);
        }
        return driver->SceneName() == scene && MatchRunning();
    }
    bool ShowsText(const std::string& text) const {
        for (const auto& node : driver->Nodes())
            if (node.Text == text)
                return true;
        return false;
    }

    std::unique_ptr<Platform::Driver> driver;

private:
    bool HasNode(const std::string& name) const { return GameFlow::Shows(name); }

    std::string name_;
    std::filesystem::path remoteFile_;
};

} // namespace TestSupport
