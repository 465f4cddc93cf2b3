#pragma once
// A template is a function that builds a subtree under a parent and returns its root (the engine has no editor). The
// descriptions of games and customizations hold their screens' templates this way, so the core names no UI type;
// the code that creates a template finds the component it needs on the returned root.

#include "Engine/Scene/Node.hpp"

#include <functional>

namespace Zintworks::Duomino {

using NodeTemplate = std::function<Engine::Node&(Engine::Node& parent)>;

} // namespace Zintworks::Duomino
