/*
 * Wraps the device's ads service in ad objects for full-screen and banner ads, and keeps one
 * object per placement behind static functions. An ad object shares its state with the service
 * callbacks it hands out; these only queue work, and the queued step changes the state and then
 * calls the caller back. Interstitial and rewarded ads run through the same load and show
 * functions, while the banner has a state of its own that can tell an old load from the current
 * one. Unit identifiers must be stored as ad parameters before an ad object is created, because
 * its constructor reads them once; AdManager::Init keeps that order.
 */
#include "Services/ProductionAds.hpp"

#include "Engine/Audio/Audio.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Device/Services.hpp"
#include "Systems/GlobalActionQueue.hpp"
#include "Systems/Registries.hpp"

namespace Zintworks::Duomino::AdsProd {

using Engine::Device::AdsService;
using ZintTools::Callback;
using ZintTools::GlobalActionQueue;

namespace {
// Looked up at each call and not kept by the ad objects. It may be empty, so test the result
// before using it.
std::shared_ptr<AdsService> Service() {
    return Engine::Device::Services::Get().Ads;
}

// A parameter that was not set reads as empty text, so an ad object can still be built for an id
// without units.
std::string Param(const std::string& adId, const char* param) {
    return ZintTools::Ads::GetAdInfoParam(adId, param).value_or("");
}

// The ad states have no lock, so a service callback must change them through this queue and not
// directly.
void OnMain(std::function<void()> action) {
    GlobalActionQueue::AddToUpdateQueue(std::move(action));
}

// Time scale and master volume are global settings, so this stops more than the ad's caller.
// ResumeAfterAd is the counterpart.
void PauseForAd() {
    Engine::Time::SetScale(0);
    Engine::Audio::SetMasterVolume(0);
}
// Sets both to the fixed value 1; PauseForAd saves no earlier values to go back to.
void ResumeAfterAd() {
    Engine::Time::SetScale(1);
    Engine::Audio::SetMasterVolume(1);
}
} // namespace

// What a full-screen ad and the service's callbacks share; callbacks hold it, so they outlive the ad object safely.
struct FullscreenState {
    std::string AdId, AndroidId, IosId;
    // The service's handle for the loaded ad; 0 means there is none.
    int Handle = 0;
    // True from the start of a load until its queued answer has run, whether that answer is an ad
    // or a failure.
    bool Loading = false;
    // Not owned: it must point to text that outlives the state, such as the literals the
    // constructors assign. Used for log lines.
    const char* KindName;
};

namespace {
// Gives up the ad held so far before asking for a new one, so a failed load leaves the object with
// no ad at all. Without a service, onFailed runs inside this call; otherwise the answer comes
// through the queue.
void LoadFullscreen(const std::shared_ptr<FullscreenState>& state, AdsService::Kind kind, Callback onLoaded,
                    Callback onFailed) {
    auto service = Service();
    if (state->Handle && service)
        service->Destroy(state->Handle);
    state->Handle = 0;
    state->Loading = true; // before the load starts, so an answer that comes at once is not overwritten
    if (!service) {
        state->Loading = false;
        if (onFailed)
            onFailed();
        Engine::Log::Warning("Failed to load {} ad: no ads service", state->KindName);
        return;
    }
    service->Load(kind, state->AndroidId, [state, onLoaded, onFailed](int handle, Engine::Device::Error error) {
        OnMain([state, onLoaded, onFailed, handle, error] {
            // Cleared before the caller's callbacks run: one of them may call Load again, and
            // clearing it afterwards would wipe the flag of that new load.
            state->Loading = false;
            // Either sign is enough for a failure. A handle of 0 without an error is logged as "no
            // ad".
            if (!handle || error) {
                if (onFailed)
                    onFailed();
                Engine::Log::Warning("Failed to load {} ad: {}", state->KindName, error.value_or("no ad"));
                return;
            }
            // Stored before onLoaded runs, so that callback can show the ad straight away;
            // Showable would refuse a handle of 0.
            state->Handle = handle;
            if (onLoaded)
                onLoaded();
        });
    });
}

// Holding a handle is not enough, because the service has the last word through CanShow. IsLoaded
// can therefore turn false with no call on the ad object.
bool Showable(const FullscreenState& state) {
    auto service = Service();
    return state.Handle && service && service->CanShow(state.Handle);
}

// Returns without calling any callback when no ad can be shown, so ask IsLoaded first where the
// outcome matters.
void ShowFullscreen(const std::shared_ptr<FullscreenState>& state, Callback onReward, Callback onShow,
                    Callback onClosed) {
    if (!Showable(*state))
        return;
    AdsService::FullscreenEvents events;
    events.Opened = [onShow] {
        OnMain([onShow] {
            // The pause waits for the Opened event and is not made when Show is called, so a show
            // that fails before opening leaves time and sound untouched. That is why ShowFailed
            // has nothing to resume.
            PauseForAd();
            if (onShow)
                onShow();
        });
    };
    // Only this event earns the reward; Closed alone never does. Interstitials pass an empty
    // onReward, which the test below skips.
    events.Rewarded = [onReward] {
        OnMain([onReward] {
            if (onReward)
                onReward();
        });
    };
    events.Closed = [onClosed] {
        OnMain([onClosed] {
            // Resumed before onClosed, so the caller's code runs with time moving again and any
            // scale or volume it sets is not overwritten here.
            ResumeAfterAd();
            if (onClosed)
                onClosed();
        });
    };
    events.ShowFailed = [state, onClosed](const std::string& error) {
        OnMain([state, onClosed, error] {
            // A caller waiting for the close must hear of it, or its dialog would wait for ever.
            Engine::Log::Warning("Failed to show {} ad: {}", state->KindName, error);
            if (onClosed)
                onClosed();
        });
    };
    // Showable has just found the service. The handle stays in the state after the show, and the
    // next Load or Destroy gives it back.
    Service()->Show(state->Handle, std::move(events));
}
} // namespace

// Both add nothing to the shared state. They exist because each class declares its own private
// State, and deriving lets either be passed to the shared functions.
struct ProductionInterstitialAd::State : FullscreenState {};
struct ProductionRewardedAd::State : FullscreenState {};

ProductionInterstitialAd::ProductionInterstitialAd(std::string adId) : state_(std::make_shared<State>()) {
    state_->KindName = "interstitial";
    state_->AndroidId = Param(adId, "ANDROID_ID");
    state_->IosId = Param(adId, "IOS_ID");
    // Moved last, since both Param calls above still read it.
    state_->AdId = std::move(adId);
}
ProductionInterstitialAd::~ProductionInterstitialAd() = default;
void ProductionInterstitialAd::Load(Callback onAdLoaded, Callback onAdFailedToLoad) {
    LoadFullscreen(state_, AdsService::Kind::Interstitial, std::move(onAdLoaded), std::move(onAdFailedToLoad));
}
bool ProductionInterstitialAd::IsLoaded() const {
    return Showable(*state_);
}
bool ProductionInterstitialAd::IsLoading() const {
    return state_->Loading;
}
void ProductionInterstitialAd::Show(Callback onAdShow, Callback onAdClosed) {
    ShowFullscreen(state_, {}, std::move(onAdShow), std::move(onAdClosed));
}
// A second call does nothing, because the first one leaves the handle at 0.
void ProductionInterstitialAd::Destroy() {
    if (state_->Handle && Service())
        Service()->Destroy(state_->Handle);
    state_->Handle = 0;
}
const std::string& ProductionInterstitialAd::GetAdUnitId() const {
    return state_->AndroidId;
}

ProductionRewardedAd::ProductionRewardedAd(std::string adId) : state_(std::make_shared<State>()) {
    state_->KindName = "rewarded";
    state_->AndroidId = Param(adId, "ANDROID_ID");
    state_->IosId = Param(adId, "IOS_ID");
    state_->AdId = std::move(adId);
}
ProductionRewardedAd::~ProductionRewardedAd() = default;
void ProductionRewardedAd::Load(Callback onAdLoaded, Callback onAdFailedToLoad) {
    LoadFullscreen(state_, AdsService::Kind::Rewarded, std::move(onAdLoaded), std::move(onAdFailedToLoad));
}
bool ProductionRewardedAd::IsLoaded() const {
    return Showable(*state_);
}
bool ProductionRewardedAd::IsLoading() const {
    return state_->Loading;
}
void ProductionRewardedAd::Show(Callback onRewardEarned, Callback onAdShow, Callback onAdClosed) {
    ShowFullscreen(state_, std::move(onRewardEarned), std::move(onAdShow), std::move(onAdClosed));
}
void ProductionRewardedAd::Destroy() {
    if (state_->Handle && Service())
        Service()->Destroy(state_->Handle);
    state_->Handle = 0;
}
const std::string& ProductionRewardedAd::GetAdUnitId() const {
    return state_->AndroidId;
}

struct ProductionBannerAd::State {
    std::string AdId, AndroidId, IosId;
    // The service's identifier for the banner view; 0 means no view exists.
    int View = 0;
    // Raised by both LoadAndShow and Destroy. The first load is generation 1; loading again while
    // its view exists goes through Destroy (2) and then starts generation 3, so an answer carrying
    // 1 no longer matches.
    int Generation = 0;
    bool Loaded = false, Visible = false;
    // Whether the banner should show once loaded: a hide after the last show keeps a late load hidden.
    bool Wanted = false;
};

ProductionBannerAd::ProductionBannerAd(std::string adId) : state_(std::make_shared<State>()) {
    state_->AndroidId = Param(adId, "ANDROID_ID");
    state_->IosId = Param(adId, "IOS_ID");
    state_->AdId = std::move(adId);
}
ProductionBannerAd::~ProductionBannerAd() = default;

// Replaces an existing view instead of reusing it. To bring back a banner that is already loaded,
// Show is enough.
void ProductionBannerAd::LoadAndShow() {
    auto service = Service();
    if (state_->View)
        Destroy();
    state_->Wanted = true;
    if (!service)
        return;
    // Each load is a generation: the answers of an abandoned load find a newer generation and do nothing.
    auto state = state_;
    // The callbacks capture this local pointer and not the ad object, so the state outlives a
    // banner that is dropped during a load.
    const int generation = ++state->Generation;
    Engine::Device::AdsService::BannerEvents events;
    events.Loaded = [state, generation] {
        OnMain([state, generation] {
            if (state->Generation != generation || !state->View)
                return;
            // Set even when the banner is to stay hidden, so that AdManager::ShowBanner later
            // finds it loaded and shows it without a new load.
            state->Loaded = true;
            if (!state->Wanted)
                return; // hidden after the last show: stay hidden until the next one
            if (auto s = Service())
                s->SetBannerVisible(state->View, true);
            state->Visible = true;
        });
    };
    // A failure changes no state. The banner stays unloaded, so the next AdManager::ShowBanner
    // starts over with a fresh view.
    events.Failed = [state, generation](const std::string& error) {
        OnMain([state, generation, error] {
            if (state->Generation == generation)
                Engine::Log::Info("Failed to load banner {}", error);
        });
    };
    state->View = service->CreateBanner(state->AndroidId, std::move(events));
    service->LoadBanner(state->View);
}

// Raising the generation disowns answers already waiting in the queue. Wanted is left as it was,
// since it records the caller's wish and not the view's condition.
void ProductionBannerAd::Destroy() {
    ++state_->Generation;
    state_->Loaded = false;
    state_->Visible = false;
    if (state_->View && Service())
        Service()->DestroyBanner(state_->View);
    state_->View = 0;
}

// Without a view this only records the wish; starting a load is left to LoadAndShow.
void ProductionBannerAd::Show() {
    state_->Wanted = true;
    if (!state_->View)
        return;
    if (auto service = Service())
        service->SetBannerVisible(state_->View, true);
    state_->Visible = true;
}

// The view stays with the service, so a later Show needs no new load. The wish is cleared even
// when there is no view.
void ProductionBannerAd::Hide() {
    state_->Wanted = false;
    if (!state_->View)
        return;
    if (auto service = Service())
        service->SetBannerVisible(state_->View, false);
    state_->Visible = false;
}

bool ProductionBannerAd::IsLoaded() const {
    return state_->Loaded;
}
bool ProductionBannerAd::IsVisible() const {
    return state_->Visible;
}
const std::string& ProductionBannerAd::GetAdUnitId() const {
    return state_->AndroidId;
}

void ProductionAdsSource::Init(ZintTools::BoolCallback onInitCompleted) {
    auto service = Service();
    if (!service) {
        Engine::Log::Error("No ads service.");
        return;
    }
    service->Initialize([onInitCompleted] {
        // The service's completion carries no result, so true says only that it has finished.
        OnMain([onInitCompleted] {
            if (onInitCompleted)
                onInitCompleted(true);
        });
    });
}

// Each call builds a new object with its own state. Keep the returned pointer, as AdManager does,
// to load and show the same ad.
std::shared_ptr<ZintTools::IInterstitialAd> ProductionAdsSource::GetInterstitialAd(const std::string& adId) {
    return std::make_shared<ProductionInterstitialAd>(adId);
}
std::shared_ptr<ZintTools::IRewardedAd> ProductionAdsSource::GetRewardedAd(const std::string& adId) {
    return std::make_shared<ProductionRewardedAd>(adId);
}
std::shared_ptr<ZintTools::IBannerAd> ProductionAdsSource::GetBannerAd(const std::string& adId) {
    return std::make_shared<ProductionBannerAd>(adId);
}

namespace {
struct ManagerState {
    std::shared_ptr<ZintTools::IRewardedAd> FreeCoins, DailySpin, GetItem;
    std::shared_ptr<ZintTools::IBannerAd> Banner;
    std::shared_ptr<ZintTools::IInterstitialAd> Interstitial;
    bool Init = false;
    // The wish for a banner, not its visibility: a temporary hide leaves it set.
    bool BannerActive = false;
    std::function<void()> AfterInit;
};
// Created on first use, so the static functions work before Init and then see empty placements.
ManagerState& Manager() {
    static ManagerState state;
    return state;
}

} // namespace

// An exception on the way is logged and leaves Init false, so a later call goes through all the
// steps again and the pending action is kept for it.
void AdManager::Init(const std::map<std::string, PlacementUnits>& units) {
    auto& state = Manager();
    if (state.Init)
        return;
    try {
        for (const std::string& id :
             {FreeCoinsStoreOfferId, DailySpinRewardedId, GetItemAdId, IngameBannerId, AfterGameInterstitialId}) {
            const auto it = units.find(id);
            ZintTools::Ads::SetAdInfoParam(id, "ANDROID_ID", it == units.end() ? "" : it->second.AndroidId);
            ZintTools::Ads::SetAdInfoParam(id, "IOS_ID", it == units.end() ? "" : it->second.IosId);
        }
        ZintTools::Ads::RegisterSource(std::make_shared<ProductionAdsSource>());
        ZintTools::Ads::Init();
        // No completion callback is passed, so state.Init below means that the placement objects
        // exist, not that the service has finished starting.
        ZintTools::Ads::GetSource()->Init({});
        auto* source = ZintTools::Ads::GetSource();
        state.FreeCoins = source->GetRewardedAd(FreeCoinsStoreOfferId);
        state.DailySpin = source->GetRewardedAd(DailySpinRewardedId);
        state.GetItem = source->GetRewardedAd(GetItemAdId);
        state.Banner = source->GetBannerAd(IngameBannerId);
        state.Interstitial = source->GetInterstitialAd(AfterGameInterstitialId);
        state.Init = true;
    } catch (const std::exception& e) {
        Engine::Log::Error("Starting the ads failed: {}", e.what());
        return;
    }
    if (auto action = std::move(state.AfterInit)) {
        // A moved-from std::function has no specified content, so it is emptied explicitly. The
        // action runs outside the try block, and its failure does not undo the start.
        state.AfterInit = {};
        Engine::Log::Guarded("The action after the ads started", action);
    }
}

bool AdManager::IsInitialised() {
    return Manager().Init;
}

// If Init fails, the action stays pending until an Init succeeds. Before that, passing an empty
// action cancels the pending one.
void AdManager::RunAfterInit(std::function<void()> action) {
    if (Manager().Init) {
        if (action)
            action();
        return;
    }
    Manager().AfterInit = std::move(action);
}

std::shared_ptr<ZintTools::IRewardedAd> AdManager::FreeCoinsStoreOffer() {
    return Manager().FreeCoins;
}
std::shared_ptr<ZintTools::IRewardedAd> AdManager::DailySpinRewarded() {
    return Manager().DailySpin;
}
std::shared_ptr<ZintTools::IRewardedAd> AdManager::GetItemAd() {
    return Manager().GetItem;
}
std::shared_ptr<ZintTools::IBannerAd> AdManager::IngameBanner() {
    return Manager().Banner;
}
std::shared_ptr<ZintTools::IInterstitialAd> AdManager::AfterGameInterstitial() {
    return Manager().Interstitial;
}

void AdManager::ShowBanner() {
    Engine::Log::Guarded("Showing the banner", [] {
        auto& state = Manager();
        // Recorded before the test for a banner, so a request made before Init is not lost:
        // ShowBannerAfterTemoraryHide can act on it later.
        state.BannerActive = true;
        if (!state.Banner)
            return;
        // A banner still loading counts as not loaded: a second call before the first answer drops
        // that view and begins a new load.
        if (state.Banner->IsLoaded())
            state.Banner->Show();
        else
            state.Banner->LoadAndShow();
    });
}

// Leaves BannerActive alone, which is how ShowBannerAfterTemoraryHide knows whether there is a
// banner to bring back.
void AdManager::TemporaryHideBanner() {
    Engine::Log::Guarded("Hiding the banner", [] {
        if (auto& banner = Manager().Banner)
            banner->Hide();
    });
}

void AdManager::ShowBannerAfterTemoraryHide() {
    if (Manager().BannerActive)
        ShowBanner();
}

// Once ShowBanner has been called this stays true until StaticReset.
bool AdManager::BannerWanted() {
    return Manager().BannerActive;
}

// Lets Init run in full again. The source and parameters handed to ZintTools::Ads are not touched
// here.
void AdManager::StaticReset() {
    Manager() = ManagerState{};
}

} // namespace Zintworks::Duomino::AdsProd
