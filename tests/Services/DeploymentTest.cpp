/*
 * Checks the deployment settings that ship in the built assets: the package id, the three public
 * addresses and the advertising placements the game asks for by id.
 */
#include "Services/Deployment.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Support/BuiltAssets.hpp"

#include <gtest/gtest.h>

using namespace Zintworks::Duomino;

TEST(Deployment, TheSettingsFileHoldsEveryPlacementAndOnlyExampleAddresses) {
    // The root has to be set before the bundle loads, and the bundle is loaded before the settings
    // are read.
    Engine::Assets::SetRoot(TestSupport::BuiltAssets());
    auto shared = Engine::Assets::Load("shared");
    const auto& settings = DeploymentSettings::Get();
    EXPECT_FALSE(settings.PackageId.empty());
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    for (const std::string* address : {&settings.StoreAddress, &settings.ShareAddress, &settings.PrivacyAddress})
        EXPECT_EQ(address->rfind("https://example.org/", 0), 0u) << *address;
    const auto placements = settings.Placements();
    for (const std::string& id : {AdsProd::AdManager::FreeCoinsStoreOfferId, AdsProd::AdManager::DailySpinRewardedId,
                                  AdsProd::AdManager::GetItemAdId, AdsProd::AdManager::IngameBannerId,
                                  AdsProd::AdManager::AfterGameInterstitialId}) {
        // Stops here on a missing id, since at() below would throw.
        ASSERT_TRUE(placements.count(id)) << id;
        EXPECT_FALSE(placements.at(id).AndroidId.empty());
        EXPECT_FALSE(placements.at(id).IosId.empty());
    }
}
