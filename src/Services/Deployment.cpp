/*
 * Parses the deployment settings asset into one cached object and converts its ad units for the ad
 * code.
 */
#include "Services/Deployment.hpp"

#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"

namespace Zintworks::Duomino {

const DeploymentSettings& DeploymentSettings::Get() {
    // Runs on the first call only, so a call made before the asset can be read fixes the empty
    // defaults for the whole process.
    static const DeploymentSettings settings = [] {
        const std::string text = Engine::Assets::Data("Deployment");
        if (text.empty())
            return DeploymentSettings{};
        // With exceptions off, malformed text gives a discarded value; the try is for valid JSON
        // holding a value of the wrong type, which get reports by throwing.
        const Engine::Json document = Engine::Json::parse(text, nullptr, false);
        try {
            if (!document.is_discarded())
                return document.get<DeploymentSettings>();
        } catch (const std::exception& e) {
            Engine::Log::Error("The deployment settings do not read: {}", e.what());
            return DeploymentSettings{};
        }
        Engine::Log::Error("The deployment settings are not JSON.");
        return DeploymentSettings{};
    }();
    return settings;
}

std::map<std::string, AdsProd::PlacementUnits> DeploymentSettings::Placements() const {
    std::map<std::string, AdsProd::PlacementUnits> placements;
    for (const auto& [id, units] : AdUnits)
        placements[id] = {units.AndroidId, units.IosId};
    return placements;
}

} // namespace Zintworks::Duomino
