#pragma once
// Component: behaviour attached to a node. The engine calls the On* functions below in the frame order of engine.md;
// override what you need. A component is owned by its node.

#include "Engine/Core/Object.hpp"
#include "Engine/Scene/Node.hpp"
#include "Engine/Scene/Routine.hpp"

namespace Engine {

class Component : public Object {
public:
    ~Component() override = default;

    Node& GetNode() const { return *node_; }
    // Shorthands for the node's own.
    template <class T>
    T* Get() const {
        return node_->Get<T>();
    }
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        return node_->GetInChildren<T>(includeInactive);
    }
    template <class T>
    T* GetInParents(bool includeInactive = false) const {
        return node_->GetInParents<T>(includeInactive);
    }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return enabled_ && node_ && node_->ActiveInHierarchy() && created_; }
    // Removes this component at the end of the frame.
    void Destroy();

    // Starts a routine owned by this component: it runs at once up to its first wait, resumes at most once a frame
    // while the node is active, and ends silently when this component goes.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class Scene;
    friend class Lifecycle;

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enabledCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
};

} // namespace Engine
