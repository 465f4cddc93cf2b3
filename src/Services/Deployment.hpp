#pragma once
// The values that differ per deployment of the game: the package id and version, the store, share, privacy and
// contact addresses, the consent service's test devices and the ad unit identifiers. They live in one settings file,
// data/Deployment.json of the shared asset set, so that an operator changes them without touching code.

#include "Services/ProductionAds.hpp"

#include <map>
#include <string>
#include <vector>

namespace Zintworks::Duomino {

struct AdUnitSettings {
    std::string AndroidId, IosId;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AdUnitSettings, AndroidId, IosId)

struct DeploymentSettings {
    std::string PackageId, Version, StoreAddress, ShareAddress, PrivacyAddress, ContactAddress;
    std::vector<std::string> ConsentTestDevices;
    std::map<std::string, AdUnitSettings> AdUnits;

    // Read once from the loaded shared set; a missing or unreadable file is logged and leaves every value empty.
    static const DeploymentSettings& Get();
    // The ad units in the form AdManager::Init takes.
    std::map<std::string, AdsProd::PlacementUnits> Placements() const;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DeploymentSettings, PackageId, Version, StoreAddress, ShareAddress,
                                                PrivacyAddress, ContactAddress, ConsentTestDevices, AdUnits)

} // namespace Zintworks::Duomino
