/*
 * Keeps two mutex-guarded queues of callbacks, which other code fills by posting and the
 * component's two frame passes empty. The queues are function-local statics rather than members,
 * which is why posting needs no node and can come before Instance().
 */
#include "Systems/GlobalActionQueue.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Scene/Scene.hpp"

namespace Zintworks::ZintTools {

namespace {
struct Queue {
    std::mutex Mutex;
    std::deque<GlobalActionQueue::Action> Actions;
};
Queue& UpdateQueue() {
    static Queue queue;
    return queue;
}
Queue& LateQueue() {
    static Queue queue;
    return queue;
}

// Runs until the queue is empty, so an action posted during the pass runs in the same pass.
void Drain(Queue& queue) {
    for (;;) {
        GlobalActionQueue::Action action;
        {
            // The lock covers only taking out the front action. The action runs unlocked, since
            // std::mutex is not recursive and an action that posts to its own queue would lock it
            // twice.
            std::lock_guard lock(queue.Mutex);
            if (queue.Actions.empty())
                return;
            action = std::move(queue.Actions.front());
            queue.Actions.pop_front();
        }
        // Calling an empty std::function throws std::bad_function_call, so an empty action is
        // dropped here without a log entry.
        if (!action)
            continue;
        // A throwing action is logged and the loop goes on, so the actions behind it still run.
        try {
            action();
        } catch (const std::exception& e) {
            Engine::Log::Error("{}", e.what());
        } catch (...) {
            Engine::Log::Error("A queued action failed.");
        }
    }
}

Engine::Ref<GlobalActionQueue>& Current() {
    static Engine::Ref<GlobalActionQueue> current;
    return current;
}
} // namespace

GlobalActionQueue& GlobalActionQueue::Instance() {
    auto& current = Current();
    if (!current) {
        Engine::Node& node = Engine::SceneManager::Persistent().Root().AddChild("GlobalActionQueue");
        current = &node.Add<GlobalActionQueue>();
    }
    return *current;
}

void GlobalActionQueue::AddToUpdateQueue(Action action) {
    auto& queue = UpdateQueue();
    std::lock_guard lock(queue.Mutex);
    queue.Actions.push_back(std::move(action));
}

void GlobalActionQueue::AddToLateUpdateQueue(Action action) {
    auto& queue = LateQueue();
    std::lock_guard lock(queue.Mutex);
    queue.Actions.push_back(std::move(action));
}

void GlobalActionQueue::OnFrame() {
    Drain(UpdateQueue());
}
void GlobalActionQueue::OnLateFrame() {
    Drain(LateQueue());
}

} // namespace Zintworks::ZintTools
