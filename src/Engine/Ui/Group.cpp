/*
 * Works out a node's group values afresh on each call, by walking from the node up through its
 * ancestors.
 */
#include "Engine/Ui/Group.hpp"

#include "Engine/Ui/Rect.hpp"

namespace Engine::Ui {

namespace {
// Visits the nearest group first; `visit` returns false to stop. A disabled group is passed over
// entirely, so its IgnoreParentGroups doesn't end the walk.
template <class F>
void ForEachGroup(const Node& node, F&& visit) {
    for (const Node* at = &node; at; at = at->Parent()) {
        const Rect* rect = FindRect(*at);
        const Group* group = rect ? rect->Parts().Group : at->Get<Group>();
        if (!group || !group->Enabled())
            continue;
        if (!visit(*group) || group->IgnoreParentGroups)
            return;
    }
}
} // namespace

float Group::AlphaAt(const Node& node) {
    float alpha = 1;
    ForEachGroup(node, [&](const Group& group) {
        alpha *= group.Alpha;
        return true;
    });
    return alpha;
}

bool Group::InteractableAt(const Node& node) {
    bool interactable = true;
    // The first group that says no settles the answer; with no groups it stays true.
    ForEachGroup(node, [&](const Group& group) {
        interactable = group.Interactable;
        return interactable;
    });
    return interactable;
}

bool Group::BlocksTouchesAt(const Node& node) {
    bool blocks = true;
    ForEachGroup(node, [&](const Group& group) {
        blocks = group.BlocksTouches;
        return blocks;
    });
    return blocks;
}

} // namespace Engine::Ui
