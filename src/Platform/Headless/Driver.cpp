/*
 * Runs the app without a window on a virtual clock and answers JSON requests that wait, touch,
 * take pictures or report what happened. A request line is parsed, its "do" name looked up in the
 * registry, and the handler calls the same public methods a C++ test would. Time passes in Step,
 * which moves the clock one tick and, unless the app is paused, runs one engine frame and measures
 * it. Logs, sounds, analytics events and frame statistics pile up through listeners and are
 * emptied by the Take methods. Engine state is process-wide, so one driver lives at a time, and
 * hooks that cannot be removed are static and capture no driver.
 */
#include "Platform/Headless/Driver.hpp"

#include "Engine/Render/ScreenCapture.hpp"

#include "Platform/Headless/GlContext.hpp"
#include "Platform/Headless/Monkey.hpp"
#include "Platform/Local/Launch.hpp"
#include "Platform/Local/Services/LocalServices.hpp"

#include "Engine/Audio/Audio.hpp"
#include "Engine/Core/JsonText.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Core/Screen.hpp"
#include "Engine/Core/Tasks.hpp"
#include "Engine/Render/GlRenderer.hpp"
#include "Engine/Render/Graphics.hpp"
#include "Engine/Runtime/App.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Storage/SaveStore.hpp"
#include "Engine/Tween/Tweens.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <variant>

#include <unistd.h>

namespace Platform {

using Engine::FingerEvent;
using Engine::Vec2;

namespace {
// Raised by the constructor just before Start and lowered by Stop, so drivers may follow one
// another in a process but not overlap.
bool driverAlive = false;
// Set when a scene was built during the frame being measured.
bool sceneChanged = false;
// Main-thread CPU readings around the scene-change step and the hooks after it: the last Commit hook and the last
// AfterFrame hook take them.
double cpuBeforeChange = 0, cpuAfterChange = 0;

// What the analytics stand-in sent during this driver's run. Its listeners cannot be removed, so one listener for
// the process fills this, and each driver empties it at its start. Events may come from any thread.
struct EventStore {
    // Guards all the other members, since the listener may run on a different thread from the
    // driver.
    std::mutex Mutex;
    std::vector<EventSent> Unread;
    // Goes on growing when the unread events are taken, so a waiting "event" condition is not
    // upset by an "events" request.
    std::map<std::string, std::int64_t, std::less<>> Counts; // by name, since the driver started
    // Null while no driver lives; the listener drops events then, as there is no time to stamp
    // them with.
    const VirtualClock* Clock = nullptr;
};
EventStore& Events() {
    static EventStore store;
    return store;
}

// The surfaceless context and its rasteriser, made at the first picture and kept for the process: making a context
// is slow, and the system's driver is best left loaded until exit.
struct Pictures {
    // Declared before the renderer so that it is destroyed after it: members go in reverse order,
    // and the renderer still has its context when it is torn down.
    std::unique_ptr<GlContext> Context;
    std::unique_ptr<Engine::GlRenderer> Renderer;
};
Pictures& ThePictures() {
    static Pictures pictures;
    return pictures;
}

Json ParamsOf(const std::vector<Engine::Device::AnalyticsValue>& parameters) {
    Json params = Json::object();
    // Each value keeps its own type in the JSON, because visit assigns the alternative the variant
    // holds. If a name comes twice, the later value replaces the earlier.
    for (const auto& parameter : parameters)
        std::visit([&](const auto& value) { params[parameter.Name] = value; }, parameter.Value);
    return params;
}

// Ids run from 0 to 31. The request handlers check this while reading JSON, and Touch and Tap
// check again for callers from C++.
constexpr int MaxFingerId = 31;

// --- Reading fields ---------------------------------------------------------------------------------------------

const Json& Field(const Json& request, const char* key) {
    // Uses find because indexing a const JSON object with an absent key is not allowed. The result
    // refers into the request, so it must not outlive it.
    auto it = request.find(key);
    if (it == request.end())
        throw RequestError(fmt::format("'{}' is missing", key));
    return *it;
}

double Number(const Json& request, const char* key) {
    // An infinity or a NaN is refused with the same message as a wrong type, so later arithmetic
    // on seconds and positions starts from finite values.
    const Json& value = Field(request, key);
    if (!value.is_number() || !std::isfinite(value.get<double>()))
        throw RequestError(fmt::format("'{}' must be a number", key));
    return value.get<double>();
}

double Number(const Json& request, const char* key, double fallback) {
    // The fallback stands in for an absent key, not for a bad one: "within": null is still an
    // error.
    return request.contains(key) ? Number(request, key) : fallback;
}

int Integer(const Json& request, const char* key, int fallback, int min, int max) {
    if (!request.contains(key))
        return fallback;
    const Json& value = request[key];
    // The range is tested on 64 bits before narrowing, so 4294967296 is refused and does not wrap
    // to 0. A value written as 2.0 is refused too, since JSON holds it as a floating-point number.
    if (!value.is_number_integer() || value.get<std::int64_t>() < min || value.get<std::int64_t>() > max)
        throw RequestError(fmt::format("'{}' must be a whole number from {} to {}", key, min, max));
    return value.get<int>();
}

std::string String(const Json& value, const char* key) {
    // An empty text counts as wrong, so names, file paths and search texts that come through here
    // have at least one character. The key serves the message alone.
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
        throw RequestError(fmt::format("'{}' must be a text", key));
    return value.get<std::string>();
}

// The unnamed bool only picks this overload, which looks the key up in a request; the one above
// checks a value already in hand.
std::string String(const Json& request, const char* key, bool) {
    return String(Field(request, key), key);
}

// --- Measuring --------------------------------------------------------------------------------------------------

double ThreadCpuMs() {
    timespec now{};
    // Counts the time this thread has run, not the time it slept or was pre-empted, so only
    // readings from the same thread may be subtracted. A reading of 2 s and 500000 ns gives 2000.5
    // ms.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::int64_t ResidentBytes() {
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file)
        return 0;
    long pages = 0, resident = 0;
    // The second field is the resident size in pages: 1000 pages of 4096 bytes give 4096000. A
    // file that cannot be opened or parsed gives 0.
    const int read = std::fscanf(file, "%ld %ld", &pages, &resident);
    std::fclose(file);
    return read == 2 ? static_cast<std::int64_t>(resident) * sysconf(_SC_PAGESIZE) : 0;
}

// Nearest rank: the smallest sample with at least `fraction` of the samples at or below it.
double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    // For five samples and 0.5, ceil(2.5) is rank 3, the third smallest; for ten samples and 0.99,
    // ceil(9.9) is rank 10, the largest. The clamp keeps a fraction of 0 at rank 1, where
    // subtracting one would otherwise wrap around.
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(samples.size())));
    return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

