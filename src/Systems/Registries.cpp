/*
 * Supplies the parts of the registries that are not templates: the messages for an empty registry,
 * the ad placements with their show and hide events, and the local override table. The ads state
 * sits in one function-local static, which Init() equips with its handlers and StaticReset() puts
 * back to its starting state. Registering an ads source runs Init() first, so the handlers are in
 * place before that source can be fetched.
 */
#include "Systems/Registries.hpp"

#include "Engine/Audio/Audio.hpp"
#include "Engine/Core/Time.hpp"

namespace Zintworks::ZintTools {

// The template only declares this function, so a registry over a further source type needs its own
// specialisation before GetSource() will link.
template <>
const char* Registry<IAdsSource>::EmptyMessage() {
    return "No ads sources registered.";
}
template <>
const char* Registry<IAnalyticsSource>::EmptyMessage() {
    return "No analytics sources registered.";
}
template <>
const char* Registry<IAppReviewSource>::EmptyMessage() {
    return "No app review sources registered.";
}
template <>
const char* Registry<IRemoteConfigSource>::EmptyMessage() {
    return "No remote config sources registered.";
}

std::string AnalyticsParam::Text() const {
    struct Visitor {
        std::string operator()(long long v) const { return std::to_string(v); }
        // fmt writes the shortest text that reads back the same: 0.1 gives "0.1", where
        // std::to_string would give "0.100000".
        std::string operator()(double v) const { return fmt::format("{}", v); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
    };
    return std::visit(Visitor{}, Data);
}

std::optional<std::string> AdInfo::GetParam(const std::string& paramId) const {
    const auto it = params_.find(paramId);
    if (it == params_.end()) {
        Engine::Log::Error("[Ads] Param Id not found: {}!", paramId);
        return std::nullopt;
    }
    return it->second;
}

namespace {
struct AdsState {
    std::map<std::string, AdInfo> Placements;
    std::unique_ptr<SafeEvent<>> Show = std::make_unique<SafeEvent<>>();
    std::unique_ptr<SafeEvent<>> Hide = std::make_unique<SafeEvent<>>();
    bool Initialised = false;
};
AdsState& State() {
    static AdsState state;
    return state;
}
} // namespace

void Ads::RegisterSource(std::shared_ptr<IAdsSource> source) {
    Init();
    Registry<IAdsSource>::RegisterSource(std::move(source));
}

void Ads::Init() {
    auto& state = State();
    // A second run would add both handlers again. StaticReset() clears the flag along with the
    // events, so the next Init() equips the new ones.
    if (state.Initialised)
        return;
    state.Initialised = true;
    state.Show->Add([] {
        Engine::Time::SetScale(0);
        Engine::Audio::SetMasterVolume(0);
    });
    state.Hide->Add([] {
        Engine::Time::SetScale(1);
        Engine::Audio::SetMasterVolume(1);
    });
}

// An unknown id gets an empty placement, even when the caller only wants to read a parameter. The
// reference stays valid while other placements are added, until StaticReset() clears the map.
AdInfo& Ads::GetAdInfo(const std::string& adId) {
    return State().Placements[adId];
}

void Ads::SetAdInfoParam(const std::string& adId, const std::string& paramId, const std::string& value) {
    GetAdInfo(adId).SetParam(paramId, value);
}

std::optional<std::string> Ads::GetAdInfoParam(const std::string& adId, const std::string& paramId) {
    return GetAdInfo(adId).GetParam(paramId);
}

std::shared_ptr<IInterstitialAd> Ads::GetInterstitialAd(const std::string& adId) {
    // GetSource() has already logged an empty registry, so null is passed on without a second
    // message.
    IAdsSource* source = GetSource();
    return source ? source->GetInterstitialAd(adId) : nullptr;
}

std::shared_ptr<IRewardedAd> Ads::GetRewardedAd(const std::string& adId) {
    IAdsSource* source = GetSource();
    return source ? source->GetRewardedAd(adId) : nullptr;
}

SafeEvent<>& Ads::OnFullscreenAdShow() {
    return *State().Show;
}
SafeEvent<>& Ads::OnFullscreenAdHide() {
    return *State().Hide;
}

// The events are replaced, not emptied: a reference taken earlier from OnFullscreenAdShow() or
// OnFullscreenAdHide() must not be used after this, and listeners have to be added anew.
void Ads::StaticReset() {
    Registry<IAdsSource>::StaticReset();
    auto& state = State();
    state.Placements.clear();
    state.Show = std::make_unique<SafeEvent<>>();
    state.Hide = std::make_unique<SafeEvent<>>();
    state.Initialised = false;
}

std::map<std::string, LocalConfig::LocalConfigEntry>& LocalConfig::Table() {
    static std::map<std::string, LocalConfigEntry> table;
    return table;
}

void LocalConfig::Set(const std::string& key, Engine::Json value, int priority) {
    auto& entry = Table()[key];
    // A new entry starts at NONE_PRIORITY, so even the first value must rank above that. After a
    // value set with priority 2, another 2 changes nothing and a 3 replaces it.
    if (priority > entry.Priority) {
        entry.Value = std::move(value);
        entry.Priority = priority;
    }
}

} // namespace Zintworks::ZintTools
