/*
 * Keeps the scene tree in order: moves nodes between parents, switches them on and off, queues
 * them for destruction and derives world matrices from local position, Euler angles and scale.
 * Transform setters just mark the node and its subtree dirty; matrices are rebuilt when next asked
 * for, parents first. For activity, the flags of a whole subtree are settled before Lifecycle
 * creates or disables components. While a Wiring is open, new nodes, components and activations
 * are recorded instead, and creation waits for its end. One change count shared by all nodes tells
 * holders of walk results when to rebuild them.
 */
#include "Engine/Scene/Node.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Scene/Lifecycle.hpp"
#include "Engine/Scene/Scene.hpp"

#include <cmath>

namespace Engine {

namespace Detail {
// Nodes touched while a Wiring is open; the outermost Wiring creates their components when it ends.
void RecordWired(Node& node);
} // namespace Detail

namespace {
// Builds translation * rotation * scale: multiplying a rotation column scales the matching local
// axis, so scale acts before the turn and position comes last.
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1);
    return m;
}

Quat EulerToQuat(Vec3 degrees) {
    // Most nodes are flat and many unturned: leave out the turns that are zero, for the same result.
    if (degrees.x == 0 && degrees.y == 0)
        return degrees.z == 0 ? Quat(1, 0, 0, 0) : glm::angleAxis(degrees.z * DegToRad, Vec3(0, 0, 1));
    const Quat qx = glm::angleAxis(degrees.x * DegToRad, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(degrees.y * DegToRad, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(degrees.z * DegToRad, Vec3(0, 0, 1));
    // The rightmost factor acts first, so a point turns about z, then x, then y. QuatToEuler
    // relies on this order.
    return qy * qx * qz;
}

// Reverses EulerToQuat by reading the matrix of y * x * z, whose column 2, row 1 is -sin(x). x
// comes back within -90..90 and the others within -180..180, so a z of 450 returns as 90.
Vec3 QuatToEuler(Quat q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the sine slightly past 1, where asin gives NaN.
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else { // gimbal lock: put all of the turn into y
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return Vec3(x, y, z) * RadToDeg;
}

// Column lengths give the scale but lose its signs, so a mirror shows up as a negative
// determinant. An unturned scale of (2, -3, 1) therefore returns as (-2, 3, 1) with a half turn
// about z, which builds the same matrix.
void Decompose(const Mat4& m, Vec3& position, Quat& rotation, Vec3& scale) {
    position = Vec3(m[3]);
    scale = Vec3(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
    glm::mat3 r(1);
    for (int i = 0; i < 3; ++i)
        r[i] = scale[i] > 1e-12f ? Vec3(m[i]) / scale[i] : Vec3(0);
    if (glm::determinant(r) < 0) { // a mirrored matrix: keep the mirror in x
        scale.x = -scale.x;
        r[0] = -r[0];
    }
    rotation = glm::quat_cast(r);
}
} // namespace

Node::Node(std::string name) : name_(std::move(name)) {
    TreeChanged();
}
Node::~Node() {
    TreeChanged();
}

// The child takes scene, activity and the destroying flag from its parent before it joins the
// list. A child added to a node queued for destruction is thus marked as well.
Node& Node::AddChild(std::string name) {
    auto child = std::make_unique<Node>(std::move(name));
    child->parent_ = this;
    child->scene_ = scene_;
    child->activeInHierarchy_ = activeInHierarchy_;
    if (IsDestroying())
        child->destroying_ = true;
    Node& ref = *child;
    children_.push_back(std::move(child));
    TreeChanged();
    if (Wiring::Active())
        Detail::RecordWired(ref);
    return ref;
}

// The node owns the component before any callback runs. On an inactive node the component stays
// uncreated until the node becomes active.
void Node::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.node_ = this;
    components_.push_back(std::move(component));
    TreeChanged();
    if (Wiring::Active()) {
        Detail::RecordWired(*this);
    } else if (activeInHierarchy_ && !IsDestroying()) {
        Lifecycle::CreatePass(*this);
    }
}

bool Node::IsDying(const Component& component) {
    return component.IsDestroying();
}

Scene& Node::GetScene() const {
    return scene_ ? *scene_ : SceneManager::Current();
}

int Node::SiblingIndex() const {
    if (!parent_)
        return 0;
    for (std::size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this)
            return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    const int from = SiblingIndex();
    const int last = static_cast<int>(siblings.size()) - 1;
    const int to = index < 0 || index > last ? last : index;
    if (from == to)
        return;
    auto self = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    // The target counts places after the removal, so it needs no correction: moving B from 1 to 3
    // in A B C D leaves A C D, and inserting at 3 gives A C D B.
    siblings.insert(siblings.begin() + to, std::move(self));
    TreeChanged();
}

// Hands ownership to the caller, who must keep the pointer, as dropping it deletes the whole
// subtree. Needs a parent: parent_ is used unchecked.
std::unique_ptr<Node> Node::Detach() {
    auto& siblings = parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == this) {
            auto self = std::move(*it);
            siblings.erase(it);
            parent_ = nullptr;
            TreeChanged();
            return self;
        }
    }
    return nullptr;
}

