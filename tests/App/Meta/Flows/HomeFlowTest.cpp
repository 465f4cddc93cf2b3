// The store and the avatars reached by touch from the home screen, as a player reaches them.

#include "App/Core/Persistence.hpp"
#include "App/Meta/Avatars/AvatarWidgets.hpp"
#include "App/Meta/Avatars/AvatarsManager.hpp"
#include "Engine/Device/Services.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Platform/Headless/Driver.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace Zintworks::Duomino;

class HomeFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver = std::make_unique<Platform::Driver>();
        ASSERT_TRUE(driver->UntilScene("HomeScene", 15));
        driver->Wait(1);
        // The first visit asks how to play.
        if (driver->UntilText("How do you want to play?", 1)) {
            driver->TapText("2 Players");
            driver->Wait(1);
        }
        Persistence::Coins().Set(2400);
        Persistence::TotalCoinsSource().Set(2400);
        Persistence::TotalCoinsSink().Set(0);
        driver->Wait(0.2);
        // What the start-up logged is the start-up's; this test answers for what the store's screens log.
        driver->TakeLog();
    }
    bool Shows(const std::string& name) {
        for (const auto& node : driver->Nodes())
            if (node.Name == name || node.Path.find("/" + name + "/") != std::string::npos)
                return true;
        return false;
    }
    void TearDown() override {
        driver.reset();
        // The service stand-ins go with the app, while the log they hook into is still there.
        Engine::Device::Services::Install({});
    }
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("SHOTS"))
            driver->Shot(std::string(dir) + "/home-" + name + ".png");
    }
    std::unique_ptr<Platform::Driver> driver;
};

TEST_F(HomeFlowTest, TheCoinsBarOpensTheStoreAndTheAvatarButtonTheMachine) {
    Shot("0");
    driver->TapNode("CoinsBarLabel");
    ASSERT_TRUE(driver->UntilNode("StoreScreen", 2));
    driver->Wait(0.5);
    Shot("1-store");
    driver->TapNode("CloseButton");
    driver->Wait(0.5);
    EXPECT_FALSE(Shows("StoreScreen"));

    driver->TapNode("AvatarButton");
    ASSERT_TRUE(driver->UntilNode("AvatarDialog", 2));
    driver->Wait(0.5);
    // A locked avatar, picked by touch.
    Platform::ScreenNode locked;
    for (const auto& node : driver->Nodes())
        if (node.Path.find("AvatarDialogListItem/LockedContent") != std::string::npos && node.Rect.Y > 0)
            locked = node;
    ASSERT_FALSE(locked.Path.empty());
    driver->Tap(locked.Rect.Center());
    driver->Wait(0.4);
    driver->TapNode("GetButton");
    ASSERT_TRUE(driver->UntilNode("ItemMachineDialog", 2));
    driver->Wait(0.5);
    driver->TapNode("GetButton");
    ASSERT_TRUE(driver->UntilNode("ClaimButton", 8));
    EXPECT_EQ(Persistence::Coins().Value(), 1400);
    EXPECT_EQ(Avatars::AvatarsPersistence::UnlockedAvatars().Value().size(), 4u);
    driver->Wait(0.6);
    Shot("2-won");
    driver->TapNode("ClaimButton");
    driver->Wait(1.2);
    driver->TapNode("CloseButton"); // the next roll's machine
    driver->Wait(0.6);
    driver->TapNode("SaveButton");
    driver->Wait(0.6);
    EXPECT_FALSE(Shows("AvatarDialog"));
    const std::string saved = Avatars::AvatarsPersistence::AvatarId().Value();
    EXPECT_NE(saved, "CAT") << "the won avatar was chosen and saved";
    EXPECT_FALSE(Avatars::AvatarsManager::IsLocked(saved));
    Shot("3-saved");
    EXPECT_EQ(Persistence::Coins().Value(),
              Persistence::TotalCoinsSource().Value() - Persistence::TotalCoinsSink().Value());
    for (const Platform::LogLine& line : driver->TakeLog())
        EXPECT_NE(line.Level, "error") << line.Text;
}

} // namespace
