#pragma once
// What the driver can be asked, by name, and where the layers above the engine plug in. The driver registers its own
// requests; a layer adds its requests (start, games, get/set, events...), its `until` conditions, what is on screen
// and its statistics from a file of its own under Requests/<Target>/, which is compiled only when that target
// exists and registers itself with DUOMINO_DRIVER_EXTENSION. Registration is process-wide and happens before main.

#include "Engine/Core/Math.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Driver;

// Requests and answers keep their fields in the order written.
using Json = nlohmann::ordered_json;

// A request that cannot be carried out: a field missing or of the wrong kind, or a thing that cannot be done now.
// The answer gets ok false and this text as its error, and the run goes on.
class RequestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Carries out one request and returns the fields its answer adds (an object, possibly empty). `ok`, `time` and
// `scene` are added by the driver.
using RequestHandler = std::function<Json(Driver& driver, const Json& request)>;

// Something `until` and `monkey` wait for, checked after every frame.
struct Condition {
    std::function<bool()> Met;
    // Whether it may already hold before the first frame (what shows may; an event must be sent next).
    bool MayHoldAtOnce = true;
};
// Makes a condition from the value of its key in the request (`{"until": ..., "scene": "HomeScene"}` passes
// "HomeScene" to the factory registered for "scene"). Throws RequestError for a value it cannot use.
using ConditionFactory = std::function<Condition(Driver& driver, const Json& value)>;

// A rectangle in screen pixels from the top left.
struct ScreenRect {
    float X = 0, Y = 0, Width = 0, Height = 0;
    Engine::Vec2 Center() const { return {X + Width / 2, Y + Height / 2}; }
    bool Contains(Engine::Vec2 point) const {
        return point.x >= X && point.y >= Y && point.x < X + Width && point.y < Y + Height;
    }
};

// One thing on screen as the UI layer sees it. A node whose name is on the path of a shown one shows too.
struct ScreenNode {
    std::string Path; // node names from the scene root, joined by '/'
    std::string Name;
    ScreenRect Rect;
    std::string Text; // shown text without its tags; empty when it shows none
    bool Tappable = false;
};
// Whether `name` is one of the names on the node's path: the node's own, or one of a node it lies inside.
bool OnPath(const ScreenNode& node, std::string_view name);
// What is on screen now, back to front.
using InventoryProvider = std::function<std::vector<ScreenNode>()>;
// The random fingers' view of the same: the rectangles of what a tap reaches (when `targets` is given), and of what
// lies on a path through one of `spare`, each back to front; no paths or texts are made, so it is cheap enough for
// every frame, and cheaper still without the targets, whose finding takes a hit test each.
using TouchTargetsProvider = std::function<void(const std::vector<std::string>& spare, std::vector<ScreenRect>* targets,
                                                std::vector<ScreenRect>& spared)>;

class DriverRegistry {
public:
    // A later registration of the same name replaces the earlier one.
    static void AddRequest(std::string name, RequestHandler handler);
    static const RequestHandler* FindRequest(std::string_view name);
    static std::vector<std::string> RequestNames();

    static void AddCondition(std::string key, ConditionFactory factory);
    static const ConditionFactory* FindCondition(std::string_view key);
    static std::vector<std::string> ConditionKeys();

    // The UI layer's view of the screen; without one, nothing can be found by text or node on screen. Setting it
    // drops the touch targets, so the random fingers read it until touch targets are set after it.
    static void SetInventory(InventoryProvider provider);
    static const InventoryProvider& Inventory();
    static void SetTouchTargets(TouchTargetsProvider provider);
    static const TouchTargetsProvider& TouchTargets();

    // A statistic read when `stats` is asked (texture bytes, live tweens).
    static void AddStatNow(std::string name, std::function<Json()> read);
    // A statistic read after every frame, of which `stats` reports the largest since last asked (draw calls).
    static void AddStatLargest(std::string name, std::function<double()> read);
    struct Stat {
        std::string Name;
        std::function<Json()> Now;
        std::function<double()> Largest;
    };
    static const std::vector<Stat>& Stats();

    // Called when a driver starts, before the app does: listeners that must see the whole run attach here.
    static void OnStart(std::function<void(Driver&)> hook);
    static const std::vector<std::function<void(Driver&)>>& StartHooks();
};

} // namespace Platform

// Runs `function` (a plain function taking nothing) once at program start. Use it at namespace scope in an
// extension's file.
#define DUOMINO_DRIVER_EXTENSION(function)                                                                             \
    [[maybe_unused]] static const bool duomino_driver_extension_##function = ((function)(), true)