double Round3(double value) {
    return std::round(value * 1000.0) / 1000.0;
}

int CountNodes(const Engine::Node& root) {
    int count = 0;
    root.Walk(true, [&](const Engine::Node&) {
        ++count;
        return true;
    });
    return count - 1; // the root is the scene's, not the app's
}

bool ActiveNodeNamed(const Engine::Node& root, std::string_view name) {
    bool found = false;
    root.Walk(false, [&](const Engine::Node& node) {
        // Returning false on a match has to end the walk, because the next node visited would
        // overwrite the result. The parent test leaves out the root itself, so a scene's own root
        // never counts as a node of that name.
        found = node.Parent() && node.Name() == name;
        return !found;
    });
    return found;
}

// Whether the node is one of the named ones or lies inside one.
bool OnAnyPath(const ScreenNode& node, const std::vector<std::string>& names) {
    return std::any_of(names.begin(), names.end(),
                       [&node](const std::string& name) { return node.Name == name || OnPath(node, name); });
}

FingerEvent ParsePhase(const Json& value) {
    // The words must match exactly, in lower case.
    const std::string phase = String(value, "phase");
    if (phase == "down")
        return FingerEvent::Down;
    if (phase == "move")
        return FingerEvent::Move;
    if (phase == "up")
        return FingerEvent::Up;
    if (phase == "cancel")
        return FingerEvent::Cancel;
    throw RequestError(fmt::format("'phase' must be down, move, up or cancel, got '{}'", phase));
}

std::optional<Vec2> Position(const Json& request) {
    // Both absent means no position, which the caller may allow. With just one of them, Number
    // throws and names the other, so half a position is never taken.
    const bool hasX = request.contains("x"), hasY = request.contains("y");
    if (!hasX && !hasY)
        return std::nullopt;
    return Vec2(static_cast<float>(Number(request, "x")), static_cast<float>(Number(request, "y")));
}

// The one condition key of an `until`-like request; none of them gives an error naming the keys there are.
std::string ConditionKey(const Json& request) {
    std::string found;
    // Looks for the registered keys alone, so other members such as "within" or "id" may stand
    // beside the condition. {"scene": "HomeScene", "within": 5} gives "scene"; adding "text" to it
    // is an error that names both.
    const auto keys = DriverRegistry::ConditionKeys();
    for (const std::string& key : keys)
        if (request.contains(key)) {
            if (!found.empty())
                throw RequestError(fmt::format("give one of '{}' and '{}', not both", found, key));
            found = key;
        }
    if (found.empty()) {
        std::string names;
        for (const std::string& key : keys)
            names += fmt::format("{}'{}'", names.empty() ? "" : ", ", key);
        throw RequestError(fmt::format("say what to wait for: one of {}", names));
    }
    return found;
}
} // namespace

// --- Life -------------------------------------------------------------------------------------------------------

Driver::Driver(DriverOptions options) : options_(std::move(options)), clock_(options_.Now) {
    // Checked before anything is touched, so a refused second driver leaves the running one as it
    // was.
    if (driverAlive)
        throw std::logic_error("one Driver at a time: the engine's state is process-wide");
    // With no folder given, the saves go to a temporary one that this driver owns; a given folder
    // is prepared first, and a failure there throws before any engine state has changed.
    if (options_.DataFolder.empty()) {
        temporary_ = std::make_unique<TemporaryFolder>();
        dataFolder_ = temporary_->Path().string();
    } else {
        std::string error;
        if (!PrepareDataFolder(options_.DataFolder, error))
            throw std::runtime_error(error);
        dataFolder_ = options_.DataFolder;
    }
    driverAlive = true;
    try {
        // The destructor does not run for an object whose constructor throws, so Stop is called by
        // hand here. Stop must therefore cope with a Start that ended at any point.
        Start();
    } catch (...) {
        Stop();
        throw;
    }
}

