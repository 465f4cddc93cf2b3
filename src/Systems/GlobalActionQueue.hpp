#pragma once
// GlobalActionQueue: the only way in from other threads. Outside services call back on threads of their own and post
// the real work here; it runs on the main thread at the next per-frame pass (or after all per-frame calls, for the
// late queue). The queue lives on a node kept across scene loads, so posts made just before a load still run.

#include "Engine/Scene/Component.hpp"

#include <deque>
#include <functional>
#include <mutex>

namespace Zintworks::ZintTools {

class GlobalActionQueue final : public Engine::Component {
public:
    using Action = std::function<void()>;

    // The queue; created on first use, which the app's start-up makes before the first scene loads. Main thread.
    static GlobalActionQueue& Instance();
    // Posting only: safe from any thread, creates nothing. Actions posted before the queue exists wait for it.
    static void AddToUpdateQueue(Action action);
    static void AddToLateUpdateQueue(Action action);

protected:
    void OnFrame() override;
    void OnLateFrame() override;
};

} // namespace Zintworks::ZintTools
