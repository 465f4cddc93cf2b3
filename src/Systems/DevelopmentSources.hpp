/*
 * Implements the source interfaces in memory at development priority, so the program can run its
 * configuration, analytics, review and ad paths locally. Configuration values must be added before
 * they are read, because the getters look them up in maps filled by the matching add calls. The
 * ads source creates the ad objects, and each of these then keeps its own state.
 */
#pragma once
// The development sources: each works without any outside service and answers at once on the calling thread.
// Remote values come from in-memory defaults, analytics and review requests go to the log, ads load and show at once.

#include "Systems/Sources.hpp"

#include <map>

namespace Zintworks::ZintTools {

// Holds one map per value type, so the same id may exist as an int and as a string without either
// touching the other. Adding an id again replaces its value. Reading one that was not added under
// that type throws std::out_of_range from at(), so a key added with AddInt cannot be read with
// GetDouble.
class DummyRemoteConfig final : public IRemoteConfigSource {
public:
    void Init(BoolCallback onInitCompleted) override;
    bool IsInitCalled() const override { return initCalled_; }
    int GetPriority() const override { return ZintSystems::DEVELOPMENT_PRIORITY; }
    void AddBool(const std::string& id, bool value) override { bools_[id] = value; }
    bool GetBool(const std::string& id) override { return bools_.at(id); }
    void AddInt(const std::string& id, int value) override { ints_[id] = value; }
    int GetInt(const std::string& id) override { return ints_.at(id); }
    void AddFloat(const std::string& id, float value) override { floats_[id] = value; }
    float GetFloat(const std::string& id) override { return floats_.at(id); }
    void AddDouble(const std::string& id, double value) override { doubles_[id] = value; }
    double GetDouble(const std::string& id) override { return doubles_.at(id); }
    void AddString(const std::string& id, const std::string& value) override { strings_[id] = value; }
    std::string GetString(const std::string& id) override { return strings_.at(id); }
    // Kept as text, so each answer is a fresh document.
    void AddJsonDocument(const std::string& id, const Engine::Json& value) override { json_[id] = value.dump(); }
    Engine::Json GetJsonDocument(const std::string& id) override { return Engine::Json::parse(json_.at(id)); }
    // No values are delivered from elsewhere here, so the default and the current document are the
    // same stored text, parsed anew.
    Engine::Json GetJsonDefault(const std::string& id) override { return GetJsonDocument(id); }

private:
    // Records only that Init ran; the getters do not depend on it.
    bool initCalled_ = false;
    std::map<std::string, bool> bools_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::map<std::string, double> doubles_;
    std::map<std::string, std::string> strings_;
    std::map<std::string, std::string> json_;
};

// Needs no setup, so events can be logged without a prior Init.
class DummyAnalyticsSource final : public IAnalyticsSource {
public:
    void Init() override {}
    int GetPriority() const override { return ZintSystems::DEVELOPMENT_PRIORITY; }
    void LogEvent(const std::string& eventName) override;
    void LogEvent(const std::string& eventName, const std::vector<AnalyticsParam>& eventParams) override;
};

class DummyAppReviewSource final : public IAppReviewSource {
public:
    int GetPriority() const override { return ZintSystems::DEVELOPMENT_PRIORITY; }
    void AskForReview() override;
};

// The id serves only to label the log lines; it does not affect how the ad behaves.
class DummyInterstitialAd final : public IInterstitialAd {
public:
    explicit DummyInterstitialAd(std::string adId) : adId_(std::move(adId)) {}
    void Load(Callback onAdLoaded = {}, Callback onAdFailedToLoad = {}) override;
    bool IsLoaded() const override { return loaded_; }
    bool IsLoading() const override { return loading_; }
    void Show(Callback onAdShow = {}, Callback onAdClosed = {}) override;
    void Destroy() override;

private:
    std::string adId_;
    // loading_ is true only inside Load and is cleared before its callback, so callers on the same
    // thread see it as false.
    bool loading_ = false, loaded_ = false;
};

class DummyRewardedAd final : public IRewardedAd {
public:
    explicit DummyRewardedAd(std::string adId) : adId_(std::move(adId)) {}
    void Load(Callback onAdLoaded = {}, Callback onAdFailedToLoad = {}) override;
    bool IsLoaded() const override { return loaded_; }
    bool IsLoading() const override { return loading_; }
    // The reward callback has no default, unlike the others, so a caller has to state what earning
    // the reward does; passing an empty one is still accepted.
    void Show(Callback onRewardEarned, Callback onAdShow = {}, Callback onAdClosed = {}) override;
    void Destroy() override;

private:
    std::string adId_;
    bool loading_ = false, loaded_ = false;
};

// Tracks loading and visibility separately: Hide leaves the banner loaded, so Show can bring it
// back without another load, while Destroy clears both. It draws nothing and writes no log lines.
class DummyBannerAd final : public IBannerAd {
public:
    void LoadAndShow() override { loaded_ = visible_ = true; }
    void Destroy() override { loaded_ = visible_ = false; }
    void Show() override { visible_ = true; }
    void Hide() override { visible_ = false; }
    bool IsLoaded() const override { return loaded_; }
    bool IsVisible() const override { return visible_; }

private:
    bool loaded_ = false, visible_ = false;
};

// Builds a new ad on each request and keeps no reference to it, so the returned pointer decides
// how long it lives. Asking twice for one id gives two independent ads: loading the first leaves
// the second unloaded.
class DummyAdsSource final : public IAdsSource {
public:
    // Reports success before returning, and the ad getters work whether or not this was called.
    void Init(BoolCallback onInitCompleted) override {
        if (onInitCompleted)
            onInitCompleted(true);
    }
    int GetPriority() const override { return ZintSystems::DEVELOPMENT_PRIORITY; }
    std::shared_ptr<IInterstitialAd> GetInterstitialAd(const std::string& adId) override {
        return std::make_shared<DummyInterstitialAd>(adId);
    }
    std::shared_ptr<IRewardedAd> GetRewardedAd(const std::string& adId) override {
        return std::make_shared<DummyRewardedAd>(adId);
    }
    // The id is dropped because the banner keeps nothing but its two flags.
    std::shared_ptr<IBannerAd> GetBannerAd(const std::string&) override { return std::make_shared<DummyBannerAd>(); }
};

} // namespace Zintworks::ZintTools
