/*
 * Implements the engine's device services on the local machine: remote values come from a file,
 * analytics and crash records go to capped JSON-lines logs, and ads, consent and sharing are
 * handed to presenters that the app supplies. InstallLocalServices builds the whole set from the
 * options, and a mode string picks how several of them answer, including "silent", where the
 * callback never comes. Many answers arrive through Tasks::Run, others directly within the call.
 * Presenters and analytics listeners live in one mutex-guarded state outside the services, so they
 * stay when a new set is installed. A hook after each frame delivers notifications that have
 * fallen due.
 */
#include "Platform/Local/Services/LocalServices.hpp"

#include "Engine/Core/JsonText.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Tasks.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Runtime/Runtime.hpp"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
// POSIX leaves it to the program to declare this; the spawned opener gets it as its environment.
extern char** environ;
#endif

#if defined(__EMSCRIPTEN__)
// clang-format off
// The browser's own: a new tab for a link (the page stays), and a system notification where the player allowed them.
EM_JS(void, duomino_open_link, (const char* address), { window.open(UTF8ToString(address), '_blank', 'noopener'); });
// The typeof test comes first because merely naming Notification would throw in a browser that
// lacks it. Without the player's permission nothing is shown.
EM_JS(void, duomino_notify, (const char* title, const char* text), {
    if (typeof Notification === 'undefined' || Notification.permission !== 'granted') return;
    try {
        new Notification(UTF8ToString(title), {body: UTF8ToString(text), icon: 'icon-192.png'});
    } catch (e) {
        // Some phones show notifications only through the service worker.
        navigator.serviceWorker && navigator.serviceWorker.ready.then((registration) =>
            registration.showNotification(UTF8ToString(title), {body: UTF8ToString(text), icon: 'icon-192.png'}));
    }
});
// clang-format on
#endif

