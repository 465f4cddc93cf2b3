/*
 * Keeps one process-wide list of feature descriptions, in the order they register.
 */
#include "App/Core/Features.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "Engine/Core/Log.hpp"

namespace Zintworks::Duomino {

namespace {
std::vector<FeatureDescription>& List() {
    // Built on first use, so a registration during another file's static initialization finds a
    // constructed list.
    static std::vector<FeatureDescription> features;
    return features;
}
} // namespace

void Features::Register(FeatureDescription feature) {
    if (IsRegistered(feature.Name)) {
        Engine::Log::Warning("The feature '{}' is registered already.", feature.Name);
        return;
    }
    if (RemoteConfigManager::DefaultsSet())
        Engine::Log::Warning("The feature '{}' was registered after the remote defaults were set.", feature.Name);
    // Growing the vector may move the descriptions, so a pointer to an element of All() must not
    // be kept across a registration.
    List().push_back(std::move(feature));
}

bool Features::IsRegistered(const std::string& name) {
    for (const FeatureDescription& feature : List())
        if (feature.Name == name)
            return true;
    return false;
}

const std::vector<FeatureDescription>& Features::All() {
    return List();
}

} // namespace Zintworks::Duomino
