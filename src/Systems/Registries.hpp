#pragma once
// The toolkit's registries: one per kind of outside service, each holding its sources sorted by priority (ascending,
// registration order among equals) and answering with the last, the highest. Production sources register with a
// higher priority than the development ones and so take over as soon as they are registered; code fetches the source
// through GetSource() at each use for that reason. Main thread only.

#include "Systems/SafeEvent.hpp"
#include "Systems/Sources.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zintworks::ZintTools {

template <class Source>
class Registry {
public:
    static void RegisterSource(std::shared_ptr<Source> source) {
        auto& list = Sources();
        const int priority = source->GetPriority();
        auto at = list.end();
        while (at != list.begin() && (*(at - 1))->GetPriority() > priority)
            --at;
        list.insert(at, std::move(source));
    }
    static void UnregisterSource(const std::shared_ptr<Source>& source) {
        auto& list = Sources();
        for (auto it = list.begin(); it != list.end(); ++it)
            if (*it == source) {
                list.erase(it);
                return;
            }
    }
    // The source of highest priority; none, with the registry's error logged, when nothing is registered.
    static Source* GetSource() {
        auto& list = Sources();
        if (list.empty()) {
            Engine::Log::Error("{}", EmptyMessage());
            return nullptr;
        }
        return list.back().get();
    }
    // The same source as it is held, for a caller that must tell a later source from this one; none, and nothing
    // logged, when nothing is registered.
    static std::shared_ptr<Source> GetHeldSource() {
        auto& list = Sources();
        return list.empty() ? nullptr : list.back();
    }
    static int GetSourceCount() { return static_cast<int>(Sources().size()); }
    static void StaticReset() { Sources().clear(); }

protected:
    static std::vector<std::shared_ptr<Source>>& Sources() {
        static std::vector<std::shared_ptr<Source>> sources;
        return sources;
    }
    static const char* EmptyMessage();
};

class Analytics : public Registry<IAnalyticsSource> {};
class AppReview : public Registry<IAppReviewSource> {};

class RemoteConfig : public Registry<IRemoteConfigSource> {
public:
    // Also forgets which refusals were logged, so a fresh set of sources logs its own.
    static void StaticReset() {
        Registry::StaticReset();
        ForgetLoggedRefusals();
    }
    // With no source, the generator's answer (the model's default); otherwise the source's, or the generator's
    // when the source has nothing readable for the key.
    template <class T, class Generator>
    static T GetJson(const std::string& key, Generator defaultValueGenerator) {
        if (GetSourceCount() == 0)
            return defaultValueGenerator();
        std::optional<T> value = GetSource()->template GetJson<T>(key);
        return value ? std::move(*value) : defaultValueGenerator();
    }
};

// The parameters of one ad placement: parameter id to value.
class AdInfo {
public:
    void SetParam(const std::string& paramId, const std::string& value) { params_[paramId] = value; }
    // The value, or none with the error "[Ads] Param Id not found: ID!".
    std::optional<std::string> GetParam(const std::string& paramId) const;

private:
    std::map<std::string, std::string> params_;
};

class Ads : public Registry<IAdsSource> {
public:
    static void RegisterSource(std::shared_ptr<IAdsSource> source);
    // Once per process: full-screen ads pause time and sound through the two events.
    static void Init();
    static AdInfo& GetAdInfo(const std::string& adId);
    static void SetAdInfoParam(const std::string& adId, const std::string& paramId, const std::string& value);
    static std::optional<std::string> GetAdInfoParam(const std::string& adId, const std::string& paramId);
    static std::shared_ptr<IInterstitialAd> GetInterstitialAd(const std::string& adId);
    static std::shared_ptr<IRewardedAd> GetRewardedAd(const std::string& adId);
    static SafeEvent<>& OnFullscreenAdShow();
    static SafeEvent<>& OnFullscreenAdHide();
    static void StaticReset();
};

// A prioritised override table: a key takes a new value only with a strictly higher priority than it has.
class LocalConfig {
public:
    struct LocalConfigEntry {
        Engine::Json Value;
        int Priority = ZintSystems::NONE_PRIORITY;
    };
    static void Set(const std::string& key, Engine::Json value, int priority);
    // The key must have been set (std::out_of_range otherwise).
    template <class T>
    static T Get(const std::string& key) {
        return Table().at(key).Value.get<T>();
    }
    static void StaticReset() { Table().clear(); }

private:
    static std::map<std::string, LocalConfigEntry>& Table();
};

} // namespace Zintworks::ZintTools
