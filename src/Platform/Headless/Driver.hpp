#pragma once
// The headless driver: the whole real app with no window, a virtual clock and frames of exactly 1/60 s, driven by
// requests. duomino-drive reads them as JSON lines; flow tests and benchmarks make a Driver in-process and call
// Request() or the typed calls below, which do the same work.
//
//     Platform::Driver driver({.Seed = 7});
//     driver.UntilScene("HomeScene");
//     driver.TapText("Play");
//
// The engine's state is process-wide, so a process holds one Driver at a time; a test that needs a fresh app takes
// a fresh process. The driver owns the clocks, the log sink and the data folder for its lifetime.

#include "Platform/Headless/DriverOptions.hpp"
#include "Platform/Headless/DriverRegistry.hpp"
#include "Platform/Local/Clocks.hpp"
#include "Platform/Local/DataFolder.hpp"

#include "Engine/Input/Input.hpp"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct LogLine {
    std::string Level; // info, warning, error
    std::string Text;
};

struct SoundPlayed {
    std::string Name;
    float Volume = 1;
    float Pitch = 1;
};

// An analytics event as the first analytics service received it.
struct EventSent {
    std::string Name;
    double Time = 0; // virtual seconds
    Json Params;     // name to value, in the order sent, numbers and texts as typed
};

struct MonkeyOptions {
    double Seconds = 10;
    int Fingers = 1;
    // Node names the monkey never touches (nor anything inside them).
    std::vector<std::string> Spare;
    // Stops early when this holds; none runs the whole time.
    std::optional<Condition> Until;
};

class Driver {
public:
    // The longest a single wait, until or monkey may run, in virtual seconds.
    static constexpr double MaxSeconds = 86400;

    // Sets the clocks, screen, seed and data folder, then starts the app (no frame runs yet). Throws
    // std::runtime_error when the data folder cannot be used, std::logic_error when another Driver is alive.
    explicit Driver(DriverOptions options = {});
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Carries out one request. The answer always has ok, time and scene; a failure has ok false and error, and the
    // driver stays usable. Never throws.
    Json Request(const Json& request);
    // The same for one line of text; text that is not a JSON object gets ok false.
    Json Request(std::string_view line);
    Json Request(const char* line) { return Request(std::string_view(line)); }
    Json Request(const std::string& line) { return Request(std::string_view(line)); }

    // --- Typed calls. Each throws RequestError where its request would answer ok false. ------------------------
    // Runs frames for `seconds` of virtual time (rounded up to whole frames).
    void Wait(double seconds);
    // Runs exactly `count` frames.
    void RunFrames(std::int64_t count);
    // Runs frames until `condition` holds or `within` seconds pass; true when it held.
    bool Until(const Condition& condition, double within = 60);
    // The condition registered under `key` ("scene", "node", "text", "event") for `value`.
    Condition MakeCondition(std::string_view key, const Json& value);
    bool UntilScene(std::string_view scene, double within = 60);
    bool UntilNode(std::string_view node, double within = 60);
    bool UntilText(std::string_view text, double within = 60);
    // A real down, then an up in the next frame; runs the two frames.
    void Tap(Engine::Vec2 pixels, int finger = 0);
    // Taps the centre of the topmost visible node with this name, or showing this text.
    void TapNode(std::string_view name);
    void TapText(std::string_view text);
    // The topmost node of that name on screen, if one shows.
    std::optional<ScreenNode> FindNode(std::string_view name) const { return FindOnScreen(false, name); }
    // Queues one finger event for the next frame. Up, move and cancel without a position use the finger's last one.
    void Touch(int finger, Engine::FingerEvent event, std::optional<Engine::Vec2> pixels = {});
    // Random fingers; true when `Until` held.
    bool Monkey(const MonkeyOptions& options);
    void Background();
    void Foreground();
    // Rasterises a frame and writes it to `file` as PNG.
    void Shot(const std::string& file);
    // What is on screen, back to front (empty without a UI layer).
    std::vector<ScreenNode> Nodes() const;
    // Since last asked.
    std::vector<LogLine> TakeLog();
    std::vector<SoundPlayed> TakeSounds();
    std::vector<EventSent> TakeEvents();
    bool UntilEvent(std::string_view name, double within = 60);
    // The `stats` answer's fields, since last asked.
    Json TakeStats();

    // Virtual seconds since start (frames, and time passed in the background).
    double Time() const { return clock_.Seconds(); }
    std::int64_t FramesRun() const { return frames_; }
    std::string SceneName() const;
    const DriverOptions& Options() const { return options_; }
    const std::string& DataFolder() const { return dataFolder_; }

private:
    struct Held {
        Engine::Vec2 Position{0};
        bool Down = false;
    };

    // What the constructor and destructor do, apart from the data folder.
    void Start();
    void Stop();
    void RegisterBuiltIns();
    // One 1/60 s step: a frame, unless the app is in the background, where only the clock moves.
    void Step();
    void Queue(int finger, Engine::FingerEvent event, Engine::Vec2 pixels);
    void RequireForeground(const char* what) const;
    std::optional<ScreenNode> FindOnScreen(bool byText, std::string_view value) const;
    static std::int64_t FramesFor(double seconds);

    DriverOptions options_;
    std::unique_ptr<TemporaryFolder> temporary_;
    std::string dataFolder_;
    VirtualClock clock_;
    std::int64_t frames_ = 0;
    std::int64_t monkeys_ = 0;
    std::map<int, Held> fingers_;

    std::mutex logMutex_; // log lines may come from worker threads
    std::vector<LogLine> log_;
    int logSink_ = 0;
    std::vector<SoundPlayed> sounds_;
    int soundListener_ = 0;

    struct FrameStats {
        std::int64_t Frames = 0;
        std::vector<double> FrameMs;
        double SceneMs = 0;
        std::map<std::string, double> Largest;
    } stats_;
};

} // namespace Platform
