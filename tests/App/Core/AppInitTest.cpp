// The process start of the app over the local stand-ins of the services: development sources, the defaults, the
// sound switch, the ads with a first interstitial preload, and a second start that changes nothing.
#include "App/Core/App.hpp"
#include "App/Core/InterstitialAds.hpp"
#include "App/Core/Persistence.hpp"
#include "Engine/Core/Tasks.hpp"
#include "Platform/Local/Services/LocalServices.hpp"
#include "Services/ProductionAds.hpp"
#include "Support/AppFixture.hpp"
#include "Support/StandIns.hpp"
#include "Systems/Sounds.hpp"

using namespace Zintworks::Duomino;
using Zintworks::ZintTools::RemoteConfig;

namespace {
// Starts the real app, so its teardown is longer than that of other fixtures. Background work and
// its follow-up frames finish first, then the fake ad and both ad managers' static state are
// cleared, and the base fixture goes last. Clearing earlier would let a late callback touch state
// already reset for the next test.
struct AppInitTest : TestSupport::AppFixture {
    void InstallRemote() override {} // App::Init brings its own
    void TearDown() override {
        Engine::Tasks::WaitIdle();
        Frames();
        InterstitialAds::InterstitialAdsManager::SetAdForTesting(nullptr);
        AdsProd::AdManager::StaticReset();
        Zintworks::ZintTools::Ads::StaticReset();
        AppFixture::TearDown();
    }
    // Finished background work can leave steps for the next frames, and those frames can start
    // more work, so one pass may not be enough. Three rounds let such short chains run out before
    // the checks.
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            Engine::Tasks::WaitIdle();
            Frames();
        }
    }
};
} // namespace

TEST_F(AppInitTest, TheFirstCallStartsEverythingAndLaterCallsNothing) {
    Platform::Local::LocalOptions options;
    options.OpenBrowser = false;
    options.DataFolder = folder.string();
    Platform::Local::InstallLocalServices(options);
    auto ad = std::make_shared<TestSupport::FakeInterstitial>();
    // The fake has to be in place before App::Init, or the first preload would not reach the ad
    // whose loads are counted.
    InterstitialAds::InterstitialAdsManager::SetAdForTesting(ad);
    // Stored as off before the start, so that a false from Sounds::Enabled shows App::Init applied
    // the saved value.
    Persistence::SoundEnabled().Set(false);

    App::Init();
    Settle();
    ASSERT_EQ(RemoteConfig::GetSourceCount(), 1);
    EXPECT_EQ(RemoteConfig::GetSource()->GetInt(RemoteConfigManager::RATE_US_DIALOG_GAME_ID), 15);
    EXPECT_EQ(Zintworks::ZintTools::Analytics::GetSourceCount(), 2) << "the recorder and the development source";
    EXPECT_TRUE(AdsProd::AdManager::IsInitialised());
    EXPECT_EQ(ad->Loads, 1) << "the first interstitial preload";
    EXPECT_FALSE(Zintworks::ZintTools::Sounds::Enabled());
    Persistence::SoundEnabled().Set(true);
    EXPECT_TRUE(Zintworks::ZintTools::Sounds::Enabled()) << "sounds follow the switch";

    App::Init();
    Settle();
    EXPECT_EQ(RemoteConfig::GetSourceCount(), 1);
    EXPECT_EQ(Zintworks::ZintTools::Analytics::GetSourceCount(), 2);
    EXPECT_EQ(ad->Loads, 1);
}
