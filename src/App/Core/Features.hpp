#pragma once
// The parts of the app beyond the core (the meta-game's features, the home screen) hand the core what it needs at
// start-up, as a game does through its GameData: the defaults of the remote keys they own and their first-launch
// step. They register before App start-up fills the remote-configuration source (a late registration is logged).
// Main thread; registrations live for the process.

#include "App/Core/RemoteDefault.hpp"

#include <functional>
#include <string>
#include <vector>

namespace Zintworks::Duomino {

struct FeatureDescription {
    std::string Name;
    std::vector<RemoteDefault> RemoteDefaults;
    // Run once per installation, at the first launch, before the launch is counted; may be empty.
    std::function<void()> FirstLaunch;
};

class Features {
public:
    // A second description with the same name is refused (logged), so registering twice is harmless.
    static void Register(FeatureDescription feature);
    static bool IsRegistered(const std::string& name);
    static const std::vector<FeatureDescription>& All();
};

} // namespace Zintworks::Duomino