namespace Platform::Local {

using namespace Engine;
using namespace Engine::Device;

namespace {
// Mutex guards all the other members. Callbacks stored here are copied out and called after it is
// released.
struct Shared {
    std::mutex Mutex;
    Presenters Show;
    std::vector<std::pair<int, std::function<void(const std::string&, const std::vector<AnalyticsValue>&)>>> Listeners;
    int NextListener = 1;
};
Shared& State() {
    static Shared shared;
    return shared;
}

// Returns a copy so that the presenter runs without the lock. The mutex is not recursive, so a
// presenter that called SetPresenters while it was held would block itself.
Presenters CurrentPresenters() {
    std::lock_guard lock(State().Mutex);
    return State().Show;
}

// Appends JSON lines to a file that never grows past its cap: when it would, the file moves to NAME.1.
class LineLog {
public:
    // An empty path switches the log off: Append then returns at once.
    LineLog(std::string path, std::size_t cap) : path_(std::move(path)), cap_(cap) {}
    void Append(const Json& line) {
        if (path_.empty())
            return;
        // Held from the size check to the write, so that no other thread's line slips in between
        // measuring, moving and appending.
        std::lock_guard lock(mutex_);
        const std::string text = line.dump() + "\n";
        // Opened at its end, the stream's position is the file's size; a missing file counts as 0.
        // With a cap of 1000, a file of 980 bytes and a line of 40, the sum of 1020 moves the old
        // file away and the line starts a new one.
        std::ifstream probe(path_, std::ios::ate | std::ios::binary);
        const auto size = probe ? static_cast<std::size_t>(probe.tellg()) : 0;
        probe.close();
        if (size + text.size() > cap_)
            std::rename(path_.c_str(), (path_ + ".1").c_str());
        std::ofstream out(path_, std::ios::app | std::ios::binary);
        out << text;
    }

private:
    std::string path_;
    std::size_t cap_;
    std::mutex mutex_;
};

// An empty folder gives an empty path, not "/name", and LineLog takes that as no logging.
std::string FileIn(const std::string& folder, const char* name) {
    return folder.empty() ? "" : folder + "/" + name;
}

// Visits whichever type the value holds, so a number stays a number in the log and is not turned
// into text.
Json ValueJson(const AnalyticsValue& value) {
    return std::visit([](const auto& v) { return Json(v); }, value.Value);
}

// Works in two stages: Fetch fills fetched_, and Value reads only active_, which changes when
// Activate copies the one to the other. Values in use therefore never change in the middle of a
// fetch.
class FileRemoteConfig final : public RemoteConfigService {
public:
    FileRemoteConfig(std::string file, std::string mode) : file_(std::move(file)), mode_(std::move(mode)) {}
    void SetDefaults(const Json&) override {}
    // A missing file or an unreadable one still ends in done(true) with an empty object; only the
    // "fails" mode reports false.
    void Fetch(std::function<void(bool)> done) override {
        if (mode_ == "silent")
            return;
        if (mode_ == "fails") {
            Tasks::Run([done] { done(false); });
            return;
        }
        Tasks::Run([this, done] {
            Json values = Json::object();
            if (!file_.empty()) {
                std::ifstream in(file_);
                if (in) {
                    std::stringstream text;
                    text << in.rdbuf();
                    // Preset for text that parses but is, say, an array, where there is no syntax
                    // error to quote.
                    std::string why = "it holds no object";
                    std::optional<Json> parsed = ParseJsonText(text.str(), why);
                    if (parsed && parsed->is_object()) {
                        values = std::move(*parsed);
                    } else {
                        Log::Warning("The remote values file {} is not one JSON object ({}); nothing was delivered.",
                                     file_, why);
                        values = Json::object();
                    }
                }
            }
            {
                // The lock covers just the move. It is released before done runs, because done may
                // well call Activate, which takes the same mutex.
                std::lock_guard lock(mutex_);
                fetched_ = std::move(values);
            }
            done(true);
        });
    }
    // Calls done before it returns, with true even when nothing was fetched; the active values are
    // then an empty object.
    void Activate(std::function<void(bool)> done) override {
        {
            std::lock_guard lock(mutex_);
            active_ = fetched_;
        }
        done(true);
    }
    // Hands out a copy, which stays valid when a later Activate replaces the values. A key that
    // was not delivered gives nullopt, even if SetDefaults named it, since those defaults are not
    // kept.
    std::optional<Json> Value(const std::string& key) override {
        std::lock_guard lock(mutex_);
        const auto it = active_.find(key);
        if (it == active_.end())
            return std::nullopt;
        return *it;
    }

private:
    std::string file_, mode_;
    std::mutex mutex_;
    Json fetched_ = Json::object(), active_ = Json::object();
};

// Answers true in mode "ok" and false in "fails"; "silent" leaves the caller waiting.
class LocalCheck final : public DependencyCheck {
public:
    explicit LocalCheck(std::string mode) : mode_(std::move(mode)) {}
    void Check(std::function<void(bool)> done) override {
        if (mode_ == "silent")
            return;
        const bool ok = mode_ == "ok";
        Tasks::Run([done, ok] { done(ok); });
    }

private:
    std::string mode_;
};

class FileAnalytics final : public AnalyticsService {
public:
    FileAnalytics(std::string path, std::size_t cap) : log_(std::move(path), cap) {}
    // Writes the line first, then tells the listeners. Parameters become one JSON object, so of
    // two with the same name the later one stays.
    void LogEvent(const std::string& name, const std::vector<AnalyticsValue>& parameters) override {
        Json params = Json::object();
        for (auto& p : parameters)
            params[p.Name] = ValueJson(p);
        log_.Append({{"time", Time::WallNow().ToIso()}, {"event", name}, {"params", params}});
        std::vector<std::pair<int, std::function<void(const std::string&, const std::vector<AnalyticsValue>&)>>>
            listeners;
        {
            // The list is copied so that a listener may log another event or register a further
            // listener without blocking on the mutex. One that is added during the calls hears
            // from the next event on.
            std::lock_guard lock(State().Mutex);
            listeners = State().Listeners;
        }
        for (auto& [id, listener] : listeners)
            listener(name, parameters);
    }

private:
    LineLog log_;
};

class FileSecondAnalytics final : public SecondAnalyticsService {
public:
    FileSecondAnalytics(std::string path, std::size_t cap) : log_(std::move(path), cap) {}
    void Initialize() override { started_ = true; }
    // An event sent before Initialize is written too, marked with "started": false, which makes a
    // wrong start order visible in the log.
    void CustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override {
        log_.Append({{"time", Time::WallNow().ToIso()},
                     {"event", name},
                     {"params", Json(parameters)},
                     {"started", started_.load()}});
    }

private:
    LineLog log_;
    std::atomic<bool> started_{false};
};

class FileCrashReporter final : public CrashReporter {
public:
    FileCrashReporter(std::string path, std::size_t cap) : log_(std::move(path), cap) {}
    // The log outlives a reporter that a later start replaces: its sink goes with it.
    ~FileCrashReporter() override {
        // The sink captures this object, so it has to be gone before log_ is destroyed. Without a
        // hook, sink_ holds no id and there is nothing to remove.
        if (hooked_)
            Log::RemoveSink(sink_);
    }
    void RecordUncaughtAsFatal() override {
        // The exchange lets just the first call through, even from several threads; a second sink
        // would record every error twice.
        if (hooked_.exchange(true))
            return;
        // Errors in the log are what the engine reports of uncaught failures; record them.
        sink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error)
                log_.Append({{"fatal", true}, {"what", std::string(text)}});
        });
    }
    void Record(const std::string& what, bool fatal) override { log_.Append({{"fatal", fatal}, {"what", what}}); }

