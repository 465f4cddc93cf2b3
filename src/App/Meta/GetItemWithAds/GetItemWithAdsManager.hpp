#pragma once
// Earning a locked customization value by watching rewarded ads (steps) instead of rolling the item machine: the
// remote configuration, the progress kept per value in the save file "giwapers", and what each watched ad does.
// The get-item dialog shows the progress and runs the ads; its reward callback, brought to the main thread, calls
// AdWatched. Main thread.

#include "Engine/Core/Json.hpp"
#include "Systems/PersistedValue.hpp"
#include "Systems/RemoteModel.hpp"

#include <map>
#include <string>
#include <string_view>

namespace Zintworks::Duomino::GetItemWithAds {

// "GET_ITEM_WITH_ADS_CONFIG"
struct GetItemWithAdsConfig {
    struct ItemConfig {
        int Steps = 0;
    };
    bool Enabled = false;                        // the option dialogs offer the ads
    int DefaultSteps = 0;                        // ads needed for a value without an override
    std::map<std::string, ItemConfig> Overrides; // keyed by customization id + "_" + value id

    static GetItemWithAdsConfig GetDefault();
    // The values each number may take (Systems/RemoteModel.hpp).
    static ZintTools::RemoteRanges Ranges() { return {{"**", 0, 100}}; }
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GetItemWithAdsConfig::ItemConfig, Steps)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GetItemWithAdsConfig, Enabled, DefaultSteps, Overrides)

class GetItemWithAdsManager {
public:
    static inline const std::string FILE_PATH = "giwapers";
    static constexpr int MaxSupportedSteps = 5; // the dialog has a marker per step

    // GetDefault() while no remote source is registered, else the source's document; kept for the process.
    static const GetItemWithAdsConfig& Config();
    static std::string GetKey(std::string_view customizationId, std::string_view valueId);
    static int GetSteps(std::string_view customizationId, std::string_view valueId);
    // The ads already watched for the value; it only grows.
    static int GetCurrentStep(std::string_view customizationId, std::string_view valueId);
    static PersistedValue<int>& Step(std::string_view customizationId, std::string_view valueId);

    // Whether the option dialog's get-this button is offered for a locked value.
    static bool ShouldOfferAds(std::string_view customizationId, std::string_view valueId);

    struct Progress {
        int CurrentStep = 0; // after this ad
        int Steps = 0;
        bool Unlocked = false; // this ad completed the value
    };
    // A rewarded ad paid out: one step more, and the value unlocked once the steps are reached; sends
    // "GET_ITEM_WITH_ADS_DIALOG_AD_COMPLETED" and, on the unlock, "GET_ITEM_WITH_ADS_DIALOG_UNLOCKED". A value that
    // is unlocked already (a reward came late) counts nothing.
    static Progress AdWatched(const std::string& customizationId, const std::string& valueId);
};

} // namespace Zintworks::Duomino::GetItemWithAds
