#pragma once
// The outside services as the device offers them. Each is a small interface; a host installs an implementation of
// each at start (the local stand-ins in Platform/Local on every host here; a store build would install real ones).
// Callbacks may come on another thread unless an interface says otherwise: callers hand them to the main thread.
// Nothing here knows the game; the toolkit's production adapters sit on top.

#include "Engine/Core/DateTime.hpp"
#include "Engine/Core/Json.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Engine::Device {

using Error = std::optional<std::string>; // none means success

// Remote configuration: a set of delivered values, fetched and then activated.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    // Defaults kept by the service itself (the game keeps its own and gives an empty set).
    virtual void SetDefaults(const Json& defaults) = 0;
    // A fresh fetch (no cached values accepted); `done(false)` when it failed.
    virtual void Fetch(std::function<void(bool ok)> done) = 0;
    // Makes the fetched values the current ones.
    virtual void Activate(std::function<void(bool ok)> done) = 0;
    // The current value of a delivered key: a bool, number or string, or a document (object or array).
    virtual std::optional<Json> Value(const std::string& key) = 0;
};

// Checks whether the remote-configuration and analytics services can be used on this device.
class DependencyCheck {
public:
    virtual ~DependencyCheck() = default;
    virtual void Check(std::function<void(bool available)> done) = 0;
};

struct AnalyticsValue {
    std::string Name;
    std::variant<long long, double, std::string> Value;
};

// The first analytics service: events with typed parameters.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsValue>& parameters) = 0;
};

// The second analytics service: custom events with text parameters.
class SecondAnalyticsService {
public:
    virtual ~SecondAnalyticsService() = default;
    virtual void Initialize() = 0;
    virtual void CustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters) = 0;
};

class CrashReporter {
public:
    virtual ~CrashReporter() = default;
    // From now on an uncaught failure is recorded as fatal.
    virtual void RecordUncaughtAsFatal() = 0;
    virtual void Record(const std::string& what, bool fatal) = 0;
};

// The consent service: whether the user must be asked, and its form.
class ConsentService {
public:
    virtual ~ConsentService() = default;
    virtual void Reset() = 0;
    // `debugGeographyEea` and the test devices only matter to development builds.
    virtual void RequestUpdate(bool debugGeographyEea, const std::vector<std::string>& testDevices,
                               std::function<void(Error)> done) = 0;
    virtual void LoadAndShowFormIfRequired(std::function<void(Error)> done) = 0;
};

// Mobile ads. Handles name loaded ads; a handle is good until Destroy.
class AdsService {
public:
    enum class Kind { Interstitial, Rewarded };
    struct FullscreenEvents {
        std::function<void()> Opened, Closed, Rewarded;
        // The ad could not be shown; nothing else follows.
        std::function<void(const std::string& error)> ShowFailed;
    };
    struct BannerEvents {
        std::function<void()> Loaded;
        std::function<void(const std::string& error)> Failed;
    };
    virtual ~AdsService() = default;
    virtual void Initialize(std::function<void()> done) = 0;
    // `done(handle)` with a handle above 0, or `done(0, error)`.
    virtual void Load(Kind kind, const std::string& unitId, std::function<void(int handle, Error)> done) = 0;
    virtual bool CanShow(int handle) = 0;
    virtual void Show(int handle, FullscreenEvents events) = 0;
    virtual void Destroy(int handle) = 0;
    // One banner view per handle, at the bottom of the screen, the full width.
    virtual int CreateBanner(const std::string& unitId, BannerEvents events) = 0;
    virtual void LoadBanner(int banner) = 0;
    virtual void SetBannerVisible(int banner, bool visible) = 0;
    virtual void DestroyBanner(int banner) = 0;
};

struct Notification {
    int Id = 0;
    std::string Title, Text, CustomData;
    DateTime FireTime;
};
enum class NotificationState { None, Scheduled, Delivered };

class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual void RequestPermission(std::function<void(bool granted)> done) = 0;
    virtual void CreateChannel(const std::string& id, const std::string& name, const std::string& description) = 0;
    virtual void Schedule(const std::string& channel, const Notification& notification) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    virtual NotificationState State(int id) = 0;
    // The notification the app was opened from, if any.
    virtual std::optional<Notification> OpenedWith() = 0;
    // Called on the main thread when a notification arrives while the app runs.
    virtual void SetOnReceived(std::function<void(const Notification&)> listener) = 0;
};

// Share, links and the store's review prompt.
class SystemService {
public:
    virtual ~SystemService() = default;
    virtual void ShareText(const std::string& chooserTitle, const std::string& text) = 0;
    // Opens an address in the system's browser; only http, https and mailto addresses are opened.
    virtual void OpenLink(const std::string& address) = 0;
    virtual void RequestReview(std::function<void(bool shown)> done) = 0;
};

// The set a host installs. Any member may be missing; users treat that as the service failing.
struct ServiceSet {
    std::shared_ptr<RemoteConfigService> RemoteConfig;
    std::shared_ptr<DependencyCheck> Dependencies;
    std::shared_ptr<AnalyticsService> Analytics;
    std::shared_ptr<SecondAnalyticsService> SecondAnalytics;
    std::shared_ptr<CrashReporter> Crashes;
    std::shared_ptr<ConsentService> Consent;
    std::shared_ptr<AdsService> Ads;
    std::shared_ptr<NotificationService> Notifications;
    std::shared_ptr<SystemService> System;
};

class Services {
public:
    static const ServiceSet& Get() { return set_; }
    static void Install(ServiceSet set) { set_ = std::move(set); }

private:
    static inline ServiceSet set_{};
};

} // namespace Engine::Device