private:
    LineLog log_;
    std::atomic<bool> hooked_{false};
    int sink_ = 0;
};

// An empty Error means success. RequestUpdate answers by mode, and a form is shown only in mode
// "required".
class LocalConsent final : public ConsentService {
public:
    explicit LocalConsent(std::string mode) : mode_(std::move(mode)) {}
    void Reset() override {}
    void RequestUpdate(bool, const std::vector<std::string>&, std::function<void(Error)> done) override {
        if (mode_ == "silent")
            return;
        if (mode_ == "fails") {
            Tasks::Run([done] { done(std::string("The consent service is not reachable.")); });
            return;
        }
        Tasks::Run([done] { done(std::nullopt); });
    }
    void LoadAndShowFormIfRequired(std::function<void(Error)> done) override {
        if (mode_ != "required") {
            done(std::nullopt);
            return;
        }
        auto presenters = CurrentPresenters();
        // The form belongs to the app, so before its presenter is set this reports an error
        // instead of waiting.
        if (!presenters.ConsentForm) {
            done(std::string("The consent form cannot be shown yet."));
            return;
        }
        // Done is passed on as the form's own callback, so the caller goes on only when the
        // presenter reports the form finished.
        presenters.ConsentForm([done] { done(std::nullopt); });
    }

private:
    std::string mode_;
};