void Driver::Start() {
    // Shot reports failure by throwing, but this callback's contract is a bool and a message, so
    // exceptions are turned into those here.
    Engine::ScreenCapture::Install([this](const std::string& path, std::string& error) {
        try {
            Shot(path);
            return true;
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    });
    // Nothing but answers goes to standard output; log lines wait in the buffer for the "log" request.
    Engine::Log::SetEcho(false);
    // Takes the lock because log lines may come from worker threads while TakeLog empties the
    // list.
    logSink_ = Engine::Log::AddSink([this](Engine::LogLevel level, std::string_view text) {
        std::lock_guard lock(logMutex_);
        log_.push_back({Engine::ToString(level), std::string(text)});
    });
    // The clock, screen size and seed are in place before the app launches, so its first code
    // already sees virtual time and repeatable random numbers.
    Engine::Time::SetClock(&clock_);
    Engine::Screen::Set({static_cast<float>(options_.Width), static_cast<float>(options_.Height)});
    Engine::Random::Shared().Seed(options_.Seed);
    Engine::Audio::Start(false);
    // Draw lists are built every frame; they are rasterised only for pictures.
    Engine::Graphics::Install();
    Engine::Runtime::SetRasterise(false);
    // The list has no lock, unlike the log, so sounds must be reported on the thread that calls
    // TakeSounds.
    soundListener_ = Engine::Audio::OnPlayed([this](const std::string& name, float volume, float pitch) {
        sounds_.push_back({name, volume, pitch});
    });
    // Scene listeners cannot be removed, so one is added for the process and reads a flag.
    static const int sceneListener = Engine::SceneManager::OnLoaded([](Engine::Scene&) { sceneChanged = true; });
    (void)sceneListener;
    // The largest order value puts both hooks behind the others of their phase. The static
    // initialisers run once per process, so a second driver does not add the hooks again; they
    // write to globals and stay valid after the driver that added them is gone.
    constexpr int Last = std::numeric_limits<int>::max();
    static const int beforeChange = Engine::Runtime::AddHook(
        Engine::FramePhase::Commit, [] { cpuBeforeChange = ThreadCpuMs(); }, Last);
    static const int afterChange = Engine::Runtime::AddHook(
        Engine::FramePhase::AfterFrame, [] { cpuAfterChange = ThreadCpuMs(); }, Last);
    (void)beforeChange;
    (void)afterChange;

    {
        // What an earlier driver left is cleared before the app launches, so events sent during
        // launch are kept and stamped with this driver's clock.
        auto& events = Events();
        std::lock_guard lock(events.Mutex);
        events.Unread.clear();
        events.Counts.clear();
        events.Clock = &clock_;
    }
    static const int analyticsListener = Local::OnAnalyticsEvent(
        [](const std::string& name, const std::vector<Engine::Device::AnalyticsValue>& parameters) {
            auto& events = Events();
            std::lock_guard lock(events.Mutex);
            if (!events.Clock)
                return;
            events.Unread.push_back({name, events.Clock->Seconds(), ParamsOf(parameters)});
            ++events.Counts[name];
        });
    (void)analyticsListener;
    InstallServices(dataFolder_, options_.RemoteFile, options_.Services, true);

    RegisterBuiltIns();
    // Start hooks run with the built-in requests registered and the services installed, but before
    // the app exists.
    for (const auto& hook : DriverRegistry::StartHooks())
        hook(*this);

    // Comes last because the app may use the clock, listeners and services from its first moment.
    LaunchApp({.DataFolder = dataFolder_, .Headless = true});
}

Driver::~Driver() {
    Stop();
}

void Driver::Stop() {
    Engine::AppState::SetPaused(false); // the next driver of the process starts in the foreground
    // Tasks still running are finished before the app is stopped, so they do not work on something
    // already torn down.
    Engine::Tasks::WaitIdle();
    StopApp();
    // This listener and the log sink below capture the driver, so they must be gone before it is
    // destroyed.
    Engine::Audio::RemoveListener(soundListener_);
    // The engine lets go of the renderer, but ThePictures still owns it for the next driver.
    Engine::Graphics::SetRenderer(nullptr);
    Engine::Log::RemoveSink(logSink_);
    Engine::Log::SetEcho(true);
    // The engine and the event store both point at this driver's clock, which dies with it, so
    // both pointers are cleared. The second is cleared under the lock because an event may be
    // arriving on another thread.
    Engine::Time::SetClock(nullptr);
    {
        std::lock_guard lock(Events().Mutex);
        Events().Clock = nullptr;
    }
    driverAlive = false;
}

std::string Driver::SceneName() const {
    return Engine::SceneManager::Current().Name();
}

// --- Requests ---------------------------------------------------------------------------------------------------

Json Driver::Request(std::string_view line) {
    std::string why;
    // A line may be at most 1 MiB and 32 levels deep. One that does not parse is answered, not
    // thrown, and its answer carries no "id", since none could be read.
    std::optional<Json> request = Engine::ParseJsonText(line, why, {.MaxBytes = 1u << 20, .MaxDepth = 32});
    if (!request) {
        Json answer;
        answer["ok"] = false;
        answer["time"] = Time();
        answer["scene"] = SceneName();
        answer["error"] = fmt::format("bad JSON: {}", why);
        return answer;
    }
    return Request(*request);
}

Json Driver::Request(const Json& request) {
    Json extra = Json::object();
    std::string error;
    // Failures of the request become an answer, so one bad request does not end the run.
    // Json::exception derives from std::exception and must be caught before it to get its own
    // prefix. When a handler throws, frames it has already run are not undone.
    try {
        if (!request.is_object())
            throw RequestError("a request is one JSON object");
        auto verb = request.find("do");
        if (verb == request.end())
            throw RequestError("'do' is missing");
        if (!verb->is_string())
            throw RequestError("'do' must be a text");
        const std::string& name = verb->get_ref<const std::string&>();
        const RequestHandler* handler = DriverRegistry::FindRequest(name);
        if (!handler)
            throw RequestError(fmt::format("unknown request '{}'", name));
        extra = (*handler)(*this, request);
    } catch (const RequestError& e) {
        error = e.what();
    } catch (const Json::exception& e) {
        error = fmt::format("bad request: {}", e.what());
    } catch (const std::exception& e) {
        error = fmt::format("failed: {}", e.what());
    }

    Json answer;
    // An empty error text means success, so a RequestError must carry a message.
    answer["ok"] = error.empty();
    // Time and scene are read after the handler, so they show the state the request led to: a
    // "wait" answers with the time at its end.
    answer["time"] = Time();
    answer["scene"] = SceneName();
    if (request.is_object() && request.contains("id"))
        answer["id"] = request["id"];
    if (!error.empty()) {
        answer["error"] = error;
    } else if (extra.is_object()) {
        // These are written last, so a handler's member named "ok", "time", "scene" or "id" would
        // replace the common one. Handlers should avoid those names.
        for (auto& [key, value] : extra.items())
            answer[key] = value;
    }
    return answer;
}

void Driver::RegisterBuiltIns() {
    using R = const Json&;
    // The handlers get the driver as an argument and capture none, so they remain usable when
    // another driver follows in the same process.
    DriverRegistry::AddRequest("wait", [](Driver& d, R r) {
        d.Wait(Number(r, "seconds"));
        return Json::object();
    });
    DriverRegistry::AddRequest("until", [](Driver& d, R r) {
        const double within = Number(r, "within", 60);
        const std::string key = ConditionKey(r);
        const Condition condition = d.MakeCondition(key, r[key]);
        // Running out of time is not an error: the answer is ok with "met" false.
        return Json{{"met", d.Until(condition, within)}};
    });
    DriverRegistry::AddRequest("tap", [](Driver& d, R r) {
        // Coordinates win over "text", and "text" over "node", if several are given. "finger" is
        // read only with coordinates.
        if (auto at = Position(r))
            d.Tap(*at, Integer(r, "finger", 0, 0, MaxFingerId));
        else if (r.contains("text"))
            d.TapText(String(r, "text", true));
        else if (r.contains("node"))
            d.TapNode(String(r, "node", true));
        else
            throw RequestError("say where to tap: 'x' and 'y', 'text' or 'node'");
        return Json::object();
    });
    DriverRegistry::AddRequest("touch", [](Driver& d, R r) {
        const int finger = Integer(r, "finger", 0, 0, MaxFingerId);
        d.Touch(finger, ParsePhase(Field(r, "phase")), Position(r));
        return Json::object();
    });
    DriverRegistry::AddRequest("monkey", [](Driver& d, R r) {
        MonkeyOptions options;
        options.Seconds = Number(r, "seconds");
        options.Fingers = Integer(r, "fingers", 1, 1, Monkey::MaxFingers);
        if (r.contains("spare")) {
            const Json& spare = r["spare"];
            if (!spare.is_array())
                throw RequestError("'spare' must be a list of node names");
            for (const Json& name : spare)
                options.Spare.push_back(String(name, "spare"));
        }
        // A bare text is short for {"event": ...}. The condition is made here, before the monkey's
        // first frame, so an event count is taken before play starts and events during play meet
        // it.
        if (r.contains("until")) {
            const Json& until = r["until"];
            if (until.is_string()) {
                options.Until = d.MakeCondition("event", until);
            } else if (until.is_object()) {
                const std::string key = ConditionKey(until);
                options.Until = d.MakeCondition(key, until[key]);
            } else {
                throw RequestError("'until' must be an event name or an object like {\"scene\": \"HomeScene\"}");
            }
        }
        const bool met = d.Monkey(options);
        // "met" is given only when there was something to wait for, so a plain run's false does
        // not read as a missed condition.
        return options.Until ? Json{{"met", met}} : Json::object();
    });
    DriverRegistry::AddRequest("background", [](Driver& d, R) {
        d.Background();
        return Json::object();
    });
    DriverRegistry::AddRequest("foreground", [](Driver& d, R) {
        d.Foreground();
        return Json::object();
    });
    DriverRegistry::AddRequest("shot", [](Driver& d, R r) {
        d.Shot(String(r, "file", true));
        return Json::object();
    });
    DriverRegistry::AddRequest("nodes", [](Driver& d, R) {
        // Nodes gives an empty list without a UI layer, so this error is what tells that case from
        // a screen with nothing on it.
        if (!DriverRegistry::Inventory())
            throw RequestError("this build has no UI layer to list");
        Json nodes = Json::array();
        for (const ScreenNode& node : d.Nodes())
            nodes.push_back({{"path", node.Path},
                             {"name", node.Name},
                             {"rect", {node.Rect.X, node.Rect.Y, node.Rect.Width, node.Rect.Height}},
                             {"text", node.Text},
                             {"tappable", node.Tappable}});
        return Json{{"nodes", nodes}};
    });
    DriverRegistry::AddRequest("log", [](Driver& d, R) {
        Json lines = Json::array();
        for (const LogLine& line : d.TakeLog())
            lines.push_back({{"level", line.Level}, {"text", line.Text}});
        return Json{{"log", lines}};
    });
    DriverRegistry::AddRequest("sounds", [](Driver& d, R) {
        Json sounds = Json::array();
        for (const SoundPlayed& sound : d.TakeSounds())
            sounds.push_back({{"name", sound.Name}, {"volume", sound.Volume}, {"pitch", sound.Pitch}});
        return Json{{"sounds", sounds}};
    });
    DriverRegistry::AddRequest("events", [](Driver& d, R) {
        Json events = Json::array();
        for (EventSent& event : d.TakeEvents())
            events.push_back({{"name", event.Name}, {"time", event.Time}, {"params", std::move(event.Params)}});
        return Json{{"events", events}};
    });
    // The player's saved values, by key, in the default store or a named one ("file").
    const auto storeOf = [](R r) {
        if (!r.contains("file"))
            return std::string();
        // The name is checked before it reaches the store, and an empty text is refused by String,
        // so only leaving "file" out selects the default.
        std::string store = String(r["file"], "file");
        if (!Engine::SaveStore::IsValidName(store))
            throw RequestError("'file' must be a plain store name");
        return store;
    };
    DriverRegistry::AddRequest("get", [storeOf](Driver&, R r) {
        if (!Engine::SaveStore::IsOpen())
            throw RequestError("the save store is not open");
        const Engine::SaveStore::Json* value = Engine::SaveStore::Get(String(r, "key", true), storeOf(r));
        // The value passes through text to get from the store's JSON type to the answer's. An
        // absent key answers null, just as a stored null does.
        return Json{{"value", value ? Json::parse(value->dump()) : Json()}};
    });
    DriverRegistry::AddRequest("set", [storeOf](Driver&, R r) {
        if (!Engine::SaveStore::IsOpen())
            throw RequestError("the save store is not open");
        // Only a missing member is an error; an explicit null goes on to the store.
        if (!r.contains("value"))
            throw RequestError("'value' is missing");
        Engine::SaveStore::Set(String(r, "key", true), Engine::SaveStore::Json::parse(r["value"].dump()), storeOf(r));
        // Committed before the answer, so the caller need not ask for the write separately.
        Engine::SaveStore::Commit();
        return Json::object();
    });
    DriverRegistry::AddRequest("stats", [](Driver& d, R) { return d.TakeStats(); });
    // The two kinds differ in when they are read: a "largest" statistic is sampled after each
    // frame and its peak kept, a "now" statistic is read once, when the statistics are asked for.
    DriverRegistry::AddStatLargest("draw_calls", [] { return double(Engine::Graphics::LastDrawCalls()); });
    DriverRegistry::AddStatNow("texture_bytes", [] { return Json(Engine::Graphics::TextureBytes()); });
    DriverRegistry::AddStatNow("tweens", [] { return Json(Engine::Tweens::Count()); });

    // Conditions a later layer has not already supplied.
    auto addDefault = [](const char* key, ConditionFactory factory) {
        // The first to register wins. This also makes the call harmless for a second driver, which
        // finds the defaults the first one added.
        if (!DriverRegistry::FindCondition(key))
            DriverRegistry::AddCondition(key, std::move(factory));
    };
    addDefault("scene", [](Driver& d, const Json& value) {
        // Conditions hold a reference to the driver and must not outlive it.
        return Condition{[&d, scene = String(value, "scene")] { return d.SceneName() == scene; }};
    });
    addDefault("node", [](Driver& d, const Json& value) {
        return Condition{[&d, name = String(value, "node")] {
            if (d.FindOnScreen(false, name))
                return true;
            // Without a UI layer, a node shows when it is active in the open or the persistent scene.
            return !DriverRegistry::Inventory() && (ActiveNodeNamed(Engine::SceneManager::Current().Root(), name) ||
                                                    ActiveNodeNamed(Engine::SceneManager::Persistent().Root(), name));
        }};
    });
    addDefault("text", [](Driver& d, const Json& value) {
        // Thrown when the condition is made, so a wait that could never be met fails at once and
        // does not run out its time.
        if (!DriverRegistry::Inventory())
            throw RequestError("finding text needs a UI layer, and this build has none");
        return Condition{[&d, text = String(value, "text")] { return d.FindOnScreen(true, text).has_value(); }};
    });
    addDefault("event", [](Driver&, const Json& value) {
        // Met by the next such event, not by one sent before the wait began.
        std::string name = String(value, "event");
        auto& events = Events();
        std::lock_guard lock(events.Mutex);
        // A name not seen yet is entered with a count of 0. If the event was sent three times
        // before, the condition is met once the count reaches 4, even if "events" requests empty
        // the unread list meanwhile.
        const std::int64_t before = events.Counts[name];
        return Condition{[name = std::move(name), before] {
                             auto& events = Events();
                             std::lock_guard lock(events.Mutex);
                             auto it = events.Counts.find(name);
                             return it != events.Counts.end() && it->second > before;
                         },
                         false};
    });
}

// --- Frames -----------------------------------------------------------------------------------------------------

std::int64_t Driver::FramesFor(double seconds) {
    // The finite test comes first because a NaN passes both comparisons. At 30 ticks a second, 0.5
    // gives 15 frames, 0.51 gives 15.3 and so 16, and 0 gives none.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > MaxSeconds)
        throw RequestError(fmt::format("seconds must be from 0 to {:g}", MaxSeconds));
    // Whole frames, rounding up; the tolerance keeps 0.5 at 30 frames despite binary fractions.
    return static_cast<std::int64_t>(std::ceil(seconds * VirtualClock::TicksPerSecond - 1e-6));
}

void Driver::Step() {
    // The clock moves first, so the frame sees the time it ends at, as Engine::Time does.
    clock_.Advance(1);
    // Waits still end while paused, because the clock has already moved; no frame is counted or
    // measured.
    if (Engine::AppState::Paused())
        return; // in the background the system gives the app no frames, but time goes on

    // Cleared right before the frame, so a scene built at launch is not charged to the first
    // frame.
    sceneChanged = false;
    const double cpuStart = ThreadCpuMs();
    // Zero marks a reading that was not taken, and the subtraction below is skipped if the first
    // hook did not run.
    cpuBeforeChange = cpuAfterChange = 0;
    Engine::Runtime::Frame(Engine::Time::FrameSeconds);
    // Read before waiting for the tasks, so that wait is not part of the frame. With readings of
    // 100 at the start, 103 and 110 around a scene change and 112 at the end, cpu is 12, less 7
    // for the change, so 5 ms.
    double cpu = ThreadCpuMs() - cpuStart;
    // A change's CPU time is left out as its wall time is, so a busy machine's pre-emptions in the rest of the frame
    // do not count as the frame's work.
    if (sceneChanged && cpuAfterChange > cpuBeforeChange && cpuBeforeChange > 0)
        cpu -= cpuAfterChange - cpuBeforeChange;
    // Bot searches finish inside the frame that started them, so runs repeat exactly.
    Engine::Tasks::WaitIdle();
    ++frames_;

    // Main-thread CPU time, less rasterising and the scene change (measured as wall time by the runtime, so the
    // smaller of the two readings of the rest is taken).
    const auto& times = Engine::Runtime::LastFrameTimes();
    // A total of 20 ms with 12 of scene change leaves 8; against a cpu of 5 the sample is 5. The
    // floor of 0 covers clocks that disagree slightly. One sample is kept per frame until
    // TakeStats empties them.
    const double rest = times.Total - times.Rasterise - times.SceneChange;
    stats_.FrameMs.push_back(std::max(0.0, std::min(cpu, rest)));
    ++stats_.Frames;
    if (sceneChanged)
        stats_.SceneMs = std::max(stats_.SceneMs, times.SceneChange);
    for (const auto& stat : DriverRegistry::Stats())
        if (stat.Largest) {
            // A new entry starts at 0, so a statistic that stays negative is reported as 0.
            double& largest = stats_.Largest[stat.Name];
            largest = std::max(largest, stat.Largest());
        }
}

void Driver::RunFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i)
        Step();
}

