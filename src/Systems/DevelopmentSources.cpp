/*
 * Stands in for remote configuration, analytics, reviews and ads by writing to the log and running
 * the callbacks directly. The callbacks run before the call that received them returns, so a
 * caller must be ready for them at that point. Empty callbacks are skipped.
 */
#include "Systems/DevelopmentSources.hpp"

#include "Engine/Core/Log.hpp"

namespace Zintworks::ZintTools {

void DummyRemoteConfig::Init(BoolCallback onInitCompleted) {
    // Set before the callback, so code running inside it already sees the source as initialised.
    initCalled_ = true;
    if (onInitCompleted)
        onInitCompleted(true);
}

void DummyAnalyticsSource::LogEvent(const std::string& eventName) {
    Engine::Log::Info("[Analytics] {}", eventName);
}

void DummyAnalyticsSource::LogEvent(const std::string& eventName, const std::vector<AnalyticsParam>& eventParams) {
    std::string text = "[Analytics] " + eventName;
    // Puts each parameter on its own line below the event name, making one log entry of the whole
    // event.
    for (const auto& param : eventParams)
        text += "\n" + param.Name + ": " + param.Text();
    Engine::Log::Info("{}", text);
}

void DummyAppReviewSource::AskForReview() {
    Engine::Log::Info("[AppReview] Asking for review...");
}

// The failure callback is unnamed because loading here cannot fail.
void DummyInterstitialAd::Load(Callback onAdLoaded, Callback) {
    Engine::Log::Info("[Ads] Loading Interstitial Ad with id: {}.", adId_);
    loading_ = true;
    loaded_ = true;
    // Both flags reach their final state before the callback, so a handler that shows the ad at
    // once finds it loaded and no longer loading.
    loading_ = false;
    if (onAdLoaded)
        onAdLoaded();
}

void DummyInterstitialAd::Show(Callback onAdShow, Callback onAdClosed) {
    Engine::Log::Info("[Ads] Showing Interstitial Ad with id: {}.", adId_);
    if (onAdShow)
        onAdShow();
    if (onAdClosed)
        onAdClosed();
}

void DummyInterstitialAd::Destroy() {
    Engine::Log::Info("[Ads] Destroying Interstitial Ad with id: {}", adId_);
}

void DummyRewardedAd::Load(Callback onAdLoaded, Callback) {
    Engine::Log::Info("[Ads] Loading Rewarded Ad with id: {}.", adId_);
    loading_ = true;
    loaded_ = true;
    loading_ = false;
    if (onAdLoaded)
        onAdLoaded();
}

void DummyRewardedAd::Show(Callback onRewardEarned, Callback onAdShow, Callback onAdClosed) {
    Engine::Log::Info("[Ads] Showing Rewarded Ad with id: {}.", adId_);
    if (onAdShow)
        onAdShow();
    // The reward is reported between showing and closing, so a close handler can already rely on
    // it having been granted.
    if (onRewardEarned)
        onRewardEarned();
    if (onAdClosed)
        onAdClosed();
}

void DummyRewardedAd::Destroy() {
    Engine::Log::Info("[Ads] Destroying Rewarded Ad with id: {}", adId_);
}

} // namespace Zintworks::ZintTools