// House ads: loads take a moment on a worker, shows go to the app's presenter.
class HouseAds final : public AdsService {
public:
    explicit HouseAds(std::string mode) : mode_(std::move(mode)) {}
    void Initialize(std::function<void()> done) override {
        if (mode_ == "silent")
            return;
        Tasks::Run([done] {
            if (done)
                done();
        });
    }
    // Reports the new handle, or 0 with an error in mode "no-fill". Handles count up from 1, so 0
    // never names an ad.
    void Load(Kind kind, const std::string&, std::function<void(int, Error)> done) override {
        if (mode_ == "silent")
            return;
        const int handle = next_.fetch_add(1);
        {
            // The kind is stored before the task starts, so that done can already pass the handle
            // to CanShow or Show.
            std::lock_guard lock(mutex_);
            kinds_[handle] = kind;
        }
        const bool fill = mode_ != "no-fill";
        Tasks::Run([done, handle, fill] {
            if (fill)
                done(handle, std::nullopt);
            else
                done(0, std::string("No house ad to show right now."));
        });
    }
    bool CanShow(int handle) override {
        std::lock_guard lock(mutex_);
        return kinds_.count(handle) > 0 && !shown_.count(handle);
    }
    // An ad can be shown once. An unknown or used handle returns without any event, so callers ask
    // CanShow first.
    void Show(int handle, FullscreenEvents events) override {
        Kind kind;
        {
            std::lock_guard lock(mutex_);
            if (!kinds_.count(handle) || shown_.count(handle))
                return;
            kind = kinds_[handle];
            // Marked under the same lock as the check, so two calls cannot both show one ad. The
            // mark stays when showing fails, and a new attempt needs a new Load.
            shown_.insert({handle, true});
        }
        auto presenters = CurrentPresenters();
        if (mode_ == "show-fails" || !presenters.FullscreenAd) {
            if (events.ShowFailed)
                events.ShowFailed("The house ad could not be shown.");
            return;
        }
        // The events are copied into the callback because the ad closes after Show has returned.
        // Rewarded comes before Closed, so an app that settles up on Closed already knows of the
        // reward.
        presenters.FullscreenAd(kind == Kind::Rewarded, events.Opened, [events](bool earned) {
            if (earned && events.Rewarded)
                events.Rewarded();
            if (events.Closed)
                events.Closed();
        });
    }
    // The handle is not given out again, since next_ only counts up; afterwards CanShow says false
    // and Show does nothing.
    void Destroy(int handle) override {
        std::lock_guard lock(mutex_);
        kinds_.erase(handle);
        shown_.erase(handle);
    }
    // Only stores the events and returns an id from the counter that ads use too. Loaded or Failed
    // follow from LoadBanner.
    int CreateBanner(const std::string&, BannerEvents events) override {
        const int banner = next_.fetch_add(1);
        std::lock_guard lock(mutex_);
        banners_[banner] = std::move(events);
        return banner;
    }
    void LoadBanner(int banner) override {
        // The task works on this copy, so destroying the banner meanwhile does not pull the
        // callbacks away; a result can then still arrive after DestroyBanner.
        BannerEvents events;
        {
            std::lock_guard lock(mutex_);
            if (!banners_.count(banner))
                return;
            events = banners_[banner];
        }
        if (mode_ == "silent")
            return;
        const bool fill = mode_ != "no-fill";
        Tasks::Run([events, fill] {
            if (fill && events.Loaded)
                events.Loaded();
            if (!fill && events.Failed)
                events.Failed("No house banner right now.");
        });
    }
    void SetBannerVisible(int banner, bool visible) override {
        {
            std::lock_guard lock(mutex_);
            if (!banners_.count(banner))
                return;
        }
        // The presenter gets only the flag and no id: all banners share one display, and the last
        // call decides.
        if (auto presenters = CurrentPresenters(); presenters.Banner)
            presenters.Banner(visible);
    }
    void DestroyBanner(int banner) override {
        {
            std::lock_guard lock(mutex_);
            // Erase returns 0 for an unknown id, so destroying a banner twice does not hide one
            // that was shown in between.
            if (!banners_.erase(banner))
                return;
        }
        if (auto presenters = CurrentPresenters(); presenters.Banner)
            presenters.Banner(false);
    }

private:
    std::string mode_;
    std::atomic<int> next_{1};
    std::mutex mutex_;
    std::map<int, Kind> kinds_;
    std::map<int, bool> shown_;
    std::map<int, BannerEvents> banners_;
};