void Driver::Wait(double seconds) {
    RunFrames(FramesFor(seconds));
}

Condition Driver::MakeCondition(std::string_view key, const Json& value) {
    const ConditionFactory* factory = DriverRegistry::FindCondition(key);
    if (!factory)
        throw RequestError(fmt::format("cannot wait for '{}'", key));
    // A factory may refuse by returning a condition without a test; that gives the same error as
    // an unknown key, and callers of a made condition can rely on Met being callable.
    Condition condition = (*factory)(*this, value);
    if (!condition.Met)
        throw RequestError(fmt::format("cannot wait for '{}'", key));
    return condition;
}

bool Driver::Until(const Condition& condition, double within) {
    // The time is checked first, so a bad "within" throws even when the condition already holds.
    const std::int64_t frames = FramesFor(within);
    // A condition may opt out of this first look, as "event" does, and then needs at least one
    // frame. With a time of 0 this is the only look there is.
    if (condition.MayHoldAtOnce && condition.Met())
        return true;
    for (std::int64_t i = 0; i < frames; ++i) {
        Step();
        if (condition.Met())
            return true;
    }
    return false;
}

bool Driver::UntilScene(std::string_view scene, double within) {
    // The name becomes a JSON text and takes the same path as a request, so a condition replaced
    // by another layer applies here too.
    return Until(MakeCondition("scene", std::string(scene)), within);
}
bool Driver::UntilNode(std::string_view node, double within) {
    return Until(MakeCondition("node", std::string(node)), within);
}
bool Driver::UntilEvent(std::string_view name, double within) {
    // The count is taken at this call, so an event sent by an earlier Tap or Wait is already
    // missed. Where that can happen, make the condition first, act, then call Until.
    return Until(MakeCondition("event", std::string(name)), within);
}
bool Driver::UntilText(std::string_view text, double within) {
    return Until(MakeCondition("text", std::string(text)), within);
}

