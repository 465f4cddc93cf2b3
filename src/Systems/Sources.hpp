#pragma once
// The interfaces of the outside services as the toolkit's registries see them. A source answers for one kind of
// service; the registry answers with the registered source of highest priority. Ad callbacks may come on a service
// thread: callers bring them to the main thread through GlobalActionQueue.

#include "Engine/Core/Json.hpp"
#include "Engine/Core/Log.hpp"
#include "Systems/RemoteModel.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Zintworks::ZintTools {

struct ZintSystems {
    static constexpr int DEVELOPMENT_PRIORITY = 0;
    static constexpr int PRODUCTION_PRIORITY = 100000000;
    static constexpr int NONE_PRIORITY = -100000000;
};

using Callback = std::function<void()>;
using BoolCallback = std::function<void(bool)>;

class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;
    virtual void Load(Callback onAdLoaded = {}, Callback onAdFailedToLoad = {}) = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsLoading() const = 0;
    virtual void Show(Callback onAdShow = {}, Callback onAdClosed = {}) = 0;
    virtual void Destroy() = 0;
};

class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;
    virtual void Load(Callback onAdLoaded = {}, Callback onAdFailedToLoad = {}) = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsLoading() const = 0;
    virtual void Show(Callback onRewardEarned, Callback onAdShow = {}, Callback onAdClosed = {}) = 0;
    virtual void Destroy() = 0;
};

class IBannerAd {
public:
    virtual ~IBannerAd() = default;
    virtual void LoadAndShow() = 0;
    virtual void Destroy() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsVisible() const = 0;
};

class IAdsSource {
public:
    virtual ~IAdsSource() = default;
    virtual void Init(BoolCallback onInitCompleted) = 0;
    virtual int GetPriority() const = 0;
    virtual std::shared_ptr<IInterstitialAd> GetInterstitialAd(const std::string& adId) = 0;
    virtual std::shared_ptr<IRewardedAd> GetRewardedAd(const std::string& adId) = 0;
    virtual std::shared_ptr<IBannerAd> GetBannerAd(const std::string& adId) = 0;
};

// One analytics parameter: a whole number, a floating-point number, text or a truth value.
struct AnalyticsParam {
    using Value = std::variant<long long, double, std::string, bool>;
    std::string Name;
    Value Data;
    AnalyticsParam(std::string name, Value value) : Name(std::move(name)), Data(std::move(value)) {}
    // The value's text form ("True"/"False" for truth values).
    std::string Text() const;
};

class IAnalyticsSource {
public:
    virtual ~IAnalyticsSource() = default;
    virtual void Init() = 0;
    virtual int GetPriority() const = 0;
    virtual void LogEvent(const std::string& eventName) = 0;
    virtual void LogEvent(const std::string& eventName, const std::vector<AnalyticsParam>& eventParams) = 0;
};

class IAppReviewSource {
public:
    virtual ~IAppReviewSource() = default;
    virtual int GetPriority() const = 0;
    virtual void AskForReview() = 0;
};

// Typed remote values with local defaults. Add* registers a default before Init; after Init, Get* answers the
// delivered value when there is one, else the default. A Get of an id never added throws std::out_of_range.
class IRemoteConfigSource {
public:
    virtual ~IRemoteConfigSource() = default;
    virtual void Init(BoolCallback onInitCompleted) = 0;
    virtual bool IsInitCalled() const = 0;
    virtual int GetPriority() const = 0;
    virtual void AddBool(const std::string& id, bool value) = 0;
    virtual bool GetBool(const std::string& id) = 0;
    virtual void AddInt(const std::string& id, int value) = 0;
    virtual int GetInt(const std::string& id) = 0;
    virtual void AddFloat(const std::string& id, float value) = 0;
    virtual float GetFloat(const std::string& id) = 0;
    virtual void AddDouble(const std::string& id, double value) = 0;
    virtual double GetDouble(const std::string& id) = 0;
    virtual void AddString(const std::string& id, const std::string& value) = 0;
    virtual std::string GetString(const std::string& id) = 0;
    // JSON documents: the default as a document; the answer as a document the caller turns into its model.
    virtual void AddJsonDocument(const std::string& id, const Engine::Json& value) = 0;
    virtual Engine::Json GetJsonDocument(const std::string& id) = 0;

    // The default registered for a document key (null when there is none).
    virtual Engine::Json GetJsonDefault(const std::string& id) = 0;

    template <class T>
    void AddJson(const std::string& id, const T& value) {
        AddJsonDocument(id, Engine::Json(value));
    }
    // A fresh model each call, so callers may change it freely. The document is read against the key's default and
    // the ranges the model declares (RemoteModel.hpp): a field that does not read is logged once and the default's
    // field is used; a document that does not read as T at all gives the key's default. None when neither reads. A
    // key never added throws std::out_of_range.
    template <class T>
    std::optional<T> GetJson(const std::string& id) {
        const Engine::Json delivered = GetJsonDocument(id);
        // The model's own default where it has one (a development source keeps one document per key, the delivered
        // one), else the key's registered default.
        Engine::Json model;
        if constexpr (requires { T::GetDefault(); })
            model = Engine::Json(T::GetDefault());
        else
            model = GetJsonDefault(id);
        std::vector<std::string> refused;
        const Engine::Json document = ConformRemoteDocument(delivered, model, RangesOf<T>(), refused);
        for (const std::string& why : refused)
            LogRefusedOnce("Remote value", id, why);
        try {
            T value = document.template get<T>();
            if (ReadsAsGiven(document, Engine::Json(value)))
                return value;
            LogRefusedOnce("Remote value", id, "a field does not fit its type");
        } catch (const std::exception& e) {
            LogRefusedOnce("Remote value", id, e.what());
        }
        if constexpr (requires { T::GetDefault(); }) {
            return T::GetDefault();
        } else {
            try {
                return model.template get<T>();
            } catch (const std::exception&) {
                return std::nullopt;
            }
        }
    }
};

} // namespace Zintworks::ZintTools
