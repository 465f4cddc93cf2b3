/*
 * Turns requests on a component into lifecycle and routine calls.
 */
#include "Engine/Scene/Component.hpp"

#include "Engine/Scene/Lifecycle.hpp"
#include "Engine/Scene/Scene.hpp"

namespace Engine {

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    // Before creation or on an inactive node only the flag is stored; Lifecycle::CreatePass reads
    // it later and enables the component then.
    if (!created_ || !node_ || !node_->ActiveInHierarchy())
        return;
    if (enabled)
        Lifecycle::Enable(*this);
    else
        Lifecycle::Disable(*this);
}

void Component::Destroy() {
    if (IsDestroying())
        return;
    Lifecycle::QueueDestroy(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The component owns the routine; its node is passed along as well.
    return Routines::Start(*this, std::move(routine), node_);
}

void Component::StopAllRoutines() {
    Routines::StopAll(*this);
}

} // namespace Engine