// An id moves from scheduled_ to delivered_ when its time comes and is in at most one of the two.
// Nothing here is locked, so scheduling, cancelling and DeliverDue belong on the same thread.
class LocalNotifications final : public NotificationService {
public:
    explicit LocalNotifications(bool granted) : granted_(granted) {}
    void RequestPermission(std::function<void(bool)> done) override {
        const bool granted = granted_;
        Tasks::Run([done, granted] { done(granted); });
    }
    void CreateChannel(const std::string& id, const std::string&, const std::string&) override { channel_ = id; }
    // Scheduling an id again replaces the earlier entry and forgets its delivery, so State goes
    // back to Scheduled.
    void Schedule(const std::string&, const Notification& notification) override {
        scheduled_[notification.Id] = notification;
        delivered_.erase(notification.Id);
    }
    void Cancel(int id) override {
        scheduled_.erase(id);
        delivered_.erase(id);
    }
    void CancelAll() override {
        scheduled_.clear();
        delivered_.clear();
    }
    NotificationState State(int id) override {
        if (delivered_.count(id))
            return NotificationState::Delivered;
        return scheduled_.count(id) ? NotificationState::Scheduled : NotificationState::None;
    }
    std::optional<Notification> OpenedWith() override { return std::nullopt; }
    void SetOnReceived(std::function<void(const Notification&)> listener) override {
        onReceived_ = std::move(listener);
    }

    // Moves everything due from scheduled_ to delivered_. A time equal to now counts as due, and
    // one that passed long ago is delivered on the next call. The order is that of the ids, not of
    // the times.
    void DeliverDue() {
        const DateTime now = Time::WallNow();
        std::vector<Notification> due;
        for (auto it = scheduled_.begin(); it != scheduled_.end();) {
            if (it->second.FireTime <= now) {
                due.push_back(it->second);
                delivered_[it->first] = it->second;
                it = scheduled_.erase(it);
            } else {
                ++it;
            }
        }
        // The listener is called only after the loop above, because it may schedule or cancel and
        // so change the map being walked. Cancelling another notification of this same batch comes
        // too late, as `due` holds copies.
        for (auto& notification : due) {
            Log::Info("Notification: {}", notification.Title);
#if defined(__EMSCRIPTEN__)
            duomino_notify(notification.Title.c_str(), notification.Text.c_str());
#endif
            if (onReceived_)
                onReceived_(notification);
        }
    }

private:
    bool granted_;
    std::string channel_;
    std::map<int, Notification> scheduled_, delivered_;
    std::function<void(const Notification&)> onReceived_;
};

class LocalSystem final : public SystemService {
public:
    LocalSystem(bool openBrowser, std::string reviewAddress)
        : openBrowser_(openBrowser), reviewAddress_(std::move(reviewAddress)) {}
    void ShareText(const std::string&, const std::string& text) override {
        if (auto presenters = CurrentPresenters(); presenters.Share)
            presenters.Share(text);
        else
            Log::Info("Share: {}", text);
    }
    void OpenLink(const std::string& address) override {
        const bool allowed =
            address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0 || address.rfind("mailto:", 0) == 0;
        if (!allowed || address.find_first_of("\r\n") != std::string::npos) {
            Log::Warning("Refused to open the address '{}'.", address);
            return;
        }
        Log::Info("Opening {}", address);
        if (!openBrowser_)
            return;
#if !defined(__EMSCRIPTEN__)
        // The address is one argument of the opener: no shell ever sees it.
        pid_t child = 0;
        const char* argv[] = {"xdg-open", address.c_str(), nullptr};
        // Returns 0 once the opener has started, which does not tell whether a page opened. The
        // cast is needed because the signature takes non-const pointers.
        if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
            Log::Warning("No browser could be started for {}.", address);
#else
        duomino_open_link(address.c_str());
#endif
    }
    // True means that an address was set and passed to OpenLink, not that a page opened or a
    // review was written.
    void RequestReview(std::function<void(bool)> done) override {
        if (reviewAddress_.empty()) {
            if (done)
                done(false);
            return;
        }
        OpenLink(reviewAddress_);
        if (done)
            done(true);
    }

private:
    bool openBrowser_;
    std::string reviewAddress_;
};

// Keeps the installed notifications under their own type, because DeliverDue is not part of the
// interface that the service set holds.
std::shared_ptr<LocalNotifications>& CurrentNotifications() {
    static std::shared_ptr<LocalNotifications> current;
    return current;
}

