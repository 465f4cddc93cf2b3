#pragma once
// What a game's flow test stands on: a whole app through the headless driver, launched fresh as a new player's is,
// the first visit's question answered by touch, and at the end no error in its log. Each case is a fresh app.
#include "Engine/Device/Services.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Support/HomeListNavigation.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
            std::filesystem::temp_directory_path() / (name_ + "-remote-" + std::to_string(::getpid()) + ".json");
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

    // Waits for the match's result, closing the app's interstitial as a player does, and checks its title.
    void ExpectResult(const std::string& title) {
        for (int tries = 0; tries < 40 && !Shows("RematchButton"); ++tries) {
            if (Shows("Close"))
                driver->TapNode("Close");
            driver->Wait(0.5);
        }
        ASSERT_TRUE(driver->UntilNode("RematchButton", 6)) << "no result in " << driver->SceneName();
        driver->Wait(1.5);
        EXPECT_TRUE(ShowsText(title)) << "the result reads " << title;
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