// --- Fingers ----------------------------------------------------------------------------------------------------

void Driver::RequireForeground(const char* what) const {
    // A paused Step runs no frame, so a queued touch would find no frame to handle it and a
    // picture would show an old one.
    if (Engine::AppState::Paused())
        throw RequestError(fmt::format("cannot {} while the app is in the background", what));
}

void Driver::Queue(int finger, FingerEvent event, Vec2 pixels) {
    // Every touch the driver sends passes through here, which keeps its record of held fingers in
    // step with the engine's input. Up and Cancel clear the flag but leave the last position
    // recorded.
    Held& held = fingers_[finger];
    held.Position = pixels;
    held.Down = event == FingerEvent::Down || event == FingerEvent::Move;
    Engine::Input::Queue(finger, event, pixels);
}

void Driver::Touch(int finger, FingerEvent event, std::optional<Vec2> pixels) {
    // Touch runs no frame: events wait for the next Step, so several fingers can be moved for the
    // same frame.
    RequireForeground("touch");
    if (finger < 0 || finger > MaxFingerId)
        throw RequestError(fmt::format("'finger' must be a whole number from 0 to {}", MaxFingerId));
    // Each finger must go down, then move any number of times, then end with up or cancel;
    // anything out of that order is refused before it reaches the engine.
    const bool down = fingers_[finger].Down;
    if (event == FingerEvent::Down) {
        if (down)
            throw RequestError(fmt::format("finger {} is already down", finger));
        if (!pixels)
            throw RequestError("a finger goes down somewhere: 'x' and 'y' are missing");
    } else {
        if (!down)
            throw RequestError(fmt::format("finger {} is not down", finger));
        if (event == FingerEvent::Move && !pixels)
            throw RequestError("a finger moves somewhere: 'x' and 'y' are missing");
    }
    // An up or cancel without a position happens where the finger last was: down at (10, 20),
    // moved to (30, 40), it lifts at (30, 40).
    Queue(finger, event, pixels.value_or(fingers_[finger].Position));
}

