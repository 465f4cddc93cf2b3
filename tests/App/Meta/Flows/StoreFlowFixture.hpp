#pragma once
// The whole app through the headless driver, with a plain screen of its own on which the meta-game's screens open:
// a coins bar at the top, a price tag, and buttons that open the dialogs as the home and option screens do. Once the
// loading scene is done, the fixture opens that screen; the player's data starts as the test sets it.

#include "App/Core/Persistence.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Device/Services.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Build.hpp"
#include "Platform/Headless/Driver.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace StoreFlow {

using namespace Engine;
using Zintworks::Duomino::Screens;

inline constexpr const char* SceneName = "StoreFlowScene";

// A button of the test screen: its label and what it opens.
struct Opener {
    std::string Label;
    std::function<void()> Open;
};

inline std::vector<Opener>& Openers() {
    static std::vector<Opener> openers;
    return openers;
}

inline void BuildScene(Node& root) {
    auto& camera = root.AddChild("Camera").Add<Camera>();
    camera.HalfHeight = Ui::Canvas::MenuHalfHeight;
    camera.Background = Ui::Theme::Night;
    Node& safe = Ui::CanvasRoot(root);
    Node& content = safe.AddChild("Content");
    Ui::RectOf(content).Fill();
    Node& dialogs = safe.AddChild("Dialogs");
    Ui::RectOf(dialogs).Fill();
    auto& context = root.AddChild("SceneContext").Add<Zintworks::Duomino::SceneContext>();
    context.Canvas = *safe.GetInParents<Ui::Canvas>();
    context.DialogsParent = dialogs;

    Node& top = content.AddChild("Top");
    Ui::RectOf(top).SetAnchor(Ui::Anchor::FillTop);
    Ui::RectOf(top).SetHeight(200);
    Node& bar = Screens::CreateCoinsBar(top, true);
    Ui::Place(bar, Ui::Anchor::Left, {48, 0});

    Node& column = Ui::Column(content, {.Spacing = 30});
    Ui::Place(column, Ui::Anchor::Center);
    Screens::CreatePriceTag(column, 1000).SetName("PriceTag");
    for (const Opener& opener : Openers()) {
        Ui::Button& button = Ui::TextButton(column, opener.Label, Ui::Style::Secondary, {.Width = 640});
        button.OnClick = opener.Open;
    }
}

class StoreFlowTest : public ::testing::Test {
protected:
    // Starts the app with `coins` and `gamesStarted` saved, and opens the test screen.
    void Start(int coins, int gamesStarted = 5, Platform::DriverOptions options = {}) {
        using Zintworks::Duomino::Persistence;
        driver = std::make_unique<Platform::Driver>(options);
        SceneManager::Register(SceneName, BuildScene);
        // The loading scene runs to its end first: it counts the launch, sets up a first launch (no coins) and
        // readies the services. Then the player has what the test gives.
        driver->Wait(6);
        Persistence::Coins().Set(coins);
        Persistence::TotalCoinsSource().Set(coins);
        Persistence::TotalCoinsSink().Set(0);
        Persistence::TotalGamesStarted().Set(gamesStarted);
        SceneManager::Load(SceneName);
        ASSERT_TRUE(driver->UntilScene(SceneName, 2));
        driver->Wait(0.5);
        // What the start-up logged is the start-up's; these tests answer for what their screens log.
        driver->TakeLog();
    }
    void TearDown() override {
        if (driver)
            ExpectNoErrors();
        driver.reset();
        // The service stand-ins go with the app, while the log they hook into is still there.
        Engine::Device::Services::Install({});
        Openers().clear();
    }

    static int Coins() { return Zintworks::Duomino::Persistence::Coins().Value(); }
    // "COINS" equals what ever came in less what ever went out.
    static void ExpectLedgerBalanced(const std::string& after) {
        using Zintworks::Duomino::Persistence;
        EXPECT_EQ(Persistence::Coins().Value(),
                  Persistence::TotalCoinsSource().Value() - Persistence::TotalCoinsSink().Value())
            << "after " << after;
    }
    void ExpectNoErrors() {
        for (const Platform::LogLine& line : driver->TakeLog())
            EXPECT_NE(line.Level, "error") << line.Text;
    }
    // Whether a node of that name, or something inside it, is on screen.
    bool Shows(const std::string& name) {
        for (const auto& node : driver->Nodes())
            if (node.Name == name || node.Path.find("/" + name + "/") != std::string::npos ||
                node.Path.rfind(name + "/", 0) == 0)
                return true;
        return false;
    }
    // The text of the first node with this name on screen.
    std::string TextOf(const std::string& name) {
        for (const auto& node : driver->Nodes())
            if (node.Name == name)
                return node.Text;
        return {};
    }
    int Count(const std::string& name) {
        int count = 0;
        for (const auto& node : driver->Nodes())
            count += node.Name == name;
        return count;
    }
    std::vector<std::string> Events(const std::string& name) {
        std::vector<std::string> found;
        for (const Platform::EventSent& event : driver->TakeEvents())
            if (event.Name == name)
                found.push_back(event.Params.dump());
        return found;
    }

    std::unique_ptr<Platform::Driver> driver;
};

} // namespace StoreFlow