bool Node::IsDescendantOf(const Node& ancestor) const {
    for (const Node* node = parent_; node; node = node->parent_)
        if (node == &ancestor)
            return true;
    return false;
}

void Node::SetParent(Node& parent, bool keepWorldPose) {
    if (&parent == parent_ || &parent == this || parent.IsDescendantOf(*this)) {
        if (&parent != parent_)
            Log::Error("Node '{}' cannot become a child of itself or its descendant.", name_);
        return;
    }
    if (!parent_) {
        Log::Error("The root node '{}' cannot be moved.", name_);
        return;
    }
    // Read before Detach clears parent_: a dirty matrix rebuilt afterwards would leave out the old
    // parent.
    const Mat4 world = WorldMatrix();
    auto self = Detach();
    parent_ = &parent;
    parent.children_.push_back(std::move(self));
    TreeChanged();
    Walk(true, [&](const Node& node) {
        const_cast<Node&>(node).scene_ = parent.scene_;
        return true;
    });
    if (keepWorldPose) {
        Vec3 position, scale;
        Quat rotation;
        // The local pose is the world pose seen from the new parent: world x 5 under an unturned,
        // unscaled parent at x 3 becomes local x 2.
        Decompose(parent.InverseWorldMatrix() * world, position, rotation, scale);
        position_ = position;
        scale_ = scale;
        euler_ = QuatToEuler(rotation);
    }
    // Needed even when the local values stay, since they now build on another parent's matrix.
    MarkTransformDirty();
    const bool before = activeInHierarchy_;
    UpdateActiveInHierarchy(parent.activeInHierarchy_);
    if (before != activeInHierarchy_) {
        if (activeInHierarchy_) {
            Lifecycle::CreatePass(*this);
        } else {
            DisableAllBelow();
        }
    }
}

// Takes the first live child that matches each part and never backtracks: with two children named
// "Panel", "Panel/Title" searches the first one alone. An empty path gives null, not this node.
Node* Node::Find(std::string_view path) const {
    const Node* node = this;
    while (!path.empty() && node) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& child : node->children_)
            if (!child->IsDestroying() && child->name_ == part) {
                next = child.get();
                break;
            }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(node == this ? nullptr : node);
}

Node* Node::FindDeep(std::string_view name) const {
    const Node* found = nullptr;
    for (auto& child : children_) {
        child->Walk(true, [&](const Node& node) {
            if (node.name_ == name)
                found = &node;
            return found == nullptr;
        });
        if (found)
            break;
    }
    return const_cast<Node*>(found);
}

// Sets flags without calling components; the caller compares the value before and after and does
// that once the whole subtree is settled.
void Node::UpdateActiveInHierarchy(bool parentActive) {
    if (activeInHierarchy_ != (parentActive && activeSelf_))
        TreeChanged();
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& child : children_)
        child->UpdateActiveInHierarchy(activeInHierarchy_);
}