void Driver::Tap(Vec2 pixels, int finger) {
    RequireForeground("tap");
    if (finger < 0 || finger > MaxFingerId)
        throw RequestError(fmt::format("'finger' must be a whole number from 0 to {}", MaxFingerId));
    if (fingers_[finger].Down)
        throw RequestError(fmt::format("finger {} is down; lift it before tapping with it", finger));
    Queue(finger, FingerEvent::Down, pixels);
    // A frame between the two events lets the app see the finger down before it lifts. A tap
    // therefore takes two ticks of virtual time.
    Step();
    Queue(finger, FingerEvent::Up, pixels);
    Step();
}

std::vector<ScreenNode> Driver::Nodes() const {
    const auto& inventory = DriverRegistry::Inventory();
    return inventory ? inventory() : std::vector<ScreenNode>{};
}

std::optional<ScreenNode> Driver::FindOnScreen(bool byText, std::string_view value) const {
    const std::vector<ScreenNode> nodes = Nodes();
    // Back to front, so the last match is the topmost; an exact text beats one that merely contains it.
    const ScreenNode* exact = nullptr;
    // Looking for "Play" among "Play" and a "Play again" drawn above it gives "Play". Names must
    // match in full. An empty search text is kept out of the partial match because every text
    // contains it.
    const ScreenNode* partial = nullptr;
    for (const ScreenNode& node : nodes) {
        const std::string& field = byText ? node.Text : node.Name;
        if (field == value)
            exact = &node;
        else if (byText && !value.empty() && field.find(value) != std::string::npos)
            partial = &node;
    }
    // Returns a copy, as the list it points into ends with this function.
    if (const ScreenNode* best = exact ? exact : partial)
        return *best;
    return std::nullopt;
}

