#pragma once
// Group: fades and gates a whole subtree. Alphas multiply down the tree. Interactable off leaves the subtree visible
// and still catching touches, but nothing in it reacts; BlocksTouches off lets touches through to what lies behind.
// An alpha of 0 changes neither: a faded-out dialog still blocks until it says otherwise. A group that ignores its
// parents starts afresh.

#include "Engine/Scene/Component.hpp"

namespace Engine::Ui {

class Group final : public Component {
public:
    float Alpha = 1;
    bool Interactable = true;
    bool BlocksTouches = true;
    bool IgnoreParentGroups = false;

    // The combined values at a node, from its own group (if any) and its ancestors'.
    static float AlphaAt(const Node& node);
    static bool InteractableAt(const Node& node);
    static bool BlocksTouchesAt(const Node& node);
};

} // namespace Engine::Ui