void Node::DisableAllBelow() {
    // Inactive nodes must be included: the flags are already off, so a walk of active nodes would
    // visit nothing.
    Walk(true, [](const Node& node) {
        for (auto& component : node.components_)
            Lifecycle::Disable(*component);
        return true;
    });
}

void Node::SetActive(bool active) {
    if (active == activeSelf_)
        return;
    activeSelf_ = active;
    const bool before = activeInHierarchy_;
    // Under an inactive parent the result stays false, so just activeSelf_ changes and takes
    // effect when the parent turns active.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    if (before == activeInHierarchy_)
        return;
    if (activeInHierarchy_) {
        if (Wiring::Active())
            Detail::RecordWired(*this);
        else
            Lifecycle::CreatePass(*this);
    } else {
        DisableAllBelow();
    }
}

void Node::Destroy() {
    if (IsDestroying())
        return;
    if (!parent_) {
        Log::Warning("The root node '{}' is destroyed with its scene, not on its own.", name_);
        return;
    }
    Lifecycle::QueueDestroy(*this);
}

// Marks the whole subtree, so that Walk and Find skip it and a later Destroy on a descendant
// returns early.
void Node::MarkDestroying() {
    destroying_ = true;
    TreeChanged();
    for (auto& child : children_)
        child->MarkDestroying();
}

void Node::SetLocalPosition(Vec3 position) {
    position_ = position;
    MarkTransformDirty();
}

void Node::SetLocalEuler(Vec3 degrees) {
    euler_ = degrees;
    MarkTransformDirty();
}

Quat Node::LocalRotation() const {
    return EulerToQuat(euler_);
}

// Passes through Euler angles within one turn, so full turns are lost here; SetLocalEuler keeps
// them.
void Node::SetLocalRotation(Quat rotation) {
    SetLocalEuler(QuatToEuler(rotation));
}

void Node::SetLocalScale(Vec3 scale) {
    scale_ = scale;
    MarkTransformDirty();
}

// Goes down even if a node is already dirty, because transformVersion_ must grow with each change
// for those who compare it.
void Node::MarkTransformDirty() {
    worldDirty_ = true;
    inverseDirty_ = true;
    ++transformVersion_;
    for (auto& child : children_)
        child->MarkTransformDirty();
}

// Rebuilds upwards as far as the nearest clean ancestor. This works because dirtying goes down the
// tree: below a dirty node no matrix counts as current.
const Mat4& Node::WorldMatrix() const {
    if (worldDirty_) {
        const Mat4 local = Compose(position_, EulerToQuat(euler_), scale_);
        world_ = parent_ ? parent_->WorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

const Mat4& Node::InverseWorldMatrix() const {
    const Mat4& world = WorldMatrix();
    if (inverseDirty_) {
        inverseWorld_ = glm::inverse(world);
        inverseDirty_ = false;
    }
    return inverseWorld_;
}

// Converts the point into the parent's space: with an unturned parent at x 10 and scale 2, world x
// 14 becomes local x 2.
void Node::SetWorldPosition(Vec3 position) {
    SetLocalPosition(parent_ ? Vec3(parent_->InverseWorldMatrix() * Vec4(position, 1)) : position);
}

// Planar: the sum of the z turns up the tree, so that turns past 360 degrees are kept.
float Node::WorldRotationZ() const {
    return parent_ ? parent_->WorldRotationZ() + euler_.z : euler_.z;
}

// Subtracts the parents' summed turns without wrapping: under a sum of 350, a request for 370
// stores 20.
void Node::SetWorldRotationZ(float degrees) {
    SetRotationZ(parent_ ? degrees - parent_->WorldRotationZ() : degrees);
}

// Multiplies the local rotations up to the root instead of reading the world matrix, so scale and
// mirroring do not enter.
Quat Node::WorldRotation() const {
    return parent_ ? parent_->WorldRotation() * LocalRotation() : LocalRotation();
}

// Lengths carry no sign, so a mirrored axis reports a positive scale.
Vec3 Node::WorldScale() const {
    const Mat4& m = WorldMatrix();
    return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

} // namespace Engine