void Driver::TapNode(std::string_view name) {
    RequireForeground("tap");
    if (!DriverRegistry::Inventory())
        throw RequestError("tapping a node needs a UI layer, and this build has none");
    const auto node = FindOnScreen(false, name);
    if (!node)
        throw RequestError(fmt::format("no node named '{}' shows", name));
    // The tap is plain pixels at the centre, so whatever lies topmost there receives it; whether
    // the node is marked tappable is not asked.
    Tap(node->Rect.Center());
}

void Driver::TapText(std::string_view text) {
    RequireForeground("tap");
    if (!DriverRegistry::Inventory())
        throw RequestError("tapping a text needs a UI layer, and this build has none");
    const auto node = FindOnScreen(true, text);
    if (!node)
        throw RequestError(fmt::format("no text '{}' shows", text));
    Tap(node->Rect.Center());
}

bool Driver::Monkey(const MonkeyOptions& options) {
    RequireForeground("play the monkey");
    const std::int64_t frames = FramesFor(options.Seconds);
    if (options.Fingers < 1 || options.Fingers > Platform::Monkey::MaxFingers)
        throw RequestError(fmt::format("'fingers' must be from 1 to {}", Platform::Monkey::MaxFingers));
    // The monkey uses ids from 0 up to its count. Higher fingers may stay held by the caller while
    // it plays.
    for (int finger = 0; finger < options.Fingers; ++finger)
        if (fingers_[finger].Down)
            throw RequestError(fmt::format("finger {} is down; lift it before the monkey plays", finger));

    // The counter gives each play in a run its own seed, and the same requests in the same order
    // give the same plays. It is raised only after the checks, so a refused request does not shift
    // later seeds. The arithmetic is unsigned, so overflow wraps in a defined way.
    const std::uint64_t seed = options_.Seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(++monkeys_);
    Platform::Monkey monkey(seed, Engine::Screen::Size(), options.Fingers);
    const auto& until = options.Until;
    // Already met: no frame runs and no finger goes down.
    if (until && until->MayHoldAtOnce && until->Met())
        return true;

    // The last frames lift every finger, so the monkey leaves nothing held behind.
    constexpr std::int64_t LiftFrames = 2;
    std::vector<MonkeyEvent> events;
    std::vector<ScreenRect> targets, spared;
    bool met = false;
    for (std::int64_t i = 0; i < frames && !met; ++i) {
        events.clear();
        // Of ten frames, 0 to 7 play and 8 and 9 lift. A run of two frames or fewer only lifts.
        if (frames - i > LiftFrames) {
            targets.clear();
            spared.clear();
            // Listing the screen costs time, so the monkey says first what it needs this frame,
            // knowing whether there is anything to spare.
            const Platform::Monkey::Look look = monkey.LooksAt(!options.Spare.empty());
            if (look == Platform::Monkey::Look::Nothing) {
                // Nothing to find this frame: no finger starts a gesture or drags near what is spared.
            } else if (const TouchTargetsProvider& touchTargets = DriverRegistry::TouchTargets()) {
                // The targets pointer is null when only the spared areas matter, so the provider
                // can skip collecting the rest.
                touchTargets(options.Spare, look == Platform::Monkey::Look::Everything ? &targets : nullptr, spared);
            } else {
                for (const ScreenNode& node : Nodes()) {
                    // Spared wins over tappable: a button inside a spared node is never offered as
                    // a target.
                    if (OnAnyPath(node, options.Spare))
                        spared.push_back(node.Rect);
                    else if (node.Tappable)
                        targets.push_back(node.Rect);
                }
            }
            monkey.Step(targets, spared, events);
        } else {
            monkey.LiftAll(events);
        }
        for (const MonkeyEvent& event : events)
            Queue(event.Finger, event.Event, event.Position);
        Step();
        // Tested after the frame, so meeting the condition ends play at once, possibly with
        // fingers still down.
        met = until && until->Met();
    }
    // Reached with fingers down when the condition cut play short. The lifting frames run on, so
    // the clock ends two ticks past the frame that met it; the result stays true.
    if (monkey.FingersDown() > 0) {
        events.clear();
        monkey.LiftAll(events);
        for (const MonkeyEvent& event : events)
            Queue(event.Finger, event.Event, event.Position);
        RunFrames(LiftFrames);
    }
    return met;
}

