/*
 * Counts watched ads per customization value and unlocks the value when the configured number is
 * reached. AdWatched is where progress changes: it reads the needed steps from Config, raises the
 * saved counter from Step and asks CustomizationsManager to unlock. Overrides and saved counters
 * are both looked up under the text GetKey builds, so changing its format would cut the code off
 * from existing settings and saves.
 */
#include "App/Meta/GetItemWithAds/GetItemWithAdsManager.hpp"
#include "App/Core/AnalyticsEvent.hpp"
#include "App/Core/KeptForTheRun.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "App/Meta/Customizations/CustomizationsManager.hpp"
#include "Systems/Registries.hpp"

#include <memory>
#include <optional>

namespace Zintworks::Duomino::GetItemWithAds {

GetItemWithAdsConfig GetItemWithAdsConfig::GetDefault() {
    GetItemWithAdsConfig config;
    config.Enabled = true;
    config.DefaultSteps = 1;
    config.Overrides["CAR_RACE_CAR_CAR_10"] = {3};
    return config;
}

const GetItemWithAdsConfig& GetItemWithAdsManager::Config() {
    static KeptForTheRun<GetItemWithAdsConfig> config;
    return config.Get([] {
        return RemoteConfigManager::GetJson<GetItemWithAdsConfig>(RemoteConfigManager::GET_ITEM_WITH_ADS_CONFIG);
    });
}

std::string GetItemWithAdsManager::GetKey(std::string_view customizationId, std::string_view valueId) {
    return std::string(customizationId) + "_" + std::string(valueId);
}

// An override wins over DefaultSteps, even with 0 steps, in which case ShouldOfferAds turns the
// value down.
int GetItemWithAdsManager::GetSteps(std::string_view customizationId, std::string_view valueId) {
    const auto& overrides = Config().Overrides;
    const auto found = overrides.find(GetKey(customizationId, valueId));
    return found != overrides.end() ? found->second.Steps : Config().DefaultSteps;
}

// Creates the saved counter on first use and hands the same object to later callers. The static
// map owns it and drops nothing, so the reference stays valid. Key "A_B" is saved as "A_B_STEP"
// and starts at 0.
PersistedValue<int>& GetItemWithAdsManager::Step(std::string_view customizationId, std::string_view valueId) {
    static std::map<std::string, std::unique_ptr<PersistedValue<int>>> cache;
    const std::string key = GetKey(customizationId, valueId);
    auto& value = cache[key];
    if (!value)
        value = std::make_unique<PersistedValue<int>>(key + "_STEP", 0, FILE_PATH);
    return *value;
}

int GetItemWithAdsManager::GetCurrentStep(std::string_view customizationId, std::string_view valueId) {
    return Step(customizationId, valueId).Value();
}

bool GetItemWithAdsManager::ShouldOfferAds(std::string_view customizationId, std::string_view valueId) {
    return Config().Enabled && GetSteps(customizationId, valueId) > 0 &&
           !CustomizationsManager::IsUnlocked(customizationId, valueId);
}

GetItemWithAdsManager::Progress GetItemWithAdsManager::AdWatched(const std::string& customizationId,
                                                                 const std::string& valueId) {
    Progress progress;
    progress.Steps = GetSteps(customizationId, valueId);
    progress.CurrentStep = GetCurrentStep(customizationId, valueId);
    if (CustomizationsManager::IsUnlocked(customizationId, valueId))
        return progress;
    Increment(Step(customizationId, valueId));
    progress.CurrentStep = GetCurrentStep(customizationId, valueId);
    // With 3 steps and 2 watched, this ad makes 3 and unlocks. The comparison is >= because a new
    // configuration may ask for fewer ads than were already counted.
    progress.Unlocked = progress.CurrentStep >= progress.Steps;
    if (progress.Unlocked)
        CustomizationsManager::UnlockCustomization(customizationId, valueId);
    LogAnalyticsEvent("GET_ITEM_WITH_ADS_DIALOG_AD_COMPLETED",
                      {{"CUSTOMIZATION_ID", customizationId},
                       {"CUSTOMIZATION_VALUE_ID", valueId},
                       {"CURRENT_AD_STEP", static_cast<long long>(progress.CurrentStep - 1)}});
    if (progress.Unlocked)
        LogAnalyticsEvent("GET_ITEM_WITH_ADS_DIALOG_UNLOCKED",
                          {{"CUSTOMIZATION_ID", customizationId}, {"CUSTOMIZATION_VALUE_ID", valueId}});
    return progress;
}

} // namespace Zintworks::Duomino::GetItemWithAds