// The Choices table in Options.cpp lists the same keys and words, so the two have to change
// together.
const std::map<std::string, std::vector<std::string>>& Choices() {
    static const std::map<std::string, std::vector<std::string>> choices = {
        {"ads", {"ok", "no-fill", "silent", "show-fails"}},
        {"remote", {"ok", "fails", "silent"}},
        {"consent", {"not-required", "required", "fails", "silent"}},
        {"check", {"ok", "fails", "silent"}},
        {"notifications", {"granted", "denied"}}};
    return choices;
}
} // namespace

// A key that is not in the document leaves its mode as it was, so callers pass in modes that
// already hold the defaults.
bool ServiceModes::Parse(const Json& document, ServiceModes& modes, std::string& error) {
    if (!document.is_object()) {
        error = "the services setting must be one JSON object";
        return false;
    }
    for (auto& [key, value] : document.items()) {
        const auto choice = Choices().find(key);
        if (choice == Choices().end()) {
            error = "unknown service '" + key + "'";
            return false;
        }
        if (!value.is_string() ||
            std::find(choice->second.begin(), choice->second.end(), value.get<std::string>()) == choice->second.end()) {
            error = "unknown behaviour for '" + key + "'";
            return false;
        }
        const std::string text = value.get<std::string>();
        if (key == "ads")
            modes.Ads = text;
        if (key == "remote")
            modes.Remote = text;
        if (key == "consent")
            modes.Consent = text;
        if (key == "check")
            modes.Check = text;
        if (key == "notifications")
            modes.Notifications = text;
    }
    return true;
}

void InstallLocalServices(const LocalOptions& options) {
    ServiceSet set;
    set.RemoteConfig = std::make_shared<FileRemoteConfig>(options.RemoteFile, options.Modes.Remote);
    set.Dependencies = std::make_shared<LocalCheck>(options.Modes.Check);
    set.Analytics = std::make_shared<FileAnalytics>(FileIn(options.DataFolder, "analytics.jsonl"), options.LogCapBytes);
    set.SecondAnalytics = std::make_shared<FileSecondAnalytics>(FileIn(options.DataFolder, "analytics-second.jsonl"),
                                                                options.LogCapBytes);
    set.Crashes = std::make_shared<FileCrashReporter>(FileIn(options.DataFolder, "crashes.jsonl"), options.LogCapBytes);
    set.Consent = std::make_shared<LocalConsent>(options.Modes.Consent);
    set.Ads = std::make_shared<HouseAds>(options.Modes.Ads);
    // One object under two pointers: the app schedules through the set, and the frame hook
    // delivers through CurrentNotifications.
    auto notifications = std::make_shared<LocalNotifications>(options.Modes.Notifications == "granted");
    CurrentNotifications() = notifications;
    set.Notifications = notifications;
    set.System = std::make_shared<LocalSystem>(options.OpenBrowser, options.ReviewAddress);
    Device::Services::Install(std::move(set));
    // A static is initialised once, so a second install adds no second hook. The hook looks up the
    // current object on each run and so serves the newest one.
    static const int hook = Runtime::AddHook(FramePhase::AfterFrame, [] { DeliverDueNotifications(); });
    (void)hook;
}

// Replaces the whole set at once, so a presenter left empty in the new set is gone. A service that
// has already taken its copy finishes with the old one.
void SetPresenters(Presenters presenters) {
    std::lock_guard lock(State().Mutex);
    State().Show = std::move(presenters);
}

// The first listener is stored under id 1 and gets 1 back, after which the counter stands at 2.
// Listeners run on the thread that logs the event.
int OnAnalyticsEvent(std::function<void(const std::string&, const std::vector<AnalyticsValue>&)> listener) {
    std::lock_guard lock(State().Mutex);
    State().Listeners.emplace_back(State().NextListener, std::move(listener));
    return State().NextListener++;
}

void DeliverDueNotifications() {
    // Empty until the first install, in which case there is nothing to deliver.
    if (auto& notifications = CurrentNotifications())
        notifications->DeliverDue();
}

} // namespace Platform::Local
