#pragma once
// The worlds of a physics, one per scene: made on first use, none for a scene while it is closing, and found for the
// open scene and the kept one. The 2D and the 3D physics each keep theirs in one of these.

#include "Engine/Core/Log.hpp"
#include "Engine/Scene/Scene.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace Engine {

template <class World>
class SceneWorlds {
public:
    // The world of the scene `id`, made by `make(id)` on first use; none while that scene is closing.
    template <class Make>
    World* For(int id, Make&& make) {
        if (std::find(closing_.begin(), closing_.end(), id) != closing_.end())
            return nullptr;
        auto& slot = worlds_[id];
        if (!slot)
            slot = make(id);
        return slot.get();
    }
    // The worlds of the open scene and of the kept one, those that exist, in that order.
    std::vector<World*> Existing() const {
        std::vector<World*> worlds;
        for (int id : {SceneManager::Current().Id(), SceneManager::Persistent().Id()}) {
            auto it = worlds_.find(id);
            if (it != worlds_.end() && std::find(worlds.begin(), worlds.end(), it->second.get()) == worlds.end())
                worlds.push_back(it->second.get());
        }
        return worlds;
    }
    // The scene is closing: its world (if it had one) is handed over, and none is made for it until the next load.
    std::unique_ptr<World> Close(int id) {
        closing_.push_back(id);
        auto it = worlds_.find(id);
        if (it == worlds_.end())
            return nullptr;
        auto world = std::move(it->second);
        worlds_.erase(it);
        return world;
    }
    void Loaded() { closing_.clear(); }
    // Steps the existing worlds, each by `step(world)`, for `seconds` (nothing for no time). A step asked for from
    // inside a step or its events (a handler that steps again) is refused and logged; `physics` names which ("2D").
    template <class Step>
    void StepEach(const char* physics, float seconds, Step&& step) {
        if (stepping_) {
            Log::Error("The {} physics cannot be stepped from inside its own step or events.", physics);
            return;
        }
        if (!(seconds > 0))
            return;
        struct Guard {
            bool& Flag;
            explicit Guard(bool& flag) : Flag(flag) { Flag = true; }
            ~Guard() { Flag = false; }
        } guard{stepping_};
        for (World* world : Existing())
            step(*world);
    }
    const std::map<int, std::unique_ptr<World>>& All() const { return worlds_; }

private:
    std::map<int, std::unique_ptr<World>> worlds_;
    std::vector<int> closing_;
    bool stepping_ = false;
};

} // namespace Engine
