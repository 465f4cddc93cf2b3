/*
 * Keeps one process-wide table of everything the driver can be extended with: requests,
 * conditions, the view of the screen, statistics and start hooks. Layers fill it through the
 * static setters, and the driver looks handlers up by name or walks the lists through the getters.
 * The getters hand out pointers and references into the table, not copies, so later registrations
 * show through them.
 */
#include "Platform/Headless/DriverRegistry.hpp"

#include <algorithm>
#include <map>

namespace Platform {

namespace {
struct RegistryData {
    // The transparent std::less<> lets a string_view be looked up without building a std::string.
    std::map<std::string, RequestHandler, std::less<>> Requests;
    std::map<std::string, ConditionFactory, std::less<>> Conditions;
    InventoryProvider Inventory;
    TouchTargetsProvider TouchTargets;
    std::vector<DriverRegistry::Stat> Stats;
    std::vector<std::function<void(Driver&)>> StartHooks;
};
RegistryData& Data() {
    // A function-local static is built on first use, so registrations made by static initialisers
    // in other source files find it ready whatever order they run in.
    static RegistryData data;
    return data;
}

void AddStat(DriverRegistry::Stat stat) {
    auto& stats = Data().Stats;
    for (auto& existing : stats)
        if (existing.Name == stat.Name) {
            // Replacing in place keeps the statistic's position and keeps names unique across both
            // kinds: AddStatLargest after AddStatNow with the same name drops the earlier Now
            // reader.
            existing = std::move(stat);
            return;
        }
    stats.push_back(std::move(stat));
}
} // namespace

// Compares whole path parts, never substrings. For "root/menu/play" and "menu", the parts are
// [0,4) "root" and [5,9) "menu", which matches; "men" would not.
bool OnPath(const ScreenNode& node, std::string_view name) {
    std::string_view path = node.Path;
    for (std::size_t at = 0; at <= path.size();) {
        // For the last part find gives npos, which min turns into the path's length; the next
        // start is then past the end and the loop stops.
        const std::size_t end = std::min(path.find('/', at), path.size());
        if (path.substr(at, end - at) == name)
            return true;
        at = end + 1;
    }
    return false;
}

void DriverRegistry::AddRequest(std::string name, RequestHandler handler) {
    Data().Requests[std::move(name)] = std::move(handler);
}

const RequestHandler* DriverRegistry::FindRequest(std::string_view name) {
    auto& requests = Data().Requests;
    auto it = requests.find(name);
    // The pointer stays good while other names are added, since std::map does not move its
    // entries; registering the same name again changes the handler it points to.
    return it == requests.end() ? nullptr : &it->second;
}

// Names come out sorted, each once, because they are the map's keys.
std::vector<std::string> DriverRegistry::RequestNames() {
    std::vector<std::string> names;
    for (const auto& [name, handler] : Data().Requests)
        names.push_back(name);
    return names;
}

void DriverRegistry::AddCondition(std::string key, ConditionFactory factory) {
    Data().Conditions[std::move(key)] = std::move(factory);
}

const ConditionFactory* DriverRegistry::FindCondition(std::string_view key) {
    auto& conditions = Data().Conditions;
    auto it = conditions.find(key);
    return it == conditions.end() ? nullptr : &it->second;
}

std::vector<std::string> DriverRegistry::ConditionKeys() {
    std::vector<std::string> keys;
    for (const auto& [key, factory] : Data().Conditions)
        keys.push_back(key);
    return keys;
}

void DriverRegistry::SetInventory(InventoryProvider provider) {
    Data().Inventory = std::move(provider);
    Data().TouchTargets = {}; // the fingers see what this inventory lists, until touch targets are set for it too
}
// Empty until a provider is set, and calling an empty std::function throws, so test it first.
const InventoryProvider& DriverRegistry::Inventory() {
    return Data().Inventory;
}

void DriverRegistry::SetTouchTargets(TouchTargetsProvider provider) {
    Data().TouchTargets = std::move(provider);
}

const TouchTargetsProvider& DriverRegistry::TouchTargets() {
    return Data().TouchTargets;
}

void DriverRegistry::AddStatNow(std::string name, std::function<Json()> read) {
    // Exactly one of the two readers is filled in, and that tells a reader of Stats() which kind
    // it has.
    AddStat({std::move(name), std::move(read), {}});
}
void DriverRegistry::AddStatLargest(std::string name, std::function<double()> read) {
    AddStat({std::move(name), {}, std::move(read)});
}
// Adding a new statistic may move the vector's elements, so don't hold on to one across a
// registration.
const std::vector<DriverRegistry::Stat>& DriverRegistry::Stats() {
    return Data().Stats;
}

void DriverRegistry::OnStart(std::function<void(Driver&)> hook) {
    // Hooks have no names: they keep their order of registration, and one added twice is kept
    // twice.
    Data().StartHooks.push_back(std::move(hook));
}
const std::vector<std::function<void(Driver&)>>& DriverRegistry::StartHooks() {
    return Data().StartHooks;
}

} // namespace Platform
