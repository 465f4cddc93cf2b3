#pragma once
// Node: one object of the scene tree, with a transform, children and components. The tree owns its nodes: a node
// owns its children and components, and everything outside holds Ref<T>. Create nodes with AddChild and components
// with Add<T>; remove them with Destroy(), which takes effect at the end of the frame.

#include "Engine/Core/Math.hpp"
#include "Engine/Core/Object.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class Scene;

class Node final : public Object {
public:
    explicit Node(std::string name = {});
    ~Node() override;

    // --- Tree -----------------------------------------------------------------------------------------------------
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Node* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node& Child(int index) const { return *children_[static_cast<std::size_t>(index)]; }
    // Appends a new child (last sibling). Outside a Wiring scope its components are created as they are added.
    Node& AddChild(std::string name = {});
    // Moves this node under `parent`. With keepWorldPose the world position, rotation and scale are kept.
    void SetParent(Node& parent, bool keepWorldPose = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A direct child by name, or a descendant path "Panel/Title"; none if missing or being destroyed.
    Node* Find(std::string_view path) const;
    // The first descendant (depth first, hierarchy order) with this name.
    Node* FindDeep(std::string_view name) const;
    bool IsDescendantOf(const Node& ancestor) const;
    // The scene this node belongs to (the persistent scene for nodes kept across loads).
    Scene& GetScene() const;

    // --- Activity and destruction -----------------------------------------------------------------------------------
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Deferred to the end of the frame; asking twice is harmless. Children go with it.
    void Destroy();

    // --- Components -------------------------------------------------------------------------------------------------
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // The first component of type T on this node that is not being destroyed.
    template <class T>
    T* Get() const {
        for (auto& component : components_)
            if (auto* match = dynamic_cast<T*>(component.get()); match && !IsDying(*component))
                return match;
        return nullptr;
    }
    template <class T>
    T& GetOrAdd() {
        if (T* found = Get<T>())
            return *found;
        return Add<T>();
    }
    // This node, then its descendants depth first in hierarchy order.
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Walk(includeInactive, [&](const Node& node) {
            found = node.Get<T>();
            return found == nullptr;
        });
        return found;
    }
    // This node, then its ancestors.
    template <class T>
    T* GetInParents(bool includeInactive = false) const {
        for (const Node* node = this; node; node = node->parent_) {
            if (!includeInactive && !node->activeInHierarchy_)
                continue;
            if (T* found = node->Get<T>())
                return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
        std::vector<T*> all;
        Walk(includeInactive, [&](const Node& node) {
            for (auto& component : node.components_)
                if (auto* match = dynamic_cast<T*>(component.get()); match && !IsDying(*component))
                    all.push_back(match);
            return true;
        });
        return all;
    }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component& ComponentAt(int index) const { return *components_[static_cast<std::size_t>(index)]; }

    // --- Transform --------------------------------------------------------------------------------------------------
    // Rotation is kept as Euler angles in degrees (z first, then x, then y), so that angles past 360 survive.
    Vec3 LocalPosition() const { return position_; }
    void SetLocalPosition(Vec3 position);
    void SetLocalPosition(Vec2 position) { SetLocalPosition(Vec3(position, position_.z)); }
    Vec3 LocalEuler() const { return euler_; }
    void SetLocalEuler(Vec3 degrees);
    float RotationZ() const { return euler_.z; }
    void SetRotationZ(float degrees) { SetLocalEuler({euler_.x, euler_.y, degrees}); }
    Quat LocalRotation() const;
    void SetLocalRotation(Quat rotation);
    Vec3 LocalScale() const { return scale_; }
    void SetLocalScale(Vec3 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vec3(scale)); }

    const Mat4& WorldMatrix() const;
    Vec3 WorldPosition() const { return Vec3(WorldMatrix()[3]); }
    void SetWorldPosition(Vec3 position);
    void SetWorldPosition(Vec2 position) { SetWorldPosition(Vec3(position, WorldPosition().z)); }
    // The world rotation about z in degrees (for 2D); the lossy scale of the world matrix.
    float WorldRotationZ() const;
    void SetWorldRotationZ(float degrees);
    Quat WorldRotation() const;
    Vec3 WorldScale() const;
    Vec3 TransformPoint(Vec3 local) const { return Vec3(WorldMatrix() * Vec4(local, 1)); }
    Vec3 InverseTransformPoint(Vec3 world) const { return Vec3(InverseWorldMatrix() * Vec4(world, 1)); }
    // The inverse of WorldMatrix, kept until the transform changes.
    const Mat4& InverseWorldMatrix() const;
    // Up (y) and right (x) in world space.
    Vec3 Up() const { return WorldRotation() * Vec3(0, 1, 0); }
    Vec3 Right() const { return WorldRotation() * Vec3(1, 0, 0); }
    // Grows whenever this node's world matrix may have changed; renderers and physics compare it to skip work.
    std::uint32_t TransformVersion() const { return transformVersion_; }

    // Rendering and physics layer (0..31), used by camera masks and query filters.
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // Counts the changes to what a walk of the scene trees visits and in what order: nodes and components made, moved,
    // activated, deactivated, queued for destruction or gone. A list built by a walk stands while the count does.
    static std::uint64_t TreeVersion() { return treeVersion_; }

    // Visits this node and its descendants depth first; `visit` returns false to stop.
    template <class F>
    bool Walk(bool includeInactive, F&& visit) const {
        if (IsDestroying() || (!includeInactive && !activeInHierarchy_))
            return true;
        if (!visit(*this))
            return false;
        for (auto& child : children_)
            if (!child->Walk(includeInactive, visit))
                return false;
        return true;
    }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Component;
    friend class Wiring;
    friend class Lifecycle;

    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    // Disables every component of this node and of all below it, once the node has gone inactive in the hierarchy.
    void DisableAllBelow();
    void MarkTransformDirty();
    void MarkDestroying();
    static bool IsDying(const Component& component);
    static void TreeChanged() { ++treeVersion_; }
    static inline std::uint64_t treeVersion_ = 0;
    std::unique_ptr<Node> Detach();

    std::string name_;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    int layer_ = 0;

    Vec3 position_{0};
    Vec3 euler_{0};
    Vec3 scale_{1};
    mutable Mat4 world_{1};
    mutable Mat4 inverseWorld_{1};
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
    std::uint32_t transformVersion_ = 0;
};

} // namespace Engine