// --- The system -------------------------------------------------------------------------------------------------

void Driver::Background() {
    Engine::AppState::SetPaused(true);
    // No up events are queued; only the driver's own record is cleared, so after returning to the
    // foreground a finger must go down again before it can move.
    for (auto& [finger, held] : fingers_)
        held.Down = false; // going to the background cancels every touch
}

void Driver::Foreground() {
    Engine::AppState::SetPaused(false);
}

void Driver::Shot(const std::string& file) {
    RequireForeground("take a picture");
    Pictures& pictures = ThePictures();
    const glm::ivec2 size(options_.Width, options_.Height);
    // Made once per process; later pictures, also those of later drivers, reuse both objects.
    if (!pictures.Context) {
        std::string error;
        pictures.Context = GlContext::Create(size, error);
        if (!pictures.Context)
            throw RequestError(fmt::format("no picture: {}", error));
        try {
            pictures.Renderer = std::make_unique<Engine::GlRenderer>();
        } catch (const std::exception& e) {
            // Without this reset the next call would find a context, skip this block and draw with
            // no renderer. Dropping it makes the next picture try both again.
            pictures.Context.reset();
            throw RequestError(fmt::format("no picture: {}", e.what()));
        }
    }
    // The kept context may have the size of an earlier driver's screen. This must come before the
    // framebuffer is handed over and drawn to.
    if (pictures.Context->Size() != size)
        pictures.Context->Resize(size);
    // The frame already built is the picture: taking it runs no frame, so a run with pictures keeps its timing.
    Engine::Graphics::SetRenderer(pictures.Renderer.get(), pictures.Context->Framebuffer());
    Engine::Graphics::RasteriseLast();
    std::string error;
    if (!WritePng(pictures.Context->ReadPixels(), file, error))
        throw RequestError(error);
}

// --- What was seen ----------------------------------------------------------------------------------------------

std::vector<LogLine> Driver::TakeLog() {
    // Hands over the lines and leaves an empty list in one locked step, so each line is reported
    // once and none is lost between the two.
    std::lock_guard lock(logMutex_);
    return std::exchange(log_, {});
}

std::vector<SoundPlayed> Driver::TakeSounds() {
    return std::exchange(sounds_, {});
}

std::vector<EventSent> Driver::TakeEvents() {
    std::lock_guard lock(Events().Mutex);
    return std::exchange(Events().Unread, {});
}

Json Driver::TakeStats() {
    // Taking the statistics starts a new measurement, so the figures cover the frames since the
    // previous call.
    FrameStats stats = std::exchange(stats_, {});
    Json answer;
    answer["frames"] = stats.Frames;
    // The three come from the same samples, 1.0 giving the largest; with no frames run, all are 0.
    answer["frame_ms"] = {{"p50", Round3(Percentile(stats.FrameMs, 0.50))},
                          {"p99", Round3(Percentile(stats.FrameMs, 0.99))},
                          {"max", Round3(Percentile(stats.FrameMs, 1.0))}};
    answer["scene_ms"] = Round3(stats.SceneMs);
    for (const auto& stat : DriverRegistry::Stats())
        if (stat.Largest)
            answer[stat.Name] = stats.Largest[stat.Name];
    // Counts both trees, the open scene and the persistent one, each without its root.
    answer["nodes"] =
        CountNodes(Engine::SceneManager::Current().Root()) + CountNodes(Engine::SceneManager::Persistent().Root());
    for (const auto& stat : DriverRegistry::Stats())
        if (stat.Now)
            answer[stat.Name] = stat.Now();
    answer["rss_bytes"] = ResidentBytes();
    return answer;
}

} // namespace Platform
